/*
 * Binds a group to roles, organisation-wide or in one project, and adds or removes its local
 * users, through POSTs made with the app auth profile. Both association functions take the same
 * path: the names become records, the server's role list is filtered into entries, and only then
 * is one body sent, so a group or project that is not found stops the call before its POST. Path,
 * error texts and matching rule come from the GroupAssociationVerb row passed in, which is why
 * create and update can share this code. Membership changes run separately, from user names
 * through account records to a POST named by the action.
 */
#include "pkg/commands/org/groupassociation.h"

#include <algorithm>
#include <climits>

#include "pkg/apps/namespace/namespace.h"
#include "pkg/governance/org/org.h"
#include "pkg/services/documents/older.h"
#include "utils/url.h"

namespace tkctl::commands::org {
namespace {

using utils::gofmt::Sprintf;
using Json = ::tkctl::org::Json;

// The comparison is exact, case included; callers that want looser matching must prepare the value
// first.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::ranges::find(list, value) != list.end();
}

// The role entries: the server's roles the names select, in server order, then the custom
// roles in the order given. Namespace ids go on the two namespace roles and the custom roles.
utils::Result<std::vector<models::Role>> ServerRoles(const GroupAssociationVerb& verb, const config::Config& cfg) {
  // The flag separates a request that failed from a role list that could not be used, since each
  // has its own text in the verb's row. The second text goes through Sprintf only when with_cause
  // says it has a place for the cause; otherwise it is returned as it stands and the cause is
  // dropped.
  bool request_failed = false;
  auto roles = ::tkctl::org::ListRoles(cfg, &request_failed);
  if (!roles) {
    if (request_failed) return utils::Fail(verb.roles_request_failed);
    return utils::Fail(verb.with_cause ? Sprintf(utils::gofmt::Runtime(verb.roles_unreadable), roles.error().Text())
                                       : std::string(verb.roles_unreadable));
  }
  return roles;
}

// A null namespace_ids and an empty one mean the same: no entry gets a namespace_id_list key. A
// selected name that matches no server role adds nothing and raises no error here, so callers must
// check for an empty result.
Json RoleEntries(const GroupAssociationVerb& verb, const std::vector<models::Role>& roles,
                 const RoleSelection& selection, const std::vector<std::string>* namespace_ids) {
  Json entries = Json::array();
  const bool with_ids = namespace_ids != nullptr && !namespace_ids->empty();
  for (const auto& role : roles) {
    const std::string& name = role.Name;
    std::string lower = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the server's name is lowered, not the user's. With lower_case_match, NAMESPACE_ADMIN is
    // selected by "NAMESPACE_ADMIN" or "namespace_admin", but not by "Namespace_Admin".
    if (!Contains(selection.roles, name) && !(verb.lower_case_match && Contains(selection.roles, lower))) continue;
    Json entry{{"id", role.ID}, {"name", name}, {"is_global", role.Is_global}, {"scope", role.Scope}};
    // The test uses the server's spelling, so a role selected in lower case still gets its
    // namespace ids.
    if (with_ids && (name == "NAMESPACE_ADMIN" || name == "NAMESPACE_READ_ONLY")) entry["namespace_id_list"] = *namespace_ids;
    entries.push_back(std::move(entry));
  }
  // Custom roles are not looked up in the server's list: each name given becomes an entry, so a
  // single one is enough to make the result non-empty.
  for (const auto& custom : selection.custom_roles) {
    Json entry{{"id", ""}, {"name", custom}, {"is_global", true}, {"scope", ""}, {"role_type", "custom"}};
    if (with_ids) entry["namespace_id_list"] = *namespace_ids;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Takes the roles by value so that they can be moved into the body. The project is serialised
// first, and a failure there returns before any request is made. verb.path is a format with one
// %s, filled with the group id escaped as a path segment.
utils::Result<void> PostRoles(const GroupAssociationVerb& verb, const config::Config& cfg, const models::Group& group,
                              Json roles, const models::Project& project) {
  auto project_body = documents::RecordBody(project);
  if (!project_body) return std::unexpected(project_body.error());
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf(utils::gofmt::Runtime(verb.path), utils::PathSegment(group.ID)), "POST",
      Json{{"roles", std::move(roles)}, {"project", std::move(*project_body)}});
  if (!sent) return std::unexpected(sent.error());
  return {};
}

}  // namespace

// In a row, with_cause and the %s in the two "failed to fetch" texts must change together, or the
// user sees a raw %s or the cause has no place to go. This row also accepts role names in lower
// case; the update row below does not.
const GroupAssociationVerb kCreateAssociation{"/auth/v1/groups/%s/assigntoproject/", "api request failed",
                                              "failed to fetch role details %s", "failed to fetch namespace details %s",
                                              true, true, "creating"};
const GroupAssociationVerb kUpdateAssociation{"/auth/v1/groups/%s/editproject/", "role list is not found",
                                              "failed to fetch role details", "failed to fetch namespace details",
                                              false, false, "updating"};

// One such role among the names is enough, whatever the others are.
bool OrganisationRoles(const std::vector<std::string>& roles) {
  return Contains(roles, "ADMIN") || Contains(roles, "ADMINISTRATOR_READ_ONLY") || Contains(roles, "FINOPS_ADMIN");
}

// No role selected is refused by both verbs: a body without roles would leave the platform
// to read a null role list.
utils::Result<void> AdminRoleAssociation(const GroupAssociationVerb& verb, const config::Config& cfg,
                                         const std::string& group, const RoleSelection& selection) {
  auto found = ::tkctl::org::FindGroup(cfg, group);
  if (!found) return std::unexpected(found.error());
  auto roles = ServerRoles(verb, cfg);
  if (!roles) return std::unexpected(roles.error());
  // No namespace ids are passed, so even a namespace role selected here goes out without a
  // namespace list.
  Json entries = RoleEntries(verb, *roles, selection, nullptr);
  if (entries.empty())
    return utils::Fail(Sprintf("no valid role was found while %s group project association", verb.verb));
  // The association is organisation-wide: its project is the empty record.
  return PostRoles(verb, cfg, *found, std::move(entries), models::Project());
}

// Group, project, roles and namespaces are resolved in that order, and the first failure decides
// which error the user sees.
utils::Result<void> ProjectAssociation(const GroupAssociationVerb& verb, const config::Config& cfg,
                                       const std::string& group, const std::string& project,
                                       const RoleSelection& selection, const std::vector<std::string>& namespaces) {
  auto found = ::tkctl::org::FindGroup(cfg, group);
  if (!found) return std::unexpected(found.error());
  auto proj = ::tkctl::org::FindProject(cfg, project);
  if (!proj) return std::unexpected(proj.error());
  auto roles = ServerRoles(verb, cfg);
  if (!roles) return std::unexpected(roles.error());
  std::vector<std::string> ids;
  // The listing runs even when no namespaces were named, so its failure also stops an association
  // that does not need them.
  auto listed = namespace_::ListNamespaces(cfg, proj->ID, LLONG_MAX, 0);
  if (!listed)
    return utils::Fail(verb.with_cause ? Sprintf(utils::gofmt::Runtime(verb.namespaces_failed), listed.error().Text())
                                       : std::string(verb.namespaces_failed));
  for (const auto& ns : listed->items)
    if (Contains(namespaces, ns.Metadata.Name)) ids.push_back(ns.Metadata.ID);
  // Refused only when none of the given names matched. If dev and qa are asked for and the project
  // has only dev, ids holds one id and the association goes on with it. With no names given, ids
  // stays empty and the entries carry no namespace list.
  if (!namespaces.empty() && ids.empty()) return utils::Fail("failed to find given namespaces");
  Json entries = RoleEntries(verb, *roles, selection, &ids);
  if (entries.empty())
    return utils::Fail(Sprintf("no valid role was found while %s group project association with project %s", verb.verb,
                               project));
  return PostRoles(verb, cfg, *found, std::move(entries), *proj);
}

// All or nothing: the first lookup that fails ends the call and the accounts gathered so far are
// dropped. A name given twice yields two records.
utils::Result<std::vector<models::UserAccount>> UserAccounts(const config::Config& cfg,
                                                             const std::vector<std::string>& users) {
  std::vector<models::UserAccount> accounts;
  for (const auto& user : users) {
    auto account = ::tkctl::org::GetUserAccount(cfg, user);
    if (!account) return std::unexpected(account.error());
    accounts.push_back(std::move(*account));
  }
  return accounts;
}

// An empty list counts as success, so callers need not test for it. The action is put into the
// path as it is, unlike the escaped group id, so it must be a plain path element.
utils::Result<void> PostUserAccounts(const config::Config& cfg, const std::string& group_id,
                                     const std::vector<models::UserAccount>& accounts, const char* action) {
  if (accounts.empty()) return {};
  auto body = ::tkctl::org::RecordArrayBody(accounts);
  if (!body) return std::unexpected(body.error());
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/auth/v1/groups/%s/%s/", utils::PathSegment(group_id), action), "POST", *body);
  if (!sent) return std::unexpected(sent.error());
  return {};
}

// The group is looked up even when no users are given, so an unknown group is still an error. All
// accounts are resolved before the single POST, so one unknown user means that no membership
// changes.
utils::Result<void> PostGroupUsers(const config::Config& cfg, const std::string& group,
                                   const std::vector<std::string>& users, const char* action) {
  auto found = ::tkctl::org::FindGroup(cfg, group);
  if (!found) return std::unexpected(found.error());
  auto accounts = UserAccounts(cfg, users);
  if (!accounts) return std::unexpected(accounts.error());
  return PostUserAccounts(cfg, found->ID, *accounts, action);
}

}  // namespace tkctl::commands::org
