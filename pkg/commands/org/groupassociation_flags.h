// The flags `create groupassociation` and `update groupassociation` share, their checks and
// their role associations.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/options.h"
#include "pkg/commands/org/groupassociation.h"
#include "pkg/runtime/cli/command.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {

struct GroupAssociationFlags {
  std::string Project;
  std::vector<std::string> Roles, CustomRoles, Namespaces;
  bool IsIdpUser = false;

  void Bind(cli::Command& cmd) {
    cmd.PersistentFlags().StringVar(&Project, "associateproject", "", "", "Project to assign to the Group.");
    cmd.PersistentFlags().StringSliceVar(&Roles, "roles", "", {}, "Select Roles to assign for Project.");
    cmd.PersistentFlags().StringSliceVar(&CustomRoles, "customroles", "", {}, "Select Custom Roles to assign for Project.");
    cmd.PersistentFlags().StringSliceVar(&Namespaces, "namespaces", "", {},
                                         "Select Namespaces to assign for the role. Optional");
    cmd.PersistentFlags().BoolVar(&IsIdpUser, "idp", "", false, "Select IDP Users to assign for the group.");
  }
  utils::Result<void> Check(cli::Command& cmd, const cli::Args& args) const {
    if (cmd.Flags().Changed("associateproject") && !cmd.Flags().Changed("roles") && !cmd.Flags().Changed("customroles"))
      return utils::Fail(utils::gofmt::Sprintf("when providing the --%s flag, either --%s or --%s flag is is required",
                                               "associateproject", "roles", "customroles"));
    return cli::ExactArgs(1)(cmd, args);
  }
  // The namespace roles of a project association need namespaces.
  utils::Result<void> NamespacesGiven(const cli::Command& cmd) const {
    const bool ns_role = std::ranges::find(Roles, "NAMESPACE_ADMIN") != Roles.end() ||
                         std::ranges::find(Roles, "NAMESPACE_READ_ONLY") != Roles.end();
    if (ns_role && !cmd.Flags().Changed("namespaces"))
      return utils::Fail(utils::gofmt::Sprintf(
          "when providing NAMESPACE_ADMIN or NAMESPACE_READ_ONLY role --%s is is required", "namespaces"));
    return {};
  }
  RoleSelection Selection() const { return {Roles, CustomRoles}; }
  // A project, organisation-wide roles or custom roles asked for.
  bool RolesAsked(const cli::Command& cmd) const {
    return cmd.Flags().Changed("associateproject") || OrganisationRoles(Roles) || cmd.Flags().Changed("customroles");
  }
  // The roles of a project (namespaces checked first) or, without one, of the organisation.
  utils::Result<void> AssociateRoles(const GroupAssociationVerb& verb, const config::Config& cfg,
                                     const cli::Command& cmd, const std::string& group) const {
    if (!cmd.Flags().Changed("associateproject")) return AdminRoleAssociation(verb, cfg, group, Selection());
    if (auto ok = NamespacesGiven(cmd); !ok) return ok;
    return ProjectAssociation(verb, cfg, group, Project, Selection(), Namespaces);
  }
};

// `create` and `update groupassociation`: the shared flags bound first, then the command's
// own; the shared checks.
class GroupAssociationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) final {
    flags_.Bind(cmd);
    MemberFlags(cmd);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override { return flags_.Check(cmd, args); }

 protected:
  virtual void MemberFlags(cli::Command& cmd) = 0;
  GroupAssociationFlags flags_;
};

}  // namespace tkctl::commands::org
