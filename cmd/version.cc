#include "cmd/cmd.h"
#include "pkg/versioninfo/versioninfo.h"

namespace tkctl::cmd {

CommandPtr newVersionCmd() {
  auto cmd = std::make_unique<cli::Command>("version", "Displays version of the CLI utility");
  // The root sets no output stream, so the print facility writes to standard error.
  cmd->RunE = [](cli::Command& c, const cli::Args&) -> utils::Result<void> {
    c.Print(versioninfo::Get().String());
    return {};
  };
  return cmd;
}

}  // namespace tkctl::cmd
