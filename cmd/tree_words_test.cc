// The words that select commands, over the program's own tables: a table of command lines
// run on a tree whose every options type is a probe that records where it ran, and the
// tables checked as data (child counts, the words two siblings share, hidden and
// deprecated rows).
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cmd/cmd.h"
#include "pkg/commands/testing/test_factory.h"

namespace tkctl::cmd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

struct Ran {
  const cli::Command* cmd = nullptr;
  const void* object = nullptr;
  cli::Args args;
};
Ran last_run;

// Stands in for every options type: no flags, any arguments, records the run.
struct Probe : commands::CmdOptions {
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    last_run = {&cmd, this, args};
    return {};
  }
};

// The rows as written, unpacked once from the program's tables.
std::vector<const CommandRow*> AllRows() {
  static const std::vector<CommandRow> all = [] {
    std::vector<CommandRow> v;
    for (RowTable table : TreeTables())
      for (CommandRow row : table) v.push_back(row);
    return v;
  }();
  std::vector<const CommandRow*> rows;
  for (const CommandRow& row : all) rows.push_back(&row);
  return rows;
}

// Every type the tables name, but the root's (its pre-run hook would load a configuration).
commands::OptionsRegistry ProbeRegistry() {
  commands::OptionsRegistry registry;
  for (const CommandRow* row : AllRows())
    if (!row->path.empty() && !row->options.empty() && !registry.Has(row->options))
      registry.Add(row->options, [](commands::Factory&) -> std::shared_ptr<commands::CmdOptions> {
        return std::make_shared<Probe>();
      });
  return registry;
}

// A command line of a case table, its words up to the first null: the tables stay constant
// data rather than code that builds a vector of strings for every case.
template <std::size_t N>
using ArgvWords = std::array<const char*, N>;
template <std::size_t N>
cli::Args Line(const ArgvWords<N>& words) {
  cli::Args line;
  for (const char* w : words)
    if (w != nullptr) line.emplace_back(w);
    else break;
  return line;
}

struct ProbeTree {
  ProbeTree() {
    auto tables = TreeTables();
    auto built = BuildTree(tables, ProbeRegistry(), factory);
    EXPECT_TRUE(built) << built.error().Text();
    root = std::move(built->root);
    pending = built->pending;
    root->SetOut(&out);
    root->SetErr(&err);
  }
  // The command of a row path, found by the words of its path.
  cli::Command* At(const std::string& path) {
    cli::Command* at = root.get();
    std::istringstream words(path);
    for (std::string w; at != nullptr && words >> w;) at = at->FindChild(w);
    return at;
  }
  commands::test::TestFactory factory;
  std::unique_ptr<cli::Command> root;
  std::vector<std::string> pending;
  std::ostringstream out, err;
};

TEST(CommandWords, EachLineReachesItsCommandWithItsArguments) {
  ProbeTree tree;
  // The root's type is left to the program (its pre-run hook loads the configuration).
  EXPECT_THAT(tree.pending, ElementsAre(": GlobalOptions"));
  struct Case {
    ArgvWords<6> argv;
    const char* path;  // "" : nothing ran (a group printed its help)
    ArgvWords<3> args;
  };
  static constexpr Case cases[] = {
      // Two siblings claim the word: the one added first answers.
      // (The AWS command takes one name, fixed by its row.)
      {{"create", "credential", "a", "c1"}, "create credential aws", {"c1"}},
      {{"delete", "env", "e1"}, "delete environment", {"e1"}},
      {{"delete", "op", "p1"}, "delete opapolicy", {"p1"}},
      {{"download", "kc"}, "download kubeconfig", {}},
      {{"download", "k"}, "download kubeconfig", {}},
      {{"download", "clusterconfig", "c1"}, "download clusterconfig", {"c1"}},
      {{"get", "agent", "pool"}, "get agent", {"pool"}},
      {{"get", "ap"}, "get agentpool", {}},
      {{"get", "approvals"}, "get approval", {}},
      // A word naming a child selects it; any other word is the leaf's argument.
      {{"get", "cluster", "config"}, "get cluster config", {}},
      {{"get", "cluster", "my-cluster"}, "get cluster", {"my-cluster"}},
      {{"create", "secretsealer", "version", "s", "v1"}, "create secretsealer version", {"s", "v1"}},
      {{"get", "sealers", "version", "s", "v1"}, "get secretsealer version", {"s", "v1"}},
      {{"delete", "secretsealer", "version", "s", "v1"}, "delete secretsealer version", {"s", "v1"}},
      {{"get", "secretsealer", "my-sealer"}, "get secretsealer", {"my-sealer"}},
      {{"update", "cluster", "ep", "c1"}, "update cluster endpoints", {"c1"}},
      {{"update", "cluster", "c1"}, "update cluster", {"c1"}},
      {{"create", "a", "v", "a1", "v1"}, "create addon version", {"a1", "v1"}},
      {{"create", "a", "helm", "x"}, "create addon", {"helm", "x"}},
      {{"vl", "workload", "w1"}, "validate workload", {"w1"}},
      {{"create", "np", "aks", "np1", "c1"}, "create node-pool aks", {"np1", "c1"}},
      {{"set", "irsa", "c1"}, "set cluster-logging", {"c1"}},
      {{"drain", "ng", "n", "c"}, "drain node-group", {"n", "c"}},
      {{"uncordon", "node", "n1"}, "uncordon node", {"n1"}},
      {{"cordon", "node", "n1"}, "cordon node", {"n1"}},
      {{"cancel", "fleetplan", "fp", "j1"}, "cancel fleetplan", {"fp", "j1"}},
      {{"convert2managed", "cluster", "aks", "c"}, "convert2managed cluster aks", {"c"}},
      {{"activate", "ppl", "p1"}, "activate pipeline", {"p1"}},
      {{"delete", "arn/account mappings", "c1"}, "delete identity-mappings", {"c1"}},
      {{"migrate-pia", "c1"}, "migrate-to-pod-identity", {"c1"}},
      {{"get", "debug", "c1"}, "get debug", {"c1"}},
      // Hidden and deprecated commands run when typed.
      {{"update", "bulk-clusters", "add-to-fleet", "f", "env=dev"}, "update bulk-clusters add-to-fleet", {"f", "env=dev"}},
      {{"deprecated", "update", "c", "aks", "addnodepool"}, "deprecated update cluster aks addnodepool", {}},
      // Groups, and words that name nothing below a group, print the group's help.
      {{"create"}, "", {}},
      {{"create", "credential"}, "", {}},
      {{"get", "nosuch"}, "", {}},
      {{"update", "node-pool"}, "", {}},
      // An empty word is no alias, not even of the command whose alias is the empty text.
      {{"get", ""}, "", {}},
  };
  for (const auto& c : cases) {
    const cli::Args argv = Line(c.argv);
    const std::string line = ::testing::PrintToString(argv);
    last_run = {};
    tree.out.str("");
    auto r = tree.root->Execute(argv);
    ASSERT_TRUE(r) << line << ": " << r.error().Text();
    if (*c.path == '\0') {
      EXPECT_EQ(last_run.cmd, nullptr) << line << " ran " << last_run.cmd->CommandPath();
      EXPECT_THAT(tree.out.str(), HasSubstr("Usage:")) << line;
      continue;
    }
    cli::Command* want = tree.At(c.path);
    ASSERT_NE(want, nullptr) << c.path;
    EXPECT_EQ(last_run.cmd, want) << line << " ran " << (last_run.cmd ? last_run.cmd->CommandPath() : "nothing");
    EXPECT_EQ(last_run.args, Line(c.args)) << line;
  }
}

TEST(CommandWords, RowsThatFixTheArgumentCount) {
  ProbeTree tree;
  struct Case {
    ArgvWords<6> argv;
    const char* error;  // "" : it runs
  };
  static constexpr Case cases[] = {
      {{"workload", "list", "x"}, "accepts at most 0 arg(s), received 1"},
      {{"workload", "set-image", "w", "c"}, "requires at least 3 arg(s), only received 2"},
      {{"workload", "update"}, "requires at least 1 arg(s), only received 0"},
      {{"kubeconfig", "download", "x"}, "accepts 0 arg(s), received 1"},
      {{"config", "show", "x"}, "accepts 0 arg(s), received 1"},
      {{"config", "init"}, "accepts 1 arg(s), received 0"},
      {{"config", "set", "project"}, ""},
      {{"config", "set", "project", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      // Two bounds, each with its own text rather than the one text of a range.
      {{"download", "credential"}, "requires at least 1 arg(s), only received 0"},
      {{"download", "credential", "c1"}, ""},
      {{"download", "credential", "c1", "m1"}, ""},
      {{"download", "credential", "c1", "m1", "x"}, "accepts at most 2 arg(s), received 3"},
      // A check that the family did in its Validate now sits on the row.
      {{"publish", "blueprint", "b1"}, "accepts 2 arg(s), received 1"},
      {{"start", "cluster"}, "accepts 1 arg(s), received 0"},
  };
  for (const auto& c : cases) {
    last_run = {};
    const cli::Args argv = Line(c.argv);
    auto r = tree.root->Execute(argv);
    const std::string line = ::testing::PrintToString(argv);
    if (*c.error == '\0') {
      EXPECT_TRUE(r) << line << ": " << r.error().Text();
      EXPECT_NE(last_run.cmd, nullptr) << line;
    } else {
      ASSERT_FALSE(r) << line;
      EXPECT_EQ(r.error().Text(), c.error) << line;
      EXPECT_EQ(last_run.cmd, nullptr) << line;
    }
  }
}

TEST(CommandWords, AMistypedDeleteChildIsAnUnknownCommand) {
  ProbeTree tree;
  last_run = {};
  auto r = tree.root->Execute({"delete", "clustr", "c1"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unknown command \"clustr\" for \"tkctl delete\"");
  EXPECT_EQ(last_run.cmd, nullptr);
  // The verb itself still runs without words, and with its file flag.
  ASSERT_TRUE(tree.root->Execute({"delete"}));
  EXPECT_EQ(last_run.cmd, tree.At("delete"));
}

TEST(CommandWords, AGroupAndItsChildShareOneObject) {
  ProbeTree tree;
  ASSERT_TRUE(tree.root->Execute({"create", "node-group", "ng.yaml"}));
  const void* group = last_run.object;
  ASSERT_TRUE(tree.root->Execute({"create", "ng", "eks", "ng1", "c1"}));
  EXPECT_EQ(last_run.object, group);
  ASSERT_TRUE(tree.root->Execute({"create", "cluster", "eks", "c1"}));
  const void* eks = last_run.object;
  ASSERT_TRUE(tree.root->Execute({"create", "cluster"}));
  EXPECT_NE(last_run.object, eks);
}

TEST(CommandWords, HiddenAndDeprecatedRunButAreNotListed) {
  ProbeTree tree;
  ASSERT_TRUE(tree.root->Execute({"deprecated", "delete", "cluster", "c1"}));
  EXPECT_EQ(last_run.cmd, tree.At("deprecated delete cluster"));
  // The framework's print stream: standard error unless a test gives the command an out stream.
  EXPECT_THAT(tree.out.str(), HasSubstr("Command \"cluster\" is deprecated, and will be removed shortly.\n"));
  EXPECT_THAT(tree.root->FindChild("update")->HelpText(), Not(HasSubstr("bulk-clusters")));
  EXPECT_THAT(tree.At("update bulk-clusters")->HelpText(), Not(HasSubstr("add-to-fleet")));
  EXPECT_THAT(tree.root->HelpText(), Not(HasSubstr("deprecated")));
  // Inline leaves register no flags of their own (the framework adds --help).
  ASSERT_TRUE(tree.root->Execute({"execute", "fleetplan", "--help"}));
  for (const cli::Flag* f : tree.At("execute fleetplan")->LocalFlagList()) EXPECT_EQ(f->name, "help");
}

// ----- the tables as data

std::map<std::string, int> ChildCounts() {
  std::map<std::string, int> counts;
  for (const CommandRow* row : AllRows()) {
    if (row->path.empty()) continue;
    auto sep = row->path.rfind(' ');
    ++counts[sep == std::string_view::npos ? "" : std::string(row->path.substr(0, sep))];
  }
  return counts;
}

TEST(CommandTables, ChildCountsPerVerb) {
  auto counts = ChildCounts();
  const std::map<std::string, int> want = {
      {"", 42},        {"create", 60},   {"delete", 68},     {"get", 82},         {"update", 44},
      {"download", 8}, {"generate", 2},  {"share", 7},       {"status", 5},       {"upgrade", 6},
      {"publish", 3},  {"cloudevents", 4}, {"deploy", 2},    {"drain", 2},        {"uncordon", 2},
      {"workload", 11}, {"config", 3},   {"deprecated", 3},  {"create cluster", 6}, {"create credential", 6},
      {"update credential", 5}, {"get relay", 2},
  };
  for (const auto& [parent, n] : want) EXPECT_EQ(counts[parent], n) << "children of \"" << parent << "\"";
  // The root, its 42 commands and the 380 below them.
  EXPECT_EQ(AllRows().size(), 423u);
}

TEST(CommandTables, SiblingsShareOnlyTheKnownWords) {
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> claims;
  for (const CommandRow* row : AllRows()) {
    if (row->path.empty()) continue;
    auto sep = row->path.rfind(' ');
    std::string parent = sep == std::string_view::npos ? "" : std::string(row->path.substr(0, sep));
    std::set<std::string> words = {std::string(row->use.substr(0, row->use.find(' ')))};
    for (auto a : row->aliases)
      if (!a.empty()) words.emplace(a);
    for (const auto& w : words) claims[{parent, w}].emplace_back(row->path);
  }
  std::map<std::string, std::vector<std::string>> shared;
  for (const auto& [key, paths] : claims)
    if (paths.size() > 1) shared[key.first + " " + key.second] = paths;
  const std::map<std::string, std::vector<std::string>> want = {
      {"create credential a", {"create credential aws", "create credential minio"}},
      {"delete env", {"delete environment", "delete driver", "delete workflowhandler"}},
      {"delete op", {"delete opapolicy", "delete opaprofile"}},
      {"download k", {"download kubeconfig", "download clusterconfig"}},
      {"download kc", {"download kubeconfig", "download clusterconfig"}},
      {"get agent", {"get agent", "get agentpool"}},
      {"get ap", {"get agentpool", "get approval"}},
  };
  EXPECT_EQ(shared, want);
}

TEST(CommandTables, OddRows) {
  std::vector<std::string> hidden, deprecated, empty_alias, shared_object;
  for (const CommandRow* row : AllRows()) {
    if (row->hidden) hidden.emplace_back(row->path);
    if (!row->deprecated.empty()) deprecated.emplace_back(std::string(row->path) + ": " + std::string(row->deprecated));
    for (auto a : row->aliases)
      if (a.empty()) empty_alias.emplace_back(row->path);
    if (row->parent_object) shared_object.emplace_back(row->path);
  }
  EXPECT_THAT(hidden, ElementsAre("deprecated", "update bulk-clusters", "update bulk-clusters add-to-fleet",
                                  "update bulk-clusters remove-from-fleet"));
  EXPECT_THAT(deprecated, ElementsAre("deprecated create cluster aks: and will be removed shortly.",
                                      "deprecated delete cluster: and will be removed shortly.",
                                      "deprecated update cluster aks addnodepool: and will be removed shortly."));
  EXPECT_THAT(empty_alias, ElementsAre("get debug"));
  EXPECT_THAT(shared_object, ElementsAre("create node-group eks"));
}

TEST(CommandTables, EveryLeafNamesItsOptionsType) {
  std::set<std::string_view> parents;
  for (const CommandRow* row : AllRows()) {
    auto sep = row->path.rfind(' ');
    if (sep != std::string_view::npos) parents.insert(row->path.substr(0, sep));
  }
  for (const CommandRow* row : AllRows()) {
    if (!row->path.empty() && !parents.count(row->path) && row->path.find(' ') != std::string_view::npos) {
      EXPECT_FALSE(row->options.empty()) << row->path << " runs nothing";
    }
  }
}

// Texts kept exactly as users have always seen them, blanks and tabs included.
TEST(CommandTables, OddTexts) {
  std::map<std::string_view, const CommandRow*> rows;
  for (const CommandRow* row : AllRows()) rows[row->path] = row;
  EXPECT_EQ(rows.at("create cluster pelvo")->use, "pelvo <cluster-name> ");
  EXPECT_EQ(rows.at("update addon")->short_help, "");
  EXPECT_EQ(rows.at("deploy dp-agent")->short_help, "\t\tDeploy data protection agent to cluster");
  EXPECT_EQ(rows.at("destroy environment")->short_help, "\t\tDestroy an Environment");
  EXPECT_EQ(rows.at("get chargebackshare")->short_help, "Get chargebackshare type ");
  EXPECT_EQ(rows.at("get chargebackshare")->long_help, "Get chargebackshare type");
  EXPECT_EQ(rows.at("upgrade cluster")->short_help, "Upgrade a  cluster");
  EXPECT_EQ(rows.at("delete namespacemeshrule")->long_help, "Delete one or more rule ");
  EXPECT_EQ(rows.at("undeploy")->short_help, "Undeploy ");
  EXPECT_EQ(rows.at("get agentpool")->use, "agent pool");
  EXPECT_EQ(rows.at("terminate cluster")->long_help,
            "terminate ongoing cluster operations among ClusterSpecApplied, ClusterNodeScaled & ClusterUpgraded. \n"
            "\t\tAlso rollback changes to previous stable state");
  EXPECT_EQ(rows.at("cancel fleetplan")->example, "tkctl cancel fleetplan <name> <job>");
}

TEST(BuildTree, RowsWhoseTypeIsNotWrittenAreLeftOut) {
  static const CommandRow rows[] = {
      {.path = "", .use = "tk", .short_help = "root"},
      {.path = "verb", .use = "verb", .short_help = "verb"},
      {.path = "verb later", .use = "later", .short_help = "later", .options = "LaterOptions"},
      {.path = "verb group", .use = "group", .short_help = "only groups later rows"},
      {.path = "verb group later", .use = "later", .short_help = "later", .options = "LaterOptions"},
      {.path = "verb runs", .use = "runs", .short_help = "later, with a child that runs", .options = "LaterOptions"},
      {.path = "verb runs now", .use = "now", .short_help = "now", .options = "Probe"},
  };
  commands::OptionsRegistry registry;
  registry.Add("Probe", [](commands::Factory&) -> std::shared_ptr<commands::CmdOptions> {
    return std::make_shared<Probe>();
  });
  const RowTable tables[] = {rows};
  commands::test::TestFactory factory;
  auto built = BuildTree(tables, registry, factory);
  ASSERT_TRUE(built) << built.error().Text();
  EXPECT_THAT(built->pending, ElementsAre("verb later: LaterOptions", "verb group later: LaterOptions",
                                          "verb runs: LaterOptions"));
  cli::Command* verb = built->root->FindChild("verb");
  ASSERT_NE(verb, nullptr);
  EXPECT_EQ(verb->FindChild("later"), nullptr);
  EXPECT_EQ(verb->FindChild("group"), nullptr);
  ASSERT_NE(verb->FindChild("runs"), nullptr);
  EXPECT_FALSE(verb->FindChild("runs")->Runnable());
  EXPECT_TRUE(verb->FindChild("runs")->FindChild("now")->Runnable());
}

}  // namespace
}  // namespace tkctl::cmd
