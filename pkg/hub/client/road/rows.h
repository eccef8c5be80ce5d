// The rows of the kinds on the road, by kind name: the one look-up of a kind's row for a caller
// that holds a record or a document of the kind but not its row (an apply handed a decoded
// record, the refusal of a masked document in a walk over many kinds). Each row registers
// itself where it is defined, with a line at namespace scope:
//
//   const hub::client::road::RowRegistration kRows{&kRepositoryRoad, &kContainerRegistryRoad};
//
// or, for a family whose rows are built on first use, with the function that builds them (its
// rows, or its one row).
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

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
};

}  // namespace tkctl::hub::client::road
