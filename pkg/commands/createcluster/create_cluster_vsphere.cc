// `create cluster vsphere`: sends the cluster file, unread and base64-encoded, to the v2
// infrastructure service as a new vSphere cluster of the configured project and asks for its
// provisioning. It does not wait.
#include "pkg/commands/createcluster/cluster_file.h"
#include "pkg/infra/cluster/register.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/record/json.h"

namespace tkctl::commands::createcluster {
namespace {

class CreateClusterVsphereOptions : public commands::FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;


  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return commands::FileOrWords(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    if (!cmd.Flags().Changed("config-file")) return {};
    return vsphereClusterConfigFile(cmd);
  }

 private:
  utils::Result<void> vsphereClusterConfigFile(cli::Command& cmd) {
    auto content = ReadClusterFile(factory_.Logger(), cmd);
    if (!content) return std::unexpected(content.error());
    auto created = tkctl::cluster::NewVsphereCluster(factory_.Config(), record::json::Base64(*content),
                                                     factory_.Config().ProjectID, factory_.Logger());
    if (!created) return std::unexpected(created.error());
    factory_.Call(cmd).Out << "Request submitted successfully to create a vsphere cluster\n";
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(CreateClusterVsphereOptions);

}  // namespace
}  // namespace tkctl::commands::createcluster
