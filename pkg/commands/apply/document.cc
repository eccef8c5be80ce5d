/*
 * Reads the few header fields the walks need from a document's YAML and builds the lines that
 * report on it. A document that cannot be read yields an empty header rather than an error, so the
 * line builders must cope with empty fields.
 */
#include "pkg/commands/apply/document.h"

#include "pkg/commands/common.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::apply {

DocumentHeader ReadDocumentHeader(std::string_view document) {
  DocumentHeader header;
  auto v = utils::yaml::Load(document);
  // Covers both text that fails to parse and valid YAML that is not a mapping, such as a bare list
  // or scalar.
  if (!v || !v->is_object()) return header;
  header.kind = Text(*v, {"kind"});
  header.name = Text(*v, {"metadata", "name"});
  header.project = Text(*v, {"metadata", "project"});
  return header;
}

std::string DocumentIdentity(const DocumentHeader& doc, size_t position, std::string_view source) {
  std::string out = doc.kind;
  // The space is added only after a kind: "Cluster" and "c1" at position 2 of f.yaml give "Cluster
  // c1 (document 2 of f.yaml)", while a missing kind gives "c1 (document 2 of f.yaml)".
  if (!doc.name.empty()) out += (out.empty() ? "" : " ") + doc.name;
  return out + " (document " + std::to_string(position) + " of " + std::string(source) + ")";
}

std::string NotSupportedLine(const DocumentHeader& doc) {
  return doc.kind + " " + doc.name + ": not supported by this build";
}

std::string UnknownKindLine(const DocumentHeader& doc, std::string_view verb) {
  return doc.kind + " " + doc.name + ": unknown kind, not " + std::string(verb);
}

std::string NotAppliedAfterClustersLine(const DocumentHeader& doc) {
  return doc.kind + " " + doc.name + ": not applied: the file holds current-form clusters";
}

std::string DryRunNoticeLine(std::string_view type_word) {
  // Unlike the other lines built here, this one carries its own newline.
  return "Dry run unsupported for resource type \"" + std::string(type_word) + "\". Skipping apply operation.\n";
}

utils::Result<std::string> DocumentProjectID(const DocumentHeader& doc, const std::string& configured_id,
                                             const std::function<utils::Result<std::string>(const std::string&)>& resolve) {
  // The configured value is already an id and is returned without calling resolve; a name in the
  // document goes through resolve, whose failure reaches the caller unchanged.
  if (doc.project.empty()) return configured_id;
  return resolve(doc.project);
}

}  // namespace tkctl::commands::apply
