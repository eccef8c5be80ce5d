// The rows of the kinds on the road, by kind name: the one look-up of a kind's row for a caller
// that holds a record or a document of the kind but not its row (an apply handed a decoded
// record, the refusal of a masked document in a walk over many kinds). Each kind has one row,
// registered once, where the row is defined, by an object at namespace scope that the family's
// header declares:
//
//   // pkg/apps/agent/v3.h
//   extern const hub::client::road::RowRegistration kAgentRows;
//   // pkg/apps/agent/v3.cc
//   const hub::client::road::RowRegistration kAgentRows{&kAgentRoad, &kAgentPoolRoad};
//
// or, for a family whose rows are built on first use, with the function that builds them (its
// rows, or its one row). A registration sits in a static library and registers its rows only
// when the program links its object, which nothing else may call for: the program's list of
// registrations (cmd/rows.cc) names every one, and so links it, and its test counts the rows
// the program holds.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "pkg/hub/client/road/road.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {

// The row of the kind ("Repository", "SecretStore", "Driver"); for a row that stands for
// several kinds (first_of), any of them. Null for a kind no row of the program registers.
const KindRoad* FindRow(std::string_view kind);
// The same, kept to a family's rows: null when the kind's row is not one of `family`.
const KindRoad* FindRowIn(std::string_view kind, std::span<const KindRoad> family);
// The row of a family whose facts are `facts` (`typed::CustomRoleFacts`), for a caller that
// names its kind by its facts; a kind without one among them is refused, with the family's
// word ("no governance row for Cluster").
utils::Result<const KindRoad*> RowOf(const typed::KindFacts& facts, std::span<const KindRoad> family,
                                     std::string_view family_word);

class RowRegistration {
 public:
  RowRegistration(std::initializer_list<const KindRoad*> rows);
  explicit RowRegistration(std::span<const KindRoad> (*rows)());
  explicit RowRegistration(const KindRoad& (*row)());
  RowRegistration(const RowRegistration&) = delete;
  RowRegistration& operator=(const RowRegistration&) = delete;

  // The rows it registered, in order (a family's rows built if they are not yet).
  std::vector<const KindRoad*> Rows() const;

 private:
  // Its entries in the program's list.
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

// Every row the program holds, in the order registered.
std::vector<const KindRoad*> Rows();

}  // namespace tkctl::hub::client::road
