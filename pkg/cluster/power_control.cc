/*
 * Sends cluster operations to named sub-endpoints of the V3 client, and builds starting and
 * stopping a cluster on top of that. Both go through PowerControl, which differs between them only
 * in the action text it puts in the JSON body.
 */
#include "pkg/cluster/power_control.h"

#include "pkg/hub/client/factory/factory.h"
#include "utils/json/json.h"

namespace tkctl::cluster {

utils::Result<hub::client::options::ExtResponse> CallClusterSubEndpoint(
    const cli::Command* cmd, std::string_view endpoint, const std::string& name, const std::string& project_name,
    std::map<std::string, std::string> url_params, std::string body) {
  auto client = hub::client::factory::GetV3ClientAndContext(cmd);
  if (!client) return std::unexpected(client.error());
  // These names refer into client, which therefore has to stay alive until the call below returns.
  auto& [ctx, typed] = *client;
  hub::client::options::ExtOptions opts;
  opts.Name = name;
  opts.Project = project_name;
  opts.UrlParams = std::move(url_params);
  opts.Body = std::move(body);
  return typed->InfraV3().Cluster().ExtApi().Call(endpoint, ctx, opts);
}

namespace {

utils::Result<void> PowerControl(const cli::Command* cmd, const std::string& name, const std::string& project_name,
                                 const char* action) {
  auto body = utils::json::Marshal(utils::json::Value{{"action", action}});
  if (!body) return std::unexpected(body.error());
  auto reply = CallClusterSubEndpoint(cmd, "ClusterPowerControl", name, project_name, {}, *body);
  // Only failure is passed on; the reply's content is not read, so success says nothing about the
  // state the cluster has reached.
  if (!reply) return std::unexpected(reply.error());
  return {};
}

}  // namespace

utils::Result<void> StartCluster(const cli::Command* cmd, const std::string& name, const std::string& project_name) {
  return PowerControl(cmd, name, project_name, "Running");
}
utils::Result<void> StopCluster(const cli::Command* cmd, const std::string& name, const std::string& project_name) {
  return PowerControl(cmd, name, project_name, "Stopped");
}

}  // namespace tkctl::cluster
