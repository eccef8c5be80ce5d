// The cluster document of the `create cluster` file roads (`clusterYamlConfig`): the first
// YAML document of a cluster file, decoded with exact, case-sensitive keys (others ignored).
// One record holds every key a road reads; each road picks the keys its cluster type needs.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::documents {

struct ClusterYamlConfig {
  std::string apiVersion;
  std::string kind;
  struct Metadata {
    std::map<std::string, std::string> labels;
    std::string name, project;
  } metadata;
  struct Spec {
    std::string type, blueprint, blueprintversion, location, gkeproject, gkeregion, gkezone, gkeconfigfile,
        cloudprovider;
    // The ARM template keys of the older az road.
    std::string resourcegroup, templatefile, templateuri, parameters;
  } spec;
};

// The first document of the text. A scalar stands for its text as written (a name of digits
// such as 0123 stays as written); a mapping or list where a text belongs, or a section or
// document that is not a mapping, is refused as the platform tools' YAML decoder refuses it.
// YAML errors are passed on unchanged.
utils::Result<ClusterYamlConfig> DecodeClusterYamlConfig(std::string_view text);

// The record in its default printed form: "{kind {labels name project} {type blueprint
// blueprintversion location gkeproject gkeregion gkezone gkeconfigfile cloudprovider}}".
std::string Describe(const ClusterYamlConfig& c);

}  // namespace tkctl::documents
