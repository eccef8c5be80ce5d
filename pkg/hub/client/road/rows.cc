#include "pkg/hub/client/road/rows.h"

#include <string>
#include <vector>

namespace tkctl::hub::client::road {
namespace {

// A registered row, or a family's rows or row built when first looked for.
struct Registered {
  const KindRoad* row = nullptr;
  std::span<const KindRoad> (*rows)() = nullptr;
  const KindRoad& (*made)() = nullptr;

  const KindRoad* Row() const { return made != nullptr ? &made() : row; }
};

// Filled while the program starts; a function's static, so that a row registered from
// another unit's start finds it made.
std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}

bool Names(const KindRoad& row, std::string_view kind) {
  if (row.facts != nullptr && row.facts->kind == kind) return true;
  for (const typed::KindFacts* facts : row.first_of)
    if (facts->kind == kind) return true;
  return false;
}

void AddRowsOf(const Registered& r, std::vector<const KindRoad*>& rows) {
  if (const KindRoad* row = r.Row()) rows.push_back(row);
  if (r.rows == nullptr) return;
  for (const KindRoad& row : r.rows()) rows.push_back(&row);
}

}  // namespace

const KindRoad* FindRow(std::string_view kind) {
  for (const Registered& r : Registry()) {
    if (const KindRoad* row = r.Row(); row != nullptr && Names(*row, kind)) return row;
    if (r.rows == nullptr) continue;
    for (const KindRoad& row : r.rows())
      if (Names(row, kind)) return &row;
  }
  return nullptr;
}

const KindRoad* FindRowIn(std::string_view kind, std::span<const KindRoad> family) {
  const KindRoad* row = FindRow(kind);
  for (const KindRoad& member : family)
    if (&member == row) return row;
  return nullptr;
}

utils::Result<const KindRoad*> RowOf(const typed::KindFacts& facts, std::span<const KindRoad> family,
                                     std::string_view family_word) {
  for (const KindRoad& row : family)
    if (row.facts == &facts) return &row;
  return utils::Fail("no " + std::string(family_word) + " row for " + std::string(facts.kind));
}

RowRegistration::RowRegistration(std::initializer_list<const KindRoad*> rows)
    : first_(Registry().size()), count_(rows.size()) {
  for (const KindRoad* row : rows) Registry().push_back({.row = row});
}
RowRegistration::RowRegistration(std::span<const KindRoad> (*rows)()) : first_(Registry().size()), count_(1) {
  Registry().push_back({.rows = rows});
}
RowRegistration::RowRegistration(const KindRoad& (*row)()) : first_(Registry().size()), count_(1) {
  Registry().push_back({.made = row});
}

std::vector<const KindRoad*> RowRegistration::Rows() const {
  std::vector<const KindRoad*> rows;
  for (std::size_t at = first_; at < first_ + count_; ++at) AddRowsOf(Registry()[at], rows);
  return rows;
}

std::vector<const KindRoad*> Rows() {
  std::vector<const KindRoad*> rows;
  for (const Registered& r : Registry()) AddRowsOf(r, rows);
  return rows;
}

}  // namespace tkctl::hub::client::road
