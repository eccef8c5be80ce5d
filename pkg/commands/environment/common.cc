#include "pkg/commands/environment/common.h"

#include <array>
#include <cstdlib>

#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::environment {
namespace {

namespace env = ::tkctl::environment;
using utils::gofmt::Sprintf;

// Two entries of a template's resources; the resource template's example lists them as its
// agents too.
#define TKCTL_EXAMPLE_SHARING \
  "  sharing:\n"              \
  "    enabled: true\n"       \
  "    projects:\n"           \
  "    - name: project-1\n"   \
  "    - name: project-2\n"

struct Example {
  std::string_view kind;
  std::string_view document;
};

constexpr std::array<Example, 6> kExamples{{
    {"ConfigContext",
     "\n"
     "apiVersion: eaas.zenthal/v1\n"
     "kind: ConfigContext\n"
     "metadata:\n"
     "  name: example-config-context\n"
     "  project: defaultproject\n"
     "spec:\n" TKCTL_EXAMPLE_SHARING
     "  envs:\n"
     "  - key: SAMPLE_ENV_1\n"
     "    value: sample-value-1\n"
     "  - key: SAMPLE_ENV_2\n"
     "    value: sample-value-2\n"
     "  files:\n"
     "  - name: sample-file\n"
     "    data: c2FtcGxlLWRhdGE=\n"
     "  variables:\n"
     "  - name: var1\n"
     "    value: val1\n"
     "    valueType: text\n"
     "    options:\n"
     "      sensitive: false\n"
     "      required: true\n"
     "      override:\n"
     "        type: allowed\n"},
    {"Driver",
     "\n"
     "apiVersion: eaas.zenthal/v1\n"
     "kind: Driver\n"
     "metadata:\n"
     "  name: example-driver\n"
     "  project: defaultproject\n"
     "spec:\n" TKCTL_EXAMPLE_SHARING},
    {"Environment",
     "\n"
     "apiVersion: eaas.zenthal/v1\n"
     "kind: Environment\n"
     "metadata:\n"
     "  name: example-environment\n"
     "  project: defaultproject\n"
     "spec:\n" TKCTL_EXAMPLE_SHARING
     "  template:\n"
     "    name: example-template\n"},
    {"EnvironmentTemplate",
     "\n"
     "apiVersion: eaas.zenthal/v1\n"
     "kind: EnvironmentTemplate\n"
     "metadata:\n"
     "  name: example-environment-template\n"
     "  project: defaultproject\n"
     "spec:\n" TKCTL_EXAMPLE_SHARING
     "  resources:\n"
     "  - kind: resource\n"
     "    name: example-static-resource\n"
     "    type: static\n"
     "  - kind: resource\n"
     "    name: example-dynamic-resource\n"
     "    type: dynamic\n"
     "  version: v1\n"
     "  versionState: active\n"},
    {"ResourceTemplate",
     "\n"
     "apiVersion: eaas.zenthal/v1\n"
     "kind: ResourceTemplate\n"
     "metadata:\n"
     "  name: example-resource-template\n"
     "  project: defaultproject\n"
     "spec:\n"
     "  version: v1\n"
     "  versionState: active\n"
     "  provider: terraform\n"
     "  providerOptions:\n"
     "    terraform:\n"
     "      useSystemStateStore: true\n"
     "      version: 1.10.2\n"
     "  repositoryOptions:\n"
     "    branch: master\n"
     "    directoryPath: /\n"
     "    name: sample-repo\n"
     "  contexts:\n"
     "  - name: sample-context\n"
     "    version: v1\n"
     "  agents:\n"
     "  - kind: resource\n"
     "    name: example-static-resource\n"
     "    type: static\n"
     "  - kind: resource\n"
     "    name: example-dynamic-resource\n"
     "    type: dynamic\n" TKCTL_EXAMPLE_SHARING},
    {"WorkflowHandler",
     "\n"
     "apiVersion: eaas.zenthal/v1\n"
     "kind: WorkflowHandler\n"
     "metadata:\n"
     "  name: example-workflow-handler\n"
     "  project: defaultproject\n"
     "spec:\n" TKCTL_EXAMPLE_SHARING},
}};

#undef TKCTL_EXAMPLE_SHARING

}  // namespace

std::string_view ExampleOf(std::string_view kind) {
  for (const Example& e : kExamples)
    if (e.kind == kind) return e.document;
  return {};
}

const env::Kind& KindOf(std::string_view kind) {
  const env::Kind* row = env::FindKind(kind);
  if (row == nullptr) std::abort();  // a command row names a kind of the table below it
  return *row;
}

void FileKindOptions::AddFlags(cli::Command& cmd) {
  AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, std::string(row_.usage));
}

utils::Result<void> CreateKindOptions::Validate(cli::Command& cmd, const cli::Args& args) {
  return FileOrWords(cmd, args, cli::ExactArgs(1), SeeExamples(ExampleOf(row_.kind)));
}

utils::Result<void> CreateKindOptions::Run(cli::Command& cmd, const cli::Args& args) {
  const env::Connection conn = hub::client::factory::ConnectionOf(factory_.Config(), kConnectionMode);
  return env::ApplyFileOrName(conn, KindOf(row_.kind), args, YamlConfigFilePath, factory_.Call(cmd).Out);
}

utils::Result<void> UpdateKindOptions::Validate(cli::Command& cmd, const cli::Args& args) {
  if (!FileGiven(cmd)) return utils::Fail(Sprintf(utils::gofmt::Runtime(row_.refusal), cmd.Example));
  return NoWordBesideFile(cmd, args, SeeExamples(cmd.Example));
}

utils::Result<void> DeleteKindOptions::Validate(cli::Command& cmd, const cli::Args& args) {
  const std::string_view example = ExampleOf(row_.kind);
  if (!FileGiven(cmd) && args.empty()) return utils::Fail(Sprintf(utils::gofmt::Runtime(row_.refusal), example));
  return FileOrWords(cmd, args, {}, SeeExamples(example));
}

utils::Result<void> DeleteKindOptions::Run(cli::Command&, const cli::Args& args) {
  const env::Connection conn = hub::client::factory::ConnectionOf(factory_.Config(), kConnectionMode);
  const env::Kind& kind = KindOf(row_.kind);
  for (const auto& name : args)
    if (auto gone = env::Delete(conn, kind, name); !gone) return gone;
  if (YamlConfigFilePath.empty()) return {};
  auto object = ::tkctl::governance::DecodeFile(kind, YamlConfigFilePath);
  if (!object) return std::unexpected(object.error());
  const auto* md = (*object)->GetMetadata();
  // The object is looked for in the configured project, whatever project the file names.
  return env::Delete(conn, kind, md != nullptr ? md->name : "");
}

void GetKindOptions::AddFlags(cli::Command& cmd) {
  cmd.Flags().IntVar(&Limit, "limit", "l", 50, "Set the pagination limit (max 50)");
  cmd.Flags().IntVar(&Offset, "offset", "e", 0, "Set the pagination offset");
}

utils::Result<void> GetKindOptions::Run(cli::Command& cmd, const cli::Args& args) {
  const context::Call run = factory_.Call(cmd);
  const env::Connection conn = hub::client::factory::ConnectionOf(factory_.Config(), kConnectionMode);
  const env::Kind& kind = KindOf(kind_);
  if (args.size() == 1) return env::Get(conn, kind, args.front(), run.Globals.GivenOutput(), run.Out);
  return env::List(conn, kind, Limit, Offset, run.Globals.GivenOutput(), run.Out);
}

}  // namespace tkctl::commands::environment
