#include "pkg/infra/cluster/v2cluster.h"

#include <array>

#include "pkg/runtime/record/json.h"

namespace tkctl::cluster {

std::string_view V2ClusterTypeName(int value) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "Cluster_type_ignore", "Vmware_vsphere", "Aws_eks", "Azure_aks", "Gke", "Eksa_bm"};
  if (value < 0 || value >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<size_t>(value)];
}

bool IsV2ClusterType(std::string_view type) {
  return type == V2ClusterTypeName(1) || type == V2ClusterTypeName(5) || type == V2ClusterTypeName(4);
}

std::string V2Cluster::Name() const {
  auto md = doc.find("metadata");
  if (md == doc.end() || !md->is_object()) return {};
  auto name = md->find("name");
  return name != md->end() && name->is_string() ? name->get<std::string>() : std::string();
}

utils::json::Value V2Cluster::Metadata() const {
  auto md = doc.find("metadata");
  return md == doc.end() ? utils::json::Value() : *md;
}

utils::Result<std::string> V2Cluster::Config() const {
  auto spec = doc.find("spec");
  if (spec == doc.end() || !spec->is_object()) return std::string();
  auto config = spec->find("config");
  if (config == spec->end() || config->is_null()) return std::string();
  if (!config->is_string()) return utils::Fail("spec.config of the cluster record is not a base64 text");
  return record::json::Unbase64(config->get<std::string>());
}

utils::Result<V2Cluster> V2Cluster::Parse(std::string_view text) {
  auto parsed = utils::json::Parse(text);
  if (!parsed) return std::unexpected(parsed.error());
  if (!parsed->is_object()) return utils::Fail("the cluster record is not a JSON object");
  return V2Cluster{std::move(*parsed)};
}

}  // namespace tkctl::cluster
