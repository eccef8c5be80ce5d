// Relay networks: their records, the two manifests they hand out, and applying a manifest
// with a local cluster tool run from an argument vector (never through a shell).
#include "pkg/governance/org/org.h"
#include "pkg/runtime/record/json.h"
#include "pkg/services/config/config.h"
#include "proto/models/dataprotection.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/proc.h"
#include "utils/url.h"

namespace tkctl::org {
namespace {

using utils::gofmt::Sprintf;

// The record's own JSON form of a relay network value: every key the platform expects.
utils::Result<Json> RelayForm(std::string_view json) {
  models::RelayNetwork record;
  if (auto r = record.UnmarshalJSON(json); !r) return std::unexpected(r.error());
  auto text = record.MarshalJSON();
  if (!text) return std::unexpected(text.error());
  return ParseReply(*text);
}

std::string RelayPath(const std::string& name) { return "/v2/ostrel/relaynetwork/" + utils::PathSegment(name); }

// Sends the record; on a failed request the caller keeps its own record.
utils::Result<Json> SendRelay(const Cfg& cfg, const std::string& path, const char* method, const Json& relay) {
  auto body = RelayForm(relay.dump());
  if (!body) return std::unexpected(body.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, method, *body);
  if (!reply) return std::unexpected(reply.error());
  return RelayForm(*reply);
}

utils::Result<std::string> FetchManifest(const Cfg& cfg, const std::string& path) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto parsed = ParseReply(*reply);
  if (!parsed) return std::unexpected(parsed.error());
  if (!parsed->is_object()) return utils::Fail("the manifest reply is not a JSON object");
  for (const auto& [key, value] : parsed->items())
    if (!value.is_string()) return utils::Fail(Sprintf("the manifest reply's %s is not a text", key));
  return record::json::Unbase64(TextOf(*parsed, "data"));
}

}  // namespace

Json NewRelayNetwork(const std::string& name) {
  return Json{{"metadata", {{"name", name}}},
              {"spec",
               {{"placement",
                 {{"placementType", "ClusterSelector"},
                  {"clusterSelector", ""},
                  {"driftAction", "DriftReconcillationActionNotSet"},
                  {"clusterLabels", Json::array()}}}}},
              {"status", Json::object()}};
}

void AddRelayCluster(Json& relay, const std::string& cluster) {
  relay["spec"]["placement"]["clusterLabels"].push_back(Json{{"key", kRelayClusterLabel}, {"value", cluster}});
}

utils::Result<Json> CreateRelay(const Cfg& cfg, const Json& relay) {
  return SendRelay(cfg, "/v2/ostrel/relaynetwork", "POST", relay);
}

utils::Result<Json> GetRelay(const Cfg& cfg, const std::string& name) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(RelayPath(name), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return RelayForm(*reply);
}

utils::Result<Json> UpdateRelay(const Cfg& cfg, const std::string& name, const Json& relay) {
  return SendRelay(cfg, RelayPath(name), "PUT", relay);
}

utils::Result<void> DeleteRelay(const Cfg& cfg, const std::string& name) {
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(RelayPath(name), "DELETE", std::nullopt);
  if (!sent) return std::unexpected(sent.error());
  return {};
}

utils::Result<std::string> FetchRelayManifest(const Cfg& cfg, const std::string& name) {
  return FetchManifest(cfg, RelayPath(name) + "/download");
}

utils::Result<std::string> FetchRelayAgentManifest(const Cfg& cfg, const std::string& name, const std::string& cluster) {
  return FetchManifest(cfg, RelayPath(name) + "/cluster/" + utils::PathSegment(cluster) + "/agentdownload");
}

utils::Result<void> ApplyManifest(const utils::Environment& env, const std::string& manifest, const std::string& program,
                                  const std::vector<std::string>& extra, std::ostream& out, std::ostream& err) {
  const auto resolved = utils::proc::LookPath(program, utils::proc::DefaultSearchPath(env));
  std::vector<std::string> argv = {resolved.value_or(program), "apply", "-f", "-"};
  for (const auto& arg : extra) argv.push_back("--" + arg);
  std::string line = argv[0];
  for (size_t i = 1; i < argv.size(); ++i) line += " " + argv[i];
  out << Sprintf("running %s\n", line);
  out.flush();
  utils::proc::Options options;
  options.stdin_text = manifest;
  options.pass_through = &err;
  auto run = utils::proc::Run(argv, env, options);
  if (!run) return std::unexpected(run.error());
  return utils::proc::CheckExit(program, *run);
}

}  // namespace tkctl::org
