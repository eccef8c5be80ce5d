// `create groupassociation`: binds a group to roles (organisation-wide or in a project) or
// adds members to it.
#include "pkg/commands/org/groupassociation.h"
#include "pkg/commands/org/groupassociation_flags.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

// Chooses one of three requests from the flags given: roles, users of an identity provider, or
// ordinary users. Run returns from the first that matches, so one call makes at most one kind of
// association.
class CreateGroupassociationOptions : public GroupAssociationOptions {
 public:
  using GroupAssociationOptions::GroupAssociationOptions;
  void MemberFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringSliceVar(&Users, "associateusers", "", {}, "Select Users to assign for the group.");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    const std::string& group = args[0];
    // Asked before the user flag: when role flags are present, this return leaves --associateusers
    // unread.
    if (flags_.RolesAsked(cmd)) return flags_.AssociateRoles(kCreateAssociation, cfg, cmd, group);
    // Tests whether the flag was given, not whether the list has entries.
    if (cmd.Flags().Changed("associateusers")) {
      if (flags_.IsIdpUser) return ::tkctl::org::CreateIDPUserAssociation(cfg, group, Users);
      return PostGroupUsers(cfg, group, Users, "addusers");
    }
    // Reached when the group is named but neither roles nor users are asked for.
    return utils::Fail("flags not triggered");
  }

 private:
  std::vector<std::string> Users;
};

TKCTL_REGISTER_OPTIONS(CreateGroupassociationOptions);

}  // namespace
}  // namespace tkctl::commands::org
