// Clients of the organisation's own resources on the identity REST API: users (look-ups,
// roles, API keys, SSO accounts), groups and their members, projects, single-sign-on
// identity providers, relay networks and access reports. Every call takes the configuration
// in force and sends through its signed REST profile; nothing here reads a command, a flag
// or a process-wide object, and nothing logs or prints a key, a secret or a password.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/json/nlohmann.h"

#include "pkg/services/documents/helpers.h"
#include "pkg/services/documents/older.h"
#include "pkg/services/printer/view.h"
#include "proto/models/dataprotection.rec.h"
#include "proto/models/user.rec.h"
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

// ---- reading replies
// Every reply a step reads into a record is read by that record's reader, with the platform's
// JSON rules: a value of the wrong JSON type fails ("json: cannot unmarshal ..."), a null
// leaves the field as it was, unknown keys are skipped. Fields are then read from the record.
using documents::Decode;
// Hands each element of a reply that is a JSON array of records of table t to `each`, in
// order, and stops at its first error. Another value fails with "json: cannot unmarshal
// <type> into Go value of type []<Record>"; null is a list of none.
utils::Result<void> ForEachArrayElement(std::string_view body, const record::MessageTable& t,
                                        const std::function<utils::Result<void>(std::string_view)>& each);
// A reply that is a JSON array of records, each read by the record's reader.
template <class Rec>
utils::Result<std::vector<Rec>> DecodeList(std::string_view body) {
  std::vector<Rec> out;
  auto read = ForEachArrayElement(body, Rec::kTable,
                                  [&](std::string_view raw) { return out.emplace_back().UnmarshalJSON(raw); });
  if (!read) return std::unexpected(read.error());
  return out;
}
// The first record of a {count, results} look-up reply read as Page; `missing` when its count
// is 0 or its page holds no record.
template <class Page>
auto FirstOfPage(std::string_view body, const char* missing) -> utils::Result<typename decltype(Page::Results)::value_type> {
  auto page = Decode<Page>(body);
  if (!page) return std::unexpected(page.error());
  if (page->Count == 0 || page->Results.empty()) return utils::Fail(missing);
  return std::move(page->Results.front());
}
// A record found by name: "<noun> <name> does not exist" when the look-up failed, and when the
// record has no id, since no path is built from an empty id.
template <class Rec>
utils::Result<Rec> FoundWithId(utils::Result<Rec> found, const char* noun, const std::string& name) {
  if (!found || found->ID.empty()) return utils::Fail(std::string(noun) + " " + name + " does not exist");
  return found;
}
// The error of a reply that does not read, carrying the exit record "Internal CLI error.
// Error: %s" (code 1) that its command leaves pending.
utils::Error InternalCLIError(const utils::Error& err);
// A reply the platform sends as a JSON object of any keys; another JSON value fails as the
// platform's reader fails it for a map of `go_type` values. Null reads as an empty object.
utils::Result<Json> ObjectReply(std::string_view body, const char* go_type);
// A reply the platform sends as a JSON object of texts, read as its map: a value that is not
// a text fails ("json: cannot unmarshal <type> into Go value of type string"), a null value
// reads as the empty text, and a null reply as an empty map.
utils::Result<std::map<std::string, std::string>> StringMapReply(std::string_view body);
// Records' JSON forms as one JSON array: a request body of records read from replies.
template <class Rec>
utils::Result<Json> RecordArrayBody(const std::vector<Rec>& records) {
  Json body = Json::array();
  for (const auto& r : records) {
    auto item = documents::RecordBody(r);
    if (!item) return std::unexpected(item.error());
    body.push_back(std::move(*item));
  }
  return body;
}

// The rows of a paged listing reply ({"count", "results"}): one per entry of `results`, never
// more than the page holds, each column picked below "$.results[i]". The listings are printed
// from the reply as any JSON: nothing of them is read into a record.
printer::ViewRow ResultsLayout(const printer::Value& reply, std::vector<printer::ViewColumn> columns,
                               log::Logger& logger);
// "?limit=%d&offset=%d" after the path, unless the paging is the platform's default.
std::string Paged(const std::string& path, const documents::ListQuery& query);
// The name and the creation and modification times of a record, one "Name: ", "Created-at: "
// and "Modified-at: " line each, the times in the RFC 1123 form.
void PrintNamed(const std::string& name, const record::Time& created, const record::Time& modified,
                std::ostream& out);
// The same of a record found (a group, a project); the failure to find it passes up.
template <class Rec>
utils::Result<void> PrintNamed(const utils::Result<Rec>& found, std::ostream& out) {
  if (!found) return std::unexpected(found.error());
  PrintNamed(found->Name, found->CreatedAt, found->ModifiedAt, out);
  return {};
}
// The rows of a listing of named records: one NAME column.
printer::ViewRow NameListLayout(const printer::Value& reply, log::Logger& logger);

// ---- users
// The id of the account whose user name is exactly `name` among the search's hits; a hit
// without an id names no user ("username %s does not exist").
utils::Result<std::string> GetUserIDByName(const Cfg& cfg, const std::string& name);
// The first API key pair of the user: returned to the caller only.
utils::Result<std::pair<std::string, std::string>> GetUserAPIKey(const Cfg& cfg, const std::string& name);
utils::Result<std::vector<models::SSOUserData>> GetSSOUserList(const Cfg& cfg);
utils::Result<std::string> GetSSOUserIDByName(const Cfg& cfg, const std::string& name);
// One SSO account per name, in the order of the names.
utils::Result<std::vector<models::SSOUserData>> GetVerifiedSSOUserList(const Cfg& cfg,
                                                                       const std::vector<std::string>& names);
utils::Result<std::vector<models::UserRoles>> GetUserRoles(const Cfg& cfg, const std::string& name);
utils::Result<bool> IsOrgAdmin(const Cfg& cfg, const std::string& name);
// The `account` record of a local user ("user %s does not exist", "unmarshal error").
utils::Result<models::UserAccount> GetUserAccount(const Cfg& cfg, const std::string& name);

// ---- groups
utils::Result<std::string> ListGroups(const Cfg& cfg, const documents::ListQuery& query);
utils::Result<std::string> GetGroupByName(const Cfg& cfg, const std::string& name);
// The first group of a look-up reply; "group could not be found" when it holds none.
utils::Result<models::Group> NewGroupFromResponse(const std::string& body);
// Look-up and decoding in one; any failure is "group %s does not exist", and so is a group
// without an id: no path is built from an empty id.
utils::Result<models::Group> FindGroup(const Cfg& cfg, const std::string& name);
printer::ViewRow GroupListLayout(const printer::Value& reply, log::Logger& logger);
// Name, Created-at and Modified-at of the group of a look-up reply.
utils::Result<void> PrintGroup(const std::string& body, std::ostream& out);
utils::Result<void> CreateGroup(const Cfg& cfg, const std::string& name, const std::string& description);
utils::Result<void> DeleteGroupByName(const Cfg& cfg, const std::string& name);
utils::Result<void> DeleteGroupById(const Cfg& cfg, const std::string& id);
// The group's project associations: the reply, a JSON array of GroupAssociationRoles. A group
// found without an id fails as one not found.
utils::Result<std::string> GetProjectAssociatedWithGroup(const Cfg& cfg, const std::string& group);
utils::Result<void> CreateIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& users);
utils::Result<void> DeleteIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& users);
utils::Result<void> UpdateIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& add, const std::vector<std::string>& remove);
// Every role the platform offers, read page by page; `request_failed` tells a failed request
// from a reply that could not be read.
utils::Result<std::vector<models::Role>> ListRoles(const Cfg& cfg, bool* request_failed);

// ---- projects (REST road; the ids of a list of names are the share family's)
utils::Result<std::string> ListProjects(const Cfg& cfg, const documents::ListQuery& query);
utils::Result<std::string> GetProjectByName(const Cfg& cfg, const std::string& name);
// The first project of a look-up reply; "project could not be found" when it holds none.
utils::Result<models::Project> NewProjectFromResponse(const std::string& body);
printer::ViewRow ProjectListLayout(const printer::Value& reply, log::Logger& logger);
utils::Result<void> PrintProject(const std::string& body, std::ostream& out);
// Look-up and decoding in one; any failure is "project %s does not exist", and so is a
// project without an id.
utils::Result<models::Project> FindProject(const Cfg& cfg, const std::string& name);
utils::Result<void> DeleteProjectByName(const Cfg& cfg, const std::string& name);
utils::Result<void> DeleteProjectById(const Cfg& cfg, const std::string& id);

// ---- identity providers
inline constexpr const char* kIdpTypes[] = {"okta", "custom", "ping"};
utils::Result<std::string> ListIdp(const Cfg& cfg, const documents::ListQuery& query);
// The last IdP of the reply with exactly this name.
utils::Result<models::Idp> IdpFromResponse(const std::string& body, const std::string& name);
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
models::RelayNetwork NewRelayNetwork(const std::string& name);
void AddRelayCluster(models::RelayNetwork& relay, const std::string& cluster);
utils::Result<models::RelayNetwork> CreateRelay(const Cfg& cfg, const models::RelayNetwork& relay);
utils::Result<models::RelayNetwork> GetRelay(const Cfg& cfg, const std::string& name);
utils::Result<models::RelayNetwork> UpdateRelay(const Cfg& cfg, const std::string& name,
                                                const models::RelayNetwork& relay);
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
  std::vector<models::AccessReportFile> reports;
  long long count = 0;
};
utils::Result<AccessReportPage> ListAccessReports(const Cfg& cfg, long long limit, long long offset);
// The final path element of a Content-Disposition filename ("" when there is none, or when
// it names no file of its own: ".", "..").
std::string DispositionFileName(const std::string& header);

}  // namespace tkctl::org
