#include "pkg/infra/cluster/rest.h"

#include "pkg/services/config/config.h"

namespace tkctl::cluster {

authprofile::Profile AppProfile() { return config::GetConfig().GetAppAuthProfile(); }

}  // namespace tkctl::cluster
