// What a caller hands down to reach the platform through the typed client: the endpoint, key,
// user agent and certificate check of the configuration's application profile, the configured
// project, the request context of the calls, and where the few calls that write beside their
// result write (the run's logger and standard output). Only the typed-client factory fills
// one (factory.h); everything below the commands receives it.
#pragma once

#include <cstdio>
#include <functional>
#include <iosfwd>
#include <string>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/dynamic/options.h"

namespace tkctl::log {
class Logger;
}

namespace tkctl::hub::client::factory {

struct Connection {
  std::string endpoint;
  std::string api_key;
  // The program's user agent; empty: the typed client's own, with certificates always checked
  // (the calls the platform documents as made with the plain client).
  std::string user_agent;
  bool skip_verify = false;
  // The run's environment, where the dynamic client reads its trust-store overrides (null:
  // none are set).
  const utils::Environment* env = nullptr;
  // The run's clock, whose time the typed client's debug lines carry (null: none).
  utils::Clock* clock = nullptr;
  // The run's stream for those lines (null: they are not written).
  std::FILE* trace_file = nullptr;
  // The configured project name.
  std::string project;
  // With "debug" "true" the typed client traces method, URL and status of each call (never
  // headers or bodies).
  options::Context context = options::Context::Background();
  // Completes the dynamic client's settings (tests hand in a trace sink).
  std::function<void(dynamic::DynamicClientConfig&)> configure = {};
  // The run's logger, for the info lines of a few calls (null: none are written).
  log::Logger* logger = nullptr;
};

}  // namespace tkctl::hub::client::factory
