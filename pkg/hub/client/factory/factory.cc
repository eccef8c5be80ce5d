/*
 * Builds typed clients in two stages: a plain Connection record is filled from the configuration
 * and the caller's mode, and a client is then made from that record. Connect runs the second stage
 * and pairs the client with the connection's request context; its second form also looks up a
 * group client. An empty user agent travels through the record as the sign of a plain client.
 */
#include "pkg/hub/client/factory/factory.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "pkg/hub/client/typed/client.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/call.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::hub::client::factory {
namespace {

// The typed client's own user agent, used when the connection names none.
constexpr const char* kPlainUserAgent = "dynamic-client/mirtalon";

}  // namespace

bool DebugFromEnvironment(const utils::Environment& env) {
  // The comparison is exact: "debug" or "INFO" leaves debugging off.
  const std::string level = env.Get("TF_LOG");
  return level == "TRACE" || level == "DEBUG";
}

options::Context GetV3Context(bool debug) {
  return options::Context::Background().WithValue("debug", debug ? "true" : "false");
}

Connection ConnectionOf(const config::Config& cfg, const ConnectionMode& mode) {
  const authprofile::Profile app = cfg.GetAppAuthProfile();
  Connection conn;
  conn.endpoint = app.URL;
  conn.api_key = app.Key;
  // Left empty for a plain client. NewTypedClient reads that emptiness and then ignores
  // skip_verify, which is still copied below.
  if (!mode.plain_client) conn.user_agent = authprofile::GetUserAgent();
  conn.skip_verify = app.SkipServerCertValid;
  conn.env = cfg.Env;
  conn.clock = cfg.Clock;
  conn.trace_file = cfg.TraceFile;
  conn.project = cfg.ProjectName;
  // An explicit false puts "false" under the key, while an absent switch leaves the context
  // without one.
  conn.context = mode.debug ? GetV3Context(*mode.debug) : options::Context::Background();
  conn.logger = mode.logger;
  return conn;
}

Connection RunConnection(const context::Call& run, bool plain_client, bool debug_context) {
  Connection conn = ConnectionOf(run.Config, {.plain_client = plain_client,
                                              .debug = debug_context ? std::optional(run.Globals.Debug) : std::nullopt,
                                              .logger = &run.Logger});
  // Replaces the configuration's clock. The connection points at the run's clock and logger, so
  // the run must outlive it.
  conn.clock = &run.Clock;
  return conn;
}

utils::Result<std::unique_ptr<typed::Client>> NewTypedClient(const Connection& conn) {
  std::vector<typed::ClientOption> options;
  const bool plain = conn.user_agent.empty();
  options.push_back(typed::WithInsecureSkipVerify(!plain && conn.skip_verify));
  options.push_back(typed::WithEnvironment(conn.env));
  options.push_back(typed::WithClock(conn.clock));
  options.push_back(typed::WithTraceFile(conn.trace_file));
  // The lambda refers to conn, so it must run while the caller's connection is still alive.
  if (conn.configure) options.push_back([&](typed::ClientOptions& o) { o.Configure = conn.configure; });
  return typed::NewClientWithUserAgent(conn.endpoint, conn.api_key, plain ? kPlainUserAgent : conn.user_agent,
                                       options);
}

const typed::GroupClient* GroupFor(const typed::Client& client, std::string_view api_version) {
  for (const auto* group : client.Groups())
    if (group->APIVersion() == api_version) return group;
  return nullptr;
}

utils::Result<TypedCall> Connect(const Connection& conn) {
  auto client = NewTypedClient(conn);
  if (!client) return std::unexpected(client.error());
  return TypedCall{conn.context, std::move(*client)};
}

utils::Result<TypedCall> Connect(const Connection& conn, std::string_view api_version) {
  auto call = Connect(conn);
  if (!call) return call;
  call->group = GroupFor(*call->client, api_version);
  // Failing here lets callers of this form use group without a null check.
  if (call->group == nullptr) return utils::Fail(utils::gofmt::Sprintf("no typed client for %q", api_version));
  return call;
}

}  // namespace tkctl::hub::client::factory
