// `create credential gcp`: a credential from a service-account document, in the configured
// project.
#include "pkg/commands/credentials/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::credentials {
namespace {

using CreateCredentialGCPOptions = GCPOptions<&cloudprovider::CreateGCPCloudRoleCredentials>;
TKCTL_REGISTER_OPTIONS(CreateCredentialGCPOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
