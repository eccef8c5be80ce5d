// `update groupassociation`: edits a group's members (add, then remove) or its role bindings.
#include "pkg/commands/org/groupassociation.h"
#include "pkg/commands/org/groupassociation_flags.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

// Edits either members or roles in one run, never both: --associateuser decides, and the role
// flags are then not acted on.
class UpdateGroupassociationOptions : public GroupAssociationOptions {
 public:
  using GroupAssociationOptions::GroupAssociationOptions;
  void MemberFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().BoolVar(&User, "associateuser", "", false, "Declare associated users to be edited.");
    cmd.PersistentFlags().StringSliceVar(&AddUsers, "addusers", "", {}, "Select Users to assign for the group. Optional");
    cmd.PersistentFlags().StringSliceVar(&RemoveUsers, "removeusers", "", {},
                                         "Select Users to remove from the group. Optional");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    const std::string& group = args[0];
    if (User) {
      // IdP users are handed over by name, with both lists in one call; the account lookups below
      // serve local users only.
      if (flags_.IsIdpUser) return ::tkctl::org::UpdateIDPUserAssociation(cfg, group, AddUsers, RemoveUsers);
      auto found = ::tkctl::org::FindGroup(cfg, group);
      if (!found) return std::unexpected(found.error());
      const std::string& id = found->ID;
      // The additions are sent before the names to remove are resolved.
      auto add = UserAccounts(cfg, AddUsers);
      if (!add) return std::unexpected(add.error());
      // The cause of a failed POST is replaced by a fixed text, whereas lookup errors are passed
      // on unchanged.
      if (!PostUserAccounts(cfg, id, *add, "addusers")) return utils::Fail("post add users error");
      // If a name fails to resolve here, the additions already sent stay in place. A user named in
      // both lists is added and then removed. Empty lists send nothing, so a run with neither only
      // checks that the group exists.
      auto remove = UserAccounts(cfg, RemoveUsers);
      if (!remove) return std::unexpected(remove.error());
      if (!PostUserAccounts(cfg, id, *remove, "removeusers")) return utils::Fail("post remove users error");
      return {};
    }
    // --roles alone counts only if it names an organisation-wide role: NAMESPACE_ADMIN without a
    // project ends in the error below.
    if (flags_.RolesAsked(cmd)) return flags_.AssociateRoles(kUpdateAssociation, cfg, cmd, group);
    return utils::Fail("flags not triggered");
  }

 private:
  bool User = false;
  std::vector<std::string> AddUsers, RemoveUsers;
};

TKCTL_REGISTER_OPTIONS(UpdateGroupassociationOptions);

}  // namespace
}  // namespace tkctl::commands::org
