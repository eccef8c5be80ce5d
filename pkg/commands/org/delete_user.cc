// `delete user`: a local user by name.
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::commands::org {
namespace {

// Deletes one local user in two steps: the name is resolved to an id, then a DELETE request is
// sent for that id.
class DeleteUserOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    const config::Config& cfg = factory_.Config();
    // The URL is built from the id, so this lookup must come first. Whatever makes it fail, the
    // user sees the same message.
    auto id = ::tkctl::org::GetUserIDByName(cfg, args[0]);
    if (!id) return utils::Fail("username input is invalid");
    auto gone = cfg.GetAppAuthProfile().AuthAndRequest(
        utils::gofmt::Sprintf("/auth/v1/users/%s/", utils::PathSegment(*id)), "DELETE", std::nullopt);
    // Unlike a lookup failure, a failed request is passed on with its own error.
    if (!gone) return std::unexpected(gone.error());
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(DeleteUserOptions);

}  // namespace
}  // namespace tkctl::commands::org
