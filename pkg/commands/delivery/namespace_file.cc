/*
 * Turns a namespace resource file into the REST namespace record and prints the status table of
 * such records. The work has two stages. ReadNamespaceFile parses the YAML into a
 * NamespaceYamlConfig, taking the plain fields as text and leaving the nested spec blocks as JSON;
 * ConvertNamespaceYAMLToModel then fills the record, checks which source the namespace uses and
 * reads in the file that namespaceFromFile names. The small helpers share one rule: an absent key
 * counts the same as an explicit null, and the first error ends the stage.
 */
#include "pkg/commands/delivery/namespace_file.h"

#include <sys/stat.h>

#include "pkg/hub/client/road/local_files.h"
#include "pkg/services/documents/documents.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/log/log.h"
#include "pkg/apps/namespace/views.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::delivery {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

// The pointer refers into `object`, so it is valid only while that value lives unchanged. A
// non-object, null included, simply has no members, so callers can look inside a missing block
// without a check of their own.
const Json* Find(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Absent and null both give an empty text, so a caller cannot tell `kind:` from no kind at all.
// Only a mapping or a list reaches the failure at the end.
utils::Result<std::string> Text(const Json& object, const char* key) {
  const Json* v = Find(object, key);
  if (v == nullptr || v->is_null()) return std::string();
  if (v->is_string()) return v->get<std::string>();
  // A plain scalar the YAML reader typed (a number, a boolean) is taken as written.
  if (v->is_primitive()) return v->dump();
  return utils::Fail(Sprintf("%s must be a text", key));
}

utils::Result<std::map<std::string, std::string>> TextMap(const Json& object, const char* key) {
  std::map<std::string, std::string> out;
  const Json* v = Find(object, key);
  if (v == nullptr || v->is_null()) return out;
  if (!v->is_object()) return utils::Fail(Sprintf("%s must be a mapping of texts", key));
  for (const auto& [k, value] : v->items()) {
    // Stricter than Text: values here are not converted, so a label such as `tier: 1` that arrives
    // as a number is an error and has to be quoted.
    if (!value.is_string()) return utils::Fail(Sprintf("%s must be a mapping of texts", key));
    out[k] = value.get<std::string>();
  }
  return out;
}

// Returns a copy, so the result stays usable after the parsed document is gone.
Json Member(const Json& object, const char* key) {
  const Json* v = Find(object, key);
  return v == nullptr ? Json() : *v;
}

// The policies of a params mapping ("name", "version").
std::vector<models::TovikNameVersionMeta> Policies(const Json& params) {
  std::vector<models::TovikNameVersionMeta> out;
  const Json* list = Find(params, "policies");
  // A missing list, or a value that is not a list, means no policies and is not an error.
  if (list == nullptr || !list->is_array()) return out;
  // Each element yields an entry, even one without a usable name or version: that field then keeps
  // its default, so the result is as long as the list.
  for (const auto& p : *list) {
    models::TovikNameVersionMeta m;
    if (const Json* n = Find(p, "name"); n != nullptr && n->is_string()) m.Name = n->get<std::string>();
    if (const Json* v = Find(p, "version"); v != nullptr && v->is_string()) m.Version = v->get<std::string>();
    out.push_back(std::move(m));
  }
  return out;
}

// Only a real boolean true counts; a missing key, or the quoted text "true", reads as false.
bool Flag(const Json& params, const char* key) {
  const Json* v = Find(params, key);
  return v != nullptr && v->is_boolean() && v->get<bool>();
}

std::string RawJson(const Json& v) { return v.is_null() ? std::string() : v.dump(); }

}  // namespace

utils::Result<NamespaceYamlConfig> ReadNamespaceFile(log::Logger& logger, const std::string& path) {
  auto text = documents::ReadYAMLFileContents(logger, path);
  if (!text) return std::unexpected(text.error());
  // The file's text is never logged: it may name credentials of a repository.
  log::GetLogger().Debugf("file is: %s (%d bytes)", path, text->size());
  auto doc = utils::yaml::Load(*text);
  if (!doc) return std::unexpected(doc.error());
  // An empty document loads as null and is let through: every lookup below then finds nothing and
  // the config comes out blank. A list or a bare scalar at the top is refused.
  if (!doc->is_null() && !doc->is_object()) return utils::Fail("the namespace file must hold one mapping");
  NamespaceYamlConfig file;
  const Json metadata = Member(*doc, "metadata"), spec = Member(*doc, "spec");
  // Moves a good value into its field or hands the error back, which lets the reads below stand in
  // one list.
  auto read = [](auto& target, auto value) -> utils::Result<void> {
    if (!value) return std::unexpected(value.error());
    target = std::move(*value);
    return {};
  };
  // The whole list is evaluated before the loop looks at it, in the order written. With several
  // bad fields, the one listed first is therefore reported, such as a bad name before bad labels.
  for (auto r : {read(file.kind, Text(*doc, "kind")), read(file.name, Text(metadata, "name")),
                 read(file.description, Text(metadata, "description")), read(file.labels, TextMap(metadata, "labels")),
                 read(file.annotations, TextMap(metadata, "annotations")), read(file.type, Text(spec, "type")),
                 read(file.psp, Text(spec, "psp")), read(file.repo_ref, Text(spec, "repoRef")),
                 read(file.namespace_from_file, Text(spec, "namespaceFromFile"))})
    if (!r) return std::unexpected(r.error());
  // These blocks are kept as they are, null when absent; their shape is not checked until the
  // conversion reads them.
  file.resource_quota = Member(spec, "resourceQuota");
  file.limit_range = Member(spec, "limitRange");
  file.placement = Member(spec, "placement");
  file.repo_artifact_meta = Member(spec, "repoArtifactMeta");
  file.network_policy_params = Member(spec, "networkPolicyParams");
  file.mesh_policy_params = Member(spec, "namespaceMeshPolicyParams");
  return file;
}

utils::Result<std::string> GetNamespaceFromFile(const std::string& entry, const std::string& path) {
  const std::string full = documents::FullPath(path, entry);
  struct stat st {};
  // The stat comes first so that a path which isn't there gets its own message, apart from a
  // failure while reading.
  if (::stat(full.c_str(), &st) != 0) return utils::Fail(Sprintf("namespace file doesn't exist '%s'", full));
  auto text = ::tkctl::hub::client::road::ReadLocalFile(full);
  if (!text) return utils::Fail(Sprintf("error in reading the namespace file %s: %s", full, text.error().Text()));
  return *text;
}

utils::Result<models::Namespace> ConvertNamespaceYAMLToModel(const NamespaceYamlConfig& file,
                                                             const std::string& path) {
  models::Namespace ns;
  ns.TovikTypeMeta.Kind = file.kind;
  ns.Metadata.Name = file.name;
  ns.Metadata.Labels = file.labels;
  ns.Metadata.Annotations = file.annotations;
  ns.Metadata.Description = file.description;
  ns.Spec.Type = file.type;
  // An absent quota becomes an empty JSON object, while an absent limit range or placement becomes
  // an empty text through RawJson.
  ns.Spec.ResourceQuota = file.resource_quota.is_null() ? "{}" : file.resource_quota.dump();
  ns.Spec.LimitRange = RawJson(file.limit_range);
  ns.Spec.Placement = RawJson(file.placement);
  ns.Spec.PSP = file.psp;
  // Keys are matched exactly, and this one is all lower case while the mesh one is `meshEnabled`;
  // any other spelling reads as false.
  ns.Spec.NetworkPolicyParams.NetworkPolicyEnabled = Flag(file.network_policy_params, "networkpolicyenabled");
  ns.Spec.NetworkPolicyParams.Policies = Policies(file.network_policy_params);
  ns.Spec.NamespaceMeshPolicyParams.MeshEnabled = Flag(file.mesh_policy_params, "meshEnabled");
  ns.Spec.NamespaceMeshPolicyParams.Policies = Policies(file.mesh_policy_params);
  // Refused before the named file is opened. Giving neither source passes this check.
  if (!file.repo_ref.empty() && !file.namespace_from_file.empty())
    return utils::Fail("invalid config: both repo and file were provided");
  ns.Spec.RepositoryRef = file.repo_ref;
  // The JSON is written out as text and parsed again by the model's own decoder; without the block
  // the field keeps its defaults.
  if (!file.repo_artifact_meta.is_null())
    if (auto read = ns.Spec.RepoArtifactMeta.UnmarshalJSON(file.repo_artifact_meta.dump()); !read)
      return std::unexpected(read.error());
  if (!file.namespace_from_file.empty()) {
    auto text = GetNamespaceFromFile(file.namespace_from_file, path);
    if (!text)
      return utils::Fail(Sprintf(
          "invalid config: error fetching the content of the value file from the location provided %s: Error: %s", path,
          text.error().Text()));
    ns.Spec.NamespaceFromFile = *text;
  }
  if (!file.repo_ref.empty() &&
      (!ns.Spec.RepoArtifactMeta.Git || ns.Spec.RepoArtifactMeta.Git->RepoArtifactFiles.empty()))
    return utils::Fail("invalid config: exactly one repo artifact file should be provided.\"");
  return ns;
}

void PrintNamespaceStatus(const std::vector<models::Namespace>& namespaces, std::ostream& out) {
  printer::RecordRows rows;
  for (const auto& ns : namespaces) rows.Add(ns);
  rows.Print(namespace_::kNamespaceStatusRow, out);
}

}  // namespace tkctl::commands::delivery
