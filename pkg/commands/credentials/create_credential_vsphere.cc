// `create credential vsphere`: a vCenter login reached through a gateway, for cluster
// provisioning, in the configured project; every flag is needed.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

class CreateCredentialVsphereOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddVsphereFlags(cmd, secrets_, vsphere_); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Call(cmd).In, factory_.Env()); !r) return r;
    return EachVsphereFlagGiven(cmd);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto gw = GatewayID(factory_, vsphere_.gateway);
    if (!gw) return std::unexpected(gw.error());
    auto& cfg = factory_.Config();
    auto created = cloudprovider::CreateVsphereCloudCredentials(cfg, args[0], cfg.ProjectID, vsphere_.username,
                                                                vsphere_.password, cloudprovider::kClusterProvisioning,
                                                                vsphere_.server, *gw);
    if (!created) return std::unexpected(created.error());
    factory_.Call(cmd).Out << "Request submitted successfully to create credentials\n";
    return {};
  }

 private:
  SecretFlags secrets_;
  VsphereFlags vsphere_;
};
TKCTL_REGISTER_OPTIONS(CreateCredentialVsphereOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
