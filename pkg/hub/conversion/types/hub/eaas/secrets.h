// The secret walks of the environment-manager records: every secret value a record holds
// (sensitive variables, environment variables and files, header and environment maps,
// credentials) goes to a visit function as a SecretField with its dotted path, and the value
// the function leaves is written back. One engine walks any record by its table of secret
// sites; a record adds a table, not a walk.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"
#include "utils/error.h"

namespace tkctl::hub::eaas {

namespace eaaspb = ::tkctl::types::hub::eaaspb;
namespace commonpb = ::tkctl::types::hub::commonpb;

// Receives each secret; may change Secret (and FieldName). Its first error ends the walk.
using VisitFn = std::function<utils::Result<void>(SecretField&)>;

// A visit function that puts `segments` before the path each call reports, joined with ".".
// The reported name is always appended, also when empty ("variables.0." for a leaf).
VisitFn Prefixed(VisitFn visit, std::vector<std::string> segments);

// Which files of a list are secret.
enum class FileRule {
  kContext,  // the file's own flag or its options' flag; reported even with empty data
  kAction,   // only its options' flag, and only with data
  kOverride, // the file's own flag or its options' flag, and only with data
};

// How the items of a list site are named after the site's segment.
enum class ItemName {
  kIndex,  // <segment>.<index>
  kKey,    // the environment variable's key alone
};

using TextMap = std::map<std::string, std::string>;

// One place of a record that holds secrets. Exactly one accessor is set; an accessor answering
// null means the place is absent. Paths:
//   variables, envs    <segment>.<index or key>.            (the leaf reports an empty name)
//   files              files.<index>
//   entries            <segment>.<key>                      (header, variable or file name)
//   texts              <segment>.<index>
//   text               <segment>
//   nested             <segment>.<the nested walk's path>   (no segment: the nested path alone)
template <class R>
struct SecretSite {
  const char* segment = "";
  ItemName name = ItemName::kIndex;
  FileRule file_rule = FileRule::kContext;
  // After each item: an item whose options are both required and sensitive has its mask
  // cleared again (an override value the user must give is shown).
  bool unmask_required = false;
  std::vector<eaaspb::Variable>* (*variables)(R&) = nullptr;
  std::vector<eaaspb::EnvData>* (*envs)(R&) = nullptr;
  std::vector<commonpb::File>* (*files)(R&) = nullptr;
  TextMap* (*entries)(R&) = nullptr;
  std::vector<std::string>* (*texts)(R&) = nullptr;
  std::string* (*text)(R&) = nullptr;
  utils::Result<void> (*nested)(R&, const VisitFn&) = nullptr;
};

// The sites of a record whose secrets depend on its `type` text: the sites of the first row
// whose type equals it exactly; no row, no secrets.
template <class R>
struct TypedSites {
  std::string_view type;
  std::span<const SecretSite<R>> sites;
};

// How the entries of a list whose options mark them secret are walked: which entries are
// secret, where the value is, and how a visited entry is marked (`mark` sets its options' mask;
// `mark_after` false: before the visit and only when the value is not empty, true: after a
// successful visit whatever the value). Both API groups' variable, environment-variable and
// file lists go through VisitMarked with a row of this.
template <class Item>
struct MarkedEntry {
  bool (*secret)(const Item&);
  std::string& (*value)(Item&);
  void (*mark)(Item&);
  bool mark_after = false;
};

// Each secret entry of `list` goes to the visit function as "<segment>.<index><leaf>" (the index
// is the entry's position in the whole list) with its value; the value the function leaves is
// written back, then `after` (if any) runs on the entry. The first error ends the walk: the
// failing entry keeps its value (and a mark set before the visit), later entries are untouched.
template <class Item>
utils::Result<void> VisitMarked(std::vector<Item>& list, std::string_view segment, std::string_view leaf,
                                const MarkedEntry<Item>& how, const VisitFn& visit,
                                void (*after)(Item&) = nullptr) {
  for (size_t i = 0; i < list.size(); ++i) {
    Item& item = list[i];
    if (how.secret(item)) {
      std::string& value = how.value(item);
      if (!how.mark_after && !value.empty()) how.mark(item);
      SecretField f{std::string(segment) + "." + std::to_string(i) + std::string(leaf), value};
      if (auto r = visit(f); !r) return r;
      value = std::move(f.Secret);
      if (how.mark_after) how.mark(item);
    }
    if (after) after(item);
  }
  return {};
}

// The leaves, each on its own: an absent record reports nothing.
utils::Result<void> VisitVariable(eaaspb::Variable* v, const VisitFn& visit);
utils::Result<void> VisitEnvData(eaaspb::EnvData* e, const VisitFn& visit);

namespace detail {
utils::Result<void> VisitVariables(std::vector<eaaspb::Variable>& list, const char* segment, bool unmask_required,
                                   const VisitFn& visit);
utils::Result<void> VisitEnvs(std::vector<eaaspb::EnvData>& list, const char* segment, ItemName name,
                              bool unmask_required, const VisitFn& visit);
utils::Result<void> VisitFiles(std::vector<commonpb::File>& list, FileRule rule, bool unmask_required,
                               const VisitFn& visit);
utils::Result<void> VisitEntries(TextMap& map, const char* segment, const VisitFn& visit);
utils::Result<void> VisitTexts(std::vector<std::string>& list, const char* segment, const VisitFn& visit);
utils::Result<void> VisitText(std::string& text, const char* segment, const VisitFn& visit);
}  // namespace detail

// Walks the sites in order; the first error of the visit function ends the walk and is
// returned unchanged (the values visited before it keep what the function left, the failing
// one and the rest keep theirs).
template <class R>
utils::Result<void> WalkSecrets(R& rec, std::span<const SecretSite<R>> sites, const VisitFn& visit) {
  for (const SecretSite<R>& s : sites) {
    utils::Result<void> r;
    if (s.variables) {
      if (auto* l = s.variables(rec)) r = detail::VisitVariables(*l, s.segment, s.unmask_required, visit);
    } else if (s.envs) {
      if (auto* l = s.envs(rec)) r = detail::VisitEnvs(*l, s.segment, s.name, s.unmask_required, visit);
    } else if (s.files) {
      if (auto* l = s.files(rec)) r = detail::VisitFiles(*l, s.file_rule, s.unmask_required, visit);
    } else if (s.entries) {
      if (auto* m = s.entries(rec)) r = detail::VisitEntries(*m, s.segment, visit);
    } else if (s.texts) {
      if (auto* l = s.texts(rec)) r = detail::VisitTexts(*l, s.segment, visit);
    } else if (s.text) {
      if (auto* t = s.text(rec)) r = detail::VisitText(*t, s.segment, visit);
    } else if (s.nested) {
      r = s.nested(rec, *s.segment ? Prefixed(visit, {s.segment}) : visit);
    }
    if (!r) return r;
  }
  return {};
}

template <class R>
utils::Result<void> WalkSecrets(R& rec, std::string_view type, std::span<const TypedSites<R>> rows,
                                const VisitFn& visit) {
  for (const TypedSites<R>& row : rows) {
    if (row.type == type) return WalkSecrets(rec, row.sites, visit);
  }
  return {};
}

// Each record of a list through its own walk, behind <segment>.<index>.
template <class T>
utils::Result<void> WalkEach(std::vector<T>& list, const char* segment,
                             utils::Result<void> (*walk)(T*, const VisitFn&), const VisitFn& visit) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto r = walk(&list[i], Prefixed(visit, {segment, std::to_string(i)})); !r) return r;
  }
  return {};
}

// The walks of the records that carry a config context's lists. Absent records report nothing.
utils::Result<void> VisitSecretField(eaaspb::ConfigContextInline* inline_data, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::ConfigContextCompoundRef* ref, const VisitFn& visit);
utils::Result<void> VisitSecretField(eaaspb::ConfigContext* cc, const VisitFn& visit);

}  // namespace tkctl::hub::eaas
