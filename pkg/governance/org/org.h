// Clients of the organisation's own resources on the identity REST API: users (look-ups,
// roles, API keys, SSO accounts), groups and their members, projects, single-sign-on
// identity providers, relay networks and access reports. Every call takes the configuration
// in force and sends through its signed REST profile; nothing here reads a command, a flag
// or a process-wide object, and nothing logs or prints a key, a secret or a password.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "utils/json/nlohmann.h"

#include "pkg/services/documents/helpers.h"
#include "pkg/services/printer/view.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}
namespace tkctl::log {
class Logger;
}

namespace tkctl::org {

using Json = nlohmann::ordered_json;
using Cfg = config::Config;

// ---- shared reading of replies
// The reply as JSON; a reply that is not JSON fails with the reader's error.
utils::Result<Json> ParseReply(const std::string& body);
// The first entry of a {count, results} look-up reply; `missing` when the count is 0 or the
// page holds no entry.
utils::Result<Json> FirstResult(const std::string& body, const char* missing);
// A text member of an object ("" when absent or not a text).
std::string TextOf(const Json& object, const char* key);
// The rows of a paged listing reply ({"count", "results"}): one per entry of `results`, never
// more than the page holds, each column picked below "$.results[i]".
printer::ViewRow ResultsLayout(const printer::Value& reply, std::vector<printer::ViewColumn> columns,
                               log::Logger& logger);
// "?limit=%d&offset=%d" after the path, unless the paging is the platform's default.
std::string Paged(const std::string& path, const documents::ListQuery& query);
// "Mon, 02 Jan 2006 15:04:05 MST" of an RFC 3339 time ("" when it does not parse).
std::string RFC1123Of(const Json& time);
// The first result of a look-up by name (FirstResult); "<noun> <name> does not exist" when the
// look-up fails or finds none.
utils::Result<Json> FoundByName(const utils::Result<std::string>& body, const char* missing, const char* noun,
                                const std::string& name);
// The name and the creation and modification times of the first result of a look-up reply,
// one "Name: ", "Created-at: " and "Modified-at: " line each.
utils::Result<void> PrintNamedResult(const std::string& body, const char* missing, std::ostream& out);
// The rows of a listing of named records: one NAME column.
printer::ViewRow NameListLayout(const printer::Value& reply, log::Logger& logger);

// ---- organisation
// The id of the API key's organisation: the first of the organisation listing ("" when it
// lists none).
utils::Result<std::string> GetOrganizationId(const Cfg& cfg);

// ---- users
utils::Result<std::string> GetUserIDByName(const Cfg& cfg, const std::string& name);
// The first API key pair of the user: returned to the caller only.
utils::Result<std::pair<std::string, std::string>> GetUserAPIKey(const Cfg& cfg, const std::string& name);
utils::Result<std::vector<Json>> GetSSOUserList(const Cfg& cfg);
utils::Result<std::string> GetSSOUserIDByName(const Cfg& cfg, const std::string& name);
// One SSO account per name, in the order of the names.
utils::Result<std::vector<Json>> GetVerifiedSSOUserList(const Cfg& cfg, const std::vector<std::string>& names);
utils::Result<Json> GetUserRoles(const Cfg& cfg, const std::string& name);
utils::Result<bool> IsOrgAdmin(const Cfg& cfg, const std::string& name);
// The `account` record of a local user ("user %s does not exist", "unmarshal error").
utils::Result<Json> GetUserAccount(const Cfg& cfg, const std::string& name);

// ---- groups
utils::Result<std::string> ListGroups(const Cfg& cfg, const documents::ListQuery& query);
utils::Result<std::string> GetGroupByName(const Cfg& cfg, const std::string& name);
// The first group of a look-up reply; "group could not be found" when it holds none.
utils::Result<Json> NewGroupFromResponse(const std::string& body);
// Look-up and decoding in one; any failure is "group %s does not exist".
utils::Result<Json> FindGroup(const Cfg& cfg, const std::string& name);
printer::ViewRow GroupListLayout(const printer::Value& reply, log::Logger& logger);
// Name, Created-at and Modified-at of the group of a look-up reply.
utils::Result<void> PrintGroup(const std::string& body, std::ostream& out);
utils::Result<void> CreateGroup(const Cfg& cfg, const std::string& name, const std::string& description);
utils::Result<void> DeleteGroupByName(const Cfg& cfg, const std::string& name);
utils::Result<void> DeleteGroupById(const Cfg& cfg, const std::string& id);
// The group's project associations, as the platform's raw JSON array.
utils::Result<std::string> GetProjectAssociatedWithGroup(const Cfg& cfg, const std::string& group);
utils::Result<void> CreateIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& users);
utils::Result<void> DeleteIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& users);
utils::Result<void> UpdateIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& add, const std::vector<std::string>& remove);
// Every role the platform offers, read page by page; `request_failed` tells a failed request
// from a reply that could not be read.
utils::Result<std::vector<Json>> ListRoles(const Cfg& cfg, bool* request_failed);

// ---- projects (REST road; the ids of a list of names are the share family's)
utils::Result<std::string> ListProjects(const Cfg& cfg, const documents::ListQuery& query);
utils::Result<std::string> GetProjectByName(const Cfg& cfg, const std::string& name);
utils::Result<Json> NewProjectFromResponse(const std::string& body);
printer::ViewRow ProjectListLayout(const printer::Value& reply, log::Logger& logger);
utils::Result<void> PrintProject(const std::string& body, std::ostream& out);
// Look-up and decoding in one; any failure is "project %s does not exist".
utils::Result<Json> FindProject(const Cfg& cfg, const std::string& name);
utils::Result<void> DeleteProjectByName(const Cfg& cfg, const std::string& name);
utils::Result<void> DeleteProjectById(const Cfg& cfg, const std::string& id);

// ---- identity providers
inline constexpr const char* kIdpTypes[] = {"okta", "custom", "ping"};
utils::Result<std::string> ListIdp(const Cfg& cfg, const documents::ListQuery& query);
// The last IdP of the reply with exactly this name.
utils::Result<Json> IdpFromResponse(const std::string& body, const std::string& name);
printer::ViewRow IdpListLayout(const printer::Value& reply, log::Logger& logger);
utils::Result<void> PrintIdp(const std::string& body, const std::string& name, std::ostream& out);
struct IdpFields {
  std::string name, type, domain, admin, group_attribute;
  bool encrypt = false;
};
utils::Result<void> CreateIdp(const Cfg& cfg, const IdpFields& idp, std::ostream& out);
// Changes name, type, domain, group attribute and encryption; every other field keeps
// what the platform holds.
utils::Result<void> UpdateIdpConfig(const Cfg& cfg, const IdpFields& idp, std::ostream& out);
utils::Result<void> UpdateIdpUsingUploadFile(const Cfg& cfg, const std::string& name, const std::string& path,
                                             std::ostream& out);
utils::Result<void> UpdateIdpUsingURL(const Cfg& cfg, const std::string& name, const std::string& url,
                                      std::ostream& out);
utils::Result<void> DeleteIdpByName(const Cfg& cfg, const std::string& name);

// ---- relay networks
inline constexpr const char* kRelayClusterLabel = "corvane/clusterName";
// A relay network record with the placement the commands write and no cluster.
Json NewRelayNetwork(const std::string& name);
void AddRelayCluster(Json& relay, const std::string& cluster);
utils::Result<Json> CreateRelay(const Cfg& cfg, const Json& relay);
utils::Result<Json> GetRelay(const Cfg& cfg, const std::string& name);
utils::Result<Json> UpdateRelay(const Cfg& cfg, const std::string& name, const Json& relay);
utils::Result<void> DeleteRelay(const Cfg& cfg, const std::string& name);
utils::Result<std::string> FetchRelayManifest(const Cfg& cfg, const std::string& name);
utils::Result<std::string> FetchRelayAgentManifest(const Cfg& cfg, const std::string& name, const std::string& cluster);
// Runs `program apply -f - --<extra>...` (argv, never a shell) with the manifest on its
// standard input; its output is passed on to `err` as the tool writes it. The program is found
// on the search path of `env`, which the tool inherits.
utils::Result<void> ApplyManifest(const utils::Environment& env, const std::string& manifest, const std::string& program,
                                  const std::vector<std::string>& extra, std::ostream& out, std::ostream& err);

// ---- access reports
struct AccessReportPage {
  std::vector<Json> reports;
  long long count = 0;
};
utils::Result<AccessReportPage> ListAccessReports(const Cfg& cfg, long long limit, long long offset);
// The final path element of a Content-Disposition filename ("" when there is none, or when
// it names no file of its own: ".", "..").
std::string DispositionFileName(const std::string& header);

}  // namespace tkctl::org
