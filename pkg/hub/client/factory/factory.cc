#include "pkg/hub/client/factory/factory.h"

#include <cstdlib>
#include <string>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"

namespace tkctl::hub::client::factory {

bool DebugFromEnvironment() {
  const char* tf = std::getenv("TF_LOG");
  std::string level = tf ? tf : "";
  return level == "TRACE" || level == "DEBUG";
}

options::Context GetV3Context(bool debug) {
  return options::Context::Background().WithValue("debug", debug ? "true" : "false");
}

utils::Result<std::pair<options::Context, std::unique_ptr<typed::Client>>>
GetV3ClientAndContext(const config::Config& cfg, bool debug) {
  authprofile::Profile app = cfg.GetAppAuthProfile();
  auto client = typed::NewClientWithUserAgent(
      app.URL, app.Key, authprofile::GetUserAgent(),
      {typed::WithInsecureSkipVerify(app.SkipServerCertValid)});
  if (!client) return std::unexpected(client.error());
  return std::make_pair(GetV3Context(debug), std::move(*client));
}

}  // namespace tkctl::hub::client::factory
