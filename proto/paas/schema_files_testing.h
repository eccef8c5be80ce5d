// The PaaS stored schema files and the keys in which their two JSON forms differ, for the
// tests and the fuzz target of the packages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "proto/paas/common/types/v1/action.rec.h"
#include "proto/paas/common/types/v1/common.rec.h"
#include "proto/paas/common/types/v1/entityoverrides.rec.h"
#include "proto/paas/common/types/v1/envdata.rec.h"
#include "proto/paas/common/types/v1/file.rec.h"
#include "proto/paas/common/types/v1/next_poll.rec.h"
#include "proto/paas/common/types/v1/options.rec.h"
#include "proto/paas/common/types/v1/output.rec.h"
#include "proto/paas/common/types/v1/resource.rec.h"
#include "proto/paas/common/types/v1/variable.rec.h"
#include "proto/paas/compute/types/v1/compute_instance.rec.h"
#include "proto/paas/compute/types/v1/instance_request.rec.h"
#include "proto/paas/compute/types/v1/paas_profile.rec.h"
#include "proto/paas/compute/types/v1/service.rec.h"
#include "proto/paas/inventory/types/v1/cluster_pelvo_spec.rec.h"
#include "proto/paas/inventory/types/v1/inventory.rec.h"
#include "proto/paas/warmpool/types/v1/warmpool.rec.h"
#include "proto/paas/workspace/types/v1/workspace.rec.h"
#include "proto/paas/workspace/types/v1/workspace_compute_instance.rec.h"
#include "proto/paas/workspace/types/v1/workspace_compute_instance_history.rec.h"
#include "proto/paas/workspace/types/v1/workspace_service.rec.h"

namespace tkctl::paas::testing {

// One row per schema file, tying the table compiled into the program to the path and sizes
// expected of it. The numbers are typed by hand and not read from the table, so they can disagree
// with it, and a change to a schema file has to be repeated in its row. Row order carries meaning
// too: paas_profile leads the compute rows though it is third by name, so sorting the list would
// lose the registration order.
struct SchemaFile {
  // Borrowed, not owned: each row points at a kFile_ object of namespace scope, which lives as
  // long as the program. No row holds null, so a loop over kSchemaFiles may dereference this
  // without a check. A new schema file needs its .rec.h included above before its table can be
  // named here.
  const record::FileTable* file;
  // Written with forward slashes and without the leading proto/, so
  // proto/paas/common/types/v1/action.proto appears as paas/common/types/v1/action.proto. Because
  // it doubles as the registered name, it has to match that name byte for byte; a leading slash or
  // a proto/ prefix would make it a different name. Compare it as text, since equal pointers are
  // not promised for equal literals.
  const char* proto_path;  // below proto/, also the registered name
  // Zero for a file that declares no enumeration, such as workspace.proto. The service file has 2,
  // its status and its share mode, and the warm pool file has 3: condition, optimisation mode and
  // warm pool type. An enumeration counts whether or not it has a text form; the share mode,
  // written as a plain number, is included.
  uint16_t enums;          // type-information slots of the file
  // The rows add up to 111, while kRecordCount is 107, so four of these messages are map entries.
  // The two figures have to move together: a new ordinary record raises both its row and
  // kRecordCount by one, while a new map field adds its entry here and leaves kRecordCount alone.
  uint16_t messages;       // map entries included
};

namespace cv1 = common::types::v1;
namespace compute = compute::types::v1;
namespace inventory = inventory::types::v1;
namespace warmpool = warmpool::types::v1;
namespace workspace = workspace::types::v1;

// In registration order within each package.
inline const SchemaFile kSchemaFiles[] = {
    {&cv1::kFile_action, "paas/common/types/v1/action.proto", 1, 3},
    {&cv1::kFile_common, "paas/common/types/v1/common.proto", 2, 8},
    {&cv1::kFile_entityoverrides, "paas/common/types/v1/entityoverrides.proto", 0, 2},
    {&cv1::kFile_envdata, "paas/common/types/v1/envdata.proto", 1, 3},
    {&cv1::kFile_file, "paas/common/types/v1/file.proto", 1, 3},
    {&cv1::kFile_next_poll, "paas/common/types/v1/next_poll.proto", 0, 1},
    {&cv1::kFile_options, "paas/common/types/v1/options.proto", 1, 5},
    {&cv1::kFile_output, "paas/common/types/v1/output.proto", 0, 2},
    {&cv1::kFile_resource, "paas/common/types/v1/resource.proto", 0, 3},
    {&cv1::kFile_variable, "paas/common/types/v1/variable.proto", 2, 3},
    {&compute::kFile_paas_profile, "paas/compute/types/v1/paas_profile.proto", 5, 9},
    {&compute::kFile_instance_request, "paas/compute/types/v1/instance_request.proto", 3, 5},
    {&compute::kFile_compute_instance, "paas/compute/types/v1/compute_instance.proto", 1, 6},
    {&compute::kFile_service, "paas/compute/types/v1/service.proto", 1, 6},
    {&inventory::kFile_cluster_pelvo_spec, "paas/inventory/types/v1/cluster_pelvo_spec.proto", 0, 11},
    {&inventory::kFile_inventory, "paas/inventory/types/v1/inventory.proto", 3, 13},
    {&warmpool::kFile_warmpool, "paas/warmpool/types/v1/warmpool.proto", 3, 7},
    {&workspace::kFile_workspace, "paas/workspace/types/v1/workspace.proto", 0, 4},
    {&workspace::kFile_workspace_compute_instance, "paas/workspace/types/v1/workspace_compute_instance.proto", 1, 4},
    {&workspace::kFile_workspace_compute_instance_history,
     "paas/workspace/types/v1/workspace_compute_instance_history.proto", 1, 7},
    {&workspace::kFile_workspace_service, "paas/workspace/types/v1/workspace_service.proto", 2, 6},
};

// Records of the files above, map entries aside.
inline constexpr size_t kRecordCount = 107;

// Fields whose plain-JSON key (the declared name) is not their protocol-buffers JSON key.
struct DifferingKey {
  // The record name is needed because field names repeat: trigger_id occurs in both
  // ComputeInstanceSpec and ServiceSpec, and project_id in five option records. The part before
  // the record is the proto package, the file's directory with dots for slashes, as in
  // paas.inventory.types.v1.NodeSpec.gpu_type. What follows the last dot is the plain-JSON key.
  const char* field;  // full record name "." declared name
  // The bare key, without a record name. It is the declared name with each underscore dropped and
  // the letter after it raised, so env_temp_api_key_id becomes envTempApiKeyId. Only that one
  // letter is raised, which is why an id ends in Id and not ID.
  const char* json;
};
// Holds 62 rows, no field twice, and every declared name in it has an underscore, which is what
// makes the two keys part. A name already in camel case, such as computeInstanceIDs in the warm
// pool status, is the same in both forms and has no place here. The five option records share
// eight such fields, giving the first 40 rows; fail_on_exists of ApplyOptions and service_type of
// ListOptions follow on their own. A field added to all five therefore needs five rows.
inline constexpr DifferingKey kDifferingKeys[] = {
    {"paas.common.types.v1.GetOptions.partner_id", "partnerId"},
    {"paas.common.types.v1.GetOptions.organization_id", "organizationId"},
    {"paas.common.types.v1.GetOptions.project_id", "projectId"},
    {"paas.common.types.v1.GetOptions.project_name", "projectName"},
    {"paas.common.types.v1.GetOptions.workspace_id", "workspaceId"},
    {"paas.common.types.v1.GetOptions.workspace_name", "workspaceName"},
    {"paas.common.types.v1.GetOptions.resource_type", "resourceType"},
    {"paas.common.types.v1.GetOptions.system_catalog", "systemCatalog"},
    {"paas.common.types.v1.ListOptions.partner_id", "partnerId"},
    {"paas.common.types.v1.ListOptions.organization_id", "organizationId"},
    {"paas.common.types.v1.ListOptions.project_id", "projectId"},
    {"paas.common.types.v1.ListOptions.project_name", "projectName"},
    {"paas.common.types.v1.ListOptions.workspace_id", "workspaceId"},
    {"paas.common.types.v1.ListOptions.workspace_name", "workspaceName"},
    {"paas.common.types.v1.ListOptions.resource_type", "resourceType"},
    {"paas.common.types.v1.ListOptions.system_catalog", "systemCatalog"},
    {"paas.common.types.v1.CreateOptions.partner_id", "partnerId"},
    {"paas.common.types.v1.CreateOptions.organization_id", "organizationId"},
    {"paas.common.types.v1.CreateOptions.project_id", "projectId"},
    {"paas.common.types.v1.CreateOptions.project_name", "projectName"},
    {"paas.common.types.v1.CreateOptions.workspace_id", "workspaceId"},
    {"paas.common.types.v1.CreateOptions.workspace_name", "workspaceName"},
    {"paas.common.types.v1.CreateOptions.resource_type", "resourceType"},
    {"paas.common.types.v1.CreateOptions.system_catalog", "systemCatalog"},
    {"paas.common.types.v1.ApplyOptions.partner_id", "partnerId"},
    {"paas.common.types.v1.ApplyOptions.organization_id", "organizationId"},
    {"paas.common.types.v1.ApplyOptions.project_id", "projectId"},
    {"paas.common.types.v1.ApplyOptions.project_name", "projectName"},
    {"paas.common.types.v1.ApplyOptions.workspace_id", "workspaceId"},
    {"paas.common.types.v1.ApplyOptions.workspace_name", "workspaceName"},
    {"paas.common.types.v1.ApplyOptions.resource_type", "resourceType"},
    {"paas.common.types.v1.ApplyOptions.system_catalog", "systemCatalog"},
    {"paas.common.types.v1.DeleteOptions.partner_id", "partnerId"},
    {"paas.common.types.v1.DeleteOptions.organization_id", "organizationId"},
    {"paas.common.types.v1.DeleteOptions.project_id", "projectId"},
    {"paas.common.types.v1.DeleteOptions.project_name", "projectName"},
    {"paas.common.types.v1.DeleteOptions.workspace_id", "workspaceId"},
    {"paas.common.types.v1.DeleteOptions.workspace_name", "workspaceName"},
    {"paas.common.types.v1.DeleteOptions.resource_type", "resourceType"},
    {"paas.common.types.v1.DeleteOptions.system_catalog", "systemCatalog"},
    {"paas.common.types.v1.ApplyOptions.fail_on_exists", "failOnExists"},
    {"paas.common.types.v1.ListOptions.service_type", "serviceType"},
    {"paas.compute.types.v1.ComputeInstanceSpec.environment_id", "environmentId"},
    {"paas.compute.types.v1.ComputeInstanceSpec.environment_name", "environmentName"},
    {"paas.compute.types.v1.ComputeInstanceSpec.trigger_id", "triggerId"},
    {"paas.compute.types.v1.ComputeInstanceSpec.default_org_info", "defaultOrgInfo"},
    {"paas.compute.types.v1.ComputeInstanceDefaultOrgInfo.env_project_id", "envProjectId"},
    {"paas.compute.types.v1.ComputeInstanceDefaultOrgInfo.env_org_id", "envOrgId"},
    {"paas.compute.types.v1.ComputeInstanceDefaultOrgInfo.env_temp_user_id", "envTempUserId"},
    {"paas.compute.types.v1.ComputeInstanceDefaultOrgInfo.env_temp_api_key_id", "envTempApiKeyId"},
    {"paas.compute.types.v1.ServiceSpec.environment_id", "environmentId"},
    {"paas.compute.types.v1.ServiceSpec.environment_name", "environmentName"},
    {"paas.compute.types.v1.ServiceSpec.trigger_id", "triggerId"},
    {"paas.compute.types.v1.ServiceSpec.default_org_info", "defaultOrgInfo"},
    {"paas.compute.types.v1.ServiceDefaultOrgInfo.env_project_id", "envProjectId"},
    {"paas.compute.types.v1.ServiceDefaultOrgInfo.env_org_id", "envOrgId"},
    {"paas.compute.types.v1.ServiceDefaultOrgInfo.env_temp_user_id", "envTempUserId"},
    {"paas.compute.types.v1.ServiceDefaultOrgInfo.env_temp_api_key_id", "envTempApiKeyId"},
    {"paas.compute.types.v1.InstanceRequestSpec.instance_id", "instanceId"},
    {"paas.compute.types.v1.InstanceRequestStatus.instance_id", "instanceId"},
    {"paas.inventory.types.v1.NodeSpec.gpu_type", "gpuType"},
    {"paas.workspace.types.v1.WorkspaceComputeInstanceHistorySpec.allocation_id", "allocationId"},
};

}  // namespace tkctl::paas::testing
