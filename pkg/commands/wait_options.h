// How a command waits for the platform: with the factory's clock and logger and the default
// timing.
#pragma once

#include "pkg/commands/factory.h"
#include "pkg/infra/wait/ticker.h"

namespace tkctl::commands {

inline wait::Options WaitOptions(Factory& factory) {
  return {.clock = &factory.Clock(), .logger = &factory.Logger(), .timing = {}};
}

}  // namespace tkctl::commands
