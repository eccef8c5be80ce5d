// The connection a governance command hands down, built from the run's call context: the
// configuration's platform address and key, the program's user agent, its certificate-check
// setting, the configured project, the debug switch of the typed calls, the run's logger and
// its standard output.
#pragma once

#include "pkg/governance/governance.h"
#include "pkg/services/context/call.h"

namespace tkctl::governance {

Connection ConnectionFor(const context::Call& run);

}  // namespace tkctl::governance
