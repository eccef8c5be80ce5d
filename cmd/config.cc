// The `config` group. Its sub-commands (init, show, set project) are added here by the
// configuration commands.
#include "cmd/cmd.h"

namespace tkctl::cmd {

CommandPtr newConfigCmd(log::Logger*, config::Config*) {
  return NewGroup("config", "Manage configuration of the CLI utility", "Manage configuration of the CLI utility");
}

}  // namespace tkctl::cmd
