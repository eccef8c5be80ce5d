#include "pkg/commands/apply/delete_options.h"

#include <ostream>

#include "pkg/commands/apply/document.h"
#include "pkg/commands/apply/limits.h"
#include "pkg/commands/apply/walk.h"
#include "pkg/commands/confirm.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/documents.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

// Names every document that has a kind, in file order; the text itself is not shown
// because resource files hold credentials.
utils::Result<void> EchoDocuments(std::ostream& out, const std::string& text) {
  auto docs = documents::SplitYAML(text);
  if (!docs) return std::unexpected(docs.error());
  for (const auto& doc : *docs) {
    apply::DocumentHeader header = apply::ReadDocumentHeader(doc);
    if (!header.kind.empty()) out << header.kind << " " << header.name << "\n";
  }
  return {};
}

}  // namespace

TKCTL_REGISTER_OPTIONS(DeleteOnAllOptions);

void DeleteOnAllOptions::AddFlags(cli::Command& cmd) {
  AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to delete resources using a YAML file");
  cmd.Flags().BoolVar(&Yes, "confirm-delete", "", false, "Confirm delete resource(s) in the file");
}

utils::Result<void> DeleteOnAllOptions::Validate(cli::Command& cmd, const std::vector<std::string>& args) {
  return FileOrWords(cmd, args, {}, SeeExamples(cmd.Example));
}

utils::Result<void> DeleteOnAllOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  std::ostream& out = factory_.Call(cmd).Out;
  const std::string project_id = factory_.Config().ProjectID;
  if (!cmd.Flags().Changed("config-file")) {
    out << "DeleteOnAllOptions Run Nothing to do.\n";
    return {};
  }
  auto text = apply::ReadResourceFile(factory_.Logger(), factory_.Env(), YamlConfigFilePath);
  if (!text) return std::unexpected(text.error());
  if (auto echoed = EchoDocuments(out, *text); !echoed) return echoed;
  if (!Yes && AskToGoOn(factory_, cmd, "Are you sure you want to perform this delete operation? (y/n): ")) Yes = true;
  if (!Yes) return {};
  auto grouped = documents::SplitYamlAndGetListByKind(factory_.Logger(), *text, false);
  if (!grouped) return std::unexpected(grouped.error());
  apply::WalkContext ctx{.cmd = cmd, .factory = factory_, .file_path = YamlConfigFilePath, .project_id = project_id,
                         .flags = {}, .source = YamlConfigFilePath};
  return apply::Summary(ctx, apply::WalkDelete(ctx, *grouped));
}

}  // namespace tkctl::commands
