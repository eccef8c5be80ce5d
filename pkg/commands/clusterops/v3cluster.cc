#include "pkg/commands/clusterops/v3cluster.h"

#include <iostream>

#include <fmt/format.h>

#include "pkg/cluster/lookup.h"
#include "pkg/commands/apply/cluster_v3.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/printer/printer.h"
#include "pkg/record/json.h"
#include "pkg/record/timefmt.h"
#include "pkg/share/share.h"
#include "utils/civil.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using Json = utils::json::Value;
using utils::gofmt::Sprintf;

// The member at a JSON pointer, or null.
Json At(const Json& doc, const char* pointer) {
  const Json::json_pointer p(pointer);
  return doc.contains(p) ? doc.at(p) : Json();
}
std::string Text(const Json& doc, const char* pointer) {
  auto v = At(doc, pointer);
  return v.is_string() ? v.get<std::string>() : "";
}

// "2006-01-02 15:04:05[.fraction] +0000 UTC" of the creation time, the epoch when absent.
std::string CreatedAt(const Json& cluster) {
  // The JSON form of the creation time is its RFC 3339 text.
  auto t = record::ParseRFC3339(Text(cluster, "/status/createdAt"));
  const int64_t seconds = t ? t->seconds : 0;
  const int32_t nanos = t ? t->nanos : 0;
  const auto c = utils::CivilFromSeconds(seconds);
  std::string frac;
  if (nanos != 0) {
    frac = fmt::format(".{:09}", nanos);
    while (frac.back() == '0') frac.pop_back();
  }
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}{} +0000 UTC", c.year, c.month, c.day, c.hour, c.minute,
                     c.second, frac);
}

std::vector<std::string> SharingProjects(const Json& cluster) {
  std::vector<std::string> names;
  auto projects = At(cluster, "/spec/sharing/projects");
  if (projects.is_array())
    for (const auto& p : projects) names.push_back(p.is_object() ? p.value("name", std::string()) : "");
  return names;
}

bool IsGke(const Json& cluster) { return record::json::EqualFold(Text(cluster, "/spec/type"), "gke"); }

utils::Result<std::pair<hub::client::options::Context, std::unique_ptr<hub::client::typed::Client>>> Client(
    const cli::Command& cmd) {
  return hub::client::factory::GetV3ClientAndContext(&cmd);
}

// The cluster as its JSON document, with its status when asked.
utils::Result<Json> ReadCluster(const cli::Command& cmd, const std::string& project, const std::string& name,
                                bool with_status) {
  auto client = Client(cmd);
  if (!client) return std::unexpected(client.error());
  auto& [ctx, typed] = *client;
  auto kind = typed->InfraV3().Cluster();
  auto got = with_status ? kind.Status(ctx, {.Name = name, .Project = project})
                         : kind.Get(ctx, {.Name = name, .Project = project});
  if (!got) return std::unexpected(got.error());
  auto json = (*got)->WriteJson();
  if (!json) return std::unexpected(json.error());
  return utils::json::Parse(*json);
}

}  // namespace

void PrintV3Clusters(const std::vector<Json>& clusters, std::ostream& out) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& c : clusters) {
    const std::string project = Text(c, "/metadata/project");
    const std::string name = Text(c, "/metadata/name");
    auto project_id = config::GetProjectIdByName(project);
    if (!project_id) {
      out << Sprintf("error getting project id for project name %s: %v\n", project, project_id.error().Text());
      return;
    }
    auto rest = cluster::GetCluster(name, *project_id, "");
    if (!rest) {
      out << Sprintf("error getting cluster %s: %v\n", name, rest.error().Text());
      return;
    }
    std::string type = Text(c, "/spec/type");
    if (record::json::EqualFold(type, "imported") &&
        (rest->Labels.count("corvane/envRun") > 0 || rest->Cluster.TovikMeta.Labels.count("corvane/envRun") > 0))
      type = "env-template";
    std::string ownership = "self";
    if (auto sharing = At(c, "/spec/sharing"); sharing.is_object())
      ownership = share::FindV3ResourceOwnership(sharing.value("enabled", false), SharingProjects(c), project);
    const bool gke = IsGke(c);
    const std::string blueprint = gke ? Text(c, "/spec/blueprint/name") : Text(c, "/spec/blueprintConfig/name");
    std::string status;
    if (gke) {
      if (auto common = At(c, "/status/commonStatus"); common.is_object())
        status = common.value("conditionType", std::string()) + " : " + common.value("reason", std::string());
    } else {
      status = Text(c, "/status/provisionStatus");
    }
    rows.push_back({name, CreatedAt(c), ownership, type, blueprint, status});
  }
  printer::PrintTable({"name", "created at", "ownership", "type", "blueprint", "provision status"}, rows, out);
}

utils::Result<void> GetV3Cluster(cli::Command& cmd, Factory& factory, const std::string& project,
                                 const std::string& name) {
  auto c = ReadCluster(cmd, project, name, true);
  if (!c) return std::unexpected(c.error());
  const std::string format = OutputFlag(cmd);
  if (!OutputGiven(cmd) || format == "table") {
    auto owner = share::GetV3OwnershipDetails(factory.Config().ProjectName, Text(*c, "/metadata/project"),
                                              SharingProjects(*c));
    share::PrintOwnershipDetails(owner.ownership, owner.details);
    PrintV3Clusters({*c}, cmd.OutOrStdout());
    return {};
  }
  return printer::PrintOutputV3JsonOrYaml(format, c->dump(), cmd.OutOrStdout()).second;
}

utils::Result<void> GetV3Clusters(cli::Command& cmd, Factory&, const std::string& project) {
  auto client = Client(cmd);
  if (!client) return std::unexpected(client.error());
  auto& [ctx, typed] = *client;
  hub::client::options::ListOptions opts;
  opts.Project = project;
  auto list = typed->InfraV3().Cluster().List(ctx, opts);
  if (!list) return std::unexpected(list.error());
  auto json = (*list)->WriteJson();
  if (!json) return std::unexpected(json.error());
  auto doc = utils::json::Parse(*json);
  if (!doc) return std::unexpected(doc.error());
  std::vector<Json> items;
  if (auto it = doc->find("items"); it != doc->end() && it->is_array())
    for (const auto& item : *it) items.push_back(item);
  const std::string format = OutputFlag(cmd);
  if (!OutputGiven(cmd) || format == "table") {
    PrintV3Clusters(items, cmd.OutOrStdout());
    return {};
  }
  Json array = Json::array();
  for (auto& item : items) array.push_back(item);
  return printer::PrintV3List(array.dump(), format, std::cout);
}

utils::Result<void> GetV3ClusterConfig(cli::Command& cmd, Factory&, const std::string& project,
                                       const std::string& name) {
  auto c = ReadCluster(cmd, project, name, false);
  if (!c) return std::unexpected(c.error());
  c->erase("status");
  if (OutputGiven(cmd)) return utils::Fail("output flag is not supported");
  return printer::PrintV3Yaml(c->dump(), cmd.OutOrStdout());
}

utils::Result<void> GetClusterTaskset(cli::Command& cmd, Factory& factory, const std::string& name,
                                      const std::string& project) {
  auto c = ReadCluster(cmd, project, name, true);
  if (!c) return std::unexpected(c.error());
  const Json status = c->contains("status") ? (*c)["status"] : Json();
  if (IsGke(*c)) {
    if (status.is_null()) return utils::Fail(Sprintf("no status found for cluster: %s", name));
    return apply::PrintTaskSets(factory.Streams().out, status.dump(), name);
  }
  const Json tasksets = status.is_object() && status.contains("lastTasksets") ? status["lastTasksets"] : Json();
  if (!tasksets.is_array() || tasksets.empty()) return utils::Fail(Sprintf("no taskset found for cluster: %s", name));
  return apply::PrintTaskSets(factory.Streams().out, tasksets[0].dump(), name);
}

}  // namespace tkctl::commands::clusterops
