// The cluster document of the `create cluster` file roads of the cloud providers: kind,
// metadata (name, project, labels) and the spec keys the EKS and GKE roads read, decoded
// from one YAML document with exact, case-sensitive keys; other keys are ignored.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::commands::cloudcluster {

struct ClusterYamlConfig {
  std::string kind;
  struct Metadata {
    std::map<std::string, std::string> labels;
    std::string name, project;
  } metadata;
  struct Spec {
    std::string type, blueprint, blueprintversion, location, gkeproject, gkeregion, gkezone, gkeconfigfile,
        cloudprovider;
  } spec;
};

// A key holding a mapping or list where a text belongs is refused, as the YAML decoder of
// the platform's tools refuses it.
utils::Result<ClusterYamlConfig> DecodeClusterYamlConfig(std::string_view document);

// The record in its default printed form ("{kind {labels name project} {type ...}}").
std::string Describe(const ClusterYamlConfig& c);

}  // namespace tkctl::commands::cloudcluster
