/*
 * Fills a Connection from a command's call context, taking the endpoint, key and certificate
 * setting from the application profile and the debug switch from the globals.
 */
#include "pkg/governance/connect.h"

#include "pkg/hub/client/factory/factory.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"

namespace tkctl::governance {

Connection ConnectionFor(const context::Call& run) {
  const authprofile::Profile app = run.Config.GetAppAuthProfile();
  Connection conn;
  conn.endpoint = app.URL;
  conn.api_key = app.Key;
  conn.user_agent = authprofile::GetUserAgent();
  conn.skip_verify = app.SkipServerCertValid;
  conn.project = run.Config.ProjectName;
  conn.context = hub::client::factory::GetV3Context(run.Globals.Debug);
  // Logger and output are borrowed, so the call must outlive the connection.
  conn.logger = &run.Logger;
  conn.standard_out = &run.Out;
  return conn;
}

}  // namespace tkctl::governance
