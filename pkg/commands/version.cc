#include "pkg/commands/version.h"

#include "pkg/commands/registry.h"
#include "pkg/runtime/versioninfo/versioninfo.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(VersionOptions);

utils::Result<void> VersionOptions::Run(cli::Command& cmd, const std::vector<std::string>&) {
  factory_.Call(cmd).Err << versioninfo::Get().String();
  return {};
}

}  // namespace tkctl::commands
