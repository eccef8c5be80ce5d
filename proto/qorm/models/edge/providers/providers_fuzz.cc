// libFuzzer target of the decoders (binary and JSON) of the edge provider, template and
// customer-view records: no input may crash them; what decodes writes again to the same bytes,
// and every other writer takes it. Replayed over testdata/fuzz in CTest, whose generated/ folder
// holds a filled record of each type it reads, in both forms (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/edge/aws_resources.rec.h"
#include "proto/qorm/models/edge/cloud_event.rec.h"
#include "proto/qorm/models/edge/cluster_customer.rec.h"
#include "proto/qorm/models/edge/cluster_template.rec.h"
#include "proto/qorm/models/edge/cluster_template_snapshot.rec.h"
#include "proto/qorm/models/edge/edge_provider.rec.h"
#include "proto/qorm/models/edge/edge_provider_params.rec.h"
#include "proto/qorm/models/edge/factory.rec.h"
#include "proto/qorm/models/edge/infra_blueprint.rec.h"
#include "proto/qorm/models/edge/records_fuzz.h"
#include "proto/qorm/models/edge/workload_identity.rec.h"

namespace e = tkctl::edge;

using ProviderRecords = tkctl::record::Records<
    e::ClusterData, e::NodeCustomerData, e::ClusterProvisionData, e::ProviderData, e::ProviderWithoutCredentialsData,
    e::EdgeProviderParamsData, e::NodegroupProviderParamsData, e::EdgeInfraFactoryStatus, e::CloudFormationStackData,
    e::CloudFormationStackEvents, e::GcpDeploymentData, e::AwsResourceData, e::InfraCloudEventsData,
    e::InfraCloudErrorMessagesData, e::ClusterVersion, e::ClusterTemplateAgg, e::ClusterTemplateDBData,
    e::ClusterTemplateProjectDBData, e::ProjectTemplate, e::ClusterTemplateShare, e::ClusterTemplateSnapshotDBData,
    e::CniProviders, e::InfraBluePrintOptionsData, e::WorkloadIdentityData, e::WorkloadIdentityRoleAssignmentData,
    e::WorkloadIdentityServiceAccountData>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  e::fuzzing::InstallIdsOnce();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  e::fuzzing::FuzzBinaryAndJsonEach(ProviderRecords{}, in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() { return e::fuzzing::BinaryAndJsonSeeds(ProviderRecords{}); }
#endif
