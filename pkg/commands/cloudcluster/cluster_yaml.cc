/*
 * Decodes a cluster document into a flat record of texts and prints such a record on one line.
 * Decoding goes through a table that pairs a key with its parent mapping and its target, so a new
 * text key needs a row there and a place in Describe. Missing keys become empty strings and are
 * not errors; checking for required values is left to the caller.
 */
#include "pkg/commands/cloudcluster/cluster_yaml.h"

#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::cloudcluster {
namespace {

using utils::yaml::Value;

// The text of a scalar member ("" when absent or null).
utils::Result<std::string> Text(const Value& parent, const char* key, std::string_view where) {
  if (!parent.is_object()) return std::string();
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return std::string();
  if (it->is_string()) return it->get<std::string>();
  if (it->is_object() || it->is_array())
    return utils::Fail(utils::gofmt::Sprintf("yaml: cannot unmarshal %s into %s.%s of type string",
                                             it->is_object() ? "!!map" : "!!seq", where, key));
  // Numbers and booleans are taken as their printed form, so an unquoted 3 becomes "3" and true
  // becomes "true".
  return it->dump();
}

}  // namespace

utils::Result<ClusterYamlConfig> DecodeClusterYamlConfig(std::string_view document) {
  auto doc = utils::yaml::Load(document);
  if (!doc) return std::unexpected(doc.error());
  ClusterYamlConfig c;
  // Stands in for a missing or non-mapping section. It must outlive top, md and spec, which may
  // all refer to it.
  const Value empty = Value::object();
  const Value& top = doc->is_object() ? *doc : empty;
  auto member = [&](const char* key) -> const Value& {
    auto it = top.find(key);
    return it != top.end() && it->is_object() ? *it : empty;
  };
  const Value& md = member("metadata");
  const Value& spec = member("spec");
  struct Field {
    const Value& parent;
    const char* key;
    std::string* out;
    const char* where;
  };
  const Field fields[] = {
      {top, "kind", &c.kind, "clusterYamlConfig"},
      {md, "name", &c.metadata.name, "metadata"},
      {md, "project", &c.metadata.project, "metadata"},
      {spec, "type", &c.spec.type, "spec"},
      {spec, "blueprint", &c.spec.blueprint, "spec"},
      {spec, "blueprintversion", &c.spec.blueprintversion, "spec"},
      {spec, "location", &c.spec.location, "spec"},
      {spec, "gkeproject", &c.spec.gkeproject, "spec"},
      {spec, "gkeregion", &c.spec.gkeregion, "spec"},
      {spec, "gkezone", &c.spec.gkezone, "spec"},
      {spec, "gkeconfigfile", &c.spec.gkeconfigfile, "spec"},
      {spec, "cloudprovider", &c.spec.cloudprovider, "spec"},
  };
  // The first value of the wrong shape ends the decoding, so table order decides which error is
  // reported.
  for (const auto& f : fields) {
    auto v = Text(f.parent, f.key, f.where);
    if (!v) return std::unexpected(v.error());
    *f.out = *v;
  }
  // Labels that are not a mapping are skipped without an error, while a mapping or list as the
  // value of a single label is refused.
  if (auto labels = md.find("labels"); labels != md.end() && labels->is_object()) {
    for (auto it = labels->begin(); it != labels->end(); ++it) {
      auto text = Text(*labels, it.key().c_str(), "labels");
      if (!text) return std::unexpected(text.error());
      c.metadata.labels[it.key()] = *text;
    }
  }
  return c;
}

std::string Describe(const ClusterYamlConfig& c) {
  std::string labels = "map[";
  // The opening "map[" is 4 characters long, so the first label gets no space before it and later
  // ones do: a=1 and b=2 print as map[a:1 b:2], in key order.
  for (const auto& [k, v] : c.metadata.labels) labels += (labels.size() > 4 ? " " : "") + k + ":" + v;
  labels += "]";
  const auto& s = c.spec;
  return utils::gofmt::Sprintf("{%s {%s %s %s} {%s %s %s %s %s %s %s %s %s}}", c.kind, labels, c.metadata.name,
                               c.metadata.project, s.type, s.blueprint, s.blueprintversion, s.location, s.gkeproject,
                               s.gkeregion, s.gkezone, s.gkeconfigfile, s.cloudprovider);
}

}  // namespace tkctl::commands::cloudcluster
