// The get command of a kind on the typed road: one name gets that object, none lists every
// object of the kind. The command's tree row allows at most one name.
#pragma once

#include "pkg/commands/options.h"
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

// A get command that is nothing but that road for its kind:
//   using GetAgentPoolOptions = GetOneOrAllOptions<agent::kAgentPoolRoad>;
template <const hub::client::road::KindRoad& kKind>
class GetOneOrAllOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return GetOneOrAll(factory_.Call(cmd), kKind, args);
  }
};

}  // namespace tkctl::commands
