// What the factory hands a command's Run: the global options read once from the parsed line,
// the paging flags of a list command, and the exit record a returned error carries.
#include "pkg/commands/factory.h"

#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/testing/test_factory.h"

namespace tkctl::commands {
namespace {

std::unique_ptr<cli::Command> ListCommand(const cli::ArgList& args) {
  auto cmd = std::make_unique<cli::Command>("list");
  cmd->Flags().Int("limit", "", 10, "");
  cmd->Flags().Int("offset", "", 0, "");
  cmd->Flags().Bool("global", "", false, "");
  cli::ArgList pos;
  EXPECT_TRUE(cmd->ParseFlags(args, &pos));
  return cmd;
}

TEST(RequestQueries, PagingAndScope) {
  using documents::AddListGlobalScope;
  using documents::AddPagenationToRequest;
  EXPECT_EQ(AddPagenationToRequest(ReadListQuery(*ListCommand({"--limit", "10", "--offset", "0"})), "/p"), "/p");
  EXPECT_EQ(AddPagenationToRequest(ReadListQuery(*ListCommand({"--offset", "20"})), "/p"), "/p?limit=10&offset=20");
  EXPECT_EQ(AddPagenationToRequest(ReadListQuery(*ListCommand({"--limit", "0"})), "/p"), "/p");
  EXPECT_EQ(AddPagenationToRequest(ReadListQuery(*ListCommand({"--limit", "5"})), "/p"), "/p?limit=5&offset=0");
  cli::Command bare("bare");
  EXPECT_EQ(AddPagenationToRequest(ReadListQuery(bare), "/p"), "/p");
  EXPECT_EQ(AddListGlobalScope(ReadListQuery(*ListCommand({"--global"})), "/p"), "/p?globalScope=true");
  EXPECT_EQ(AddListGlobalScope(ReadListQuery(*ListCommand({})), "/p"), "/p");
  EXPECT_EQ(AddListGlobalScope(ReadListQuery(bare), "/p"), "/p");
}

// A command with the root's global flags, parsed from the line.
std::unique_ptr<cli::Command> GlobalCommand(const cli::ArgList& args, bool dry_run_default = false) {
  auto cmd = std::make_unique<cli::Command>("get");
  auto& f = cmd->Flags();
  f.String("output", "o", "table", "");
  f.String("project", "p", "", "");
  f.Bool("v3", "", false, "");
  f.Bool("debug", "d", false, "");
  f.Bool("dry-run", "", dry_run_default, "");
  f.Bool("wait", "", false, "");
  cli::ArgList pos;
  EXPECT_TRUE(cmd->ParseFlags(args, &pos));
  return cmd;
}

TEST(CallContext, GlobalOptionsFromTheLine) {
  struct Case {
    cli::ArgList args;
    bool dry_run_default;
    context::GlobalOptions want;
  };
  // want: output, output given, project, v3, debug, dry-run, wait.
  const Case cases[] = {
      {{}, false, {"table", false, "", false, false, false, false}},
      {{"-o", "json", "-p", "alpha", "--v3", "-d", "--dry-run", "--wait"},
       false,
       {"json", true, "alpha", true, true, true, true}},
      {{"--output", "table"}, false, {"table", true, "", false, false, false, false}},
      // A dry run that is on by default but not asked for on the line is no dry run.
      {{}, true, {"table", false, "", false, false, false, false}},
      {{"--dry-run=false"}, false, {"table", false, "", false, false, false, false}},
  };
  for (const auto& c : cases) {
    auto cmd = GlobalCommand(c.args, c.dry_run_default);
    const context::GlobalOptions got = ReadGlobalOptions(*cmd);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(got.Output, c.want.Output);
    EXPECT_EQ(got.OutputGiven, c.want.OutputGiven);
    EXPECT_EQ(got.Project, c.want.Project);
    EXPECT_EQ(got.V3, c.want.V3);
    EXPECT_EQ(got.Debug, c.want.Debug);
    EXPECT_EQ(got.DryRun, c.want.DryRun);
    EXPECT_EQ(got.Wait, c.want.Wait);
  }
  // A command without the global flags: defaults throughout.
  const context::GlobalOptions bare = ReadGlobalOptions(cli::Command("bare"));
  EXPECT_EQ(bare.Output, "table");
  EXPECT_FALSE(bare.OutputGiven || bare.V3 || bare.Debug || bare.DryRun || bare.Wait);
  EXPECT_EQ(bare.Project, "");
}

// The debug and dry-run flags as the typed road reads them (they were read there by name).
TEST(V3Context, DebugFromFlagOrEnvironment) {
  cli::Command cmd("apply");
  cmd.PersistentFlags().Bool("debug", "", false, "debug");
  EXPECT_FALSE(ReadGlobalOptions(cmd).Debug);
  ASSERT_TRUE(cmd.PersistentFlags().Set("debug", "true"));
  EXPECT_TRUE(ReadGlobalOptions(cmd).Debug);
  cli::Command bare("x");
  EXPECT_FALSE(ReadGlobalOptions(bare).Debug);  // no such flag: off
}

TEST(DryRun, OnlyWhenGivenAndOn) {
  cli::Command none("x");
  EXPECT_FALSE(ReadGlobalOptions(none).DryRun);
  cli::Command cmd("apply");
  cmd.Flags().Bool("dry-run", "", true, "dry run");
  EXPECT_FALSE(ReadGlobalOptions(cmd).DryRun);  // default true, but not on the line
  ASSERT_TRUE(cmd.Flags().Set("dry-run", "false"));
  EXPECT_FALSE(ReadGlobalOptions(cmd).DryRun);
  ASSERT_TRUE(cmd.Flags().Set("dry-run", "true"));
  EXPECT_TRUE(ReadGlobalOptions(cmd).DryRun);
}

TEST(CallContext, TheFactorysObjectsAndTheCommandsStreams) {
  test::TestFactory factory;
  factory.tracker.config.ProjectID = "p1";
  auto cmd = GlobalCommand({"-p", "alpha"});
  // A command of a tree given no streams writes nowhere: neither the process's streams nor the
  // factory's.
  context::Call bare = factory.Call(*cmd);
  EXPECT_NE(&bare.Out, &std::cout);
  EXPECT_NE(&bare.Out, &factory.out);
  EXPECT_NE(&bare.Err, &std::cerr);
  EXPECT_NE(&bare.Err, &factory.err);
  bare.Out << "lost";
  bare.Err << "lost";
  // Given the factory's, the calls write to the factory's streams and read its input, and so
  // do the framework's help and errors.
  factory.HandStreams(*cmd);
  context::Call given = factory.Call(*cmd);
  EXPECT_EQ(&given.In, &factory.in);
  EXPECT_EQ(&given.Out, &factory.out);
  EXPECT_EQ(&given.Err, &factory.err);
  cli::Command tool("tool", "a tool");
  factory.HandStreams(tool);
  tool.Help();
  EXPECT_NE(factory.out.str().find("a tool"), std::string::npos) << factory.out.str();
  EXPECT_FALSE(tool.Execute({"--nope"}));
  EXPECT_NE(factory.err.str().find("Error: unknown flag: --nope"), std::string::npos) << factory.err.str();
  // A redirected output takes the framework's messages too.
  std::ostringstream out, err;
  cmd->SetOut(&out);
  cmd->SetErr(&err);
  context::Call call = factory.Call(*cmd);
  EXPECT_EQ(call.Globals.Project, "alpha");
  EXPECT_EQ(&call.Config, &factory.tracker.config);
  EXPECT_EQ(&call.Logger, &factory.Logger());
  EXPECT_EQ(&call.Clock, &factory.clock);
  EXPECT_EQ(&call.Out, &out);
  EXPECT_EQ(&call.Err, &out);
}

TEST(CallContext, ExitRecordOfAReturnedError) {
  test::TestFactory factory;
  factory.RecordExit(utils::Error("no record"));
  EXPECT_FALSE(factory.exit_record.has_value());
  factory.RecordExit(exit::WithExit(utils::Error("refused"), 1, "Failed to list workloads").Wrap("listing"));
  ASSERT_TRUE(factory.exit_record.has_value());
  EXPECT_EQ(factory.exit_record->String(), "Error: Failed to list workloads [Err = refused ]");
  // The process's record stays as it was.
  EXPECT_FALSE(exit::PendingExit().has_value());
}

}  // namespace
}  // namespace tkctl::commands
