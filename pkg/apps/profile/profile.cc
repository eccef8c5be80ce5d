/*
 * Turns a project id and a name into one GET on the configuration API and decodes the reply into
 * the record asked for. The four named look-ups are thin calls into one template, which builds the
 * path, sends the request and reads the JSON; they differ only in record type, path segment and
 * failure words. The policy list goes its own way, since its reply is a list and its failures read
 * differently. Nothing is kept between calls.
 */
#include "pkg/apps/profile/profile.h"

#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::profile {
namespace {

using utils::gofmt::Sprintf;

std::string ProjectPath(const std::string& project_id) {
  return "/v2/config/project/" + utils::PathSegment(project_id);
}

// `collection` the path segment of the kind, `fetching` and `type` the words of the failures.
template <class Record>
utils::Result<Record> Lookup(const config::Config& cfg, const std::string& collection, const std::string& name,
                             const std::string& project_id, const char* fetching, const char* type) {
  // The name is escaped so that a slash in it stays inside one segment; the collection goes in as
  // it is, being a literal of the callers below. Project "p1", "meshprofile" and "prof-1" give
  // /v2/config/project/p1/meshprofile/prof-1.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      ProjectPath(project_id) + "/" + collection + "/" + utils::PathSegment(name), "GET", std::nullopt);
  if (!reply) return utils::Fail(Sprintf("there was an error while fetching %s: %s", fetching, reply.error().Text()));
  Record record;
  // The decoder's own cause is dropped here. The resource name is left empty, so the text reads
  // "on resource  of type mesh profile" with two spaces.
  if (!record.UnmarshalJSON(*reply)) return utils::Fail(rerror::CrudErr{type, "", "get", ""});
  return record;
}

}  // namespace

utils::Result<models::MeshProfile> GetMeshProfileForProject(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id) {
  return Lookup<models::MeshProfile>(cfg, "meshprofile", name, project_id, "mesh profile", "mesh profile");
}

utils::Result<models::CostProfile> GetCostProfileForProject(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id) {
  return Lookup<models::CostProfile>(cfg, "costprofile", name, project_id, "cost profile", "cost profile");
}

utils::Result<models::NetworkPolicyProfile> GetNetworkPolicyProfileForProject(const config::Config& cfg,
                                                                              const std::string& name,
                                                                              const std::string& project_id) {
  // The two wordings differ on purpose of the texts: a failed request says "network profile", an
  // unreadable reply "network policy profile". The tests hold both.
  return Lookup<models::NetworkPolicyProfile>(cfg, "networkpolicyprofile", name, project_id, "network profile",
                                              "network policy profile");
}

utils::Result<models::OPAPolicy> GetOPAPolicyForProject(const config::Config& cfg, const std::string& name,
                                                        const std::string& project_id) {
  return Lookup<models::OPAPolicy>(cfg, "opapolicy", name, project_id, "opa policy", "opa policy");
}

utils::Result<std::vector<models::PSP>> ListPsp(const config::Config& cfg, const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(ProjectPath(project_id) + "/psp", "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  models::PSPList list;
  if (auto decoded = list.UnmarshalJSON(*reply); !decoded)
    return utils::Fail(Sprintf("there was an error while unmarshalling: %s", decoded.error().Text()));
  // Items is a member, not a local variable, so without the move the whole list would be copied
  // into the result.
  return std::move(list.Items);
}

}  // namespace tkctl::profile
