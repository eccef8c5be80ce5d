#include "pkg/commands/governance/typed_family.h"

#include "pkg/governance/governance.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/typed/facts.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::governance {
namespace {

namespace gov = ::tkctl::governance;
namespace road = hub::client::road;
using utils::gofmt::Sprintf;

gov::Connection ConnectionFor(Factory& factory, const cli::Command& cmd, const Road& mode) {
  return hub::client::factory::RunConnection(factory.Call(cmd), mode.plain_client, mode.debug_context);
}

}  // namespace

std::string UsageOf(const CreateMember& member) {
  return "Use this flag to create a " + std::string(member.noun) + " using a YAML file";
}

std::string UsageOf(const DeleteMember& member) { return std::string(member.usage); }

utils::Result<void> ValidateCreate(const CreateMember& member, cli::Command& cmd, const cli::Args& args) {
  if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(member.sample));
  if (!member.file_only.empty())
    return utils::Fail("please provide config file for creating a " + std::string(member.file_only) +
                       ". See examples: \n" + std::string(member.sample));
  return cli::ExactArgs(1)(cmd, args);
}

utils::Result<void> RunCreate(Factory& factory, const CreateMember& member, cli::Command& cmd, const cli::Args& args,
                              const std::string& file) {
  auto row = gov::RowOf(*member.kind);
  if (!row) return std::unexpected(row.error());
  const gov::Kind& kind = **row;
  const gov::Connection conn = ConnectionFor(factory, cmd, member.road);
  std::ostream& out = factory.Call(cmd).Out;
  if (!file.empty() || !member.file_only.empty()) return road::ApplyFile(conn, kind, file, out);
  // An empty -f value and no name, or an empty name: ApplyNamed refuses before any request.
  const std::string name = args.empty() ? std::string() : args[0];
  return road::ApplyNamed(conn, kind, name, member.named_description ? name : std::string(),
                         member.named_project ? conn.project : std::string(), out);
}

utils::Result<void> RunGet(Factory& factory, const GetMember& member, cli::Command& cmd, const cli::Args& args) {
  auto row = gov::RowOf(*member.kind);
  if (!row) return std::unexpected(row.error());
  const gov::Kind& kind = **row;
  const gov::Connection conn = ConnectionFor(factory, cmd, member.road);
  const context::Call run = factory.Call(cmd);
  const road::Printing printing{run.Globals.GivenOutput(), run.Out};
  if (args.size() == 1) {
    if (member.status) return road::Status(conn, kind, args[0], "", printing);
    return road::Get(conn, kind, args[0], "", printing);
  }
  hub::client::options::ListOptions options{.Project = conn.project};
  switch (member.list) {
    case GetMember::kOneGet: return road::Get(conn, kind, "", "", printing);
    case GetMember::kTableOnly: return gov::List(conn, kind, options, std::nullopt, run.Out);
    case GetMember::kNewestFirst:
      options.Order = "DESC";
      options.OrderBy = "createdAt";
      break;
    case GetMember::kPlain: break;
  }
  return gov::List(conn, kind, options, printing.format, run.Out);
}

utils::Result<void> ValidateDelete(const DeleteMember& member, cli::Command& cmd, const cli::Args& args) {
  if (FileGiven(cmd)) return NoWordBesideFile(cmd, args, SeeExamples(member.sample));
  if (args.empty()) return utils::Fail(Sprintf(member.refusal, member.sample));
  return {};
}

utils::Result<void> RunDelete(Factory& factory, const DeleteMember& member, cli::Command& cmd, const cli::Args& args,
                              const std::string& file) {
  auto row = gov::RowOf(*member.kind);
  if (!row) return std::unexpected(row.error());
  const gov::Kind& kind = **row;
  const gov::Connection conn = ConnectionFor(factory, cmd, member.road);
  for (const auto& name : args)
    if (auto gone = road::Delete(conn, kind, name, ""); !gone) return gone;
  if (file.empty()) return {};
  auto object = road::DecodeV3File(kind, file);
  if (!object) return std::unexpected(object.error());
  road::SayDecoded(factory.Call(cmd).Out, kind, **object);
  const auto* md = (*object)->GetMetadata();
  const std::string name = md != nullptr ? md->name : std::string();
  const std::string project = member.file_project && md != nullptr ? md->project : std::string();
  return road::Delete(conn, kind, name, project);
}

}  // namespace tkctl::commands::governance
