// Gateway agents next to vSphere or EKS Anywhere bare-metal infrastructure: `create
// gateway`, `delete gateway` and `get gateway` (one, all, its configuration or its health).
#include <span>
#include <string>
#include <vector>

#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/confirm.h"
#include "pkg/commands/clusterops/views.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/infragateway/infragateway.h"
#include "pkg/services/printer/printer.h"
#include "proto/types/common/common.rec.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using Json = utils::json::Value;
using utils::gofmt::Sprintf;

void PrintGateways(const std::vector<infragateway::Gateway>& gateways, std::ostream& out) {
  printer::PrintTable(kGatewayRow, gateways, out);
}

class createInfraGatewayOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&type_, "gatewaytype", "", "", "Infra Gateway Type");
    (void)cmd.MarkFlagRequired("gatewaytype");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    if (type_.empty()) return utils::Fail("please provide the gateway cloud provider type");
    if (type_ != "vmware" && type_ != "eksaBareMetal")
      return utils::Fail(Sprintf("invalid gateway type %s. Must be one of vmware, eksaBareMetal", type_));
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    return infragateway::Create(factory_.Logger(), factory_.Config(), args[0], type_, factory_.Call(cmd).Out);
  }

 private:
  std::string type_;
};

class deleteInfraGatewayOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYesFlag(cmd.Flags(), &yes_);
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (!yes_ && !AskToGoOn(factory_, cmd)) return {};
    return infragateway::Delete(factory_.Logger(), factory_.Config(), args[0], factory_.Call(cmd).Out);
  }

 private:
  bool yes_ = false;
};

class getInfraGatewayOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().BoolVar(&config_details_, "configdetails", "i", false, "Gateway config details");
    cmd.PersistentFlags().BoolVar(&health_, "health", "", false, "Fetch gateway health");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& cfg = factory_.Config();
    auto& out = factory_.Call(cmd).Out;
    if (args.empty()) {
      // Every gateway, fifty to a request: a project with more is not cut short.
      auto all = infragateway::ListAllInfraGateways(cfg, 50);
      if (!all) return std::unexpected(all.error());
      if (OutputGiven(cmd)) {
        return PrintRecordsJsonOrYaml(OutputFlag(cmd), std::span<const infragateway::Gateway>(*all), true, out);
      }
      PrintGateways(*all, out);
      return {};
    }
    if (config_details_ || health_) {
      std::string text;
      if (config_details_) {
        auto body = infragateway::DownloadGatewayConfig(args[0], cfg);
        if (!body) return std::unexpected(body.error());
        text = body->data;
      } else {
        auto reply = infragateway::Health(cfg, args[0]);
        if (!reply) return std::unexpected(reply.error());
        text = *reply;
      }
      if (OutputGiven(cmd)) return PrintValueJsonOrYaml(OutputFlag(cmd), Json(text), out);
      std::string shown;
      for (char c : text) shown += c == ',' ? std::string(",\n") : std::string(1, c);
      factory_.Call(cmd).Out << shown << "\n";
      return {};
    }
    auto g = infragateway::Get(factory_.Logger(), cfg, args[0]);
    if (!g) return std::unexpected(g.error());
    if (OutputGiven(cmd)) {
      return PrintRecordsJsonOrYaml(OutputFlag(cmd), std::span<const infragateway::Gateway>(&*g, 1), false, out);
    }
    PrintGateways({*g}, out);
    return {};
  }

 private:
  bool config_details_ = false, health_ = false;
};

TKCTL_REGISTER_OPTIONS(createInfraGatewayOptions);
TKCTL_REGISTER_OPTIONS(deleteInfraGatewayOptions);
TKCTL_REGISTER_OPTIONS(getInfraGatewayOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
