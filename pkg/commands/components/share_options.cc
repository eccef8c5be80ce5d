#include "pkg/commands/components/share_options.h"

#include "pkg/apps/delivery/reply_name.h"
#include "pkg/services/share/projects.h"
#include "pkg/services/share/share.h"

namespace tkctl::commands {

void ShareOptionsBase::AddFlags(cli::Command& cmd) { AddShareFlags(cmd, share_, noun_); }

utils::Result<void> ShareOptionsBase::Validate(cli::Command& cmd, const cli::Args& args) {
  return commands::ValidateFlagSet(cmd, args);
}

utils::Result<void> ShareOptionsBase::Share(const Send& send, const std::string& share_mode,
                                            const std::string& all_message) {
  if (share_.none) return send(false, "ALL", {});
  if (share_.all) return send(true, "ALL", {});
  if (!share_.projects.empty()) {
    auto ids = share::GetProjectIdListFromProjectsString(factory_.Config().GetAppAuthProfile(), share_.projects);
    if (!ids) return std::unexpected(ids.error());
    return send(true, "CUSTOM", *ids);
  }
  if (!share_.unassign.empty()) {
    auto ids = share::GetProjectIdListFromProjectsString(factory_.Config().GetAppAuthProfile(), share_.unassign);
    if (!ids) return std::unexpected(ids.error());
    auto done = send(false, "CUSTOM", *ids);
    if (!done && share_mode == "ALL" && !all_message.empty()) return utils::Fail(all_message);
    return done;
  }
  return utils::Fail("something went wrong");
}

utils::Result<void> ShareOptionsBase::ShareWith(ProjectsCall assign, ProjectsCall unassign, const std::string& name,
                                                const std::string& share_mode,
                                                utils::gofmt::CheckedFormat<std::string, std::string> all_format) {
  if (auto named = NamedInReply(name); !named) return named;
  const config::Config& cfg = factory_.Config();
  auto send = [&](bool to, const std::string& mode, const std::vector<std::string>& ids) -> utils::Result<void> {
    auto reply = (to ? assign : unassign)(cfg, name, cfg.ProjectID, mode, ids);
    if (!reply) return std::unexpected(reply.error());
    return {};
  };
  return Share(send, share_mode, utils::gofmt::Sprintf(all_format, name, name));
}

utils::Result<void> ShareOptionsBase::NamedInReply(const std::string& name) const {
  if (auto named = ::tkctl::delivery::NameFromReply(name, noun_, "record"); !named) return std::unexpected(named.error());
  return {};
}

}  // namespace tkctl::commands
