// Relay networks: their records, the two manifests they hand out, and applying a manifest
// with a local cluster tool run from an argument vector (never through a shell).
#include "pkg/governance/org/org.h"
#include "pkg/runtime/record/json.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/kind.h"
#include "utils/proc.h"
#include "utils/url.h"

namespace tkctl::org {
namespace {

using utils::gofmt::Sprintf;

std::string RelayPath(const std::string& name) { return "/v2/ostrel/relaynetwork/" + utils::PathSegment(name); }

// Sends the record in its own form and reads the reply as one; on a failed request the
// caller keeps its own record.
utils::Result<models::RelayNetwork> SendRelay(const Cfg& cfg, const std::string& path, const char* method,
                                              const models::RelayNetwork& relay) {
  auto body = documents::RecordBody(relay);
  if (!body) return std::unexpected(body.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, method, *body);
  if (!reply) return std::unexpected(reply.error());
  return Decode<models::RelayNetwork>(*reply);
}

// The manifest reply is a JSON object of texts; "data" holds the manifest in base64.
utils::Result<std::string> FetchManifest(const Cfg& cfg, const std::string& path) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto manifest = StringMapReply(*reply);
  if (!manifest) return std::unexpected(manifest.error());
  const auto data = manifest->find("data");
  if (data == manifest->end()) return std::string();
  return record::json::Unbase64(data->second);
}

}  // namespace

models::RelayNetwork NewRelayNetwork(const std::string& name) {
  models::RelayNetwork relay;
  relay.TovikMeta.Name = name;
  relay.RelayNetworkSpec.Placement.PlacementType = "ClusterSelector";
  relay.RelayNetworkSpec.Placement.DriftAction = "DriftReconcillationActionNotSet";
  return relay;
}

void AddRelayCluster(models::RelayNetwork& relay, const std::string& cluster) {
  auto& label = relay.RelayNetworkSpec.Placement.ClusterLabels.emplace_back();
  label.Key = kRelayClusterLabel;
  label.Value = cluster;
}

utils::Result<models::RelayNetwork> CreateRelay(const Cfg& cfg, const models::RelayNetwork& relay) {
  return SendRelay(cfg, "/v2/ostrel/relaynetwork", "POST", relay);
}

utils::Result<models::RelayNetwork> GetRelay(const Cfg& cfg, const std::string& name) {
  return documents::GetRecord<models::RelayNetwork>(cfg, RelayPath(name));
}

utils::Result<models::RelayNetwork> UpdateRelay(const Cfg& cfg, const std::string& name,
                                                const models::RelayNetwork& relay) {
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
