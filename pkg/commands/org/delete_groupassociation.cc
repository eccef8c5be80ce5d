// `delete groupassociation`: removes a group's role bindings in one project (or across all
// projects), or removes members from it.
#include <algorithm>

#include "pkg/commands/org/common.h"
#include "pkg/commands/org/groupassociation.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/log/log.h"
#include "utils/url.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;
using Json = ::tkctl::org::Json;

// Takes from one group either its role bindings in a project or a list of members. Run chooses the
// path by which flag was given, not by its value, and fails when neither was. The project path
// looks up the group and project, reads the group's current associations and posts the matching
// one back to be unassigned. The member path hands the names to a helper shared with other code,
// and --idp selects which one.
class DeleteGroupassociationOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&Project, "dissociateproject", "", "", "Project to dissociate from the group.");
    cmd.PersistentFlags().StringSliceVar(&Users, "dissociateusers", "", {}, "Select Users to dissociate from the Group.");
    cmd.PersistentFlags().BoolVar(&IsIdpUser, "idp", "", false, "Select IDP Users to assign for the group.");
  }
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    return NoNameTwice(args, "group %s is given more than once");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    // This flag is tested first and returns, so members named by --dissociateusers in the same
    // call are left as they are.
    if (cmd.Flags().Changed("dissociateproject")) return DeleteProjectAssociation(cfg, args[0]);
    if (cmd.Flags().Changed("dissociateusers")) {
      if (IsIdpUser) return ::tkctl::org::DeleteIDPUserAssociation(cfg, args[0], Users);
      return PostGroupUsers(cfg, args[0], Users, "removeusers");
    }
    return utils::Fail("appropriate flags not set");
  }

 private:
  utils::Result<void> DeleteProjectAssociation(const config::Config& cfg, const std::string& group) {
    auto found = ::tkctl::org::FindGroup(cfg, group);
    if (!found) return std::unexpected(found.error());
    // Only a lowered copy is compared, so "ALL_PROJECTS" and "all_projects" both mean every
    // project, while Project keeps the typed spelling for the lookup and the messages. The lambda
    // takes unsigned char because tolower is undefined for negative char values.
    std::string lower = Project;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool all = lower == "all_projects";
    // Stays default-built for all projects; its ID is then what the search below compares with.
    models::Project project;
    if (!all) {
      auto proj = ::tkctl::org::FindProject(cfg, Project);
      if (!proj) return std::unexpected(proj.error());
      project = std::move(*proj);
    }
    // The lookup goes by group name; the ID in found is needed only for the URL of the POST.
    auto reply = ::tkctl::org::GetProjectAssociatedWithGroup(cfg, group);
    // A failed request and an undecodable reply are folded into one result, so the single check
    // below covers both before the list is searched.
    auto associations = reply ? ::tkctl::org::DecodeList<models::GroupAssociationRoles>(*reply)
                              : utils::Result<std::vector<models::GroupAssociationRoles>>(std::unexpected(reply.error()));
    if (!associations) return utils::Fail(Sprintf("failed to get groupassociation for %s", group));
    // The association across all projects is the one without a project id.
    auto match = std::ranges::find_if(*associations, [&](const models::GroupAssociationRoles& a) {
      return a.Project.ID == project.ID;
    });
    // Nothing to unassign is refused: a body without roles asks the platform for nothing
    // while the command would report success.
    if (match == associations->end())
      return utils::Fail(Sprintf("group %s has no association with project %s", group, Project));
    // The roles go back just as the platform reported them. For all projects an empty project
    // record is sent in place of the matched one.
    auto body = UnassignmentBody(all ? models::Project() : match->Project, match->Roles);
    if (!body) return std::unexpected(body.error());
    auto sent = cfg.GetAppAuthProfile().AuthAndRequest(
        Sprintf("/auth/v1/groups/%s/unassignfromproject/", utils::PathSegment(found->ID)), "POST", *body);
    // For all projects project.Name was never filled in, so the message uses the text the user
    // typed.
    if (!sent)
      return utils::Fail(Sprintf("failed to delete groupassociation for group %s project %s", group,
                                 all ? Project : project.Name));
    return {};
  }

  // One GroupAssociationRoles record: the project, its role bindings as they were read, and
  // no custom roles (null).
  static utils::Result<Json> UnassignmentBody(const models::Project& project,
                                              const std::vector<models::GroupAssociationRole>& roles) {
    models::GroupAssociationRoles record;
    record.Project = project;
    record.Roles = roles;
    return documents::RecordBody(record);
  }

  std::string Project;
  std::vector<std::string> Users;
  bool IsIdpUser = false;
};

TKCTL_REGISTER_OPTIONS(DeleteGroupassociationOptions);

}  // namespace
}  // namespace tkctl::commands::org
