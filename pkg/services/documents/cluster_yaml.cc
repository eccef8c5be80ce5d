/*
 * Decodes the first YAML document of a cluster file into a flat record of texts, and prints such a
 * record on one line. The loader also hands back the scalars as they were written, and Reader
 * prefers those to the parsed values. Reader doesn't stop at a value of the wrong kind: it notes
 * the refusal and reads on with an empty value, so the decoder has to check its status before
 * giving the record out.
 */
#include "pkg/services/documents/cluster_yaml.h"

#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::documents {
namespace {

using utils::yaml::Value;

// Null would fall through to "!!str", but the callers deal with null before they refuse a value.
const char* Tag(const Value& v) {
  if (v.is_object()) return "!!map";
  if (v.is_array()) return "!!seq";
  if (v.is_boolean()) return "!!bool";
  if (v.is_number_integer() || v.is_number_unsigned()) return "!!int";
  if (v.is_number_float()) return "!!float";
  return "!!str";
}

// Holds a reference to the written texts, so they must outlive the reader.
struct Reader {
  const utils::yaml::PlainTexts& plain;
  utils::Result<void> status{};

  // Keeps the first refusal and ignores later ones, so the error follows the order of reading. A
  // list at metadata.name gives "yaml: cannot unmarshal !!seq into metadata.name of type string".
  void Refuse(const Value& v, std::string_view into) {
    if (status) status = utils::Fail(utils::gofmt::Sprintf("yaml: cannot unmarshal %s into %s", Tag(v), into));
  }

  // The mapping at key of parent (named `where` in errors); an empty mapping when absent or null.
  const Value& Section(const Value& parent, const char* key, std::string_view where) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const Value kEmpty = Value::object();
    auto it = parent.find(key);
    if (it == parent.end() || it->is_null()) return kEmpty;
    if (!it->is_object()) {
      Refuse(*it, where);
      return kEmpty;
    }
    return *it;
  }

  // The text at key of obj: absent and null give ""; a scalar gives its text as written.
  std::string Text(const Value& obj, std::string_view pointer, std::string_view where, const std::string& key) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_object() || it->is_array()) {
      Refuse(*it, utils::gofmt::Sprintf("%s.%s of type string", where, key));
      return {};
    }
    // Numbers and booleans arrive parsed, and dump() would print the parsed value rather than the
    // file's spelling; it serves only when no written text is found at this path.
    if (const std::string* written = plain.ValueAt(utils::yaml::PointerTo(pointer, key))) return *written;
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
  static const utils::yaml::PlainTexts kNone;
  // Both choices are named objects, so the reader refers to one of them and not to a temporary. An
  // empty list of written texts falls back to the static empty one.
  Reader r{plain.empty() ? kNone : plain.front()};
  ClusterYamlConfig c;
  if (doc->is_null()) return c;
  if (!doc->is_object()) {
    r.Refuse(*doc, "clusterYamlConfig");
    return std::unexpected(r.status.error());
  }
  c.apiVersion = r.Text(*doc, "", "clusterYamlConfig", "apiVersion");
  c.kind = r.Text(*doc, "", "clusterYamlConfig", "kind");
  const Value& md = r.Section(*doc, "metadata", "metadata");
  c.metadata.name = r.Text(md, "/metadata", "metadata", "name");
  c.metadata.project = r.Text(md, "/metadata", "metadata", "project");
  const Value& labels = r.Section(md, "labels", "labels");
  // A label with a null value keeps its key and gets an empty text.
  for (auto it = labels.begin(); it != labels.end(); ++it)
    c.metadata.labels[it.key()] = r.Text(labels, "/metadata/labels", "labels", it.key());
  const Value& spec = r.Section(*doc, "spec", "spec");
  auto& s = c.spec;
  struct Field {
    const char* key;
    std::string* out;
  };
  // Each row ties a key under spec to the member it fills, so a new key needs both a member and a
  // row here.
  const Field fields[] = {
      {"type", &s.type},
      {"blueprint", &s.blueprint},
      {"blueprintversion", &s.blueprintversion},
      {"location", &s.location},
      {"gkeproject", &s.gkeproject},
      {"gkeregion", &s.gkeregion},
      {"gkezone", &s.gkezone},
      {"gkeconfigfile", &s.gkeconfigfile},
      {"cloudprovider", &s.cloudprovider},
      {"resourcegroup", &s.resourcegroup},
      {"templatefile", &s.templatefile},
      {"templateuri", &s.templateuri},
      {"parameters", &s.parameters},
  };
  for (const auto& f : fields) *f.out = r.Text(spec, "/spec", "spec", f.key);
  // Looked at once, after all the reads: a single refusal anywhere drops the whole record.
  if (!r.status) return std::unexpected(r.status.error());
  return c;
}

std::string Describe(const ClusterYamlConfig& c) {
  std::string labels = "map[";
  // "map[" is four characters long, so a greater size means an entry is already there and a blank
  // must part them. The std::map yields its keys sorted: b=2 and a=1 print as "map[a:1 b:2]".
  for (const auto& [k, v] : c.metadata.labels) labels += (labels.size() > 4 ? " " : "") + k + ":" + v;
  labels += "]";
  const auto& s = c.spec;
  return utils::gofmt::Sprintf("{%s {%s %s %s} {%s %s %s %s %s %s %s %s %s}}", c.kind, labels, c.metadata.name,
                               c.metadata.project, s.type, s.blueprint, s.blueprintversion, s.location, s.gkeproject,
                               s.gkeregion, s.gkezone, s.gkeconfigfile, s.cloudprovider);
}

}  // namespace tkctl::documents
