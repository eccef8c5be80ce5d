/*
 * Builds the typed hub client and its context from the current configuration, and reads the debug
 * and dry-run switches. The debug switch travels inside the context as text.
 */
#include "pkg/config/v3client.h"

#include <cstdlib>
#include <string>

#include "pkg/authprofile/profile.h"
#include "pkg/cli/command.h"
#include "pkg/config/config.h"

namespace tkctl::config {

// Without a command the TF_LOG variable decides, and just the exact upper-case words TRACE and
// DEBUG count. A debug flag that cannot be read means off.
bool isDebugEnabled(const cli::Command* cmd) {
  if (cmd != nullptr) {
    auto v = cmd->Flags().GetBool("debug");
    return v && *v;
  }
  const char* tf = std::getenv("TF_LOG");
  std::string level = tf ? tf : "";
  return level == "TRACE" || level == "DEBUG";
}

hub::client::options::Context GetV3Context(const cli::Command* cmd) {
  return hub::client::options::Context::Background().WithValue("debug", isDebugEnabled(cmd) ? "true" : "false");
}

utils::Result<std::pair<hub::client::options::Context, std::unique_ptr<hub::client::typed::Client>>>
GetV3ClientAndContext(const cli::Command* cmd) {
  const Config& cfg = GetConfig();
  authprofile::Profile app = cfg.GetAppAuthProfile();
  auto client = hub::client::typed::NewClientWithUserAgent(
      app.URL, app.Key, authprofile::GetUserAgent(),
      {hub::client::typed::WithInsecureSkipVerify(app.SkipServerCertValid)});
  if (!client) return std::unexpected(client.error());
  return std::make_pair(GetV3Context(cmd), std::move(*client));
}

bool IsDryRunEnabled(const cli::Command* cmd) {
  // The flag must have been given on the command line: a default of true does not count, and
  // "--dry-run=false" passes this test but yields false below.
  if (cmd == nullptr || !cmd->Flags().Changed("dry-run")) return false;
  auto v = cmd->Flags().GetBool("dry-run");
  return v && *v;
}

}  // namespace tkctl::config
