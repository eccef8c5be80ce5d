/*
 * Turns the text of a cluster YAML file into a flat ClusterYamlConfig and reads the command flags
 * that go with it. ReadClusterFile takes the path from the `config-file` flag and returns the
 * file's text. ReadClusterYamlConfig parses such text separately, so it needs no command or file.
 * Errors travel back as Result values, and nothing is kept between calls.
 */
#include "cmd/cluster_file.h"

#include "pkg/clusterctl/readers.h"
#include "pkg/documents/documents.h"

namespace tkctl::cmd::cluster {

// Copies the top-level, `metadata` and `spec` fields of the first document in the text; later
// documents are not looked at. The first step that fails ends the read and its error is returned,
// so a caller never gets a half-filled config. A fault in `metadata` or its labels is therefore
// reported before one in `spec`.
utils::Result<ClusterYamlConfig> ReadClusterYamlConfig(std::string_view text) {
  using clusterctl::Section;
  using clusterctl::Text;
  auto doc = clusterctl::FirstDocument(text);
  if (!doc) return std::unexpected(doc.error());
  // A document may parse to a list or a scalar, which has no named fields. The top-level reads
  // then get a null pointer in place of an object.
  const clusterctl::Value* top = doc->value.is_object() ? &doc->value : nullptr;
  ClusterYamlConfig out;
  out.apiVersion = Text(*doc, top, "", "apiVersion");
  out.kind = Text(*doc, top, "", "kind");
  // The section must be checked before it is dereferenced below. The "/metadata" passed with each
  // read is the section's place in the document, and has to match the section that the pointer
  // came from.
  auto md = Section(doc->value, "metadata");
  if (!md) return std::unexpected(md.error());
  out.name = Text(*doc, *md, "/metadata", "name");
  out.project = Text(*doc, *md, "/metadata", "project");
  auto labels = clusterctl::Labels(*doc, *md);
  if (!labels) return std::unexpected(labels.error());
  // The labels are moved, since the local result is not read again.
  out.labels = std::move(*labels);
  auto spec = Section(doc->value, "spec");
  if (!spec) return std::unexpected(spec.error());
  out.type = Text(*doc, *spec, "/spec", "type");
  out.blueprint = Text(*doc, *spec, "/spec", "blueprint");
  out.blueprintversion = Text(*doc, *spec, "/spec", "blueprintversion");
  out.location = Text(*doc, *spec, "/spec", "location");
  return out;
}

// Returns the raw text without parsing it. If the flag can't be read as a string, that error is
// returned before any file is opened.
utils::Result<std::string> ReadClusterFile(const cli::Command& cmd) {
  auto path = cmd.Flags().GetString("config-file");
  if (!path) return std::unexpected(path.error());
  return documents::ReadYAMLFileContents(*path);
}

// Gives false in three cases: the command has no such flag, the flag can't be read as a bool, or
// its value is false. A caller that must tell a missing flag from one set to false can't use this.
bool BoolFlag(const cli::Command& cmd, std::string_view name) {
  // Flows shared by several commands can ask for a flag that only some of them define; the look-up
  // answers for the others before GetBool is reached.
  if (cmd.Flags().Lookup(name) == nullptr) return false;
  auto value = cmd.Flags().GetBool(name);
  return value && *value;
}

}  // namespace tkctl::cmd::cluster
