// `get group`: one group's view, or a page of the groups as a table, JSON or YAML.
#include "pkg/commands/org/common.h"
#include "pkg/commands/registry.h"
#include "pkg/governance/org/org.h"

namespace tkctl::commands::org {
namespace {

class GetGroupOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { BindPaging(cmd, &Limit, &Offset, "pagenation"); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    return ShowOneOrPage(factory_, cmd, args,
                         {::tkctl::org::GetGroupByName, ::tkctl::org::PrintGroup, ::tkctl::org::ListGroups,
                          ::tkctl::org::GroupListLayout, "failed to get group %s", "failed to get groups"});
  }

 private:
  int Limit = 100, Offset = 0;
};

TKCTL_REGISTER_OPTIONS(GetGroupOptions);

}  // namespace
}  // namespace tkctl::commands::org
