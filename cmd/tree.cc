#include "cmd/tree.h"

#include <map>
#include <set>

#include "utils/gofmt/gofmt.h"

namespace tkctl::cmd {
namespace {

using utils::gofmt::Sprintf;

std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find(' ')); }

// The parent's path and the name: "config set project" -> ("config set", "project").
std::pair<std::string_view, std::string_view> SplitLast(std::string_view path) {
  auto sep = path.rfind(' ');
  if (sep == std::string_view::npos) return {"", path};
  return {path.substr(0, sep), path.substr(sep + 1)};
}

std::unique_ptr<cli::Command> NewCommand(const CommandRow& row) {
  auto cmd = std::make_unique<cli::Command>(std::string(row.use), std::string(row.short_help),
                                            std::string(row.long_help));
  // An empty alias would select the command for an empty word ("tkctl get ''"); the
  // row keeps it as written, the command answers only to words that say something.
  for (auto alias : row.aliases)
    if (!alias.empty()) cmd->Aliases.emplace_back(alias);
  cmd->Example = std::string(row.example);
  cmd->Hidden = row.hidden;
  cmd->Deprecated = std::string(row.deprecated);
  return cmd;
}

// The root's object is its pre-run hook and registers the global (persistent) flags.
void BindRootOptions(cli::Command& root, std::shared_ptr<commands::CmdOptions> options) {
  commands::CmdOptions* o = options.get();
  root.PersistentPreRunE = [o](cli::Command& c, const cli::Args& args) { return o->Run(c, args); };
  o->AddFlags(root);
  root.Own(std::move(options));
}

void BindRow(const CommandRow& row, cli::Command& cmd, std::shared_ptr<commands::CmdOptions> options) {
  commands::CmdOptions* o = options.get();
  if (row.no_flags) {
    cmd.Args = [o](cli::Command& c, const cli::Args& args) { return o->Validate(c, args); };
    cmd.RunE = [o](cli::Command& c, const cli::Args& args) { return o->Run(c, args); };
    cmd.Own(std::move(options));
  } else {
    commands::BindOptions(cmd, std::move(options));
  }
  if (row.args.kind != ArgCount::kAny) {
    cli::CommandFn count = row.args.kind == ArgCount::kExactly  ? cli::ExactArgs(row.args.n)
                           : row.args.kind == ArgCount::kAtLeast ? cli::MinimumNArgs(row.args.n)
                                                                 : cli::MaximumNArgs(row.args.n);
    cmd.Args = [count, validate = cmd.Args](cli::Command& c, const cli::Args& args) -> utils::Result<void> {
      if (auto r = count(c, args); !r) return r;
      return validate(c, args);
    };
  }
  if (row.words_are_children) {
    cmd.Args = [o, strict = cli::NoArgs()](cli::Command& c, const cli::Args& args) -> utils::Result<void> {
      if (auto r = o->Validate(c, args); !r) return r;
      return strict(c, args);
    };
  }
}

// Checks the rows and says which are built: the root, the top-level commands, every row
// whose options type is registered, and every row with a built row below it.
utils::Result<std::set<const CommandRow*>> RowsToBuild(const std::vector<const CommandRow*>& rows,
                                                       const commands::OptionsRegistry& registry) {
  std::map<std::string_view, const CommandRow*> by_path;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CommandRow& row = *rows[i];
    auto [parent_path, name] = SplitLast(row.path);
    bool is_root = row.path.empty();
    if (is_root != (i == 0))
      return utils::Fail(is_root ? "row \"\": a second root" : Sprintf("row %q: the root's row must come first", row.path));
    if (!is_root && !row.use_names_another && FirstWord(row.use) != name)
      return utils::Fail(Sprintf("row %q: use %q does not start with the name %q", row.path, row.use, name));
    if (by_path.count(row.path)) return utils::Fail(Sprintf("row %q: path given twice", row.path));
    if (!is_root && !by_path.count(parent_path))
      return utils::Fail(Sprintf("row %q: no row for its parent %q before it", row.path, parent_path));
    by_path[row.path] = &row;
  }
  std::set<const CommandRow*> build;
  std::set<std::string_view> has_built_child;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const CommandRow& row = **it;
    auto parent_path = SplitLast(row.path).first;
    bool top = row.path.empty() || parent_path.empty();
    bool runs = !row.options.empty() && registry.Has(row.options);
    if (top || runs || has_built_child.count(row.path)) {
      build.insert(&row);
      if (!row.path.empty()) has_built_child.insert(parent_path);
    }
  }
  return build;
}

}  // namespace

// The options objects of a tree built lazily, made when their command is first bound. A
// row bound to its parent's object shares it, as in an eager build.
class LazyBinder {
 public:
  LazyBinder(const commands::OptionsRegistry& registry, commands::Factory& factory)
      : registry_(registry), factory_(factory) {}

  void AddRow(const CommandRow& row) { rows_[row.path] = &row; }
  void Defer(cli::Command& cmd, const CommandRow& row) {
    unbound_[&cmd] = &row;
    // Listed as runnable in help until it is bound; a run always binds it first.
    cmd.RunE = [](cli::Command& c, const cli::Args&) -> utils::Result<void> {
      return utils::Fail(Sprintf("command %q was not prepared", c.CommandPath()));
    };
  }

  void Bind(cli::Command& cmd) {
    auto it = unbound_.find(&cmd);
    if (it == unbound_.end()) return;
    const CommandRow& row = *it->second;
    unbound_.erase(it);
    cmd.RunE = nullptr;
    if (auto options = Object(row)) BindRow(row, cmd, std::move(options));
  }

  void BindAll(cli::Command& cmd) {
    Bind(cmd);
    for (const auto& child : cmd.Commands()) BindAll(*child);
  }

 private:
  std::shared_ptr<commands::CmdOptions> Object(const CommandRow& row) {
    if (auto it = objects_.find(row.path); it != objects_.end()) return it->second;
    std::shared_ptr<commands::CmdOptions> options;
    auto parent = rows_.find(SplitLast(row.path).first);
    if (row.parent_object && parent != rows_.end() && !parent->second->options.empty())
      options = Object(*parent->second);
    else
      options = registry_.Make(row.options, factory_);
    objects_[row.path] = options;
    return options;
  }

  const commands::OptionsRegistry& registry_;
  commands::Factory& factory_;
  std::map<std::string_view, const CommandRow*> rows_;
  std::map<std::string_view, std::shared_ptr<commands::CmdOptions>> objects_;
  std::map<cli::Command*, const CommandRow*> unbound_;
};

utils::Result<BuiltTree> BuildTree(std::span<const RowTable> tables, const commands::OptionsRegistry& registry,
                                   commands::Factory& factory, bool lazy) {
  std::vector<const CommandRow*> rows;
  for (RowTable table : tables)
    for (const CommandRow& row : table) rows.push_back(&row);
  if (rows.empty()) return utils::Fail("no root row");
  auto build = RowsToBuild(rows, registry);
  if (!build) return utils::Fail(build.error());

  BuiltTree tree;
  if (lazy) tree.binder = std::make_shared<LazyBinder>(registry, factory);
  std::map<std::string_view, cli::Command*> by_path;
  std::map<std::string_view, std::shared_ptr<commands::CmdOptions>> objects;
  for (const CommandRow* row_ptr : rows) {
    const CommandRow& row = *row_ptr;
    bool registered = !row.options.empty() && registry.Has(row.options);
    if (!row.options.empty() && !registered) tree.pending.push_back(Sprintf("%s: %s", row.path, row.options));
    if (tree.binder) tree.binder->AddRow(row);
    if (!build->count(&row)) continue;
    auto cmd = NewCommand(row);
    // Kept only to group the rows below it until its type is written: its example would
    // show flags nothing registers yet.
    if (!row.options.empty() && !registered) cmd->Example.clear();
    std::shared_ptr<commands::CmdOptions> options;
    if (registered && !(tree.binder && !row.path.empty())) {
      auto parent = objects.find(SplitLast(row.path).first);
      options = row.parent_object && parent != objects.end() ? parent->second : registry.Make(row.options, factory);
    }
    if (row.path.empty()) {
      if (options) BindRootOptions(*cmd, std::move(options));
      by_path[row.path] = cmd.get();
      tree.root = std::move(cmd);
      continue;
    }
    if (options) {
      objects[row.path] = options;
      BindRow(row, *cmd, std::move(options));
    }
    cli::Command& added = by_path.at(SplitLast(row.path).first)->AddCommand(std::move(cmd));
    by_path[row.path] = &added;
    if (registered && tree.binder) tree.binder->Defer(added, row);
  }
  return tree;
}

void BindPath(BuiltTree& tree, const std::vector<std::string>& args) {
  if (!tree.binder || !tree.root) return;
  for (const auto& a : args) {
    if (a == "help" || a == "completion" || a.starts_with("__complete")) {
      tree.binder->BindAll(*tree.root);
      return;
    }
  }
  cli::Command* cur = tree.root.get();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") break;
    if (a.size() > 1 && a[0] == '-') {
      if (cur->NeedsValue(a)) ++i;
      continue;
    }
    cli::Command* child = cur->FindChild(a);
    if (child == nullptr) break;
    tree.binder->Bind(*child);
    cur = child;
  }
}

}  // namespace tkctl::cmd
