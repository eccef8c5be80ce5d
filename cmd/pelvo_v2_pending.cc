// The older form of Pelvo cluster files is provisioned on another branch; until it lands,
// such files are refused before anything is sent. This file goes when the flow arrives.
#include "cmd/cluster_flows.h"

namespace tkctl::cmd::cluster {

utils::Result<void> pelvoClusterConfigFileV2(const std::string&, const std::string&, bool, bool) {
  return utils::Fail("Pelvo cluster files of the older form are not supported by this build");
}

}  // namespace tkctl::cmd::cluster
