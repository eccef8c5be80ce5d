// The older form of a Pelvo cluster file in `create cluster`: the flow of pkg/infra/pelvo with the
// program's own output, clock and logger.
#include <string>

#include "pkg/commands/createcluster/cluster_flows.h"
#include "pkg/infra/pelvo/older_form.h"

namespace tkctl::commands::createcluster {

utils::Result<void> pelvoClusterConfigFileV2(Factory& factory, std::ostream& out, const std::string& bytes, const std::string& project,
                                             bool force, bool wait) {
  pelvo::OlderFormEnv env;
  env.ops.node.out = &out;
  env.ops.node.clock = &factory.Clock();
  env.ops.node.env = &factory.Env();
  env.config = &factory.Config();
  env.wait.clock = &factory.Clock();
  env.wait.logger = &factory.Logger();
  return pelvo::pelvoClusterConfigFileV2(env, bytes, project, force, wait);
}

}  // namespace tkctl::commands::createcluster
