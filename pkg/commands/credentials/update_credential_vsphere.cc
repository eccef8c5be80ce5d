// `update credential vsphere`: the vCenter login and gateway of a credential of the project
// the project flag names.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

class UpdateCredentialVsphereOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddVsphereFlags(cmd, secrets_, vsphere_); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = secrets_.Resolve(cmd, factory_.Call(cmd).In, factory_.Env()); !r) return r;
    if (!AnyVsphereFlagGiven(cmd)) return utils::Fail("must provide one of the flags to update credentials");
    return EachVsphereFlagGiven(cmd);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto gw = GatewayID(factory_, vsphere_.gateway);
    if (!gw) return std::unexpected(gw.error());
    factory_.Call(cmd).Out << "gatewayId " << *gw << "\n";
    return Discard(cloudprovider::UpdateVsphereCloudCredentials(factory_.Config(), args[0], *project,
                                                                vsphere_.username, vsphere_.password,
                                                                vsphere_.server, *gw));
  }

 private:
  SecretFlags secrets_;
  VsphereFlags vsphere_;
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialVsphereOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
