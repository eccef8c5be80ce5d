// `update credential gcp`: a credential's service-account document replaced, in the
// configured project.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

using UpdateCredentialGCPOptions = GCPOptions<&cloudprovider::UpdateGCPCloudRoleCredentials>;
TKCTL_REGISTER_OPTIONS(UpdateCredentialGCPOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
