// Every schema file of the project-scoped governance groups (cost, OPA, network policy, service
// mesh, tags, settings) against protoc: each record, filled through its table, survives our
// encoder, protoc's decoder and encoder and our decoder unchanged, and the descriptor each file
// carries is the compiler's own.
#include <gtest/gtest.h>

#include "proto/types/hub/costpb/costprofile.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"
#include "proto/types/hub/opapb/constraint.rec.h"
#include "proto/types/hub/opapb/constrainttemplate.rec.h"
#include "proto/types/hub/opapb/opa_profile.rec.h"
#include "proto/types/hub/opapb/policy.rec.h"
#include "proto/types/hub/securitypb/clusternetworkpolicy.rec.h"
#include "proto/types/hub/securitypb/clusternetworkpolicyrule.rec.h"
#include "proto/types/hub/securitypb/namespacenetworkpolicy.rec.h"
#include "proto/types/hub/securitypb/namespacenetworkpolicyrule.rec.h"
#include "proto/types/hub/securitypb/networkpolicyprofile.rec.h"
#include "proto/types/hub/servicemeshpb/clustermeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/clustermeshrule.rec.h"
#include "proto/types/hub/servicemeshpb/meshprofile.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshpolicy.rec.h"
#include "proto/types/hub/servicemeshpb/namespacemeshrule.rec.h"
#include "proto/types/hub/settingspb/alertconfig.rec.h"
#include "proto/types/hub/tagspb/configtag.rec.h"
#include "proto/types/hub/tagspb/project_tag_association.rec.h"

namespace tkctl::hub::types {
namespace {

namespace support = ::tkctl::types::hub::infrapb::testing;
namespace hubt = ::tkctl::types::hub;

// Ties a schema file's path to one record declared in it. Whichever record is named, its table
// leads through file() to the tables of the whole file, so one is enough to reach the others.
struct File {
  const record::MessageTable* any;
  const char* path;
};
// One entry for each schema file, which both tests below walk through. The path has to be the file
// that declares the record, and it cannot be worked out from the record's name: TagGroup is in
// configtag.proto and OPAPolicy in policy.proto. A new schema file is not covered until it is
// added here.
const File kFiles[] = {
    {&hubt::costpb::CostProfile::kTable, "types/hub/costpb/costprofile.proto"},
    {&hubt::opapb::OPAConstraint::kTable, "types/hub/opapb/constraint.proto"},
    {&hubt::opapb::OPAConstraintTemplate::kTable, "types/hub/opapb/constrainttemplate.proto"},
    {&hubt::opapb::OPAProfile::kTable, "types/hub/opapb/opa_profile.proto"},
    {&hubt::opapb::OPAPolicy::kTable, "types/hub/opapb/policy.proto"},
    {&hubt::securitypb::ClusterNetworkPolicy::kTable, "types/hub/securitypb/clusternetworkpolicy.proto"},
    {&hubt::securitypb::ClusterNetworkPolicyRule::kTable, "types/hub/securitypb/clusternetworkpolicyrule.proto"},
    {&hubt::securitypb::NamespaceNetworkPolicy::kTable, "types/hub/securitypb/namespacenetworkpolicy.proto"},
    {&hubt::securitypb::NamespaceNetworkPolicyRule::kTable, "types/hub/securitypb/namespacenetworkpolicyrule.proto"},
    {&hubt::securitypb::NetworkPolicyProfile::kTable, "types/hub/securitypb/networkpolicyprofile.proto"},
    {&hubt::servicemeshpb::ClusterMeshPolicy::kTable, "types/hub/servicemeshpb/clustermeshpolicy.proto"},
    {&hubt::servicemeshpb::ClusterMeshRule::kTable, "types/hub/servicemeshpb/clustermeshrule.proto"},
    {&hubt::servicemeshpb::MeshProfile::kTable, "types/hub/servicemeshpb/meshprofile.proto"},
    {&hubt::servicemeshpb::NamespaceMeshPolicy::kTable, "types/hub/servicemeshpb/namespacemeshpolicy.proto"},
    {&hubt::servicemeshpb::NamespaceMeshRule::kTable, "types/hub/servicemeshpb/namespacemeshrule.proto"},
    {&hubt::settingspb::AlertConfiguration::kTable, "types/hub/settingspb/alertconfig.proto"},
    {&hubt::tagspb::TagGroup::kTable, "types/hub/tagspb/configtag.proto"},
    {&hubt::tagspb::ProjectTagsAssociation::kTable, "types/hub/tagspb/project_tag_association.proto"},
};

TEST(PolicySchemas, EveryRecordAgreesWithProtoc) {
  for (const auto& f : kFiles) {
    // Puts the path into each failure message, since the same check runs for every file.
    SCOPED_TRACE(f.path);
    // The arrow binds before the star, so this passes the file's table and not the single
    // record's. That is how records not named in kFiles are compared too.
    support::ExpectEveryRecordAgrees(*f.any->file(), f.path);
  }
}

TEST(PolicySchemas, DescriptorsAreTheCompilersOwn) {
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.path);
    // Here the record's table is passed whole, without the step to its file. The path tells the
    // helper which schema file the descriptor is compared with.
    support::ExpectDescriptorOfSchemaFile(*f.any, f.path);
  }
}

// The text enumerations name the values the text fields hold, in their numbers' order.
TEST(PolicySchemas, TextEnumerations) {
  EXPECT_EQ(hubt::servicemeshpb::MeshCertType::SelfSigned, "SelfSigned");
  // The size and the position checked next fix the list together: a third value would break the
  // 2u, and swapping the two would put SelfSigned where CertManager is expected. SelfSigned is
  // also the certType used by the MeshProfile document in policy_documents_test.cc.
  EXPECT_EQ(hubt::servicemeshpb::MeshCertType::kValues.size(), 2u);
  EXPECT_EQ(hubt::servicemeshpb::MeshCertType::kValues[1], "CertManager");
}

}  // namespace
}  // namespace tkctl::hub::types
