#include "pkg/commands/apply/cluster_v1.h"

#include <ostream>

#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/v2cluster.h"
#include "pkg/infra/clusterctl/apply.h"
#include "pkg/infra/clusterctl/collate.h"
#include "pkg/infra/clusterctl/readers.h"
#include "pkg/commands/apply/document.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::apply {
clusterctl::ClusterApplyFunc OlderFormClusterApply(WalkContext& ctx) {
  return [&ctx](const std::string& name, const std::string& text) -> utils::Result<std::string> {
    if (ctx.flags.dry_run) {
      // The v2 road has no dry run: sending the cluster would apply it for real.
      auto type = clusterctl::findClusterTypeFromConfigFileBytes(text);
      if (type && cluster::IsV2ClusterType(*type)) {
        ctx.Err() << DryRunNoticeLine(*type);
        return std::string();
      }
    }
    clusterctl::ApplyEnv env;
    env.wait.clock = &ctx.factory.Clock();
    env.node.out = &ctx.Out();
    env.node.clock = &ctx.factory.Clock();
    env.node.env = &ctx.factory.Env();
    auto out = clusterctl::Apply(ctx.factory.Logger(), ctx.factory.Config(), name, text,
                                 {.dry_run = ctx.flags.dry_run,
                                  .force = ctx.flags.force,
                                  .pre_checks = ctx.flags.pelvo_pre_checks,
                                  .wait = ctx.flags.wait},
                                 ctx.Out(), env);
    if (!out.status) return std::unexpected(out.status.error());
    return out.text;
  };
}

ClusterDeleteFunc OlderFormClusterDelete(WalkContext& ctx) {
  return [&ctx](const std::string& name, const std::string& project_id) {
    return cluster::DeleteCluster(ctx.factory.Config(), name, project_id, false, "");
  };
}

utils::Result<void> ApplyOlderFormClusters(WalkContext& ctx, const documents::GroupedDocuments& grouped) {
  const auto& configs = grouped.Get("ClusterConfig");
  ctx.documents += static_cast<int>(configs.size());
  auto result = clusterctl::clusterCTL(ctx.factory.Logger(), grouped.Get("ClusterV1"), configs, grouped.owners,
                                       OlderFormClusterApply(ctx));
  ctx.failed += static_cast<int>(result.errors.size());
  return clusterctl::ErrorsAsOne(result.errors);
}

utils::Result<void> RemoveOlderFormCluster(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return OlderFormClusterDelete(ctx)(target.name, target.project);
}

}  // namespace tkctl::commands::apply
