// Group associations: a group bound to roles across the organisation or in one project
// (optionally narrowed to namespaces), and the local users that are its members. `create` and
// `update` differ only in the rows of GroupAssociationVerb.
#pragma once

#include <string>
#include <vector>

#include "pkg/services/config/config.h"
#include "proto/models/user.rec.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::org {

struct GroupAssociationVerb {
  const char* path;                                  // of both role kinds, %s the group id
  const char* roles_request_failed;
  // With `with_cause`, both texts carry one %s: the cause.
  const char* roles_unreadable;
  const char* namespaces_failed;
  bool with_cause;
  bool lower_case_match;                             // a role name given in lower case matches
  const char* verb;                                  // "creating" or "updating", in the refusal
};
extern const GroupAssociationVerb kCreateAssociation, kUpdateAssociation;

struct RoleSelection {
  std::vector<std::string> roles, custom_roles;
};

// The roles that make an association organisation-wide.
bool OrganisationRoles(const std::vector<std::string>& roles);

utils::Result<void> AdminRoleAssociation(const GroupAssociationVerb& verb, const config::Config& cfg,
                                         const std::string& group, const RoleSelection& selection);
utils::Result<void> ProjectAssociation(const GroupAssociationVerb& verb, const config::Config& cfg,
                                       const std::string& group, const std::string& project,
                                       const RoleSelection& selection, const std::vector<std::string>& namespaces);
// The `account` records of local users, in the order of the names.
utils::Result<std::vector<models::UserAccount>> UserAccounts(const config::Config& cfg,
                                                             const std::vector<std::string>& users);
// POST of the accounts to "/auth/v1/groups/%s/<action>/" (addusers, removeusers); nothing is
// sent for none.
utils::Result<void> PostUserAccounts(const config::Config& cfg, const std::string& group_id,
                                     const std::vector<models::UserAccount>& accounts, const char* action);
// The group found by name, the users' accounts, then their POST under `action`.
utils::Result<void> PostGroupUsers(const config::Config& cfg, const std::string& group,
                                   const std::vector<std::string>& users, const char* action);

}  // namespace tkctl::commands::org
