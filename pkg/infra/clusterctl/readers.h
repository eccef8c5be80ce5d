// The values the declarative apply reads from a cluster file: each reader takes the first
// YAML document of the joined text and looks at the few keys it needs.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "pkg/services/config/config.h"
#include "utils/error.h"
#include "utils/yaml/yaml.h"

namespace tkctl::clusterctl {

using Value = utils::yaml::Value;

// The first document with the spelling of its plain scalars: the keys read here are texts,
// so a value written `n`, `yes` or `1.10` is taken as written, not as what YAML 1.1 makes
// of it.
struct Doc {
  Value value;
  utils::yaml::PlainTexts texts;
};
utils::Result<Doc> FirstDocument(std::string_view document);
// The mapping under key; null when absent or null, an error when not a mapping.
utils::Result<const Value*> Section(const Value& doc, const char* key);
// A scalar member of the section (found at the JSON pointer `where` + key) as written;
// empty when absent, null or not a scalar.
std::string Text(const Doc& doc, const Value* section, std::string_view where, const char* key);
// metadata.labels as written (empty when absent); an error when not a mapping.
utils::Result<std::map<std::string, std::string>> Labels(const Doc& doc, const Value* metadata);

// metadata.project resolved from a project name to its id through the configuration's
// transport.
utils::Result<std::string> findProjectIDFromConfigFileBytes(const config::Config& config, std::string_view document);
// spec.type; an empty type fails with "invalid resource: No type specified in spec".
utils::Result<std::string> findClusterTypeFromConfigFileBytes(std::string_view document);
// spec.clusterTemplateRef name and version (empty when not given).
utils::Result<std::pair<std::string, std::string>> findClusterTemplateFromConfigFileBytes(std::string_view document);
utils::Result<std::string> getGatewayName(std::string_view document);
utils::Result<std::string> getGatewayID(std::string_view document);

// The error of a readable document without a type: the apply goes on with an empty type.
inline constexpr std::string_view kNoType = "invalid resource: No type specified in spec";

}  // namespace tkctl::clusterctl
