// The bare-metal cluster document: its checks, level by level, with the one rule that ties
// its objects together (enough hardware for every control-plane and worker machine), and the
// Kubernetes version it asks for.
#include "proto/types/infra/v2/eksabmcommon/eksabm.h"

namespace tkctl::types::infra::v2::eksabmcommon {

VoidResult Validate(const EksaBmClusterConfig& doc, const ValidateEnv& env) {
  if (doc.kind != "Cluster") return utils::Fail("unsupported kind in bare metal configuration file");
  if (doc.apiVersion != kAPIVersion) return utils::Fail("unsupported API Version in bare metal configuration file");
  if (!doc.metadata) return utils::Fail("bare metal cluster metadata is required");
  if (auto r = Validate(*doc.metadata); !r) return r;
  if (!doc.spec) return utils::Fail("bare metal cluster spec data is required");
  return Validate(*doc.spec, env);
}

VoidResult Validate(const ClusterConfigMetadata& md) {
  if (md.name.empty()) return utils::Fail("cluster name is required");
  return {};
}

VoidResult Validate(const Blueprint& bp) {
  if (bp.name.empty()) return utils::Fail("cluster blueprint name is required");
  if (bp.version.empty()) return utils::Fail("cluster blueprint version is required");
  return {};
}

VoidResult Validate(const EksaBmClusterSpec& spec, const ValidateEnv& env) {
  if (!spec.blueprint) return utils::Fail("cluster blueprint is required");
  if (auto r = Validate(*spec.blueprint); !r) return r;
  if (spec.type.empty()) return utils::Fail("Cluster Type is required");
  if (!spec.config) return utils::Fail("bare metal config is required");
  return Validate(*spec.config, env);
}

VoidResult Validate(const EksaBmConfig& config, const ValidateEnv& env) {
  if (auto r = Validate(config.eksaClusterConfig.get(), env); !r) return r;
  if (!config.tinkerbellDatacenterConfig) return utils::Fail("tinkerbell data center config is required");
  if (auto r = Validate(*config.tinkerbellDatacenterConfig); !r) return r;
  // Only an absent list fails here: a present list of no machine configurations passes.
  if (!record::IsPresent(config, 3) && config.tinkerbellMachineConfig.empty())
    return utils::Fail("tinkerbell machine spec is required");

  MultiError machines;
  for (const TinkerbellMachineConfig& mc : config.tinkerbellMachineConfig) {
    if (auto r = Validate(mc, env); !r) machines.Add(r.error());
  }
  if (!machines.empty()) return utils::Fail(machines.ToError());

  const auto& hardware = config.tinkerbellHardwareConfig;
  if (hardware.empty()) return utils::Fail("hardware configs are missing");
  const auto& cluster_spec = *config.eksaClusterConfig->spec;
  int64_t needed = cluster_spec.controlPlaneConfiguration->count;
  for (const auto& wng : cluster_spec.workerNodeGroupConfigurations) needed += wng.count;
  if (static_cast<int64_t>(hardware.size()) < needed)
    return utils::Fail("hardware config count should be more than or equals to control plane and node groups count combined");

  MultiError bad_hardware;
  for (const TinkerbellHardwareConfig& hw : hardware) {
    if (auto r = Validate(hw); !r) bad_hardware.Add(r.error().Wrap("hardware mac : " + hw.mac));
  }
  if (!bad_hardware.empty()) return utils::Fail(bad_hardware.ToError());

  MultiError templates;
  for (const TinkerbellTemplateConfig& tc : config.tinkerbellTemplateConfig) {
    // A template without metadata is named by nothing: its message stands unprefixed.
    if (auto r = Validate(tc); !r) templates.Add(tc.metadata ? r.error().Wrap("name : " + tc.metadata->name) : r.error());
  }
  if (!templates.empty()) return utils::Fail(templates.ToError());
  return {};
}

utils::Result<std::string> GetK8sVersion(const EksaBmClusterConfig& doc, const ValidateEnv& env) {
  // A document without a spec is checked as one with an empty spec: it fails on the blueprint.
  if (auto r = Validate(*doc.spec, env); !r)
    return utils::Fail("failed to validate cluster yaml config: " + r.error().Text());
  return doc.spec->config->eksaClusterConfig->spec->kubernetesVersion;
}

bool Equal(const ClusterConfigMetadata& md, const Metadata& other) {
  return md.name == other.name && MapMatchesOneWay(md.labels, other.labels) &&
         MapMatchesOneWay(md.annotations, other.annotations);
}

}  // namespace tkctl::types::infra::v2::eksabmcommon
