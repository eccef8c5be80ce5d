#include "pkg/commands/share_flags.h"

#include "pkg/runtime/cli/command.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

void AddShareFlags(cli::Command& cmd, ShareFlags& share, const std::string& noun) {
  auto& flags = cmd.PersistentFlags();
  flags.BoolVar(&share.none, "none", "", false,
                "Boolean flag to capture if the " + noun + " sharing is being updated to be shared with no projects");
  flags.BoolVar(&share.all, "all-projects", "", false,
                "Boolean flag to capture if the " + noun + " sharing is being updated to be shared with all projects");
  flags.StringVar(&share.projects, "projects", "", "",
                  "Comma separated list of project names that the " + noun + " is to be shared with");
  flags.StringVar(&share.unassign, "unassign-projects", "", "",
                  "Comma separated list of project names that the " + noun + " is to be unassigned from");
}

utils::Result<void> ValidateFlagSet(const cli::Command& cmd, const std::vector<std::string>& args) {
  const auto& flags = cmd.Flags();
  if (!flags.Changed("none") && !flags.Changed("all-projects") && !flags.Changed("projects") &&
      !flags.Changed("unassign-projects")) {
    return utils::Fail("atleast one flag in [none|all-projects|projects|unassign-projects] expected");
  }
  if (args.size() != 1) {
    return utils::Fail(utils::gofmt::Sprintf("accepts %d arg(s), received %d", 1, static_cast<int>(args.size())));
  }
  if (flags.Changed("projects")) {
    auto value = flags.GetString("projects");
    if (!value) return std::unexpected(value.error());
    if (value->empty()) return utils::Fail("empty project list to assign");
  } else if (flags.Changed("unassign-projects")) {
    auto value = flags.GetString("unassign-projects");
    if (!value) return std::unexpected(value.error());
    if (value->empty()) return utils::Fail("empty project list to unassign");
  }
  return {};
}

}  // namespace tkctl::commands
