#include "pkg/infra/eksupgradeinsights/eksupgradeinsights.h"

#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"

namespace tkctl::eksupgradeinsights {

utils::Result<void> GetInsights(const config::Config& cfg, bool debug, const std::string& project, const std::string& cluster,
                                std::ostream& out) {
  auto made = hub::client::factory::Connect(hub::client::factory::ConnectionOf(cfg, {.debug = debug}));
  if (!made) return std::unexpected(made.error());
  hub::client::options::ExtOptions opts;
  opts.Name = cluster;
  opts.Project = project;
  auto reply = hub::client::typed::ClusterExtOf(*made->client).ClusterUpgradeInsights(made->context, opts);
  if (!reply) return std::unexpected(reply.error());
  out << reply->Body << "\n";
  return {};
}

utils::Result<void> GetInsightDetails(const config::Config& cfg, bool debug, const std::string& project, const std::string& cluster,
                                      const std::string& insight_id, std::ostream& out) {
  auto made = hub::client::factory::Connect(hub::client::factory::ConnectionOf(cfg, {.debug = debug}));
  if (!made) return std::unexpected(made.error());
  hub::client::options::ExtOptions opts;
  opts.Name = cluster;
  opts.Project = project;
  opts.UrlParams["insight_id"] = insight_id;
  auto reply = hub::client::typed::ClusterExtOf(*made->client).ClusterInsightDetails(made->context, opts);
  if (!reply) return std::unexpected(reply.error());
  out << reply->Body << "\n";
  return {};
}

}  // namespace tkctl::eksupgradeinsights
