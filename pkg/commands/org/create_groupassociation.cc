// `create groupassociation`: binds a group to roles (organisation-wide or in a project) or
// adds members to it.
#include "pkg/commands/org/groupassociation.h"
#include "pkg/commands/org/groupassociation_flags.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

class CreateGroupassociationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    flags_.Bind(cmd);
    cmd.PersistentFlags().StringSliceVar(&Users, "associateusers", "", {}, "Select Users to assign for the group.");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override { return flags_.Check(cmd, args); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    const std::string& group = args[0];
    if (cmd.Flags().Changed("associateproject")) {
      if (auto ok = flags_.NamespacesGiven(cmd); !ok) return ok;
      return ProjectAssociation(kCreateAssociation, cfg, group, flags_.Project, flags_.Selection(),
                                flags_.Namespaces);
    }
    if (OrganisationRoles(flags_.Roles) || cmd.Flags().Changed("customroles"))
      return AdminRoleAssociation(kCreateAssociation, cfg, group, flags_.Selection());
    if (cmd.Flags().Changed("associateusers")) {
      if (flags_.IsIdpUser) return ::tkctl::org::CreateIDPUserAssociation(cfg, group, Users);
      auto found = ::tkctl::org::FindGroup(cfg, group);
      if (!found) return std::unexpected(found.error());
      auto accounts = UserAccounts(cfg, Users);
      if (!accounts) return std::unexpected(accounts.error());
      return PostUserAccounts(cfg, ::tkctl::org::TextOf(*found, "id"), *accounts, "addusers");
    }
    return utils::Fail("flags not triggered");
  }

 private:
  GroupAssociationFlags flags_;
  std::vector<std::string> Users;
};

TKCTL_REGISTER_OPTIONS(CreateGroupassociationOptions);

}  // namespace
}  // namespace tkctl::commands::org
