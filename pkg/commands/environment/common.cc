#include "pkg/commands/environment/common.h"

#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::environment {
namespace {

namespace env = ::tkctl::environment;
using utils::gofmt::Sprintf;

}  // namespace

void FileKindOptions::AddFlags(cli::Command& cmd) {
  AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, std::string(member_.usage));
}

utils::Result<void> CreateKindOptions::Validate(cli::Command& cmd, const cli::Args& args) {
  return FileOrWords(cmd, args, cli::ExactArgs(1), SeeExamples(member_.sample));
}

utils::Result<void> CreateKindOptions::Run(cli::Command& cmd, const cli::Args& args) {
  auto row = env::RowOf(*member_.kind);
  if (!row) return std::unexpected(row.error());
  const env::Connection conn = hub::client::factory::ConnectionOf(factory_.Config(), kConnectionMode);
  return env::ApplyFileOrName(conn, **row, args, YamlConfigFilePath, factory_.Call(cmd).Out);
}

utils::Result<void> UpdateKindOptions::Validate(cli::Command& cmd, const cli::Args& args) {
  if (!FileGiven(cmd)) return utils::Fail(Sprintf(member_.refusal, cmd.Example));
  return NoWordBesideFile(cmd, args, SeeExamples(cmd.Example));
}

utils::Result<void> DeleteKindOptions::Validate(cli::Command& cmd, const cli::Args& args) {
  if (!FileGiven(cmd) && args.empty()) return utils::Fail(Sprintf(member_.refusal, member_.sample));
  return FileOrWords(cmd, args, {}, SeeExamples(member_.sample));
}

utils::Result<void> DeleteKindOptions::Run(cli::Command&, const cli::Args& args) {
  auto row = env::RowOf(*member_.kind);
  if (!row) return std::unexpected(row.error());
  const env::Kind& kind = **row;
  const env::Connection conn = hub::client::factory::ConnectionOf(factory_.Config(), kConnectionMode);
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
  auto row = env::RowOf(*member_.kind);
  if (!row) return std::unexpected(row.error());
  const env::Kind& kind = **row;
  const context::Call run = factory_.Call(cmd);
  const env::Connection conn = hub::client::factory::ConnectionOf(factory_.Config(), kConnectionMode);
  if (args.size() == 1) return env::Get(conn, kind, args.front(), run.Globals.GivenOutput(), run.Out);
  return env::List(conn, kind, Limit, Offset, run.Globals.GivenOutput(), run.Out);
}

}  // namespace tkctl::commands::environment
