// The cluster document of the AKS file roads, read with exact, case-sensitive keys (others
// ignored): the current road reads `metadata.name`, `metadata.project` and the blueprint and
// credential keys of `spec`; the older az road reads `kind`, the resource group and the ARM
// template keys as well.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::commands::aks {

struct ClusterYamlConfig {
  std::string kind;
  struct {
    std::string name;
    std::string project;
    std::map<std::string, std::string> labels;
  } metadata;
  struct {
    std::string type;
    std::string blueprint;
    std::string blueprintversion;
    std::string location;
    std::string cloudprovider;
    std::string resourcegroup;
    std::string templatefile;
    std::string templateuri;
    std::string parameters;
  } spec;
};

// The first document of the text. A scalar stands for its text as written (a name of
// digits stays as written); a list or mapping where a text belongs is an error.
utils::Result<ClusterYamlConfig> DecodeClusterYamlConfig(std::string_view text);

// The document's values in a form for debug lines.
std::string DescribeClusterYamlConfig(const ClusterYamlConfig& doc);

}  // namespace tkctl::commands::aks
