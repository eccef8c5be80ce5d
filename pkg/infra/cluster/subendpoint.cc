#include "pkg/infra/cluster/subendpoint.h"

#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"

namespace tkctl::cluster {

utils::Result<hub::client::options::ExtResponse> CallClusterSubEndpoint(
    const config::Config& cfg, bool debug, std::string_view endpoint, const std::string& name, const std::string& project_name,
    std::map<std::string, std::string> url_params, std::string body) {
  auto client = hub::client::factory::Connect(hub::client::factory::ConnectionOf(cfg, {.debug = debug}));
  if (!client) return std::unexpected(client.error());
  auto& ctx = client->context;
  auto& typed = client->client;
  hub::client::options::ExtOptions opts;
  opts.Name = name;
  opts.Project = project_name;
  opts.UrlParams = std::move(url_params);
  opts.Body = std::move(body);
  return hub::client::typed::ClusterExtOf(*typed).Call(endpoint, ctx, opts);
}

}  // namespace tkctl::cluster
