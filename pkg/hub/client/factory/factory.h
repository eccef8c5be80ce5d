// Typed-client factory: the one place that makes the connection to the platform's current
// kinds and the typed client over it. A connection is filled from the configuration's "app"
// profile (its URL, the API key, never the secret or the organisation header, and the
// program's user agent; certificate checking follows the profile) together with what the
// caller asks to have in it; the typed client is then made from a connection. It sits above
// both the configuration and the typed clients, so neither depends on the other. The
// context carries "debug" ("true" or "false"), which switches the dynamic client's request
// trace on.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "pkg/hub/client/factory/connection.h"
#include "pkg/hub/client/dynamic/options.h"
#include "pkg/hub/client/typed/client.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}
namespace tkctl::context {
struct Call;
}

namespace tkctl::hub::client::factory {

// What a connection holds beyond the profile; each caller states its own.
struct ConnectionMode {
  // The typed client's own user agent, certificates always checked.
  bool plain_client = false;
  // Set: the request context carries this debug switch (GetV3Context); absent: an empty
  // context, so the calls are never traced.
  std::optional<bool> debug;
  log::Logger* logger = nullptr;
};

// The connection of the configuration's "app" profile and its project name.
Connection ConnectionOf(const config::Config& cfg, const ConnectionMode& mode);

// The connection of a run: its configuration, logger and clock. It carries no stream: the
// calls that print are handed the run's output.
// `debug_context`: the context carries the run's debug switch (else an empty context).
Connection RunConnection(const context::Call& run, bool plain_client = false, bool debug_context = true);

// A fresh typed client with the connection's endpoint, key, user agent and certificate check
// ("empty endpoint" / "empty api key" come back unchanged and no client is made).
utils::Result<std::unique_ptr<typed::Client>> NewTypedClient(const Connection& conn);

// A typed client ready for calls: the connection's request context, the client, and the group
// client of the API version asked for (null when none was asked).
struct TypedCall {
  options::Context context;
  std::unique_ptr<typed::Client> client;
  const typed::GroupClient* group = nullptr;
};
utils::Result<TypedCall> Connect(const Connection& conn);
// The same with the group client serving `api_version` ("no typed client for %q" when none does).
utils::Result<TypedCall> Connect(const Connection& conn, std::string_view api_version);

// The group client that serves an API version ("infra.plexora/v3"); null when none does.
const typed::GroupClient* GroupFor(const typed::Client& client, std::string_view api_version);

// An empty context carrying "debug" = "true" or "false".
options::Context GetV3Context(bool debug);

// Debugging asked for outside a command line: on exactly when TF_LOG is "TRACE" or "DEBUG".
bool DebugFromEnvironment(const utils::Environment& env);

}  // namespace tkctl::hub::client::factory
