#include "pkg/commands/components/share_options.h"

#include "pkg/commands/share_flags.h"
#include "pkg/apps/share/projects.h"
#include "pkg/apps/share/share.h"

namespace tkctl::commands {

void ShareOptionsBase::AddFlags(cli::Command& cmd) {
  auto& flags = cmd.PersistentFlags();
  flags.BoolVar(&ShareToNone, "none", "", false,
                "Boolean flag to capture if the " + noun_ + " sharing is being updated to be shared with no projects");
  flags.BoolVar(&ShareToAll, "all-projects", "", false,
                "Boolean flag to capture if the " + noun_ + " sharing is being updated to be shared with all projects");
  flags.StringVar(&ProjectNames, "projects", "", "",
                  "Comma separated list of project names that the " + noun_ + " is to be shared with");
  flags.StringVar(&UnassignProjectNames, "unassign-projects", "", "",
                  "Comma separated list of project names that the " + noun_ + " is to be unassigned from");
}

utils::Result<void> ShareOptionsBase::Validate(cli::Command& cmd, const cli::Args& args) {
  return commands::ValidateFlagSet(cmd, args);
}

utils::Result<void> ShareOptionsBase::Share(const Send& send, const std::string& share_mode,
                                            const std::string& all_message) {
  if (ShareToNone) return send(false, "ALL", {});
  if (ShareToAll) return send(true, "ALL", {});
  if (!ProjectNames.empty()) {
    auto ids = share::GetProjectIdListFromProjectsString(factory_.Config().GetAppAuthProfile(), ProjectNames);
    if (!ids) return std::unexpected(ids.error());
    return send(true, "CUSTOM", *ids);
  }
  if (!UnassignProjectNames.empty()) {
    auto ids = share::GetProjectIdListFromProjectsString(factory_.Config().GetAppAuthProfile(), UnassignProjectNames);
    if (!ids) return std::unexpected(ids.error());
    auto done = send(false, "CUSTOM", *ids);
    if (!done && share_mode == "ALL" && !all_message.empty()) return utils::Fail(all_message);
    return done;
  }
  return utils::Fail("something went wrong");
}

}  // namespace tkctl::commands
