// `delete iam-service-account` (one IAM service account of an EKS cluster) and `delete
// identity-mappings` (an IAM role or user mapping, or an account, of its identity mappings),
// each after a confirmation unless --yes.
#include "pkg/commands/clusterparts/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/iamidentitymapping/iamidentitymapping.h"
#include "pkg/infra/iamserviceaccount/iamserviceaccount.h"

namespace tkctl::commands {
namespace {

constexpr ClusterPartDeleteRow kDeleteIAMServiceAccount{
    .first = {"name", "", "Name of the service account"},
    .second = {"namespace", "default", "Namespace in which service account resides"},
    .first_required = true,
    .remove = iamserviceaccount::Delete,
};
constexpr ClusterPartDeleteRow kDeleteIdentityMapping{
    .first = {"arn", "", "ID of role/user ARN"},
    .second = {"account", "", "IAM account to be deleted"},
    .first_required = false,
    .remove = iamidentitymapping::Delete,
};

using deleteIAMServiceAccountOptions = OfKind<DeleteClusterPartOptions, kDeleteIAMServiceAccount>;
using deleteIdentityMappingOptions = OfKind<DeleteClusterPartOptions, kDeleteIdentityMapping>;

TKCTL_REGISTER_OPTIONS(deleteIAMServiceAccountOptions);
TKCTL_REGISTER_OPTIONS(deleteIdentityMappingOptions);

}  // namespace
}  // namespace tkctl::commands
