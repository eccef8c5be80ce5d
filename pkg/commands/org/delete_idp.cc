// `delete idp`: identity providers by name, in the order given.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

// Deletes the named identity providers one request after another. Validate refuses a repeated name
// before Run starts, so nothing is deleted in that case. Run stops at the first failure and
// returns it; providers deleted before that stay deleted.
class DeleteIdpOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    return NoNameTwice(args, "idp %s is given more than once");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    for (const auto& name : args)
      if (auto gone = ::tkctl::org::DeleteIdpByName(factory_.Config(), name); !gone) return gone;
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(DeleteIdpOptions);

}  // namespace
}  // namespace tkctl::commands::org
