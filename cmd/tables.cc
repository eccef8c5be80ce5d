// The program's command tables, packed and linked as one tree when the program is compiled:
// a start reads the rows it needs and finds every parent and child already known, and a row
// that breaks the tree's rules does not compile (PackTree).
#include "cmd/cmd.h"
#include "pkg/commands/environment/members.h"
#include "pkg/commands/governance/members.h"

namespace tkctl::cmd {
namespace {

// The environment-manager and governance members are named through their identifiers (a
// misspelt one does not compile).
namespace environment_members = ::tkctl::commands::environment::members;
namespace governance_members = ::tkctl::commands::governance::members;

// clang-format off
#include "cmd/root_rows.inc"
#include "cmd/create_rows.inc"
#include "cmd/create_org_rows.inc"
#include "cmd/delete_rows.inc"
#include "cmd/get_rows.inc"
#include "cmd/update_rows.inc"
#include "cmd/small_verbs_rows.inc"
#include "cmd/share_verbs_rows.inc"
#include "cmd/static_groups_rows.inc"
#include "cmd/config_rows.inc"
// clang-format on

// The root's first; siblings are added in the order their rows appear.
constexpr std::span<const CommandRow> kTables[] = {
    kRootRows,      kCreateRows,    kCreateOrgRows, kDeleteRows, kGetRows,        kUpdateRows,
    kSmallVerbRows, kShareVerbRows, kWorkloadRows,  kConfigRows, kKubeconfigRows,
};

constexpr auto kTree = PackTree<TreeRows(kTables), TreeTextBytes(kTables), std::size(kTables)>(kTables);

}  // namespace

std::vector<RowTable> TreeTables() {
  std::vector<RowTable> tables;
  for (std::size_t t = 0; t < std::size(kTables); ++t) tables.push_back(kTree.Table(t));
  return tables;
}

const TreeData& ProgramTree() {
  static constexpr TreeData data = kTree.Data();
  return data;
}

}  // namespace tkctl::cmd
