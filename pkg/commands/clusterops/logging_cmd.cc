// `set cluster-logging`: the control-plane log types an EKS cluster sends, all, none or a
// chosen few.
#include <array>
#include <string>
#include <vector>

#include "pkg/infra/clusterlogging/clusterlogging.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

constexpr std::array<const char*, 5> kLogTypes = {"api", "audit", "authenticator", "controllerManager", "scheduler"};

class setClusterLoggingOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringSliceVar(&types_, "log-types", "", {}, "Log Types");
    (void)cmd.MarkFlagRequired("log-types");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>&) override {
    if (!cmd.Flags().Changed("log-types") || types_.empty())
      return utils::Fail(Sprintf("either 'all', 'none' or at least one of '%s' should be specified", "log-types"));
    if (types_.size() == 1 && types_[0] == "all") {
      types_.assign(kLogTypes.begin(), kLogTypes.end());
      return {};
    }
    if (types_.size() == 1 && types_[0] == "none") {
      types_.clear();
      return {};
    }
    for (const auto& t : types_) {
      bool known = false;
      for (const char* k : kLogTypes) known = known || t == k;
      if (!known) return utils::Fail(Sprintf("cluster log type given is invalid: '%s'", t));
    }
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    return clusterlogging::Set(factory_.Logger(), factory_.Config(), args[0], types_, factory_.Call(cmd).Out);
  }

 private:
  std::vector<std::string> types_;
};

TKCTL_REGISTER_OPTIONS(setClusterLoggingOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
