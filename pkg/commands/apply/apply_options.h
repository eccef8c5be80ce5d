// `tkctl apply -f file.yaml`: applies every document of a resource file, or of the text
// rendered from templates and values files, in the fixed order of kinds of the apply
// table (walk.h). A run in which any document failed ends with code 1 after the others,
// with a line saying how many failed.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/apply/walk.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class ApplyOnAllOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  std::string YamlConfigFilePath;
  bool DryRun = false;
  bool Force = false;
  bool PELVOPreChecks = false;
  bool IsV3Config = false;
  bool TestTemplate = false;
  std::vector<std::string> YamlTemplateFiles;
  std::vector<std::string> YamlValuesFiles;
  std::string WriteYamlFile;
  std::string AsUser;

  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  // Renders the templates with the values files (an empty template entry is read from `in`);
  // writes the text to `write` when given.
  utils::Result<std::string> Render(std::ostream& out, std::istream& in);
};

// Splits and groups one text and walks it (see walk.h), acting as `as_user` when given.
// `source` is what messages name as the place of the documents.
utils::Result<void> applyFileBytes(cli::Command& cmd, Factory& factory, const std::string& file_path,
                                   const std::string& source, const std::string& project_id, const std::string& text,
                                   const apply::ApplyFlags& flags, const std::string& as_user);

// Appends `text` to the file at `path` (created when missing): the whole new content is
// written to a temporary file readable by the owner only and renamed into place, since a
// rendered resource file usually holds credentials.
utils::Result<void> AppendRenderedText(const std::string& path, const std::string& text);

}  // namespace tkctl::commands
