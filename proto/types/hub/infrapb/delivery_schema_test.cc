// The infra group's delivery schema files (add-on and quota overrides, blueprints, namespaces,
// pod identities, gateways) against protoc: every record, filled, survives our encoder and
// protoc's decoder and encoder unchanged, and the descriptor each file carries is the
// compiler's own. Also the few forms these records fix: blueprint enumerations as numbers in
// JSON and names in text, maps of booleans, and the gateway's field order.
#include <gtest/gtest.h>

#include "proto/types/hub/infrapb/addon_override.rec.h"
#include "proto/types/hub/infrapb/blueprint.rec.h"
#include "proto/types/hub/infrapb/clusterquota_override.rec.h"
#include "proto/types/hub/infrapb/eks_pod_identity.rec.h"
#include "proto/types/hub/infrapb/gateway.rec.h"
#include "proto/types/hub/infrapb/namespace.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

// Walks one table of schema files and makes the same checks on each, so a further file needs just
// a row. SCOPED_TRACE puts the file's path into a failure, which the shared checks would otherwise
// leave open.
TEST(DeliverySchema, RecordsAgreeWithProtocAndDescriptorsAreTheCompilers) {
  struct SchemaFile {
    const record::FileTable* file;
    // Any one record of the file will do: its table leads to the descriptor of the whole file.
    const record::MessageTable* any;
    const char* path;
    // Counts top-level records: the two map entries of eks_pod_identity.proto are nested in
    // PodIdentitySpec and do not add to its 3.
    int messages;
  };
  const SchemaFile files[] = {
      {&kFile_addon_override, &AddonOverride::kTable, "types/hub/infrapb/addon_override.proto", 4},
      {&kFile_clusterquota_override, &ClusterQuotaOverride::kTable, "types/hub/infrapb/clusterquota_override.proto", 3},
      {&kFile_blueprint, &Blueprint::kTable, "types/hub/infrapb/blueprint.proto", 23},
      {&kFile_namespace, &Namespace::kTable, "types/hub/infrapb/namespace.proto", 12},
      {&kFile_eks_pod_identity, &EKSPodIdentity::kTable, "types/hub/infrapb/eks_pod_identity.proto", 3},
      {&kFile_gateway, &Gateway::kTable, "types/hub/infrapb/gateway.proto", 4},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.path);
    testing::ExpectEveryRecordAgrees(*f.file, f.path);
    auto fd = testing::ExpectDescriptorOfSchemaFile(*f.any, f.path);
    EXPECT_EQ(fd.message_type_size(), f.messages);
  }
}

// The names are given in the order of declaration, not sorted, so moving a record in its schema
// file means moving it here. The second list holds the map entries, named after the record they
// sit in, and is empty where a file has none.
TEST(DeliverySchema, RecordsRegisteredInDeclarationOrder) {
  const char* pkg = "corvane.hub.types.infra";
  testing::ExpectRegistration(AddonOverride::kTable, pkg,
                              {"OverrideResource", "AddonOverrideSpec", "AddonOverride", "AddonOverrideList"}, {});
  testing::ExpectRegistration(ClusterQuotaOverride::kTable, pkg,
                              {"ClusterQuotaOverrideSpec", "ClusterQuotaOverride", "ClusterQuotaOverrideList"}, {});
  testing::ExpectRegistration(Namespace::kTable, pkg,
                              {"NamespacePSP", "NamespaceResourceQuotas", "NamespaceLimitRangeConfig",
                               "NamespaceLimitRange", "UploadedNamespace", "RepoNamespace", "NetworkPolicyParams",
                               "NamespaceMeshPolicyParams", "NamespaceSpec", "SyncType", "Namespace", "NamespaceList"},
                              {});
  testing::ExpectRegistration(EKSPodIdentity::kTable, pkg, {"EKSPodIdentity", "EKSPodIdentityList", "PodIdentitySpec"},
                              {"PodIdentitySpec.TagsEntry", "PodIdentitySpec.WellKnownPoliciesEntry"});
  testing::ExpectRegistration(Gateway::kTable, pkg, {"Gateway", "GatewayList", "GatewaySpec", "GatewayDownload"}, {});
}

// In JSON an enumeration is read as a number and its name is refused, although the text form
// prints names. Zero is the default and is left out, so {"isCriticalForSync":0} comes back as {}.
// The first row also shows that keys are written in the schema's order, refType first.
TEST(BlueprintForms, EnumerationsAsNumbersInJsonAndNamesInText) {
  struct Case {
    const char* json;
    bool ok;
    IsCritical critical;
    const char* written;
  };
  const Case cases[] = {
      {R"({"isCriticalForSync":1,"refType":1})", true, IsCritical::Yes, R"({"refType":1,"isCriticalForSync":1})"},
      {R"({"isCriticalForSync":0})", true, IsCritical::No, "{}"},
      {R"({"isCriticalForSync":"Yes"})", false, IsCritical::No, ""},
      {R"({"refType":"SnapshotWorkload"})", false, IsCritical::No, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    SnapshotRef ref;
    auto r = ref.UnmarshalJSON(c.json);
    EXPECT_EQ(r.has_value(), c.ok);
    // Rows that must fail stop here: their `critical` and `written` are fillers, as the record's
    // state after a failed reading is not checked.
    if (!c.ok) continue;
    EXPECT_EQ(ref.isCriticalForSync, c.critical);
    EXPECT_EQ(*ref.MarshalJSON(), c.written);
  }
  SnapshotRef yes;
  yes.name = "ingress";
  yes.isCriticalForSync = IsCritical::Yes;
  EXPECT_NE(yes.String().find("isCriticalForSync:Yes"), std::string::npos) << yes.String();
  // A number without a name in the enumeration is printed as the number, so an unknown value stays
  // visible in the text.
  yes.isCriticalForSync = static_cast<IsCritical>(7);
  EXPECT_NE(yes.String().find("isCriticalForSync:7"), std::string::npos) << yes.String();

  DefaultAddons addons;
  // The JSON key is spelled exactly as the field is; another spelling would no longer match
  // documents that hold this one.
  ASSERT_TRUE(addons.UnmarshalJSON(R"({"enableKubeovnChaningCni":true})"));
  EXPECT_TRUE(addons.enableKubeovnChaningCni);
  EXPECT_EQ(*addons.MarshalJSON(), R"({"enableKubeovnChaningCni":true})");
}

// A false in a map is data, a false in a field is the default. The map keeps autoScaler as false,
// so a policy switched off differs from one never named, while createServiceAccount leaves no
// trace. The JSON and the binary form both follow this rule.
TEST(PodIdentityForms, SwitchedOffPolicyKeptFalseFlagLeftOut) {
  PodIdentitySpec spec;
  spec.wellKnownPolicies["autoScaler"] = false;
  spec.wellKnownPolicies["ebsCsiDriver"] = true;
  spec.createServiceAccount = false;
  spec.tags["team"] = "a";
  EXPECT_EQ(*spec.MarshalJSON(), R"({"tags":{"team":"a"},"wellKnownPolicies":{"autoScaler":false,"ebsCsiDriver":true}})");
  testing::ExpectProtocAgrees(PodIdentitySpec::kTable, &spec, "types/hub/infrapb/eks_pod_identity.proto",
                              R"(tags { key: "team" value: "a" } wellKnownPolicies { key: "autoScaler" value: false } )"
                              R"(wellKnownPolicies { key: "ebsCsiDriver" value: true })");
}

TEST(GatewayForms, ApiVersionIsFieldOneAndAnEmptySpecIsAnObject) {
  Gateway g;
  g.apiVersion = "infra.plexora/v3";
  g.kind = "Gateway";
  auto bytes = g.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  EXPECT_EQ(record::testutil::Hex(bytes->substr(0, 1)), "0a");
  // The first field takes 18 bytes: a tag, a length and the 16 characters of "infra.plexora/v3".
  // Byte 18 is therefore the next tag, 12 for field 2 with wire type 2, as 0a is field 1 with the
  // same type.
  EXPECT_EQ(record::testutil::Hex(bytes->substr(18, 1)), "12");
  EXPECT_EQ(*g.MarshalJSON(), R"({"apiVersion":"infra.plexora/v3","kind":"Gateway"})");
  // Setting the spec without filling it is enough to have it written: for a record, presence
  // counts.
  g.spec.emplace();
  EXPECT_EQ(*g.MarshalJSON(), R"({"apiVersion":"infra.plexora/v3","kind":"Gateway","spec":{}})");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
