/*
 * Fills a Connection from a command's call context, while the mode decides whether the program's
 * user agent is set and whether the request context follows the debug switch.
 */
#include "pkg/governance/connection.h"

#include "pkg/hub/client/factory/factory.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"

namespace tkctl::governance {

Connection ConnectionOf(const context::Call& run, ConnectionMode mode) {
  const authprofile::Profile app = run.Config.GetAppAuthProfile();
  Connection conn;
  conn.endpoint = app.URL;
  conn.api_key = app.Key;
  if (!mode.plain_client) conn.user_agent = authprofile::GetUserAgent();
  conn.skip_verify = app.SkipServerCertValid;
  conn.project = run.Config.ProjectName;
  conn.context = mode.debug_context ? hub::client::factory::GetV3Context(run.Globals.Debug)
                                    : hub::client::options::Context::Background();
  // Logger and output are borrowed by address, so the call must outlive the connection.
  conn.logger = &run.Logger;
  conn.standard_out = &run.Out;
  return conn;
}

}  // namespace tkctl::governance
