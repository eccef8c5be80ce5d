// The program's root: its tree built from the compiled tables (tables.cc) with the root's
// hooks, and the entry that runs it.
#include <memory>
#include <new>

#include "cmd/cmd.h"
#include "pkg/services/output/exit.h"

namespace tkctl::cmd {

namespace {

// The tree of the program's tables with the root's hooks; bound lazily or whole.
BuiltTree BuildRoot(commands::Factory& factory, bool lazy) {
  BuiltTree built = BuildTree(ProgramTree(), commands::Registry(), factory, lazy);
  cli::Command& root = *built.root;
  root.PersistentPostRunE = [&factory](cli::Command& cmd, const cli::Args&) -> utils::Result<void> {
    const context::Call run = factory.Call(cmd);
    output::Exit(factory.Logger(), run.Out, run.Err);
  };
  // A flag that cannot be parsed: the failing command's help, then the error.
  root.FlagErrorFunc = [](cli::Command& cmd, const utils::Error& err) {
    cmd.Help();
    return err;
  };
  root.OnInitialize(InitSettingsFile);
  return built;
}

}  // namespace

CommandPtr newRootCmd(commands::Factory& factory) { return std::move(BuildRoot(factory, false).root); }

namespace {

// The process's tree, in storage that is never destroyed: the post-run hook exits from
// inside it, and taking it apart node by node at exit is work nobody sees. Its options
// objects, which may hold files or streams, still end their lives at exit as they would
// with the tree.
class ProcessTree {
 public:
  // Built in the constructor, so that the factory it uses is made first and outlives it.
  ProcessTree() { new (storage_) BuiltTree(BuildRoot(commands::DefaultFactory(), true)); }
  ProcessTree(const ProcessTree&) = delete;
  ProcessTree& operator=(const ProcessTree&) = delete;
  ~ProcessTree() { ReleaseObjects(Get()); }

  BuiltTree& Get() { return *std::launder(reinterpret_cast<BuiltTree*>(storage_)); }

 private:
  alignas(BuiltTree) unsigned char storage_[sizeof(BuiltTree)];
};

}  // namespace

utils::Result<void> Execute(const std::vector<std::string>& args) {
  // Only the commands this run reaches are bound to their options (start-up stays small).
  static ProcessTree process_tree;
  BuiltTree& tree = process_tree.Get();
  BindPath(tree, args);
  return tree.root->Execute(args);
}

}  // namespace tkctl::cmd
