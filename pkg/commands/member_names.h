// A member of a verb over kinds is known to the command tree by the name of its options type.
// A family spells each name once, as the identifier that stands for it, in its `members.h`:
//
//   TKCTL_MEMBER_NAME(GetDriverOptions);
//
// The tree's rows (cmd/) and the entries of the verbs' tables (pkg/commands/kind_table.h) both
// name the member through that identifier, so that a misspelt name does not compile.
#pragma once

#include <string_view>

#define TKCTL_MEMBER_NAME(Name) inline constexpr std::string_view Name = #Name
