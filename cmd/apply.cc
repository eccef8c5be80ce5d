// The command that shows how a declarative cluster apply is going (`apply` itself is a
// row of the root's table, the runnable `delete` verb too).
#include "cmd/cmd.h"

namespace tkctl::cmd {

RowTable ApplyRows() {
  static const CommandRow rows[] = {
      {.path = "status apply", .use = "apply <task set id>",
       .short_help = "Show the status of the apply operation on the cluster.", .options = "StatusApplyOptions"},
  };
  return rows;
}

}  // namespace tkctl::cmd
