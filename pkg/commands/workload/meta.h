// The workload meta file of the older `workload` commands: a small YAML record naming a
// workload, where it is placed and the paths of its payload and values files, and the
// placement policy it turns into (label selectors keyed by cluster name, location or the
// user's own labels). Nothing here talks to the platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::commands::workload {

using Json = utils::json::Value;

struct Workload {
  std::string Name = {};
  std::string Description = {};
  std::string Namespace = {};
  std::string Project = {};  // a name in the file; create and update put the id here
  std::string Type = {};
  std::string Clusters = {};   // cluster names, comma-separated
  std::string Locations = {};  // location names, comma-separated
  std::string Labels = {};     // "key=value" or "key", comma-separated
  std::string PayloadFile = {};
  std::string ValuesFile = {};
};

inline constexpr char kClusterNameKey[] = "corvane/clusterName";
inline constexpr char kClusterLocationKey[] = "corvane/clusterLocation";

// Keys that are not the record's are ignored; a text that is no YAML mapping fails.
utils::Result<Workload> DecodeMeta(std::string_view yaml_text);
// One "key: value" line per field that is not empty, in the record's order.
std::string EncodeMeta(const Workload& meta);

// `path` resolved against the directory of the meta file (empty and absolute paths as
// they are), cleaned of "." segments and doubled separators.
std::string FullPath(const std::string& meta_path, const std::string& path);

// {"label_selectors": [...]} of the meta record's one placement field; none when it has
// none; an error when it has more than one or a label entry has two equals signs.
utils::Result<std::optional<Json>> BuildPlacementPolicy(const Workload& meta);
Json BuildTovikPlacement(std::string_view key, std::string_view list);
utils::Result<Json> BuildLabelSelectorPlacement(std::string_view list);
// Fills the meta record's placement field from a workload record of the platform; the
// kind of placement is told by the key of the last entry. Other shapes leave it empty.
void DecodePlacementPolicyForMetaFile(const Json& workload_record, Workload& meta);

// The JSON body of a Helm, Helm 3 or Kubernetes YAML workload; empty members left out.
Json V2WorkloadBody(const std::string& name, const std::string& description, const std::string& ns,
                    const std::string& project_id, const std::string& type, const std::optional<Json>& placement);

// A member of a platform record read as text: absent, null or not a text counts as empty.
std::string TextMember(const Json& record, std::string_view key);

}  // namespace tkctl::commands::workload
