// The typed road of the delivery kinds' get commands (with --v3).
#pragma once

#include "pkg/hub/client/road/road.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/context/call.h"
#include "utils/error.h"

namespace tkctl::commands {

// The object one name given names, or else every object of the kind.
inline utils::Result<void> GetOneOrAll(const context::Call& run, const hub::client::road::KindRoad& kind,
                                       const cli::Args& args) {
  return args.size() == 1 ? hub::client::road::Get(run, kind, args[0]) : hub::client::road::ListAll(run, kind);
}

}  // namespace tkctl::commands
