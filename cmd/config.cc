// Below `config`: install a configuration file, show the merged configuration, choose
// the default project.
#include "cmd/cmd.h"

namespace tkctl::cmd {

// Each row's path gives its place in the tree, so `config set` comes before `config set project`.
// It names no options type, as it only groups what is below it. The argument limits differ: `init`
// needs one, `show` takes none, and `set project` also runs without a name.
RowTable ConfigRows() {
  static constexpr CommandRow rows[] = {
      {.path = "config init", .use = "init", .short_help = "import config", .long_help = "import config",
       .options = "ConfigInitOptions", .args = Exactly(1)},
      {.path = "config show", .use = "show", .short_help = "display current config",
       .long_help = "display current config", .options = "ConfigShowOptions", .args = Exactly(0)},
      {.path = "config set", .use = "set", .short_help = "Set tkctl config",
       .long_help = "Set various parameters of tkctl config"},
      {.path = "config set project", .use = "project <project name>", .short_help = "set the project to be used",
       .long_help = "set the project under which all applicable tkctl command will be executed",
       .options = "ConfigSetProjectOptions", .args = AtMost(1)},
  };
  // The row count and text size are worked out from the rows at compile time, so a new or longer
  // row needs no number changed here.
  static constexpr auto packed = PackRows<std::size(rows), RowTextBytes(rows)>(rows);
  // The packed table is static and so still exists after the function returns.
  return packed;
}

}  // namespace tkctl::cmd
