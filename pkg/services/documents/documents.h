// Resource files: reading them, cutting a YAML stream into re-encoded documents,
// grouping the documents by kind for apply and delete, and joining them again.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::documents {

using utils::Result;

// Group key -> documents of that key, in file order.
using KindGroups = std::map<std::string, std::vector<std::string>>;
// ClusterConfig name -> name of the last Cluster document before it ("" for none).
using ClusterConfigOwners = std::map<std::string, std::string>;

struct GroupedDocuments {
  KindGroups groups;
  ClusterConfigOwners owners;
  // Per key, the position in the stream (from 1) of each document of groups[key].
  std::map<std::string, std::vector<size_t>> positions;
  // The documents of a key; empty when no document had it.
  const std::vector<std::string>& Get(const std::string& key) const;
  // The position in the stream of the index-th document of a key; 0 when there is none.
  size_t Position(const std::string& key, size_t index) const;
};

// The largest resource file read by default: far above any real one, far below what
// would exhaust memory once the file is split and decoded.
inline constexpr size_t kDefaultMaxResourceFileBytes = size_t{64} << 20;

// The bytes of a resource file: it must exist ("file %s does not exist") and end in
// ".yml" or ".yaml" ("file must a yaml file, file type is %s"). It must then be a regular
// file ("read %s: is a directory", "file %s is not a regular file": a device or a pipe
// would be read without end) of at most max_bytes ("file %s is larger than the limit of
// %d bytes"); links are followed.
Result<std::string> ReadYAMLFileContents(log::Logger& logger, const std::string& path,
                                         size_t max_bytes = kDefaultMaxResourceFileBytes);

// The documents of a stream, each decoded and written again as YAML (sorted keys,
// four-blank indent, comments dropped, aliases resolved). An empty document is
// "null\n". Any error returns no documents.
Result<std::vector<std::string>> SplitYAML(std::string_view bytes);

// Documents grouped by key: the kind; kind + "v2" for "corvane/v2" API versions;
// "Cluster" or "ClusterV1" for clusters. `v3_cluster` sends Pelvo clusters to "Cluster".
Result<GroupedDocuments> SplitYamlAndGetListByKind(log::Logger& logger, std::string_view bytes, bool v3_cluster);

// One stream of the documents, "---" lines between them. Every document must decode
// ("Error decoding YAML content").
Result<std::string> JoinYAML(const std::vector<std::string>& documents);

// The document decodes, has a spec, and its spec.type is exactly "pelvo".
bool IsPELVOConfig(std::string_view document);

}  // namespace tkctl::documents
