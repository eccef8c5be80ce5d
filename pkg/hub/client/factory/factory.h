// Typed-client factory: commands that work on current resource kinds get their combined
// typed client and the request context for its calls from the configuration here. It
// sits above both the configuration and the typed clients, so neither depends on the
// other. The
// context carries "debug" ("true" or "false"), which switches the dynamic client's
// request trace on.
#pragma once

#include <memory>
#include <utility>

#include "pkg/hub/client/options/options.h"
#include "pkg/hub/client/typed/client.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::hub::client::factory {

// The configuration's "app" profile: its URL, the API key (never the secret or the
// organisation header) and the program's user agent; certificate checking follows the
// profile. The context is GetV3Context(debug). A factory error comes back unchanged.
utils::Result<std::pair<options::Context, std::unique_ptr<typed::Client>>>
GetV3ClientAndContext(const config::Config& cfg, bool debug);

// An empty context carrying "debug" = "true" or "false".
options::Context GetV3Context(bool debug);

// Debugging asked for outside a command line: on exactly when TF_LOG is "TRACE" or "DEBUG".
bool DebugFromEnvironment();

}  // namespace tkctl::hub::client::factory
