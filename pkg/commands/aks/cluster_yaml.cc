/*
 * Turns the first YAML document of a cluster file into plain strings and prints the result for
 * debug lines. DecodeClusterYamlConfig loads the document along with the scalars' texts as
 * written, and reads field after field through one Reader. The Reader collects the first type
 * error instead of stopping, so the error is checked once, after the last field.
 */
#include "pkg/commands/aks/cluster_yaml.h"

#include "utils/yaml/yaml.h"

namespace tkctl::commands::aks {
namespace {

using utils::yaml::Value;

// Holds only a reference to the plain texts, so they must outlive the Reader.
struct Reader {
  const utils::yaml::PlainTexts& plain;
  std::string error;

  // The text at key of obj (below pointer); absent and null give "".
  std::string Text(const Value& obj, std::string_view pointer, const char* key) {
    if (!obj.is_object()) return {};
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    std::string place = utils::yaml::PointerTo(pointer, key);
    if (it->is_string()) return it->get<std::string>();
    if (it->is_object() || it->is_array()) {
      // Later errors do not replace the first one, so the message names the first bad field in
      // reading order.
      if (error.empty()) error = "yaml: cannot unmarshal " + std::string(it->is_object() ? "!!map" : "!!seq") +
                                 " into string at " + place;
      return {};
    }
    // The text as written is preferred to the parsed value: a name written 007 could otherwise
    // come out as 7.
    if (const std::string* written = plain.ValueAt(place)) return *written;
    return it->dump();
  }
};

}  // namespace

utils::Result<ClusterYamlConfig> DecodeClusterYamlConfig(std::string_view text) {
  std::vector<utils::yaml::PlainTexts> plain;
  utils::yaml::LoadOptions options;
  options.plain_texts = &plain;
  auto doc = utils::yaml::Load(text, options);
  if (!doc) return std::unexpected(doc.error());
  // Static, so that the Reader's reference stays valid when the loader returned no plain texts.
  static const utils::yaml::PlainTexts kNone;
  Reader r{plain.empty() ? kNone : plain.front(), {}};
  ClusterYamlConfig out;
  if (!doc->is_null() && !doc->is_object()) return utils::Fail("yaml: cannot unmarshal the document into a cluster");
  out.kind = r.Text(*doc, "", "kind");
  // A null value stands in for a missing section; Text returns "" for anything that is not an
  // object, so the reads below need no checks of their own.
  const Value none;
  const Value& metadata = doc->is_object() && doc->contains("metadata") ? (*doc)["metadata"] : none;
  out.metadata.name = r.Text(metadata, "/metadata", "name");
  out.metadata.project = r.Text(metadata, "/metadata", "project");
  if (metadata.is_object() && metadata.contains("labels") && metadata["labels"].is_object()) {
    // The value is read again by key through Text, so that labels also keep their text as written
    // and reject lists and mappings.
    for (const auto& [k, v] : metadata["labels"].items())
      out.metadata.labels[k] = r.Text(metadata["labels"], "/metadata/labels", k.c_str());
  }
  const Value& spec = doc->is_object() && doc->contains("spec") ? (*doc)["spec"] : none;
  auto& s = out.spec;
  s.type = r.Text(spec, "/spec", "type");
  s.blueprint = r.Text(spec, "/spec", "blueprint");
  s.blueprintversion = r.Text(spec, "/spec", "blueprintversion");
  s.location = r.Text(spec, "/spec", "location");
  s.cloudprovider = r.Text(spec, "/spec", "cloudprovider");
  s.resourcegroup = r.Text(spec, "/spec", "resourcegroup");
  s.templatefile = r.Text(spec, "/spec", "templatefile");
  s.templateuri = r.Text(spec, "/spec", "templateuri");
  s.parameters = r.Text(spec, "/spec", "parameters");
  if (!r.error.empty()) return utils::Fail(r.error);
  return out;
}

std::string DescribeClusterYamlConfig(const ClusterYamlConfig& d) {
  std::string labels = "map[";
  bool first = true;
  // The map is sorted by key, so labels b=2 and a=1 print as map[a:1 b:2].
  for (const auto& [k, v] : d.metadata.labels) {
    labels += (first ? "" : " ") + k + ":" + v;
    first = false;
  }
  labels += "]";
  const auto& s = d.spec;
  return "{" + d.kind + " {" + d.metadata.name + " " + d.metadata.project + " " + labels + "} {" + s.type + " " +
         s.blueprint + " " + s.blueprintversion + " " + s.location + " " + s.cloudprovider + " " + s.resourcegroup +
         " " + s.templatefile + " " + s.templateuri + " " + s.parameters + "}}";
}

}  // namespace tkctl::commands::aks
