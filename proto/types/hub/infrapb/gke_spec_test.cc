// The GKE cluster configuration: a whole configuration through JSON and YAML, the choice
// records' discriminator-and-config form with its failures, and the binary form read by protoc.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_gke_spec.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

using namespace testing;  // the infra tests' support (support.h)

constexpr const char* kGkeProto = "types/hub/infrapb/cluster_gke_spec.proto";

// Uses EXPECT because ASSERT needs a function that returns void. After a failed read the test goes
// on with whatever the record holds, so later checks may fail as a consequence of the first.
GkeV3ConfigObject MustRead(const std::string& json) {
  GkeV3ConfigObject c;
  auto r = c.UnmarshalJSON(json);
  EXPECT_TRUE(r) << r.error().Text();
  return c;
}

std::string MustWrite(const GkeV3ConfigObject& c) {
  auto out = c.MarshalJSON();
  EXPECT_TRUE(out) << out.error().Text();
  // A failed write gives an empty string, since the result holds no text to dereference; the
  // failure itself is already recorded above.
  return out ? *out : std::string();
}

TEST(GkeConfig, FixtureReadsEveryPartAndWritesItBack) {
  std::string fixture = ReadFixture("gke_config.json");
  GkeV3ConfigObject c = MustRead(fixture);

  EXPECT_EQ(c.GetGcpProject(), "demo-project");
  EXPECT_EQ(c.GetLocation()->GetType(), "regional");
  // The type selects which member the single config object is decoded into, so a regional location
  // leaves the zonal member unset.
  EXPECT_FALSE(c.GetLocation()->GetZonal());
  EXPECT_EQ(c.GetLocation()->GetRegional()->GetRegion(), "us-central1");
  EXPECT_EQ(c.GetLocation()->GetDefaultNodeLocations()->GetZones().size(), 2u);
  EXPECT_EQ(c.GetNetwork()->GetAccess()->GetPrivate()->GetFirewallRules().at(0).GetPriority(), 1000);
  EXPECT_EQ(c.GetNetwork()->GetMaxPodsPerNode(), 110);
  // The size is asserted before the pools are indexed, because an index past the end would be
  // undefined behaviour rather than a test failure.
  ASSERT_EQ(c.GetNodePools().size(), 2u);
  const GkeNodePool& pool = c.GetNodePools()[0];
  const auto& accelerators = pool.GetMachineConfig()->GetAccelerators();
  ASSERT_EQ(accelerators.size(), 2u);
  EXPECT_EQ(accelerators[0].GetGpuDriverInstallation()->GetGoogleManaged()->GetVersion(), "LATEST");
  EXPECT_EQ(accelerators[1].GetGpuDriverInstallation()->GetType(), "user-managed");
  // A user-managed installation keeps its type but holds no member, unlike the google-managed one
  // before it.
  EXPECT_FALSE(accelerators[1].GetGpuDriverInstallation()->GetUserManaged());
  EXPECT_EQ(pool.GetUpgradeSettings()->GetStrategy(), "BLUE_GREEN");
  EXPECT_EQ(pool.GetUpgradeSettings()->GetBlueGreen()->GetBatchNodeCount(), 1);
  EXPECT_EQ(c.GetNodePools()[1].GetUpgradeSettings()->GetSurge()->GetMaxUnavailable(), 2);
  EXPECT_EQ(pool.GetMetadata()->GetGceInstanceMetadata().at(0).GetValue(), "echo a && echo <b>");

  std::string written = MustWrite(c);
  // Same keys in the same order (the fixture lists map keys in ascending order, as written).
  EXPECT_EQ(Compact(written), Compact(fixture));
  // Ampersands and angle brackets are escaped, also inside the members that `config` holds.
  EXPECT_NE(written.find(R"("echo a \u0026\u0026 echo \u003cb\u003e")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"("echo hello \u003e /tmp/hello")"), std::string::npos) << written;
  // Compares records, not text, so it also proves that the escaped characters are turned back into
  // the plain ones on reading.
  EXPECT_EQ(MustRead(written), c);
}

TEST(GkeConfig, YamlDocumentReadsAsTheJsonOneAndComesBackThroughYaml) {
  GkeV3ConfigObject from_json = MustRead(ReadFixture("gke_config.json"));
  GkeV3ConfigObject from_yaml = MustRead(YamlAsJson(ReadFixture("gke_config.yaml")));
  // Both fixtures describe the same configuration, so a change to one needs the same change in the
  // other.
  EXPECT_EQ(from_yaml, from_json);

  std::string yaml = JsonAsYaml(MustWrite(from_yaml));
  // The strategy must keep its upper-case text on the way through, as it is stored as read and not
  // normalised to the name of the member it selects.
  EXPECT_NE(yaml.find("strategy: BLUE_GREEN"), std::string::npos) << yaml;
  EXPECT_EQ(MustRead(YamlAsJson(yaml)), from_json) << yaml;
}

TEST(GkeConfig, UnquotedYamlVersionIsANumberAndFailsTheTextField) {
  GkeV3ConfigObject c;
  // The conversion turns the bare 1.30 into a JSON number, and a plain UnmarshalJSON does not turn
  // numbers into text. The error has to name the field so that a user can find the value to quote.
  // The scalars_to_text option, tested further down, accepts the same document.
  auto r = c.UnmarshalJSON(YamlAsJson("gcpProject: p\ncontrolPlaneVersion: 1.30\n"));
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("controlPlaneVersion"), std::string::npos) << r.error().Text();
}

TEST(GkeConfig, EmptyValuesAreLeftOutAndIntegersAreNumbers) {
  GkeV3ConfigObject c = MustRead(
      R"({"gcpProject":"p","unknown":{"x":1},"network":{"enableVPCNativetraffic":false,"maxPodsPerNode":32},
          "nodePools":[{"name":"a","size":0,"networking":{"networkTags":[]}}],"preBootstrapCommands":[],
          "resourceLabels":{"b":"2","a":"1"}})");
  // False, zero and empty lists are dropped, as is the unknown key. The networking object loses
  // its empty list but stays as an empty object, because the record itself is present. The labels
  // are given as b, a and come out in ascending order.
  EXPECT_EQ(MustWrite(c),
            R"({"gcpProject":"p","network":{"maxPodsPerNode":32},"nodePools":[{"name":"a","networking":{}}],)"
            R"("resourceLabels":{"a":"1","b":"2"}})");
}

TEST(GkeConfig, KeysMatchWithoutRegardToCase) {
  // Plain keys, the discriminator and keys inside the member all match in any letter case. The
  // config key is spelled exactly here because it is the exception; ConfigIsLookedUpByItsExactKey
  // covers that.
  GkeV3ConfigObject c = MustRead(R"({"GCPPROJECT":"p","Location":{"TYPE":"zonal","config":{"ZONE":"z"}}})");
  EXPECT_EQ(c.GetGcpProject(), "p");
  EXPECT_EQ(c.GetLocation()->GetZonal()->GetZone(), "z");
}

TEST(GkeConfig, ChoiceRecordThatCannotBeWrittenFailsTheWholeDocument) {
  GkeV3ConfigObject c;
  c.gcpProject = "p";
  c.location.emplace();  // no type
  // The location is present, so its writer runs, finds a type that is neither zonal nor regional
  // and fails. The failure ends the whole write: the caller gets the error and no partial
  // document.
  auto out = c.MarshalJSON();
  ASSERT_FALSE(out);
  EXPECT_EQ(out.error().Text(), "invalid Gke location type");
}

// A GKE cluster as the platform returns it: the spec and the status through YAML (read as the
// resource codec reads a file) and JSON, and back.
TEST(GkeClusterDocument, SpecAndStatusRoundTripThroughYamlAndJson) {
  std::string json, yaml;
  Cluster c = testing::DocumentThroughYaml<Cluster>(ReadFixture("gke_cluster.yaml"), &json, &yaml);
  // Asserted because the next line dereferences the member; a null one must stop the test here.
  ASSERT_TRUE(c.GetSpec()->GetGke());
  const GkeV3ConfigObject& gke = *c.GetSpec()->GetGke();
  EXPECT_EQ(gke.GetLocation()->GetZonal()->GetZone(), "us-central1-a");
  EXPECT_EQ(gke.GetNetwork()->GetAccess()->GetType(), "public");
  EXPECT_EQ(gke.GetNodePools().at(0).GetUpgradeSettings()->GetSurge()->GetMaxSurge(), 1);
  const ClusterStatus& status = *c.GetStatus();
  EXPECT_EQ(status.GetConditions().at(0).type, ClusterConditionType::ClusterRegisterSucceeded);
  EXPECT_EQ(status.GetConditions().at(0).status, V3ConditionStatus::True);
  EXPECT_TRUE(status.GetExtra()->GetVaultIntegration());
  EXPECT_EQ(status.GetGke()->GetConditions().at(0).GetStatus(), "Unknown");
  EXPECT_EQ(status.GetGke()->GetNodepools().at(0).GetKubernetesVersion(), "1.29.4-gke.1043002");
  EXPECT_EQ(status.GetCommonStatus()->GetConditionType(), "ClusterOperationSubmitted");

  // The written document: a public access reads without its member, so its config is null.
  EXPECT_EQ(json, Compact(ReadFixture("gke_cluster.json")));
  // JSON reads back to the same document, and so does the written YAML.
  Cluster from_json;
  ASSERT_TRUE(from_json.UnmarshalJSON(json));
  EXPECT_EQ(from_json, c);
  std::string json_again, yaml_again;
  // The YAML written above serves as the input of a second pass. Record and text must both come
  // out unchanged, which shows that the written form is stable.
  Cluster from_yaml = testing::DocumentThroughYaml<Cluster>(yaml, &json_again, &yaml_again);
  EXPECT_EQ(from_yaml, c) << yaml;
  EXPECT_EQ(yaml_again, yaml);
}

// ----- the four choice records ---------------------------------------------------------------

template <class T>
std::string ReadError(std::string_view json) {
  // Each call starts from a fresh record, so an error cannot depend on what an earlier read left
  // behind.
  T rec;
  auto r = rec.UnmarshalJSON(json);
  EXPECT_FALSE(r) << json;
  // An unexpected success gives an empty string, so the caller's comparison with an error text
  // fails too.
  return r ? std::string() : r.error().Text();
}

TEST(GkeLocationJson, ZonalAndRegionalWithTheirKeysInOrder) {
  // The config comes before the type on purpose. The reader first collects the plain fields and
  // the raw config text, and decodes that text once the type is known, so key order in the input
  // does not matter. Writing uses a fixed order: type, defaultNodeLocations, config.
  auto zonal = FromJson<GkeLocation>(R"({"config":{"zone":"us-east1-b"},"type":"zonal"})");
  EXPECT_EQ(zonal.GetType(), "zonal");
  EXPECT_EQ(zonal.GetZonal()->GetZone(), "us-east1-b");
  EXPECT_EQ(Write(zonal), R"({"type":"zonal","config":{"zone":"us-east1-b"}})");

  auto with_defaults = FromJson<GkeLocation>(
      R"({"config":{"zone":"a"},"defaultNodeLocations":{"enabled":true,"zones":["b"]},"type":"zonal"})");
  EXPECT_EQ(Write(with_defaults),
            R"({"type":"zonal","defaultNodeLocations":{"enabled":true,"zones":["b"]},"config":{"zone":"a"}})");

  auto regional = FromJson<GkeLocation>(R"({"type":"regional","config":{"region":"r","zone":"z"}})");
  EXPECT_FALSE(regional.GetZonal());
  EXPECT_EQ(Write(regional), R"({"type":"regional","config":{"region":"r","zone":"z"}})");
}

TEST(GkeLocationJson, LetterCaseIsExactOnReadingButNotOnWriting) {
  // Reading compares the type as it stands, so Zonal matches neither kind.
  EXPECT_EQ(ReadError<GkeLocation>(R"({"type":"Zonal","config":{"zone":"a"}})"), "invalid gke location type");
  GkeLocation rec;
  rec.type = "Zonal";
  rec.zonal = GkeZonalCluster{.zone = "a"};
  // Writing picks the member by the lower-cased type but writes the type's own text, so the
  // capital letter stays.
  EXPECT_EQ(Write(rec), R"({"type":"Zonal","config":{"zone":"a"}})");
}

TEST(GkeLocationJson, MemberOfTheOtherKindIsWrittenAsNullAndReadsBackEmpty) {
  GkeLocation rec;
  rec.type = "zonal";
  rec.regional = GkeRegionalCluster{.region = "r"};
  std::string written = Write(rec);
  // The type asks for the zonal member, which is unset. The regional one held instead is not
  // written under any key, so its region is lost in JSON.
  EXPECT_EQ(written, R"({"type":"zonal","config":null})");
  auto back = FromJson<GkeLocation>(written);
  EXPECT_EQ(back.GetType(), "zonal");
  ASSERT_TRUE(back.GetZonal());
  // A config of null counts as present: it decodes into a fresh member that stays empty. The
  // member is therefore set after the round trip, although it was not set before.
  EXPECT_EQ(*back.GetZonal(), GkeZonalCluster{});
  EXPECT_FALSE(back.GetRegional());
}

TEST(GkeLocationJson, ReadingReplacesTheHeldMember) {
  GkeLocation rec;
  rec.regional = GkeRegionalCluster{.region = "old"};
  rec.defaultNodeLocations = GkeDefaultNodeLocation{.enabled = true};
  // The default locations are replaced even though the input lacks their key, because the reader
  // moves its own unset value over them. The regional member is reset when the new zonal one is
  // stored, which happens after config has decoded without an error.
  ASSERT_TRUE(rec.UnmarshalJSON(R"({"type":"zonal","config":{"zone":"a"}})"));
  EXPECT_FALSE(rec.GetRegional());
  EXPECT_FALSE(rec.GetDefaultNodeLocations());
  EXPECT_EQ(rec.GetZonal()->GetZone(), "a");
}

TEST(GkeAccessJson, PublicNeedsNoConfigAndIsExactInLetterCase) {
  // Public is the one access type that reads without a config key; a private access without it
  // fails as empty input.
  auto pub = FromJson<GkeAccess>(R"({"type":"public"})");
  EXPECT_EQ(pub.GetType(), "public");
  EXPECT_FALSE(pub.GetPublic());
  EXPECT_FALSE(pub.GetPrivate());
  EXPECT_EQ(Write(pub), R"({"type":"public","config":null})");
  // A public member set by other means is written as an empty object.
  pub.public_.emplace();
  EXPECT_EQ(Write(pub), R"({"type":"public","config":{}})");
  // Reading public clears whatever was held, without looking at config.
  GkeAccess held;
  held.private_ = GkePrivateCluster{.disableSNAT = true};
  // The config is a string here, which could not be decoded into a member record. The read still
  // succeeds because public does not decode it.
  ASSERT_TRUE(held.UnmarshalJSON(R"({"type":"public","config":"not an object"})"));
  EXPECT_FALSE(held.GetPrivate());

  EXPECT_EQ(ReadError<GkeAccess>(R"({"type":"Public"})"), "invalid gke access type");
  GkeAccess upper;
  upper.type = "PRIVATE";
  // Unlike the location, the access record compares its type exactly on writing too, so PRIVATE
  // fails. The Write helper returns a failure as text starting with "error: ".
  EXPECT_EQ(Write(upper), "error: invalid cluster access type");
}

TEST(GkeUpgradeSettingsJson, StrategyInAnyLetterCaseKeepsItsText) {
  // The strategy is matched without regard to letter case on reading, which the location and
  // access types do not allow. The original text is kept, so BLUE_GREEN and Surge are written back
  // as they came.
  auto bg = FromJson<GkeNodeUpgradeSettings>(R"({"strategy":"BLUE_GREEN","config":{"batchNodeCount":2}})");
  EXPECT_EQ(bg.GetStrategy(), "BLUE_GREEN");
  EXPECT_EQ(bg.GetBlueGreen()->GetBatchNodeCount(), 2);
  EXPECT_FALSE(bg.GetSurge());
  EXPECT_EQ(Write(bg), R"({"strategy":"BLUE_GREEN","config":{"batchNodeCount":2}})");
  auto surge = FromJson<GkeNodeUpgradeSettings>(R"({"strategy":"Surge","config":{"maxSurge":1}})");
  EXPECT_EQ(surge.GetSurge()->GetMaxSurge(), 1);
  EXPECT_EQ(Write(surge), R"({"strategy":"Surge","config":{"maxSurge":1}})");
}

TEST(GpuDriverInstallationJson, UserManagedInAnyLetterCaseHoldsNoMember) {
  // The given config is ignored for a user-managed driver, so its version is gone after reading
  // and null is written in its place.
  auto user = FromJson<GPUDriverInstallation>(R"({"type":"User-MANAGED","config":{"version":"LATEST"}})");
  EXPECT_EQ(user.GetType(), "User-MANAGED");
  EXPECT_FALSE(user.GetUserManaged());
  EXPECT_FALSE(user.GetGoogleManaged());
  EXPECT_EQ(Write(user), R"({"type":"User-MANAGED","config":null})");
  auto google = FromJson<GPUDriverInstallation>(R"({"type":"Google-Managed","config":{"version":"DEFAULT"}})");
  EXPECT_EQ(google.GetGoogleManaged()->GetVersion(), "DEFAULT");
}

// Every record of the family fails both ways without a discriminator.
TEST(GkeChoiceJson, EmptyDiscriminatorFailsOnReadingAndWriting) {
  // An absent discriminator and an empty one give the same failure. Config is present here, so the
  // error comes from the type alone.
  EXPECT_EQ(ReadError<GkeLocation>(R"({"config":{}})"), "invalid gke location type");
  EXPECT_EQ(ReadError<GkeAccess>(R"({"type":""})"), "invalid gke access type");
  EXPECT_EQ(ReadError<GkeNodeUpgradeSettings>(R"({"config":{"maxSurge":1}})"), "invalid gke node pool strategy");
  EXPECT_EQ(ReadError<GPUDriverInstallation>(R"({})"), "invalid node accelerator installation type");
  // Reading and writing have their own error texts, which differ in wording or letter case for the
  // first three records; the installation record uses one text for both. They are compared in
  // full, so a change of wording must be made here as well.
  EXPECT_EQ(Write(GkeLocation{}), "error: invalid Gke location type");
  EXPECT_EQ(Write(GkeAccess{}), "error: invalid cluster access type");
  EXPECT_EQ(Write(GkeNodeUpgradeSettings{}), "error: invalid Gke node pool upgrade strategy");
  EXPECT_EQ(Write(GPUDriverInstallation{}), "error: invalid node accelerator installation type");
}

// The member is found only under the exact key `config`: a missing one, one under the member's
// own key or one spelled in another letter case reads as empty input.
TEST(GkeChoiceJson, ConfigIsLookedUpByItsExactKey) {
  const std::string kEnd = "unexpected end of JSON input";
  // The types in this test are valid, as the reader checks the type before it looks for config; a
  // bad type would give the type error instead.
  EXPECT_EQ(ReadError<GkeLocation>(R"({"type":"regional"})"), kEnd);
  EXPECT_EQ(ReadError<GkeLocation>(R"({"type":"zonal","zonal":{"zone":"a"}})"), kEnd);
  // Config differs from the exact key in one letter. It matches no plain field either, so it is
  // skipped like an unknown key and the member text counts as missing.
  EXPECT_EQ(ReadError<GkeLocation>(R"({"type":"zonal","Config":{"zone":"a"}})"), kEnd);
  EXPECT_EQ(ReadError<GkeLocation>(R"({"type":"regional","CONFIG":{}})"), kEnd);
  EXPECT_EQ(ReadError<GkeAccess>(R"({"type":"private","Config":{}})"), kEnd);
  EXPECT_EQ(ReadError<GkeNodeUpgradeSettings>(R"({"strategy":"surge","Config":{}})"), kEnd);
  EXPECT_EQ(ReadError<GkeNodeUpgradeSettings>(R"({"strategy":"blue_green","Config":{}})"), kEnd);
  EXPECT_EQ(ReadError<GPUDriverInstallation>(R"({"type":"google-managed","Config":{}})"), kEnd);
}

TEST(GkeChoiceJson, PlainFieldErrorsAreWrappedAndMemberErrorsAreNot) {
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with the prefix. The detail after the prefix is left open.
  EXPECT_EQ(ReadError<GkeLocation>(R"({"type":5})").rfind("failed to unmarshal GkeLocation: ", 0), 0u);
  // The default locations are read together with the type, before config, so their errors get the
  // same prefix although they form a record of their own.
  EXPECT_EQ(ReadError<GkeLocation>(R"({"type":"zonal","defaultNodeLocations":[]})")
                .rfind("failed to unmarshal GkeLocation: ", 0),
            0u);
  EXPECT_EQ(ReadError<GkeAccess>(R"(["private"])").rfind("failed to unmarshal GkeAccess: ", 0), 0u);
  EXPECT_EQ(ReadError<GkeNodeUpgradeSettings>(R"({"strategy":true})")
                .rfind("failed to unmarshal gke node pool upgrade settings: ", 0),
            0u);
  EXPECT_EQ(ReadError<GPUDriverInstallation>(R"({"type":{}})")
                .rfind("failed to unmarshal node accelerator installation: ", 0),
            0u);
  // The type is valid here, so the failure arises while config is decoded. That error is passed on
  // as it is, without the prefix, and still names the zone field.
  std::string member_error = ReadError<GkeLocation>(R"({"type":"zonal","config":{"zone":5}})");
  EXPECT_EQ(member_error.find("failed to unmarshal"), std::string::npos) << member_error;
  EXPECT_NE(member_error.find("zone"), std::string::npos) << member_error;
}

TEST(GkeChoiceJson, NullLeavesTheRecordAbsentInItsHolder) {
  GkeV3ConfigObject c = MustRead(R"({"location":null,"network":{"access":null}})");
  EXPECT_FALSE(c.GetLocation());
  EXPECT_FALSE(c.GetNetwork()->GetAccess());
  // The null location and access are absent and leave no key behind, while network was given as an
  // object and stays as an empty one.
  EXPECT_EQ(MustWrite(c), R"({"network":{}})");
}

// ----- binary form ---------------------------------------------------------------------------

TEST(GkeBinary, SampleAgreesWithProtoc) {
  GkeV3ConfigObject c = MustRead(
      R"({"gcpProject":"p","location":{"type":"zonal","config":{"zone":"z"}},
          "network":{"access":{"type":"private","config":{"enablePrivateNodes":true}},"maxPodsPerNode":8},
          "nodePools":[{"name":"np","size":2,
            "upgradeSettings":{"strategy":"SURGE","config":{"maxSurge":1}},
            "machineConfig":{"accelerators":[{"type":"t4","gpuDriverInstallation":{"type":"google-managed","config":{}}}]},
            "resourceLabels":{"k":"v"}}],
          "preBootstrapCommands":["a","b"],"resourceLabels":{"x":"y"}})");
  // In the binary schema the members have names of their own, so the config objects of the JSON
  // input appear as zonal, private, surge and googleManaged. The empty config of the driver
  // installation must survive as an empty googleManaged member, since its presence is what records
  // the choice.
  testing::ExpectProtocAgrees(GkeV3ConfigObject::kTable, &c, kGkeProto, R"(
    gcpProject: "p"
    location { type: "zonal" zonal { zone: "z" } }
    network { access { type: "private" private { enablePrivateNodes: true } } maxPodsPerNode: 8 }
    nodePools {
      name: "np" size: 2
      machineConfig { accelerators { type: "t4" gpuDriverInstallation { type: "google-managed" googleManaged { } } } }
      upgradeSettings { strategy: "SURGE" surge { maxSurge: 1 } }
      resourceLabels { key: "k" value: "v" }
    }
    preBootstrapCommands: "a"
    preBootstrapCommands: "b"
    resourceLabels { key: "x" value: "y" }
  )");
}

TEST(GkeBinary, FixtureAgreesWithProtocRecordByRecord) {
  testing::ExpectEveryRecordAgrees(kFile_cluster_gke_spec, kGkeProto);
}

TEST(GkeBinary, DiscriminatorAndMemberAreIndependent) {
  GkeLocation rec;
  // The type and the member contradict each other on purpose. The binary form stores them as
  // separate fields and does not check one against the other, so both come back. In JSON the same
  // mismatch would write config as null.
  rec.type = "regional";
  rec.zonal = GkeZonalCluster{.zone = "z"};
  auto bytes = rec.Marshal();
  ASSERT_TRUE(bytes);
  GkeLocation back;
  ASSERT_TRUE(back.Unmarshal(*bytes));
  EXPECT_EQ(back, rec);
}

TEST(GkeRegistration, RecordsAreFoundByFullName) {
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    // Compares addresses: both registries must lead to the one table of the record, not to an
    // equal copy.
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.GkeV3ConfigObject", reg), &GkeV3ConfigObject::kTable);
    EXPECT_EQ(record::FindMessage("corvane.hub.types.infra.GPUDriverInstallation", reg),
              &GPUDriverInstallation::kTable);
    // Map entry types are registered as well, under the name of the record that holds the map.
    EXPECT_NE(record::FindMessage("corvane.hub.types.infra.GkeNodePool.ResourceLabelsEntry", reg), nullptr);
  }
  // This is two more than the 41 top-level messages of the descriptor test below, as the entry
  // types of the two resourceLabels maps count here too.
  EXPECT_EQ(kFile_cluster_gke_spec.message_count, 43);
  EXPECT_EQ(kFile_cluster_gke_spec.enum_count, 0);
}

// Read with the switch of documents that came from YAML: a number in a text field of the
// configuration becomes its text, but not below a record that reads its own form.
TEST(GkeConfig, YamlScalarsBecomeTextButNotInsideAChoiceRecord) {
  GkeV3ConfigObject c;
  auto r = record::UnmarshalJSON(GkeV3ConfigObject::kTable, &c, YamlAsJson("gcpProject: 5\ncontrolPlaneVersion: 1.30\n"),
                                 record::JsonReadOptions{.scalars_to_text = true});
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(c.GetGcpProject(), "5");
  // The text is made from the number, not from the characters in the YAML file, so the trailing
  // zero of 1.30 is gone.
  EXPECT_EQ(c.GetControlPlaneVersion(), "1.3");
  GkeV3ConfigObject below;
  // The location reads its own form and decodes config with a separate read that is not given the
  // option. The number 5 therefore reaches the text field zone unconverted and fails.
  EXPECT_FALSE(record::UnmarshalJSON(GkeV3ConfigObject::kTable, &below,
                                     YamlAsJson("location:\n  type: zonal\n  config:\n    zone: 5\n"),
                                     record::JsonReadOptions{.scalars_to_text = true}));
}

TEST(GkeSchema, EmbeddedDescriptorIsTheCompilers) {
  auto file = testing::ExpectDescriptorOfSchemaFile(GkeV3ConfigObject::kTable, kGkeProto);
  EXPECT_EQ(file.message_type_size(), 41);
  int oneofs = 0;
  for (const auto& m : file.message_type()) oneofs += m.oneof_decl_size();
  // One oneof for each choice record: location, access, upgrade settings and driver installation.
  // A field marked optional in a proto3 schema would raise the sum as well, because the compiler
  // adds a synthetic oneof for it.
  EXPECT_EQ(oneofs, 4);
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
