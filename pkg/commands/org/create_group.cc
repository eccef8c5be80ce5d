// `create group`: a group with an optional description.
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::commands::org {
namespace {

// Passes the name and description straight to the service call and returns its result. Run reads
// args[0] without a check of its own, so at least one word must have been ensured before it is
// called.
class CreateGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&Description, "desc", "", "", "Description for the Group. Optional");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s]", cmd.CommandPath());
    return ::tkctl::org::CreateGroup(factory_.Config(), args[0], Description);
  }

 private:
  // Stays empty when --desc is not given, and is then sent as such.
  std::string Description;
};

TKCTL_REGISTER_OPTIONS(CreateGroupOptions);

}  // namespace
}  // namespace tkctl::commands::org
