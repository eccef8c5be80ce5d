/*
 * Converts between the workload meta file, the Workload struct and the JSON the platform takes.
 * Reading and writing the file share one table of keys, so the two directions cannot drift apart.
 * Placement is a comma-separated text in the struct and a list of label selectors in JSON, with
 * clusters and locations expressed as selectors under reserved keys. The functions keep no state,
 * and TextMember lets callers read a reply without checking its shape first.
 */
#include "pkg/commands/workload/meta.h"

#include <filesystem>
#include <vector>

#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"
#include "utils/strings.h"

namespace tkctl::commands::workload {
namespace {

// An empty part is left out, not sent as "": a label without a value becomes an entry with only a
// key.
Json Entry(std::string_view key, std::string_view value) {
  Json entry = Json::object();
  if (!key.empty()) entry["key"] = std::string(key);
  if (!value.empty()) entry["value"] = std::string(value);
  return entry;
}

Json Policy(Json entries) { return Json{{"label_selectors", std::move(entries)}}; }

struct Field {
  const char* key;
  std::string Workload::*member;
};
// DecodeMeta and EncodeMeta both loop over this table, so a new text field needs only a member in
// Workload and a row here.
constexpr Field kFields[] = {
    {"name", &Workload::Name},       {"description", &Workload::Description},
    {"namespace", &Workload::Namespace}, {"project", &Workload::Project},
    {"type", &Workload::Type},       {"clusters", &Workload::Clusters},
    {"cluster_locations", &Workload::Locations}, {"cluster_label_selectors", &Workload::Labels},
    {"payload", &Workload::PayloadFile}, {"values", &Workload::ValuesFile},
};

// Lets unquoted YAML scalars pass as text: name: 123 gives "123" and true gives "true". A key with
// no value is null and counts as not given.
std::string ScalarText(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  return v.dump();
}

}  // namespace

utils::Result<Workload> DecodeMeta(std::string_view yaml_text) {
  auto doc = utils::yaml::Load(yaml_text);
  if (!doc) return utils::Fail(doc.error());
  Workload meta;
  // An empty document is a valid meta with no entries, not an error. Unknown keys are ignored as
  // well, so success does not prove that the text was meant as a meta file.
  if (doc->is_null()) return meta;
  if (!doc->is_object()) return utils::Fail("the workload meta file is not a YAML mapping");
  for (const auto& f : kFields) {
    auto it = doc->find(f.key);
    if (it == doc->end()) continue;
    if (it->is_object() || it->is_array())
      return utils::Fail(utils::gofmt::Sprintf("the workload meta file's %s is not a text", f.key));
    meta.*f.member = ScalarText(*it);
  }
  return meta;
}

std::string EncodeMeta(const Workload& meta) {
  Json doc = Json::object();
  for (const auto& f : kFields)
    if (!(meta.*f.member).empty()) doc[f.key] = meta.*f.member;
  if (doc.empty()) return "{}\n";
  return utils::yaml::Marshal(doc, {.sort_keys = false, .width = 0});
}

// With meta file "conf/app.yaml", the path "../charts/a.tgz" gives "charts/a.tgz". An empty path
// stays empty, which callers read as "no file", and an absolute path is returned as it stands.
std::string FullPath(const std::string& meta_path, const std::string& path) {
  if (path.empty()) return "";
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  std::filesystem::path dir = std::filesystem::path(meta_path).parent_path();
  std::string joined = (dir / p).lexically_normal().string();
  if (joined.empty()) return ".";
  // "charts/" beside "conf/app.yaml" gives "conf/charts"; the size check keeps a lone "/" intact.
  if (joined.size() > 1 && joined.back() == '/') joined.pop_back();
  return joined;
}

// Every item gets the same key: "c1,c2" gives two entries that differ only in their value.
Json BuildTovikPlacement(std::string_view key, std::string_view list) {
  Json entries = Json::array();
  for (const auto& item : utils::SplitAt(list, ',')) entries.push_back(Entry(key, item));
  return Policy(std::move(entries));
}

utils::Result<Json> BuildLabelSelectorPlacement(std::string_view list) {
  Json entries = Json::array();
  for (const auto& item : utils::SplitAt(list, ',')) {
    auto parts = utils::SplitAt(item, '=');
    // "env=prod,gpu" gives one entry with key and value and one with only the key. "a=b=c" splits
    // into three parts and is refused.
    if (parts.size() > 2) return utils::Fail(utils::gofmt::Sprintf("invalid cluster_label_selectors %s", item));
    entries.push_back(Entry(parts[0], parts.size() == 2 ? parts[1] : ""));
  }
  return Policy(std::move(entries));
}

// Has three outcomes: an error, a policy, or success with an empty optional when no placement is
// given. Callers must test both layers.
utils::Result<std::optional<Json>> BuildPlacementPolicy(const Workload& meta) {
  int given = !meta.Clusters.empty() + !meta.Locations.empty() + !meta.Labels.empty();
  if (given > 1)
    return utils::Fail(
        "provide only one of 'clusters' for name based placement OR 'cluster_locations' for location based placement "
        "OR 'cluster_label_selectors' for label based placement");
  if (!meta.Clusters.empty()) return std::optional<Json>(BuildTovikPlacement(kClusterNameKey, meta.Clusters));
  if (!meta.Locations.empty()) return std::optional<Json>(BuildTovikPlacement(kClusterLocationKey, meta.Locations));
  if (!meta.Labels.empty()) {
    auto policy = BuildLabelSelectorPlacement(meta.Labels);
    if (!policy) return utils::Fail(policy.error());
    return std::optional<Json>(std::move(*policy));
  }
  return std::nullopt;
}

// Reverses BuildPlacementPolicy for the meta file. A record without a usable selector list leaves
// meta unchanged, and so does a list with an entry that is not an object.
void DecodePlacementPolicyForMetaFile(const Json& workload_record, Workload& meta) {
  if (!workload_record.is_object()) return;
  auto policy = workload_record.find("placement_policy");
  if (policy == workload_record.end() || !policy->is_object()) return;
  auto selectors = policy->find("label_selectors");
  if (selectors == policy->end() || !selectors->is_array() || selectors->empty()) return;
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& e : *selectors) {
    if (!e.is_object()) return;
    entries.emplace_back(TextMember(e, "key"), TextMember(e, "value"));
  }
  // The last entry's key decides how the whole list is written. Lists built here from clusters or
  // locations repeat one key, so their values alone are enough to restore the text.
  const std::string& last_key = entries.back().first;
  std::string joined;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) joined += ",";
    if (last_key == kClusterNameKey || last_key == kClusterLocationKey) {
      joined += entries[i].second;
    } else {
      joined += entries[i].second.empty() ? entries[i].first : entries[i].first + "=" + entries[i].second;
    }
  }
  if (last_key == kClusterNameKey) {
    meta.Clusters = joined;
  } else if (last_key == kClusterLocationKey) {
    meta.Locations = joined;
  } else {
    meta.Labels = joined;
  }
}

Json V2WorkloadBody(const std::string& name, const std::string& description, const std::string& ns,
                    const std::string& project_id, const std::string& type, const std::optional<Json>& placement) {
  Json body = Json::object();
  // Empty texts are omitted, so the platform is not sent a blank value for something the caller
  // left out.
  auto put = [&](const char* key, const std::string& v) {
    if (!v.empty()) body[key] = v;
  };
  put("name", name);
  put("description", description);
  put("namespace", ns);
  put("project_id", project_id);
  put("type", type);
  if (placement) body["placement_policy"] = *placement;
  return body;
}

// An absent member, a member that is not a string and a record that is not an object all give "",
// so callers cannot tell these from an empty text.
std::string TextMember(const Json& record, std::string_view key) {
  if (!record.is_object()) return "";
  auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

}  // namespace tkctl::commands::workload
