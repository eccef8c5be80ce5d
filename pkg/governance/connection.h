// The connection a command's run hands to the governance clients: the configuration's
// application profile (endpoint, API key, certificate check), the program's user agent, the
// configured project name, the run's logger and standard output.
#pragma once

#include "pkg/governance/governance.h"
#include "pkg/services/context/call.h"

namespace tkctl::governance {

struct ConnectionMode {
  // The typed client's own user agent, certificates always checked.
  bool plain_client = false;
  // The request context carries the run's debug switch, so the typed client traces method,
  // URL and status of each call.
  bool debug_context = false;
};

Connection ConnectionOf(const context::Call& run, ConnectionMode mode = {});

}  // namespace tkctl::governance
