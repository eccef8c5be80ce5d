/*
 * Takes the app auth profile from the configuration that config::GetConfig returns.
 */
#include "pkg/cluster/rest.h"

#include "pkg/config/config.h"

namespace tkctl::cluster {

authprofile::Profile AppProfile() { return config::GetConfig().GetAppAuthProfile(); }

}  // namespace tkctl::cluster
