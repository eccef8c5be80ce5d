#include "pkg/hub/client/factory/factory.h"

#include <cstdlib>
#include <string>

#include "pkg/authprofile/profile.h"
#include "pkg/cli/command.h"
#include "pkg/config/config.h"

namespace tkctl::hub::client::factory {

bool isDebugEnabled(const cli::Command* cmd) {
  if (cmd != nullptr) {
    auto v = cmd->Flags().GetBool("debug");
    return v && *v;
  }
  const char* tf = std::getenv("TF_LOG");
  std::string level = tf ? tf : "";
  return level == "TRACE" || level == "DEBUG";
}

options::Context GetV3Context(const cli::Command* cmd) {
  return options::Context::Background().WithValue("debug", isDebugEnabled(cmd) ? "true" : "false");
}

utils::Result<std::pair<options::Context, std::unique_ptr<typed::Client>>>
GetV3ClientAndContext(const cli::Command* cmd) {
  const config::Config& cfg = config::GetConfig();
  authprofile::Profile app = cfg.GetAppAuthProfile();
  auto client = typed::NewClientWithUserAgent(
      app.URL, app.Key, authprofile::GetUserAgent(),
      {typed::WithInsecureSkipVerify(app.SkipServerCertValid)});
  if (!client) return std::unexpected(client.error());
  return std::make_pair(GetV3Context(cmd), std::move(*client));
}

bool IsDryRunEnabled(const cli::Command* cmd) {
  if (cmd == nullptr || !cmd->Flags().Changed("dry-run")) return false;
  auto v = cmd->Flags().GetBool("dry-run");
  return v && *v;
}

}  // namespace tkctl::hub::client::factory
