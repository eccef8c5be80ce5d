// `update groupassociation`: edits a group's members (add, then remove) or its role bindings.
#include "pkg/commands/org/groupassociation.h"
#include "pkg/commands/org/groupassociation_flags.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

class UpdateGroupassociationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    flags_.Bind(cmd);
    cmd.PersistentFlags().BoolVar(&User, "associateuser", "", false, "Declare associated users to be edited.");
    cmd.PersistentFlags().StringSliceVar(&AddUsers, "addusers", "", {}, "Select Users to assign for the group. Optional");
    cmd.PersistentFlags().StringSliceVar(&RemoveUsers, "removeusers", "", {},
                                         "Select Users to remove from the group. Optional");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override { return flags_.Check(cmd, args); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    const std::string& group = args[0];
    if (User) {
      if (flags_.IsIdpUser) return ::tkctl::org::UpdateIDPUserAssociation(cfg, group, AddUsers, RemoveUsers);
      auto found = ::tkctl::org::FindGroup(cfg, group);
      if (!found) return std::unexpected(found.error());
      const std::string id = ::tkctl::org::TextOf(*found, "id");
      // The additions are sent before the names to remove are resolved.
      auto add = UserAccounts(cfg, AddUsers);
      if (!add) return std::unexpected(add.error());
      if (!PostUserAccounts(cfg, id, *add, "addusers")) return utils::Fail("post add users error");
      auto remove = UserAccounts(cfg, RemoveUsers);
      if (!remove) return std::unexpected(remove.error());
      if (!PostUserAccounts(cfg, id, *remove, "removeusers")) return utils::Fail("post remove users error");
      return {};
    }
    if (cmd.Flags().Changed("associateproject")) {
      if (auto ok = flags_.NamespacesGiven(cmd); !ok) return ok;
      return ProjectAssociation(kUpdateAssociation, cfg, group, flags_.Project, flags_.Selection(),
                                flags_.Namespaces);
    }
    if (OrganisationRoles(flags_.Roles) || cmd.Flags().Changed("customroles"))
      return AdminRoleAssociation(kUpdateAssociation, cfg, group, flags_.Selection());
    return utils::Fail("flags not triggered");
  }

 private:
  GroupAssociationFlags flags_;
  bool User = false;
  std::vector<std::string> AddUsers, RemoveUsers;
};

TKCTL_REGISTER_OPTIONS(UpdateGroupassociationOptions);

}  // namespace
}  // namespace tkctl::commands::org
