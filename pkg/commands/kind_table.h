// The members of a verb over kind rows written as one table: each entry is the name the
// command tree knows the member by (the identifier of the family's members.h,
// member_names.h), beside the member's row, and one line registers the verb over every entry
// of the table.
//
//   constexpr Named<NounRow> kGets[] = {
//       {members::GetDriverOptions, {.kind = &typed::DriverFacts}},
//       {members::GetEnvironmentOptions, {.kind = &typed::EnvironmentFacts}},
//   };
//   TKCTL_REGISTER_EACH(GetKindOptions, kGets);
//
// A member is built as the verb over its row, as `OfKind<Verb, row>` (pkg/commands/kind_verb.h)
// builds it; a member with flags of its own stays an `OfKind` class of its own. The table has
// static storage, so the verb may keep a reference to its row.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <string_view>
#include <utility>

#include "pkg/commands/registry.h"

namespace tkctl::commands {

template <class Row>
struct Named {
  std::string_view options;  // the options type's name in the command tree
  Row row;
};

template <class Verb, const auto& kTable>
class RegisterEach {
 public:
  RegisterEach() { AddAll(std::make_index_sequence<std::size(kTable)>()); }

 private:
  template <std::size_t... kIndex>
  static void AddAll(std::index_sequence<kIndex...>) {
    (Registry().Add(kTable[kIndex].options,
                    std::integral_constant<uint32_t, OptionsTypeHash(kTable[kIndex].options)>::value, &Make<kIndex>),
     ...);
  }

  template <std::size_t kIndex>
  static std::shared_ptr<CmdOptions> Make(Factory& factory) {
    return std::make_shared<Verb>(factory, kTable[kIndex].row);
  }
};

}  // namespace tkctl::commands

#define TKCTL_REGISTER_EACH(Verb, kTable) \
  [[maybe_unused]] static const ::tkctl::commands::RegisterEach<Verb, kTable> tkctl_registered_##kTable
