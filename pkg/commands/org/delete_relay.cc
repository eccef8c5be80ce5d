// `delete relay`: one relay network by name.
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"

namespace tkctl::commands::org {
namespace {

// Deletes the relay network named by the first argument through the org helper. The confirmation
// is printed only after the deletion succeeded; a failure is returned unchanged.
class DeleteRelayOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (auto gone = ::tkctl::org::DeleteRelay(factory_.Config(), args[0]); !gone) return gone;
    cmd.Printf("%s delete successfully", args[0]);
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(DeleteRelayOptions);

}  // namespace
}  // namespace tkctl::commands::org
