// `delete group`: groups by name, in the order given; the first failure ends the command.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

class DeleteGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    return NoNameTwice(args, "group %s is given more than once");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    for (const auto& name : args)
      if (auto gone = ::tkctl::org::DeleteGroupByName(factory_.Config(), name); !gone) return gone;
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(DeleteGroupOptions);

}  // namespace
}  // namespace tkctl::commands::org
