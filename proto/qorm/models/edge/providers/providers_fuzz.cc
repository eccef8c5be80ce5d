// libFuzzer target of the decoders (binary and JSON) of the edge provider, template and
// customer-view records: no input may crash them; what decodes writes again to the same bytes,
// and every other writer takes it. Replayed over testdata/fuzz in CTest.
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
#include "proto/qorm/models/edge/workload_identity.rec.h"

namespace {

template <class T>
void Both(std::string_view in) {
  tkctl::record::FuzzBinary<T>(in);
  tkctl::record::FuzzJson<T>(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::edge;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  Both<e::ClusterData>(in);
  Both<e::NodeCustomerData>(in);
  Both<e::ClusterProvisionData>(in);
  Both<e::ProviderData>(in);
  Both<e::ProviderWithoutCredentialsData>(in);
  Both<e::EdgeProviderParamsData>(in);
  Both<e::NodegroupProviderParamsData>(in);
  Both<e::EdgeInfraFactoryStatus>(in);
  Both<e::CloudFormationStackData>(in);
  Both<e::CloudFormationStackEvents>(in);
  Both<e::GcpDeploymentData>(in);
  Both<e::AwsResourceData>(in);
  Both<e::InfraCloudEventsData>(in);
  Both<e::InfraCloudErrorMessagesData>(in);
  Both<e::ClusterVersion>(in);
  Both<e::ClusterTemplateAgg>(in);
  Both<e::ClusterTemplateDBData>(in);
  Both<e::ClusterTemplateProjectDBData>(in);
  Both<e::ProjectTemplate>(in);
  Both<e::ClusterTemplateShare>(in);
  Both<e::ClusterTemplateSnapshotDBData>(in);
  Both<e::CniProviders>(in);
  Both<e::InfraBluePrintOptionsData>(in);
  Both<e::WorkloadIdentityData>(in);
  Both<e::WorkloadIdentityRoleAssignmentData>(in);
  Both<e::WorkloadIdentityServiceAccountData>(in);
  return 0;
}
