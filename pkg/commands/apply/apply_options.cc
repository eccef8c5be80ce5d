#include "pkg/commands/apply/apply_options.h"

#include <fstream>
#include <sstream>

#include "pkg/commands/apply/impersonate.h"
#include "pkg/commands/apply/limits.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/documents.h"
#include "pkg/services/funcmap/funcmap.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/templates/render.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

// What the positions of rendered documents count in, as messages name it.
constexpr char kRenderedSource[] = "the rendered templates";
constexpr char kValuesRequired[] = "when providing the -%s flag values are required. See examples: \n%s";

// A flag's value only when it stands on the command line.
bool GivenBool(const cli::Command& cmd, std::string_view name, bool value) {
  return cmd.Flags().Changed(name) && value;
}

}  // namespace

TKCTL_REGISTER_OPTIONS(ApplyOnAllOptions);

void ApplyOnAllOptions::AddFlags(cli::Command& cmd) {
  AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to create/update all-pipeline using a YAML file");
  cli::FlagSet& persistent = cmd.PersistentFlags();
  persistent.StringSliceVar(&YamlTemplateFiles, "templates", "t", {}, "Specify template file(s).");
  (void)persistent.SetAnnotationFileExt("templates", {"tmpl"});
  persistent.StringVar(&WriteYamlFile, "write", "", "", "Specify file to write rendered spec.");
  persistent.StringSliceVar(&YamlValuesFiles, "values", "", {}, "Specify values file(s).");
  (void)persistent.SetAnnotationFileExt("values", {"yml", "yaml"});
  cli::FlagSet& local = cmd.Flags();
  local.BoolVar(&DryRun, "dry-run", "", false, "Dry Run");
  local.BoolVar(&Force, "force", "", false, "Force apply");
  local.BoolVar(&PELVOPreChecks, "pelvo-pre-checks", "", false, "PELVOPreChecks");
  local.BoolVar(&IsV3Config, "v3", "", false, "IsV3Config");
  local.BoolVar(&TestTemplate, "test-template", "", false, "Template Test (do not apply)");
  persistent.StringVar(&AsUser, "as-user", "", "", "Apply config as specified user.");
}

utils::Result<void> ApplyOnAllOptions::Validate(cli::Command& cmd, const std::vector<std::string>& args) {
  const cli::FlagSet& flags = cmd.Flags();
  if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(cmd.Example));
  const bool templates = flags.Changed("templates");
  const bool values = flags.Changed("values");
  if (templates && !values) return utils::Fail(Sprintf(kValuesRequired, "t", cmd.Example));
  if (values && !templates) return utils::Fail(Sprintf(kValuesRequired, "", cmd.Example));
  return {};
}

utils::Result<void> AppendRenderedText(const std::string& path, const std::string& text) {
  std::string content;
  if (std::ifstream existing(path, std::ios::binary); existing) {
    std::ostringstream read;
    read << existing.rdbuf();
    content = read.str();
  }
  return utils::WriteFileAtomic(path, content + text);
}

utils::Result<std::string> ApplyOnAllOptions::Render(std::ostream& out, std::istream& in) {
  log::Logger& logger = factory_.Logger();
  templates::TmplOptions options;
  options.Templates = YamlTemplateFiles;
  options.Values = YamlValuesFiles;
  options.Environment = "env";
  options.Env = &factory_.Env();
  options.TimeFormat = "20060102T150405";
  // The templates' env function reads the run's environment and their now the run's clock: the
  // table lives for this call.
  const templates::FuncMap functions = funcmap::FuncMap(factory_.Env(), factory_.Clock());
  options.Functions = &functions;
  auto budget = apply::ByteLimit(factory_.Env(), apply::kMaxTemplateOutputBytesVariable, templates::kDefaultMaxOutputBytes);
  if (!budget) return std::unexpected(budget.error());
  options.MaxOutputBytes = *budget;
  if (auto loaded = options.LoadValues(logger); !loaded) return std::unexpected(loaded.error());
  auto rendered = options.Render(logger, out, in);
  if (!rendered) return rendered;
  if (!WriteYamlFile.empty() && !rendered->empty()) {
    if (auto written = AppendRenderedText(WriteYamlFile, *rendered); !written) return std::unexpected(written.error());
  }
  return rendered;
}

utils::Result<void> ApplyOnAllOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  apply::ApplyFlags flags{
      .dry_run = GivenBool(cmd, "dry-run", DryRun),
      .force = GivenBool(cmd, "force", Force),
      .pelvo_pre_checks = GivenBool(cmd, "pelvo-pre-checks", PELVOPreChecks),
      .wait = false,
      .v3 = GivenBool(cmd, "v3", IsV3Config),
  };
  auto wait = cmd.Flags().GetBool("wait");
  if (!wait) return std::unexpected(wait.error());
  flags.wait = *wait;
  if (flags.dry_run && flags.wait) return utils::Fail("wait flag cannot be set during dryrun");

  const std::string project_id = factory_.Config().ProjectID;
  if (cmd.Flags().Changed("templates")) {
    const context::Call run = factory_.Call(cmd);
    auto rendered = Render(run.Out, run.In);
    if (!rendered) return std::unexpected(rendered.error());
    if (TestTemplate) return {};
    if (auto applied = applyFileBytes(cmd, factory_, YamlConfigFilePath, kRenderedSource, project_id, *rendered,
                                      flags, AsUser);
        !applied)
      return applied;
  }
  if (cmd.Flags().Changed("config-file")) {
    auto text = apply::ReadResourceFile(factory_.Logger(), factory_.Env(), YamlConfigFilePath);
    if (!text) return std::unexpected(text.error());
    return applyFileBytes(cmd, factory_, YamlConfigFilePath, YamlConfigFilePath, project_id, *text, flags, AsUser);
  }
  return {};
}

utils::Result<void> applyFileBytes(cli::Command& cmd, Factory& factory, const std::string& file_path,
                                   const std::string& source, const std::string& project_id, const std::string& text,
                                   const apply::ApplyFlags& flags, const std::string& as_user) {
  auto grouped = documents::SplitYamlAndGetListByKind(factory.Logger(), text, flags.v3);
  if (!grouped) return std::unexpected(grouped.error());
  if (!as_user.empty()) {
    if (auto acting = apply::ImpersonateUser(factory, as_user); !acting) return acting;
  }
  apply::WalkContext ctx{.cmd = cmd, .factory = factory, .file_path = file_path, .project_id = project_id,
                         .flags = flags, .source = source};
  return apply::Summary(ctx, apply::WalkApply(ctx, *grouped));
}

}  // namespace tkctl::commands
