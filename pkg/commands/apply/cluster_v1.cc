#include "pkg/commands/apply/cluster_v1.h"

#include <ostream>

#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/v2cluster.h"
#include "pkg/infra/clusterctl/apply.h"
#include "pkg/infra/clusterctl/readers.h"
#include "pkg/commands/apply/document.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::apply {
namespace {

using utils::gofmt::Sprintf;

}  // namespace

ClusterApplyFunc OlderFormClusterApply(WalkContext& ctx) {
  return [&ctx](const std::string& name, const std::string& text) -> utils::Result<std::string> {
    if (ctx.flags.dry_run) {
      // The v2 road has no dry run: sending the cluster would apply it for real.
      auto type = clusterctl::findClusterTypeFromConfigFileBytes(text);
      if (type && cluster::IsV2ClusterType(*type)) {
        ctx.Err() << DryRunNoticeLine(*type);
        return std::string();
      }
    }
    auto out = clusterctl::Apply(ctx.factory.Logger(), ctx.factory.Config(), name, text,
                                 {.dry_run = ctx.flags.dry_run,
                                  .force = ctx.flags.force,
                                  .pre_checks = ctx.flags.pelvo_pre_checks,
                                  .wait = ctx.flags.wait},
                                 ctx.Out());
    if (!out.status) return std::unexpected(out.status.error());
    return out.text;
  };
}

ClusterDeleteFunc OlderFormClusterDelete(WalkContext& ctx) {
  return [&ctx](const std::string& name, const std::string& project_id) {
    return cluster::DeleteCluster(ctx.factory.Config(), name, project_id, false, "");
  };
}

utils::Result<std::string> findResourceNameFromConfig(std::string_view document) {
  auto v = utils::yaml::Load(document);
  if (!v) return std::unexpected(v.error().Wrap("Invalid resource: Error parsing config file"));
  auto md = v->is_object() ? v->find("metadata") : v->end();
  if (!v->is_object() || md == v->end() || md->is_null()) return utils::Fail("Invalid resource: No metadata found");
  auto name = md->is_object() ? md->find("name") : md->end();
  if (!md->is_object() || name == md->end() || !name->is_string() || name->get<std::string>().empty())
    return utils::Fail("Invalid resource: No name specified in metadata");
  return name->get<std::string>();
}

Collation collateConfigsByName(log::Logger& logger, const std::vector<std::string>& clusters,
                               const std::vector<std::string>& configs, const documents::ClusterConfigOwners& owners) {
  Collation out;
  std::map<std::string, std::vector<std::string>> by_name;
  for (const auto& doc : clusters) {
    auto name = findResourceNameFromConfig(doc);
    if (!name) {
      out.errors.push_back(name.error());
      continue;
    }
    if (by_name.count(*name)) {
      out.errors.emplace_back(Sprintf("Duplicate \"Cluster\" resource with name \"%s\" found", *name));
      continue;
    }
    by_name[*name].push_back(doc);
  }
  for (const auto& doc : configs) {
    auto name = findResourceNameFromConfig(doc);
    if (!name) {
      out.errors.push_back(name.error());
      continue;
    }
    if (auto own = by_name.find(*name); own != by_name.end()) {
      own->second.push_back(doc);
      continue;
    }
    auto owner = owners.find(*name);
    by_name[owner == owners.end() ? std::string() : owner->second].push_back(doc);
  }
  for (const auto& [name, docs] : by_name) {
    auto joined = documents::JoinYAML(docs);
    if (!joined) {
      out.errors.emplace_back(Sprintf("Error collating YAML files for cluster \"%s\": %s", name, joined.error().Text()));
      continue;
    }
    // The joined text holds the cluster's credentials: only its size is logged.
    logger.Debugf("Final Configuration for cluster \"%s\": %d bytes", name, joined->size());
    out.texts[name] = std::move(*joined);
  }
  return out;
}

ClusterCTLResult clusterCTL(log::Logger& logger, const std::vector<std::string>& clusters,
                            const std::vector<std::string>& configs, const documents::ClusterConfigOwners& owners,
                            const ClusterApplyFunc& apply) {
  Collation collated = collateConfigsByName(logger, clusters, configs, owners);
  ClusterCTLResult result;
  result.errors = std::move(collated.errors);
  for (const auto& [name, text] : collated.texts) {
    auto reply = apply(name, text);
    if (!reply) {
      result.errors.emplace_back(Sprintf("Error performing apply on cluster \"%s\": %s", name, reply.error().Text()));
      continue;
    }
    result.replies.push_back(std::move(*reply));
  }
  return result;
}

utils::Result<void> ApplyOlderFormClusters(WalkContext& ctx, const documents::GroupedDocuments& grouped) {
  const auto& configs = grouped.Get("ClusterConfig");
  ctx.documents += static_cast<int>(configs.size());
  auto result =
      clusterCTL(ctx.factory.Logger(), grouped.Get("ClusterV1"), configs, grouped.owners, OlderFormClusterApply(ctx));
  if (result.errors.empty()) return {};
  ctx.failed += static_cast<int>(result.errors.size());
  std::string text;
  for (const auto& err : result.errors) text += (text.empty() ? "" : "\n") + err.Text();
  return utils::Fail(text);
}

utils::Result<void> RemoveOlderFormCluster(WalkContext& ctx, const DeleteRow&, DeleteTarget& target) {
  return OlderFormClusterDelete(ctx)(target.name, target.project);
}

}  // namespace tkctl::commands::apply
