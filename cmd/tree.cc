#include "cmd/tree.h"

#include <map>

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
  for (auto alias : row.aliases) cmd->Aliases.emplace_back(alias);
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

}  // namespace

utils::Result<BuiltTree> BuildTree(std::span<const RowTable> tables, const commands::OptionsRegistry& registry,
                                   commands::Factory& factory) {
  BuiltTree tree;
  std::map<std::string_view, cli::Command*> by_path;
  for (RowTable table : tables) {
    for (const CommandRow& row : table) {
      auto [parent_path, name] = SplitLast(row.path);
      bool is_root = row.path.empty();
      if (is_root != (tree.root == nullptr))
        return utils::Fail(is_root ? "row \"\": a second root" : Sprintf("row %q: the root's row must come first", row.path));
      if (!is_root && FirstWord(row.use) != name)
        return utils::Fail(Sprintf("row %q: use %q does not start with the name %q", row.path, row.use, name));
      if (by_path.count(row.path)) return utils::Fail(Sprintf("row %q: path given twice", row.path));

      auto cmd = NewCommand(row);
      std::shared_ptr<commands::CmdOptions> options;
      if (!row.options.empty()) {
        options = registry.Make(row.options, factory);
        if (!options) tree.pending.push_back(Sprintf("%s: %s", row.path, row.options));
      }
      if (is_root) {
        if (options) BindRootOptions(*cmd, std::move(options));
        by_path[row.path] = cmd.get();
        tree.root = std::move(cmd);
        continue;
      }
      auto parent = by_path.find(parent_path);
      if (parent == by_path.end())
        return utils::Fail(Sprintf("row %q: no row for its parent %q before it", row.path, parent_path));
      if (options) commands::BindOptions(*cmd, std::move(options));
      by_path[row.path] = &parent->second->AddCommand(std::move(cmd));
    }
  }
  if (!tree.root) return utils::Fail("no root row");
  return tree;
}

}  // namespace tkctl::cmd
