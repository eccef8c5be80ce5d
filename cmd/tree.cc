#include "cmd/tree.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "utils/gofmt/gofmt.h"
#include "utils/hash.h"

namespace tkctl::cmd {

CommandRow RowRef::operator*() const {
  if (plain_) return *plain_;
  const PackedRow& p = *packed_;
  CommandRow row{.path = Text(p.path),
                 .use = Text(p.use),
                 .short_help = Text(p.short_help),
                 .long_help = Text(p.long_help),
                 .example = Text(p.example),
                 .options = Text(p.options),
                 .args = p.args,
                 .hidden = p.hidden,
                 .deprecated = Text(p.deprecated),
                 .parent_object = p.parent_object,
                 .no_flags = p.no_flags,
                 .words_are_children = p.words_are_children,
                 .use_names_another = p.use_names_another};
  for (std::size_t i = 0; i < p.alias_count; ++i) row.aliases.Append(Text(p.aliases[i]));
  return row;
}

// The rows of the tables, checked, with what each needs at build time: whether its options
// type is registered and whether it is built. Built are the root, the top-level commands,
// every row whose options type is registered, and every row with a built row below it. Not
// file-local: LazyBinder, which the header names, holds one. Whether a row is registered or
// built is found when first asked: a run that reaches few commands asks about few rows.
struct RowSet {
  // The rows and links of a tree built from tables at run time; those of a compiled tree are
  // its arrays (table, below). Held apart, so that the views below stay valid when the set
  // is moved.
  struct Owned {
    std::vector<RowRef> rows;
    std::vector<char> top, available;
    std::vector<std::uint32_t> parent, child_start, child_rows;
  };
  std::unique_ptr<Owned> owned;
  RowTable table;  // a compiled tree's rows (owned is null)
  std::size_t size = 0;
  const commands::OptionsRegistry* registry = nullptr;
  // The root and the top-level rows.
  std::span<const char> top;
  // Listed in help: neither hidden nor deprecated, and runnable or with an available child,
  // as the tables have them (a row whose type is not written yet counts as runnable).
  std::span<const char> available;
  // The index of each row's parent row (kNoParent for the root and for a row whose parent
  // has no row, which only an unchecked build lets through).
  static constexpr std::uint32_t kNoParent = tree_detail::kNoParent;
  std::span<const std::uint32_t> parent;
  // The rows below each row, in their rows' order: those of row r are
  // child_rows[child_start[r]] up to child_rows[child_start[r + 1]].
  std::span<const std::uint32_t> child_start;
  std::span<const std::uint32_t> child_rows;

  RowRef Ref(std::size_t i) const { return owned ? owned->rows[i] : table.Ref(i); }

  bool Registered(std::size_t i) {
    if (registered_[i] == kUnknown)
      registered_[i] = !Ref(i).options().empty() && registry->Has(Ref(i).options()) ? kYes : kNo;
    return registered_[i] == kYes;
  }
  bool Build(std::size_t i) {
    if (build_[i] == kUnknown) {
      bool build = top[i] || Registered(i);
      for (std::size_t k = child_start[i]; !build && k < child_start[i + 1]; ++k) build = Build(child_rows[k]);
      build_[i] = build ? kYes : kNo;
    }
    return build_[i] == kYes;
  }
  // A group with an available child that this build leaves out.
  bool UnmadeAvailable(std::size_t r) {
    for (std::size_t k = child_start[r]; k < child_start[r + 1]; ++k)
      if (available[child_rows[k]] && !Build(child_rows[k])) return true;
    return false;
  }

  void Size(std::size_t n) {
    size = n;
    registered_.assign(n, kUnknown);
    build_.assign(n, kUnknown);
  }

 private:
  enum : char { kUnknown, kNo, kYes };
  std::vector<char> registered_;
  std::vector<char> build_;
};

namespace {

using utils::gofmt::Sprintf;

std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find(' ')); }

// The parent's path and the name: "config set project" -> ("config set", "project"). Every
// row's path is split at each start: the C library's search from the end is the quick one.
std::pair<std::string_view, std::string_view> SplitLast(std::string_view path) {
  const void* sep = path.empty() ? nullptr : ::memrchr(path.data(), ' ', path.size());
  if (sep == nullptr) return {"", path};
  auto at = static_cast<std::size_t>(static_cast<const char*>(sep) - path.data());
  return {path.substr(0, at), path.substr(at + 1)};
}

// The rows by path, in one open-addressed table of row indices: no allocation per row. Of
// two rows with one path (which only an unchecked build lets through) the first is found.
class PathIndex {
 public:
  explicit PathIndex(const std::vector<RowRef>& rows) : rows_(rows) {
    std::size_t size = 16;
    while (size < 2 * rows.size()) size *= 2;
    slots_.assign(size, kEmpty);
    mask_ = size - 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::uint32_t& slot = slots_[Slot(rows[i].path())];
      if (slot == kEmpty) slot = static_cast<std::uint32_t>(i);
    }
  }
  // The row of that path, or RowSet::kNoParent.
  std::uint32_t Find(std::string_view path) const { return slots_[Slot(path)]; }

 private:
  static constexpr std::uint32_t kEmpty = RowSet::kNoParent;
  std::size_t Slot(std::string_view path) const {
    std::size_t s = static_cast<std::size_t>(utils::ShortTextHash(path)) & mask_;
    while (slots_[s] != kEmpty && rows_[slots_[s]].path() != path) s = (s + 1) & mask_;
    return s;
  }
  const std::vector<RowRef>& rows_;
  std::vector<std::uint32_t> slots_;
  std::size_t mask_ = 0;
};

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
    cli::CommandFn count;
    switch (row.args.kind) {
      case ArgCount::kExactly: count = cli::ExactArgs(row.args.n); break;
      case ArgCount::kAtLeast: count = cli::MinimumNArgs(row.args.n); break;
      case ArgCount::kAtMost: count = cli::MaximumNArgs(row.args.n); break;
      default: count = cli::MatchAll({cli::MinimumNArgs(row.args.n), cli::MaximumNArgs(row.args.max)}); break;
    }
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


// Tables made at run time (a test's). A lazy build leaves the checks to an eager build of
// the same tables; the program's tables are checked when it is compiled (PackTree).
utils::Result<RowSet> CheckRows(std::vector<RowRef> rows, const commands::OptionsRegistry& registry,
                                bool check) {
  std::unordered_set<std::string_view> paths;
  if (check) paths.reserve(rows.size());
  for (std::size_t i = 0; check && i < rows.size(); ++i) {
    const CommandRow row = *rows[i];
    auto [parent_path, name] = SplitLast(row.path);
    bool is_root = row.path.empty();
    if (is_root != (i == 0))
      return utils::Fail(is_root ? "row \"\": a second root" : Sprintf("row %q: the root's row must come first", row.path));
    if (!is_root && !row.use_names_another && FirstWord(row.use) != name)
      return utils::Fail(Sprintf("row %q: use %q does not start with the name %q", row.path, row.use, name));
    if (paths.count(row.path)) return utils::Fail(Sprintf("row %q: path given twice", row.path));
    if (!is_root && !paths.count(parent_path))
      return utils::Fail(Sprintf("row %q: no row for its parent %q before it", row.path, parent_path));
    paths.insert(row.path);
  }
  const std::size_t n = rows.size();
  RowSet set;
  set.owned = std::make_unique<RowSet::Owned>();
  RowSet::Owned& own = *set.owned;
  own.rows = std::move(rows);
  own.top.resize(n);
  own.available.resize(n);
  own.parent.assign(n, RowSet::kNoParent);
  own.child_start.resize(n + 1);
  own.child_rows.resize(n);
  // Each row's parent found once by its path; what a row learns from the rows below it is
  // then kept by index, with no further look-up by path.
  {
    PathIndex index(own.rows);
    for (std::size_t i = 0; i < n; ++i)
      if (!own.rows[i].path().empty()) own.parent[i] = index.Find(SplitLast(own.rows[i].path()).first);
  }
  std::vector<std::uint32_t> scratch(n);
  tree_detail::LinkRows(n, [&own](std::size_t i) { return *own.rows[i]; }, own.parent.data(), own.top.data(),
                        own.available.data(), own.child_start.data(), own.child_rows.data(), scratch.data());
  set.registry = &registry;
  set.Size(n);
  set.top = own.top;
  set.available = own.available;
  set.parent = own.parent;
  set.child_start = own.child_start;
  set.child_rows = own.child_rows;
  return set;
}

// The command of a row, not bound. A row whose type is not written yet is kept only to
// group the rows below it: its example would show flags nothing registers yet.
std::unique_ptr<cli::Command> MakeCommand(const CommandRow& row, bool registered) {
  auto cmd = NewCommand(row);
  if (!row.options.empty() && !registered) cmd->Example.clear();
  return cmd;
}

}  // namespace

// A tree built lazily: a command's children are made when a run reaches it, and its options
// object is made when it is bound. A row bound to its parent's object shares it, as in an
// eager build.
class LazyBinder {
 public:
  LazyBinder(const commands::OptionsRegistry& registry, commands::Factory& factory, RowSet set)
      : registry_(registry), factory_(factory), set_(std::move(set)) {}

  void SetRoot(cli::Command& root) { made_[&root] = 0; }

  // Makes the children of a command made from a row, once, in their rows' order.
  void Expand(cli::Command& cmd) {
    auto it = made_.find(&cmd);
    if (it == made_.end() || !expanded_.insert(&cmd).second) return;
    std::size_t r = it->second;
    cmd.UnmadeAvailableChildren = set_.UnmadeAvailable(r);
    for (std::size_t k = set_.child_start[r]; k < set_.child_start[r + 1]; ++k) {
      std::size_t i = set_.child_rows[k];
      if (!set_.Build(i)) continue;
      const CommandRow row = *set_.Ref(i);
      bool registered = set_.Registered(i);
      cli::Command& added = cmd.AddCommand(MakeCommand(row, registered));
      // Listed (or not) as its children will be, before they are made.
      added.UnmadeAvailableChildren = set_.available[i] && !registered;
      made_[&added] = i;
      if (registered) Defer(added, set_.Ref(i));
    }
  }

  void Bind(cli::Command& cmd) {
    auto it = unbound_.find(&cmd);
    if (it == unbound_.end()) return;
    const CommandRow row = *it->second;
    unbound_.erase(it);
    cmd.RunE = nullptr;
    if (auto options = Object(row)) {
      BindRow(row, cmd, std::move(options));
      bound_.push_back(&cmd);
    }
  }

  // Drops every options object of the commands bound so far.
  void ReleaseObjects() {
    for (cli::Command* cmd : bound_) cmd->ReleaseOwned();
    bound_.clear();
    objects_.clear();
  }

  // Makes and binds every command below cmd (help and completion show them all).
  void BindAll(cli::Command& cmd) {
    Bind(cmd);
    Expand(cmd);
    for (const auto& child : cmd.Commands()) BindAll(*child);
  }

 private:
  void Defer(cli::Command& cmd, RowRef row) {
    unbound_.emplace(&cmd, row);
    // Listed as runnable in help until it is bound; a run always binds it first.
    cmd.RunE = [](cli::Command& c, const cli::Args&) -> utils::Result<void> {
      return utils::Fail(Sprintf("command %q was not prepared", c.CommandPath()));
    };
  }

  std::shared_ptr<commands::CmdOptions> Object(const CommandRow& row) {
    if (auto it = objects_.find(row.path); it != objects_.end()) return it->second;
    std::shared_ptr<commands::CmdOptions> options;
    std::optional<RowRef> parent;
    if (row.parent_object) parent = Row(SplitLast(row.path).first);
    if (parent && !parent->options().empty())
      options = Object(**parent);
    else
      options = registry_.Make(row.options, factory_);
    objects_[row.path] = options;
    return options;
  }

  // Few rows share their parent's object: a search is cheaper than an index of every path.
  std::optional<RowRef> Row(std::string_view path) const {
    for (std::size_t i = 0; i < set_.size; ++i)
      if (set_.Ref(i).path() == path) return set_.Ref(i);
    return std::nullopt;
  }

  const commands::OptionsRegistry& registry_;
  commands::Factory& factory_;
  RowSet set_;
  std::unordered_map<const cli::Command*, std::size_t> made_;  // the row each command was made from
  std::unordered_set<const cli::Command*> expanded_;
  std::unordered_map<const cli::Command*, RowRef> unbound_;
  std::unordered_map<std::string_view, std::shared_ptr<commands::CmdOptions>> objects_;
  std::vector<cli::Command*> bound_;
};

namespace {
// The commands of a checked and linked set of rows (BuildTree).
BuiltTree BuildFromSet(RowSet set, const commands::OptionsRegistry& registry, commands::Factory& factory, bool lazy);
}  // namespace

utils::Result<BuiltTree> BuildTree(std::span<const RowTable> tables, const commands::OptionsRegistry& registry,
                                   commands::Factory& factory, bool lazy) {
  std::vector<RowRef> rows;
  for (RowTable table : tables)
    for (std::size_t i = 0; i < table.size(); ++i) rows.push_back(table.Ref(i));
  if (rows.empty()) return utils::Fail("no root row");
  auto checked = CheckRows(std::move(rows), registry, /*check=*/!lazy);
  if (!checked) return utils::Fail(checked.error());
  return BuildFromSet(std::move(*checked), registry, factory, lazy);
}

BuiltTree BuildTree(const TreeData& data, const commands::OptionsRegistry& registry, commands::Factory& factory,
                    bool lazy) {
  RowSet set;
  set.table = data.rows;
  set.registry = &registry;
  set.Size(data.rows.size());
  set.top = data.top;
  set.available = data.available;
  set.parent = data.parent;
  set.child_start = data.child_start;
  set.child_rows = data.child_rows;
  return BuildFromSet(std::move(set), registry, factory, lazy);
}

namespace {

BuiltTree BuildFromSet(RowSet set, const commands::OptionsRegistry& registry, commands::Factory& factory, bool lazy) {
  BuiltTree tree;
  const CommandRow root_row = *set.Ref(0);
  if (lazy) {
    tree.root = MakeCommand(root_row, set.Registered(0));
    factory.HandStreams(*tree.root);
    if (set.Registered(0)) BindRootOptions(*tree.root, registry.Make(root_row.options, factory));
    tree.binder = std::make_shared<LazyBinder>(registry, factory, std::move(set));
    tree.binder->SetRoot(*tree.root);
    // The top-level commands are always listed (the root's help, suggestions).
    tree.binder->Expand(*tree.root);
    return tree;
  }

  std::unordered_map<std::string_view, cli::Command*> by_path;
  std::unordered_map<std::string_view, std::shared_ptr<commands::CmdOptions>> objects;
  for (std::size_t i = 0; i < set.size; ++i) {
    const CommandRow row = *set.Ref(i);
    bool registered = set.Registered(i);
    if (!row.options.empty() && !registered) tree.pending.push_back(Sprintf("%s: %s", row.path, row.options));
    if (!set.Build(i)) continue;
    auto cmd = MakeCommand(row, registered);
    cmd->UnmadeAvailableChildren = set.UnmadeAvailable(i);
    std::shared_ptr<commands::CmdOptions> options;
    if (registered) {
      auto parent = objects.find(SplitLast(row.path).first);
      options = row.parent_object && parent != objects.end() ? parent->second : registry.Make(row.options, factory);
    }
    if (row.path.empty()) {
      factory.HandStreams(*cmd);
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
  }
  return tree;
}

}  // namespace

void BindPath(BuiltTree& tree, const std::vector<std::string>& args) {
  if (!tree.binder || !tree.root) return;
  for (const auto& a : args) {
    if (a == "help" || a == "completion" || a.starts_with("__complete")) {
      tree.binder->BindAll(*tree.root);
      return;
    }
  }
  // Every command on the path is bound and gets its children, so the last one reached
  // can list them (help of a group, suggestions for a mistyped word).
  cli::Command* cur = tree.root.get();
  tree.binder->Expand(*cur);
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
    tree.binder->Expand(*child);
    cur = child;
  }
}

void ReleaseObjects(BuiltTree& tree) {
  if (tree.binder) tree.binder->ReleaseObjects();
  if (tree.root) tree.root->ReleaseOwned();
}

}  // namespace tkctl::cmd
