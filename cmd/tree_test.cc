// The whole command tree, walked command by command: help texts, examples, flags and the
// words that select commands. Each verb's rows are checked as soon as its table is listed.
// The checker itself is tested on small trees with one fault each.
#include "cmd/tree.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <link.h>

#include "cmd/cmd.h"
#include "pkg/commands/testing/test_factory.h"

namespace tkctl::cmd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Words that two siblings claim on purpose ("<parent path>", "<word>"): the sibling added
// first answers to it. Each entry must still be shared, so the list cannot go stale.
const std::set<std::pair<std::string, std::string>> kSharedWords = {
    // The AWS and MinIO credential commands both answer to a; AWS, added first, takes it.
    {"tkctl create credential", "a"},
    // The kubeconfig and cluster configuration downloads both answer to k and kc.
    {"tkctl download", "k"},
    {"tkctl download", "kc"},
    // delete driver and delete workflowhandler carry the environment's alias env; environment,
    // added before them, takes it, and they are reached by their names only.
    {"tkctl delete", "env"},
    // The OPA policy and profile deletes both answer to op; the policy, added first, takes it.
    {"tkctl delete", "op"},
    // The agent pool command's name is "agent" (its use word "agent pool"); the agent command,
    // added first, takes the word.
    {"tkctl get", "agent"},
    // The agent pool and approval commands both answer to ap; the agent pool, added first,
    // takes it.
    {"tkctl get", "ap"},
};
// Commands that define a flag of the same name or short name as one they inherit
// ("<command path>", "<flag name>"); their own flag hides the inherited one.
const std::set<std::pair<std::string, std::string>> kShadowedFlags = {
    // apply's own v3 sends Pelvo cluster documents to the current form.
    {"tkctl apply", "v3"},
    // The older workload commands keep a hidden --wait of their own, which does nothing.
    {"tkctl workload publish", "wait"},
    {"tkctl workload update", "wait"},
    // Deletes that read a resource file register their own -f with their own help text.
    {"tkctl delete workload", "config-file"},
    {"tkctl delete namespace", "config-file"},
    {"tkctl delete catalog", "config-file"},
    {"tkctl delete secretstore", "config-file"},
    {"tkctl delete project", "config-file"},
    {"tkctl delete pipeline", "config-file"},
    // update workload's own numeric --wait replaces the global switch.
    {"tkctl update workload", "wait"},
    // create cluster gke has a blueprint flag of its own in place of its parent's.
    {"tkctl create cluster gke", "blueprint"},
    // update cluster pelvo names its blueprint flags with texts of its own.
    {"tkctl update cluster pelvo", "blueprint"},
    {"tkctl update cluster pelvo", "blueprint-version"},
    // The hardware look-ups name their project by a local flag of their own.
    {"tkctl get hardware", "project"},
    {"tkctl delete hardware", "project"},
    // The add-on's --wait is a switch sent to the platform, not a wait of the client.
    {"tkctl create eksaddon", "wait"},
    {"tkctl update eksaddon", "wait"},
    // A version file, an add-on or a template document of their own, not the parent's file.
    {"tkctl create addon version", "config-file"},
    {"tkctl create blueprint version", "config-file"},
    {"tkctl delete addon", "config-file"},
    {"tkctl delete workloadtemplate", "config-file"},
    // The environment-manager deletes name the object to delete in a file of their own.
    {"tkctl delete environment", "config-file"},
    {"tkctl delete environmenttemplate", "config-file"},
    {"tkctl delete resourcetemplate", "config-file"},
    {"tkctl delete configcontext", "config-file"},
    {"tkctl delete driver", "config-file"},
    {"tkctl delete workflowhandler", "config-file"},
    // The governance kinds' deletes read one object's file, with their own help text.
    {"tkctl delete breakglassaccess", "config-file"},
    {"tkctl delete chargebackcommonservicespolicy", "config-file"},
    {"tkctl delete chargebackgroup", "config-file"},
    {"tkctl delete clustermeshpolicy", "config-file"},
    {"tkctl delete clustermeshrule", "config-file"},
    {"tkctl delete clusternetworkpolicy", "config-file"},
    {"tkctl delete clusternetworkpolicyrule", "config-file"},
    {"tkctl delete costprofile", "config-file"},
    {"tkctl delete customrole", "config-file"},
    {"tkctl delete hovupolicy", "config-file"},
    {"tkctl delete hovurule", "config-file"},
    {"tkctl delete meshprofile", "config-file"},
    {"tkctl delete namespacemeshpolicy", "config-file"},
    {"tkctl delete namespacemeshrule", "config-file"},
    {"tkctl delete namespacenetworkpolicy", "config-file"},
    {"tkctl delete namespacenetworkpolicyrule", "config-file"},
    {"tkctl delete networkpolicyprofile", "config-file"},
    {"tkctl delete opaconstraint", "config-file"},
    {"tkctl delete opaconstrainttemplate", "config-file"},
    {"tkctl delete opapolicy", "config-file"},
    {"tkctl delete opaprofile", "config-file"},
    {"tkctl delete projtagassoc", "config-file"},
    {"tkctl delete secretproviderclass", "config-file"},
    {"tkctl delete taggroup", "config-file"},
};
// Aliases with a blank that the system gives on purpose (they can only be typed quoted).
const std::set<std::string> kAliasesWithBlanks = {"arn/account mappings"};
// Commands whose texts are odd on purpose: a usage line that ends in a blank, or no short
// help at all (checked as data in tree_words_test.cc).
const std::set<std::string> kOddTexts = {"tkctl create cluster pelvo", "tkctl update addon"};
// The node action's one example shows it under each of the three verbs that add it; the
// fleet membership example shows the adding and the removing command together; the
// environment-manager updates share one example.
const std::set<std::string> kSharedExamples = {"tkctl cordon node", "tkctl uncordon node", "tkctl drain node",
                                               "tkctl update bulk-clusters add-to-fleet",
                                               "tkctl update bulk-clusters remove-from-fleet",
                                               "tkctl update environment", "tkctl update environmenttemplate",
                                               "tkctl update resourcetemplate", "tkctl update configcontext"};
// Example lines that name a flag the command does not have, kept as the published help
// shows them ("<command path>", "<flag>").
const std::set<std::pair<std::string, std::string>> kExampleFlagsOfOldHelp = {
    // The vSphere credential line still shows the gateway by id; the flag takes its name.
    {"tkctl create credential", "--gateway-id"},
};
// Options types named by rows before the family that writes them has registered them.
const std::set<std::string> kTypesNotWrittenYet = {
#include "cmd/tree_pending_types.inc"
};

using Words = std::set<std::pair<std::string, std::string>>;

std::string Trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return "";
  auto e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

bool IsDashes(const std::string& line) { return line.size() >= 3 && line.find_first_not_of('-') == std::string::npos; }

bool IsWithin(const cli::Command* cmd, const cli::Command* ancestor) {
  for (; cmd != nullptr; cmd = cmd->Parent())
    if (cmd == ancestor) return true;
  return false;
}

class TreeChecker {
 public:
  TreeChecker(Words shared_words, Words shadowed_flags)
      : shared_words_(std::move(shared_words)), shadowed_flags_(std::move(shadowed_flags)) {}

  std::vector<std::string> Check(cli::Command& root) {
    Walk(root);
    for (const auto& entry : shared_words_)
      if (!used_.count(entry)) Problem(entry.first, "word \"" + entry.second + "\" is listed as shared but is not");
    for (const auto& entry : shadowed_flags_)
      if (!used_.count(entry)) Problem(entry.first, "flag \"" + entry.second + "\" is listed as shadowing but is not");
    return problems_;
  }

 private:
  void Problem(const std::string& path, const std::string& what) { problems_.push_back(path + ": " + what); }

  void Walk(cli::Command& cmd) {
    const std::string path = cmd.CommandPath();
    const bool odd = kOddTexts.count(path) > 0;
    if (cmd.Use.empty() || (Trim(cmd.Use) != cmd.Use && !odd)) Problem(path, "use line empty or padded");
    if (Trim(cmd.Short).empty() && !odd) Problem(path, "no short help");
    if (cmd.Short.find('\n') != std::string::npos) Problem(path, "short help spans lines");
    if (cmd.HelpText().find("Usage:") == std::string::npos) Problem(path, "help text has no usage");
    if (!cmd.Example.empty()) CheckExample(cmd);
    CheckFlags(cmd);
    CheckChildWords(cmd);
    for (const auto& child : cmd.Commands()) Walk(*child);
  }

  void CheckExample(cli::Command& cmd) {
    const std::string path = cmd.CommandPath();
    auto lines = Split(cmd.Example, '\n');
    bool any_command = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string line = Trim(lines[i]);
      if (line.rfind("# Sample", 0) == 0) {
        bool framed = i > 0 && i + 1 < lines.size() && IsDashes(Trim(lines[i - 1])) && IsDashes(Trim(lines[i + 1]));
        if (!framed) Problem(path, "example sample heading not framed by dashed lines: " + line);
      }
      // A heading may carry its command on the same line ("Using command: tkctl ...").
      if (auto at = line.find(": tkctl "); at != std::string::npos && line.rfind("Using ", 0) == 0) line = line.substr(at + 2);
      if (line.rfind("tkctl ", 0) != 0) continue;
      any_command = true;
      CheckExampleLine(cmd, line);
    }
    if (!any_command) Problem(path, "example has no tkctl command line");
  }

  // The words of an example line must select a runnable command (this one or one below
  // it) and name only flags that command knows.
  void CheckExampleLine(cli::Command& cmd, const std::string& line) {
    const std::string path = cmd.CommandPath();
    auto words = Split(line, ' ');
    cli::Command* at = &cmd.Root();
    std::vector<std::string> flags;
    bool positional = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
      const std::string& w = words[i];
      if (w.empty()) continue;
      if (w == "|") break;  // the rest of the line is another program's
      if (w.size() > 1 && w[0] == '-') {
        std::string name = w.substr(0, w.find('='));
        flags.push_back(name);
        if (w.find('=') == std::string::npos && at->NeedsValue(name)) ++i;
        continue;
      }
      if (positional) continue;
      if (cli::Command* child = at->FindChild(w)) {
        at = child;
      } else {
        positional = true;
      }
    }
    if (!IsWithin(at, &cmd)) {
      if (!kSharedExamples.count(path) || !kSharedExamples.count(at->CommandPath()))
        Problem(path, "example runs another command (" + at->CommandPath() + "): " + line);
      return;
    }
    if (!at->Runnable()) Problem(path, "example runs a command that only groups: " + line);
    for (const auto& flag : flags) {
      bool known = flag.rfind("--", 0) == 0 ? at->Flags().Lookup(flag.substr(2)) != nullptr
                                            : flag.size() == 2 && at->Flags().LookupShort(flag.substr(1)) != nullptr;
      if (!known && flag != "--help" && flag != "-h" && !kExampleFlagsOfOldHelp.count({path, flag}))
        Problem(path, "example uses unknown flag " + flag + ": " + line);
    }
  }

  void CheckFlags(cli::Command& cmd) {
    const std::string path = cmd.CommandPath();
    std::vector<cli::Flag*> own;
    for (const auto& f : cmd.Flags().Own()) own.push_back(f.get());
    for (const auto& f : cmd.PersistentFlags().Own()) own.push_back(f.get());
    // Two flags of one command with one name or short name never get this far: the
    // framework refuses the second definition while the tree is built.
    for (cli::Flag* f : own) {
      if (f->name == "help" || f->shorthand == "h") Problem(path, "flag --" + f->name + " takes the help flag's name");
      if (Trim(f->usage).empty()) Problem(path, "flag --" + f->name + " has no help text");
    }
    for (const cli::Command* up = cmd.Parent(); up != nullptr; up = up->Parent()) {
      for (const auto& inherited : up->PersistentFlags().Own()) {
        for (cli::Flag* f : own) {
          bool clash = f->name == inherited->name || (!f->shorthand.empty() && f->shorthand == inherited->shorthand);
          if (!clash) continue;
          std::pair<std::string, std::string> key{path, f->name};
          if (shadowed_flags_.count(key)) {
            used_.insert(key);
            continue;
          }
          Problem(path, "flag --" + f->name + " clashes with --" + inherited->name + " inherited from " +
                            up->CommandPath());
        }
      }
    }
  }

  void CheckChildWords(cli::Command& cmd) {
    const std::string path = cmd.CommandPath();
    std::map<std::string, std::string> owner;  // word -> the sibling that claimed it first
    for (const auto& child : cmd.Commands()) {
      std::set<std::string> words = {child->Name()};
      for (const auto& alias : child->Aliases) {
        if ((alias.empty() || alias.find(' ') != std::string::npos) && !kAliasesWithBlanks.contains(alias))
          Problem(child->CommandPath(), "alias \"" + alias + "\" is empty or has a blank");
        words.insert(alias);
      }
      for (const auto& word : words) {
        auto [it, fresh] = owner.emplace(word, child->Name());
        if (fresh) continue;
        std::pair<std::string, std::string> key{path, word};
        if (shared_words_.count(key)) {
          used_.insert(key);
          continue;
        }
        Problem(path, "\"" + word + "\" selects both " + it->second + " and " + child->Name());
      }
    }
  }

  Words shared_words_;
  Words shadowed_flags_;
  Words used_;
  std::vector<std::string> problems_;
};

std::vector<std::string> CheckTree(cli::Command& root, Words shared = {}, Words shadowed = {}) {
  return TreeChecker(std::move(shared), std::move(shadowed)).Check(root);
}

// ----- the program's tree

TEST(CommandTree, EveryCommandPassesTheChecks) {
  commands::test::TestFactory factory;
  auto root = newRootCmd(factory);
  EXPECT_THAT(CheckTree(*root, kSharedWords, kShadowedFlags), IsEmpty());
}

TEST(CommandTree, EveryRowHasItsTypeAndEveryTypeItsRow) {
  commands::test::TestFactory factory;
  auto tables = TreeTables();
  auto built = BuildTree(tables, commands::Registry(), factory);
  ASSERT_TRUE(built) << built.error().Text();
  std::set<std::string> named;
  for (RowTable table : tables)
    for (const CommandRow& row : table)
      if (!row.options.empty()) named.emplace(row.options);
  for (const auto& pending : built->pending) {
    std::string type = pending.substr(pending.rfind(' ') + 1);
    EXPECT_TRUE(kTypesNotWrittenYet.count(type)) << "no registered options type for row " << pending;
  }
  for (const auto& type : kTypesNotWrittenYet)
    EXPECT_FALSE(commands::Registry().Has(type)) << type << " is registered now: take it off the list";
  for (const auto& type : commands::Registry().Types())
    EXPECT_TRUE(named.count(type)) << "options type " << type << " is registered but no row names it";
  // A name registered twice keeps its first maker: the second registration is a mistake.
  EXPECT_THAT(commands::Registry().Twice(), IsEmpty()) << "options types registered twice";
}

// One line per command, depth first: what a build makes of every row.
void Describe(const cli::Command& c, const std::string& indent, std::string& out) {
  out += indent + c.Use + " |";
  for (const auto& a : c.Aliases) out += " " + a;
  out += " | " + c.Short + " | " + c.Long + " | " + c.Example + " | " + c.Deprecated;
  out += c.Runnable() ? " | runs" : " | groups";
  out += c.Hidden ? " hidden" : "";
  out += c.UnmadeAvailableChildren ? " unmade\n" : "\n";
  for (const auto& child : c.Commands()) Describe(*child, indent + "  ", out);
}

// The links found when the program is compiled (parents, children, what help lists) are
// the ones a build finds at run time from the same tables, whole or lazily bound.
TEST(CommandTree, TheCompiledTreeIsTheTreeOfItsTables) {
  commands::test::TestFactory factory;
  auto tables = TreeTables();
  for (bool lazy : {false, true}) {
    SCOPED_TRACE(lazy ? "lazy" : "whole");
    auto from_tables = BuildTree(tables, commands::Registry(), factory, lazy);
    ASSERT_TRUE(from_tables) << from_tables.error().Text();
    BuiltTree compiled = BuildTree(ProgramTree(), commands::Registry(), factory, lazy);
    EXPECT_EQ(compiled.pending, from_tables->pending);
    BindPath(*from_tables, {"help"});
    BindPath(compiled, {"help"});
    std::string want, got;
    Describe(*from_tables->root, "", want);
    Describe(*compiled.root, "", got);
    EXPECT_EQ(got, want);
    EXPECT_GT(std::count(got.begin(), got.end(), '\n'), 400);
  }
}

TEST(CommandTree, RowsBecomeCommands) {
  commands::test::TestFactory factory;
  auto root = newRootCmd(factory);
  cli::Command* project = root->FindChild("config")->FindChild("set")->FindChild("project");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->UseLine(), "tkctl config set project <project name> [flags]");
  EXPECT_EQ(project->Long, "set the project under which all applicable tkctl command will be executed");
  EXPECT_TRUE(project->Runnable());
  EXPECT_FALSE(root->FindChild("config")->FindChild("set")->Runnable());
  EXPECT_TRUE(root->FindChild("config")->FindChild("show")->Flags().Lookup("source") != nullptr);
  EXPECT_TRUE(root->PersistentPreRunE);
  EXPECT_FALSE(root->Runnable());
  EXPECT_FALSE(root->FindChild("create")->Runnable());
}

// ----- building from rows

struct Registered : commands::CmdOptions {
  explicit Registered(commands::Factory& f) : factory(&f) {}
  void AddFlags(cli::Command& cmd) override { cmd.Flags().StringVar(&name, "name", "n", "", "a name"); }
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    if (args.size() > 1) return utils::Fail("accepts at most one name");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory->Call(cmd).Out << "ran " << name << " " << (args.empty() ? "" : args[0]);
    return {};
  }
  commands::Factory* factory;
  std::string name;
};

commands::OptionsRegistry TestRegistry() {
  commands::OptionsRegistry r;
  r.Add("Registered", [](commands::Factory& f) -> std::shared_ptr<commands::CmdOptions> {
    return std::make_shared<Registered>(f);
  });
  return r;
}

// A table of rows is constant data: the program builds none at start-up and frees none at
// exit, and a row keeps its aliases in the order written.
TEST(CommandRow, ATableIsConstantData) {
  static_assert(std::is_trivially_destructible_v<CommandRow>);
  static constexpr CommandRow rows[] = {
      {.path = "get cluster", .use = "cluster", .aliases = {"c", "clusters", "", "k"}},
      {.path = "get project", .use = "project"},
  };
  std::vector<std::string_view> aliases(rows[0].aliases.begin(), rows[0].aliases.end());
  EXPECT_THAT(aliases, ElementsAre("c", "clusters", "", "k"));
  EXPECT_EQ(rows[1].aliases.size(), 0u);
  EXPECT_EQ(rows[1].aliases.begin(), rows[1].aliases.end());
}

// Every field of every row comes back from a packed table as it was written, aliases in
// their order, and a long help that repeats the short one is stored once.
TEST(CommandRow, APackedTableReadsAsWritten) {
  static constexpr CommandRow rows[] = {
      {.path = "", .use = "tk", .short_help = "root", .long_help = "the root", .options = "RootOptions"},
      {.path = "get cluster", .use = "cluster <name>", .aliases = {"c", "clusters", "", "k"},
       .short_help = "Get clusters", .long_help = "Get clusters", .example = "\n  tk get cluster a\n",
       .options = "GetClusterOptions", .args = AtLeastAtMost(1, 2), .hidden = true, .deprecated = "use get c",
       .parent_object = true, .no_flags = true, .words_are_children = true, .use_names_another = true},
      {.path = "get", .use = "get"},
  };
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  // The root's four texts, the cluster's path, use, aliases, one help, example, options and
  // deprecation, the get's path and use.
  static_assert(RowTextBytes(rows) == (2 + 4 + 8 + 11) + (11 + 14 + 1 + 8 + 1 + 12 + 20 + 17 + 9) + (3 + 3));
  const RowTable table = packed;
  ASSERT_EQ(table.size(), 3u);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CommandRow want = rows[i], got = table[i];
    SCOPED_TRACE(want.path);
    EXPECT_EQ(got.path, want.path);
    EXPECT_EQ(table.Ref(i).path(), want.path);
    EXPECT_EQ(table.Ref(i).options(), want.options);
    EXPECT_EQ(got.use, want.use);
    EXPECT_EQ(std::vector<std::string_view>(got.aliases.begin(), got.aliases.end()),
              std::vector<std::string_view>(want.aliases.begin(), want.aliases.end()));
    EXPECT_EQ(got.short_help, want.short_help);
    EXPECT_EQ(got.long_help, want.long_help);
    EXPECT_EQ(got.example, want.example);
    EXPECT_EQ(got.options, want.options);
    EXPECT_EQ(got.args.kind, want.args.kind);
    EXPECT_EQ(got.args.n, want.args.n);
    EXPECT_EQ(got.args.max, want.args.max);
    EXPECT_EQ(got.hidden, want.hidden);
    EXPECT_EQ(got.deprecated, want.deprecated);
    EXPECT_EQ(got.parent_object, want.parent_object);
    EXPECT_EQ(got.no_flags, want.no_flags);
    EXPECT_EQ(got.words_are_children, want.words_are_children);
    EXPECT_EQ(got.use_names_another, want.use_names_another);
  }
  // The texts are the table's own, not the written rows'.
  EXPECT_GE(table[1].use.data(), packed.text);
  EXPECT_LT(table[1].use.data(), packed.text + sizeof packed.text);
}

// Whether the address lies in a segment of the program that is never written: the loader
// rewrites every page of a table that holds addresses at each start, and none of these.
bool InReadOnlySegment(const void* address) {
  struct Probe {
    std::uintptr_t at;
    int found = -1;  // -1: in no segment, 0: writable, 1: read-only
  } probe{reinterpret_cast<std::uintptr_t>(address)};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* p = static_cast<Probe*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& h = info->dlpi_phdr[i];
          std::uintptr_t start = info->dlpi_addr + h.p_vaddr;
          if (h.p_type == PT_LOAD && p->at >= start && p->at < start + h.p_memsz) p->found = (h.p_flags & PF_W) ? 0 : 1;
        }
        return p->found >= 0 ? 1 : 0;
      },
      &probe);
  return probe.found == 1;
}

TEST(CommandRow, TheProgramsTablesSitInReadOnlyPages) {
  int tables = 0;
  for (RowTable table : TreeTables()) {
    ++tables;
    EXPECT_TRUE(InReadOnlySegment(table.RowsAddress())) << "the rows of table " << tables;
    EXPECT_TRUE(InReadOnlySegment(table.TextAddress())) << "the texts of table " << tables;
  }
  EXPECT_EQ(tables, 11);
  // The check itself: a table of CommandRows holds addresses and sits where the loader writes.
  static const CommandRow written[] = {{.path = "", .use = "tk"}};
  EXPECT_FALSE(InReadOnlySegment(written));
}

TEST(BuildTree, BindsEachRowToAFreshObjectMadeWithTheFactory) {
  static const CommandRow rows[] = {
      {.path = "", .use = "tkctl", .short_help = "root"},
      {.path = "make", .use = "make", .short_help = "make things"},
      {.path = "make widget", .use = "widget <name>", .aliases = {"w"}, .short_help = "make a widget",
       .example = "\n  tkctl make widget --name a", .options = "Registered", .deprecated = "use gadget"},
      {.path = "make gadget", .use = "gadget", .short_help = "make a gadget", .options = "Registered", .hidden = true},
  };
  const RowTable tables[] = {rows};
  commands::test::TestFactory factory;
  auto built = BuildTree(tables, TestRegistry(), factory);
  ASSERT_TRUE(built) << built.error().Text();
  EXPECT_THAT(built->pending, IsEmpty());
  cli::Command& root = *built->root;
  std::ostringstream err;
  root.SetErr(&err);
  cli::Command* widget = root.FindChild("make")->FindChild("w");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->Deprecated, "use gadget");
  EXPECT_EQ(widget->Example, "\n  tkctl make widget --name a");
  EXPECT_TRUE(root.FindChild("make")->FindChild("gadget")->Hidden);
  EXPECT_THAT(CheckTree(root), IsEmpty());

  ASSERT_TRUE(root.Execute({"make", "gadget", "-n", "x", "one"}));
  EXPECT_EQ(factory.out.str(), "ran x one");
  // The widget's object is its own: the gadget's flag value did not reach it.
  factory.out.str("");
  ASSERT_TRUE(root.Execute({"make", "widget"}));
  EXPECT_EQ(factory.out.str(), "ran  ");
  EXPECT_FALSE(root.Execute({"make", "widget", "a", "b"}));
  EXPECT_THAT(err.str(), HasSubstr("Error: accepts at most one name"));
}

// A tree built with a factory is given the factory's streams: the framework's help and errors
// and the commands' output go where the factory's calls write, with no SetOut by hand.
TEST(BuildTree, TheTreeWritesOnTheFactorysStreams) {
  static const CommandRow rows[] = {
      {.path = "", .use = "tkctl", .short_help = "root"},
      {.path = "make", .use = "make", .short_help = "make things"},
      {.path = "make gadget", .use = "gadget", .short_help = "make a gadget", .options = "Registered"},
  };
  const RowTable tables[] = {rows};
  const commands::OptionsRegistry registry = TestRegistry();  // outlives a lazy tree
  for (bool lazy : {false, true}) {
    SCOPED_TRACE(lazy ? "lazy" : "eager");
    commands::test::TestFactory factory;
    auto built = BuildTree(tables, registry, factory, lazy);
    ASSERT_TRUE(built) << built.error().Text();
    auto run = [&](const cli::ArgList& args) {
      BindPath(*built, args);
      return built->root->Execute(args);
    };
    ASSERT_TRUE(run({"make", "gadget", "-n", "x"}));
    EXPECT_EQ(factory.out.str(), "ran x ");
    EXPECT_EQ(factory.err.str(), "");
    EXPECT_FALSE(run({"make", "gadget", "a", "b"}));
    EXPECT_THAT(factory.err.str(), HasSubstr("Error: accepts at most one name"));
    factory.out.str("");
    ASSERT_TRUE(run({"make", "--help"}));
    EXPECT_THAT(factory.out.str(), HasSubstr("make a gadget"));
  }
}

TEST(BuildTree, LazyTreesBindOnlyTheCommandsARunReaches) {
  static const CommandRow rows[] = {
      {.path = "", .use = "tk", .short_help = "root"},
      {.path = "make", .use = "make", .short_help = "make things"},
      {.path = "make widget", .use = "widget", .short_help = "make a widget", .options = "Registered"},
      {.path = "make gadget", .use = "gadget", .aliases = {"g"}, .short_help = "make a gadget", .options = "Registered"},
      {.path = "make gadget part", .use = "part", .short_help = "a part", .options = "Registered",
       .parent_object = true},
  };
  const RowTable tables[] = {rows};
  static int made;
  made = 0;
  commands::OptionsRegistry registry;
  registry.Add("Registered", [](commands::Factory& f) -> std::shared_ptr<commands::CmdOptions> {
    ++made;
    return std::make_shared<Registered>(f);
  });
  commands::test::TestFactory factory;

  auto built = BuildTree(tables, registry, factory, /*lazy=*/true);
  ASSERT_TRUE(built) << built.error().Text();
  EXPECT_EQ(made, 0);
  cli::Command& root = *built->root;
  // Only the top-level commands are made until a run reaches further.
  cli::Command& make = *root.FindChild("make");
  EXPECT_TRUE(make.Commands().empty());
  BindPath(*built, {"make"});
  EXPECT_EQ(made, 0);
  // Unbound commands still show as runnable commands in their group's help.
  EXPECT_TRUE(make.FindChild("widget")->Runnable());
  EXPECT_THAT(make.HelpText(), HasSubstr("widget"));
  EXPECT_TRUE(make.FindChild("gadget")->Commands().empty());

  // "-n widget" is a flag and its value, not the widget command; the part shares the
  // gadget's object.
  BindPath(*built, {"make", "g", "-n", "widget", "part", "x"});
  EXPECT_EQ(made, 1);
  EXPECT_NE(make.FindChild("gadget")->Flags().Lookup("name"), nullptr);
  EXPECT_EQ(make.FindChild("widget")->Flags().Lookup("name"), nullptr);
  ASSERT_TRUE(root.Execute({"make", "g", "-n", "widget", "part", "x"}));
  EXPECT_EQ(factory.out.str(), "ran widget x");
  // The last command reached has its children made, for a mistyped word to be matched
  // against them.
  EXPECT_NE(make.FindChild("gadget")->FindChild("part"), nullptr);

  // Help and completion reach every command.
  BindPath(*built, {"help", "make", "widget"});
  EXPECT_EQ(made, 2);
  EXPECT_NE(make.FindChild("widget")->Flags().Lookup("name"), nullptr);
}

TEST(BuildTree, BrokenRowsAreNamed) {
  struct Case {
    std::vector<CommandRow> rows;
    const char* error;
  } cases[] = {
      {{{.path = "", .use = "tk"}, {.path = "a b", .use = "b"}}, "row \"a b\": no row for its parent \"a\" before it"},
      {{{.path = "", .use = "tk"}, {.path = "a", .use = "b"}}, "row \"a\": use \"b\" does not start with the name \"a\""},
      {{{.path = "", .use = "tk"}, {.path = "a", .use = "a"}, {.path = "a", .use = "a x"}}, "row \"a\": path given twice"},
      {{{.path = "a", .use = "a"}}, "row \"a\": the root's row must come first"},
      {{{.path = "", .use = "tk"}, {.path = "", .use = "tk"}}, "row \"\": a second root"},
      {{}, "no root row"},
  };
  commands::test::TestFactory factory;
  for (const auto& c : cases) {
    const RowTable tables[] = {c.rows};
    auto built = BuildTree(tables, TestRegistry(), factory);
    ASSERT_FALSE(built) << c.error;
    EXPECT_EQ(built.error().Text(), c.error);
  }
}

TEST(BuildTree, ARowWhoseTypeIsNotWrittenYetOnlyPrintsHelp) {
  static const CommandRow rows[] = {
      {.path = "", .use = "tk", .short_help = "root"},
      {.path = "later", .use = "later", .short_help = "later", .options = "LaterOptions"},
  };
  const RowTable tables[] = {rows};
  commands::test::TestFactory factory;
  auto built = BuildTree(tables, TestRegistry(), factory);
  ASSERT_TRUE(built);
  EXPECT_THAT(built->pending, ElementsAre("later: LaterOptions"));
  EXPECT_FALSE(built->root->FindChild("later")->Runnable());
}

// ----- the checker, one fault at a time

std::unique_ptr<cli::Command> SmallTree() {
  auto root = std::make_unique<cli::Command>("tkctl", "root");
  root->PersistentFlags().String("output", "o", "table", "output form");
  auto& get = root->AddCommand(std::make_unique<cli::Command>("get", "get things"));
  auto& cluster = get.AddCommand(std::make_unique<cli::Command>("cluster <name>", "get a cluster"));
  cluster.Aliases = {"c", "cluster"};  // an alias repeating the name changes nothing
  cluster.Flags().String("limit", "l", "", "how many");
  cluster.RunE = [](cli::Command&, const cli::Args&) -> utils::Result<void> { return {}; };
  cluster.Example = "\nUsing command(s):\n    tkctl get cluster c1 -o json --limit 3\n"
                    "Using config file\n    tkctl get c c1\n----\n# Sample \"c.yaml\"\n----\nkind: Cluster\n";
  auto& node = get.AddCommand(std::make_unique<cli::Command>("node", "get a node"));
  node.RunE = cluster.RunE;
  return root;
}

TEST(TreeChecker, ASoundTreeHasNoProblems) {
  auto root = SmallTree();
  EXPECT_THAT(CheckTree(*root), IsEmpty());
}

TEST(TreeChecker, FindsEachFault) {
  struct Case {
    const char* what;
    std::function<void(cli::Command& root)> spoil;
    const char* problem;
  } cases[] = {
      {"no short help", [](cli::Command& r) { r.FindChild("get")->FindChild("node")->Short = ""; },
       "tkctl get node: no short help"},
      {"flag hides an inherited one", [](cli::Command& r) { r.FindChild("get")->Flags().Bool("output", "", false, "x"); },
       "tkctl get: flag --output clashes with --output inherited from tkctl"},
      {"short name of an inherited one",
       [](cli::Command& r) { r.FindChild("get")->FindChild("node")->Flags().Bool("one", "o", false, "x"); },
       "tkctl get node: flag --one clashes with --output inherited from tkctl"},
      {"flag without help text", [](cli::Command& r) { r.FindChild("get")->PersistentFlags().Bool("all", "A", false, " "); },
       "tkctl get: flag --all has no help text"},
      {"help flag's short name", [](cli::Command& r) { r.FindChild("get")->Flags().Bool("hold", "h", false, "x"); },
       "tkctl get: flag --hold takes the help flag's name"},
      {"two siblings share a word", [](cli::Command& r) { r.FindChild("get")->FindChild("node")->Aliases = {"c"}; },
       "tkctl get: \"c\" selects both cluster and node"},
      {"example names no command",
       [](cli::Command& r) { r.FindChild("get")->FindChild("cluster")->Example = "\n    tkctl get clusters c1"; },
       "tkctl get cluster: example runs another command (tkctl get): "},
      {"example of another command",
       [](cli::Command& r) { r.FindChild("get")->FindChild("cluster")->Example = "\n    tkctl get node n1"; },
       "tkctl get cluster: example runs another command (tkctl get node)"},
      {"example with an unknown flag",
       [](cli::Command& r) { r.FindChild("get")->FindChild("cluster")->Example = "\n    tkctl get cluster --limt 3"; },
       "tkctl get cluster: example uses unknown flag --limt"},
      {"sample not framed",
       [](cli::Command& r) {
         r.FindChild("get")->FindChild("cluster")->Example = "\n    tkctl get cluster\n# Sample \"c.yaml\"\nkind: C\n";
       },
       "tkctl get cluster: example sample heading not framed by dashed lines"},
      {"example without a command line",
       [](cli::Command& r) { r.FindChild("get")->FindChild("cluster")->Example = "\n    get cluster c1"; },
       "tkctl get cluster: example has no tkctl command line"},
  };
  for (const auto& c : cases) {
    auto root = SmallTree();
    c.spoil(*root);
    auto problems = CheckTree(*root);
    ASSERT_EQ(problems.size(), 1u) << c.what << ": " << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr(c.problem)) << c.what;
  }
}

TEST(TreeChecker, AHeadingMayCarryItsCommandLine) {
  auto root = SmallTree();
  root->FindChild("get")->FindChild("cluster")->Example = "\n  Using command: tkctl get cluster c1 --limit 2\n";
  EXPECT_THAT(CheckTree(*root), IsEmpty());
  root->FindChild("get")->FindChild("cluster")->Example = "\n  Using command: tkctl get cluster c1 --limt 2\n";
  EXPECT_THAT(CheckTree(*root), ElementsAre(HasSubstr("example uses unknown flag --limt")));
}

TEST(TreeChecker, ListedExceptionsPassAndMustStayTrue) {
  auto root = SmallTree();
  root->FindChild("get")->FindChild("node")->Aliases = {"c"};
  root->FindChild("get")->Flags().Bool("output", "", false, "x");
  EXPECT_THAT(CheckTree(*root, {{"tkctl get", "c"}}, {{"tkctl get", "output"}}), IsEmpty());

  auto clean = SmallTree();
  EXPECT_THAT(CheckTree(*clean, {{"tkctl get", "c"}}, {{"tkctl get", "output"}}),
              ElementsAre("tkctl get: word \"c\" is listed as shared but is not",
                          "tkctl get: flag \"output\" is listed as shadowing but is not"));
}

}  // namespace
}  // namespace tkctl::cmd
