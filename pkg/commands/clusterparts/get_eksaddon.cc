// `get eksaddon`: the managed add-ons of an EKS cluster as a table, or as JSON or YAML with
// the output flag.
#include "pkg/commands/clusterparts/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/cluster/views.h"
#include "pkg/infra/eksaddon/eksaddon.h"
#include "pkg/services/printer/view.h"
#include "utils/json/json.h"

namespace tkctl::commands {
namespace {


class getEKSAddOnOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&name, "name", "", "", "The name of Addon");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& out = factory_.Call(cmd).Out;
    return PrintReply(cmd, eksaddon::Get(factory_.Logger(), factory_.Config(), args[0]), ReplyShape::kList, out,
                      [&](const utils::json::Value& list) { printer::PrintTable(cluster::kEKSAddonView, list, out); });
  }

 private:
  std::string name;
};

TKCTL_REGISTER_OPTIONS(getEKSAddOnOptions);

}  // namespace
}  // namespace tkctl::commands
