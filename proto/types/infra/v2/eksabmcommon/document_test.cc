// The bare-metal cluster document: its JSON form, the checks of each of its levels (first
// failure; the walks over machines, hardware and templates collect theirs), the hardware
// count rule, the Kubernetes version it asks for and the comparison of its metadata.
#include <functional>
#include <sstream>

#include "proto/types/infra/v2/eksabmcommon/eksabm_test_support.h"

namespace tkctl::types::infra::v2::eksabmcommon {
namespace {

using testing::ErrText;
using testing::FromJson;
using testing::JsonOf;
using testing::ValidDocumentJson;

// Parses a new document on each call, so a test may break its copy without affecting another.
EksaBmClusterConfig ValidDocument() { return FromJson<EksaBmClusterConfig>(ValidDocumentJson()); }
// Gives a reference into the document, so changes through it land in doc and it must not outlive
// doc. The spec and the config have to be there: use it before resetting either of them.
EksaBmConfig& ConfigOf(EksaBmClusterConfig& doc) { return *doc.spec.mutable_get()->config.mutable_get(); }
// Reaches the spec of the cluster object inside the config, which is a different one from the
// document's own spec.
EksaClusterSpec& ClusterSpecOf(EksaBmClusterConfig& doc) {
  return *ConfigOf(doc).eksaClusterConfig.mutable_get()->spec.mutable_get();
}

// The comparison is of the text itself, so the sample has to keep the writer's key order and
// spacing; editing it in another style breaks this test though the data is the same.
TEST(EksaBmDocument, JsonWrittenBackAsRead) {
  EksaBmClusterConfig doc = ValidDocument();
  EXPECT_EQ(JsonOf(doc), ValidDocumentJson());
  EXPECT_EQ(ErrText(Validate(doc)), "");
}

// Keys that are always written come out as null when absent; a present empty list is [],
// an absent one null; the omitted-when-empty keys stay out.
TEST(EksaBmDocument, AbsentAndEmptyMembers) {
  // An empty apiVersion is left out here, while kind is written even when empty.
  EXPECT_EQ(JsonOf(EksaBmClusterConfig{}), R"({"kind":"","metadata":null,"spec":null})");
  EXPECT_EQ(JsonOf(EksaBmConfig{}),
            R"({"eksaClusterConfig":null,"tinkerbellDatacenterConfig":null,"tinkerbellMachineConfig":null,)"
            R"("tinkerbellHardwareConfig":null,"tinkerbellTemplateConfig":null})");
  // Three readings in one input: an empty list counts as present, null counts as absent, and a key
  // matches whatever its letter case, so IAMAUTHCONFIG fills iamAuthConfig.
  auto cfg = FromJson<EksaBmConfig>(R"({"tinkerbellMachineConfig":[],"tinkerbellHardwareConfig":null,"IAMAUTHCONFIG":{"kind":"AWSIamConfig"}})");
  EXPECT_EQ(JsonOf(cfg),
            R"({"eksaClusterConfig":null,"tinkerbellDatacenterConfig":null,"tinkerbellMachineConfig":[],)"
            R"("tinkerbellHardwareConfig":null,"tinkerbellTemplateConfig":null,)"
            R"("iamAuthConfig":{"apiVersion":"","kind":"AWSIamConfig","metadata":null,"spec":null}})");
  // <, > and & inside texts are escaped.
  ClusterConfigMetadata md;
  md.name = "a<b>&c";
  EXPECT_EQ(JsonOf(md), R"({"name":"a\u003cb\u003e\u0026c"})");
}

// The BMC password travels in the JSON form but never in the text form, and no check quotes
// it.
TEST(EksaBmDocument, BmcPasswordStaysOutOfTextAndMessages) {
  // The sample holds the password, which the first expectation confirms; without that, the
  // searches that must find nothing would pass for a document that never had it.
  EksaBmClusterConfig doc = ValidDocument();
  EXPECT_NE(JsonOf(doc).find("s3cr3t-bmc"), std::string::npos);
  EXPECT_EQ(doc.String().find("s3cr3t-bmc"), std::string::npos);
  // A hardware record can be printed on its own, so its text is checked apart from the document's.
  EXPECT_EQ(ConfigOf(doc).tinkerbellHardwareConfig[0].String().find("s3cr3t-bmc"), std::string::npos);
  // Breaks each hardware record, so the collected error speaks of all of them, including the one
  // that holds the password.
  for (auto& hw : ConfigOf(doc).tinkerbellHardwareConfig) hw.disk.clear();
  std::string text = ErrText(Validate(doc));
  // Makes sure there is a message to search: an empty text would pass the next line without
  // proving anything.
  EXPECT_NE(text, "");
  EXPECT_EQ(text.find("s3cr3t-bmc"), std::string::npos);
}

// The document-level counterpart of a table row: one change to a valid document and the complete
// error text expected, empty for a pass.
struct DocCase {
  const char* what;
  void (*change)(EksaBmClusterConfig&);  // plain: a std::function instantiated a wrapper per row
  const char* want;
};

// Builds a fresh document per row, so rows are independent and can be reordered or removed freely.
void ExpectDocCases(const std::vector<DocCase>& cases) {
  for (const auto& c : cases) {
    EksaBmClusterConfig doc = ValidDocument();
    c.change(doc);
    EXPECT_EQ(ErrText(Validate(doc)), c.want) << c.what;
  }
}

// The rows follow the order in which the checks run, each breaking one level while the earlier
// ones stay valid. The numbers given to SetPresent are field numbers: 3 is the machine list and 5
// the template list. The machine check fails only when the list is both absent and empty, so the
// "no machine list" row relies on SetPresent(false) emptying it as well. Hardware is judged by
// emptiness alone, and templates may be missing.
TEST(EksaBmDocument, HeaderAndSpecChecks) {
  ExpectDocCases({
      {"kind checked before the API version",
       [](auto& d) { d.kind = "Clusters"; d.apiVersion = "v1"; }, "unsupported kind in bare metal configuration file"},
      {"API version", [](auto& d) { d.apiVersion = "infra.plexora/v2"; },
       "unsupported API Version in bare metal configuration file"},
      {"no metadata", [](auto& d) { d.metadata.reset(); }, "bare metal cluster metadata is required"},
      {"no name", [](auto& d) { d.metadata.mutable_get()->name.clear(); }, "cluster name is required"},
      {"no spec", [](auto& d) { d.spec.reset(); }, "bare metal cluster spec data is required"},
      {"no blueprint", [](auto& d) { d.spec.mutable_get()->blueprint.reset(); }, "cluster blueprint is required"},
      {"blueprint without name", [](auto& d) { d.spec.mutable_get()->blueprint.mutable_get()->name.clear(); },
       "cluster blueprint name is required"},
      {"blueprint without version", [](auto& d) { d.spec.mutable_get()->blueprint.mutable_get()->version.clear(); },
       "cluster blueprint version is required"},
      {"no type", [](auto& d) { d.spec.mutable_get()->type.clear(); }, "Cluster Type is required"},
      {"any type passes", [](auto& d) { d.spec.mutable_get()->type = "anything"; }, ""},
      {"no config", [](auto& d) { d.spec.mutable_get()->config.reset(); }, "bare metal config is required"},
      {"cluster object absent", [](auto& d) { ConfigOf(d).eksaClusterConfig.reset(); },
       "EKSA cluster configuration file is required"},
      {"cluster object's version unsupported", [](auto& d) { ClusterSpecOf(d).kubernetesVersion = "1.25"; },
       "supported value for kubernetes version are 1.20, 1.21, 1.22, 1.23, 1.24"},
      {"no datacenter", [](auto& d) { ConfigOf(d).tinkerbellDatacenterConfig.reset(); },
       "tinkerbell data center config is required"},
      {"datacenter without IP",
       [](auto& d) { ConfigOf(d).tinkerbellDatacenterConfig.mutable_get()->spec.mutable_get()->tinkerbellIP.clear(); },
       "tinkerbell ip is required"},
      {"no machine list", [](auto& d) { record::SetPresent(ConfigOf(d), 3, false); },
       "tinkerbell machine spec is required"},
      {"present empty machine list", [](auto& d) {
         // Emptied first and then marked present: presence is what lets an empty machine list
         // pass, so the mark has to be the last word.
         ConfigOf(d).tinkerbellMachineConfig.clear();
         record::SetPresent(ConfigOf(d), 3, true);
       }, ""},
      {"no hardware", [](auto& d) { ConfigOf(d).tinkerbellHardwareConfig.clear(); }, "hardware configs are missing"},
      {"no template list", [](auto& d) { record::SetPresent(ConfigOf(d), 5, false); }, ""},
      {"IAM object present but invalid", [](auto& d) { ConfigOf(d).iamAuthConfig.emplace().kind = "x"; }, ""},
  });
}

// Control plane 3 and two worker groups of 2 need seven machines; the count is checked before
// any hardware record is.
TEST(EksaBmDocument, HardwareCountCoversEveryMachine) {
  // Builds a document that needs 3 + 2 + 2 = 7 machines and gives it n hardware records, the first
  // without a disk if one_invalid is set.
  auto with_hardware = [](size_t n, bool one_invalid) {
    EksaBmClusterConfig doc = ValidDocument();
    auto& spec = ClusterSpecOf(doc);
    spec.controlPlaneConfiguration.mutable_get()->count = 3;
    spec.workerNodeGroupConfigurations[0].count = 2;
    // Copied after the count was set to 2, so the second group brings the same count; only its
    // name is changed afterwards.
    spec.workerNodeGroupConfigurations.push_back(spec.workerNodeGroupConfigurations[0]);
    spec.workerNodeGroupConfigurations[1].name = "md-1";
    auto& hw = ConfigOf(doc).tinkerbellHardwareConfig;
    // A copy, not a reference: assign replaces the list's elements, and a reference to one of them
    // would not survive that.
    const auto model = hw[1];
    hw.assign(n, model);
    if (one_invalid) hw[0].disk.clear();
    return ErrText(Validate(doc));
  };
  const std::string count_msg =
      "hardware config count should be more than or equals to control plane and node groups count combined";
  // Six is one short of seven. The next line adds a bad record and still expects the count
  // message, which pins the order of the two checks.
  EXPECT_EQ(with_hardware(6, false), count_msg);
  EXPECT_EQ(with_hardware(6, true), count_msg);
  // Exactly seven is enough. The records are all copies with the same MAC address, so this also
  // shows that repeated addresses are not refused.
  EXPECT_EQ(with_hardware(7, false), "");
  EXPECT_EQ(with_hardware(7, true), "1 error occurred:\n\t* hardware mac : 00:00:00:00:00:02: hardware disk is required\n\n");
}

// Each walk goes on past a bad element and reports the failures together, in list order, under a
// line that counts them. The walks themselves run in sequence, though: a failure among the
// machines ends the check before any hardware or template is looked at.
TEST(EksaBmDocument, WalksCollectEveryFailure) {
  ExpectDocCases({
      {"two bad hardware records",
       [](auto& d) {
         auto& hw = ConfigOf(d).tinkerbellHardwareConfig;
         hw[0].hostname = "Node1";
         hw[1].netmask.clear();
       },
       "2 errors occurred:\n"
       "\t* hardware mac : 00:00:00:00:00:01: incorrect hostname. should satisfy lowercase RFC 1123 subdomain pattern\n"
       "\t* hardware mac : 00:00:00:00:00:02: hardware netmask is required\n\n"},
      {"two bad machine configurations around a good one",
       [](auto& d) {
         auto& mc = ConfigOf(d).tinkerbellMachineConfig;
         // Taken before mc[0] is broken, so the two entries appended below start out valid. The
         // list ends up bad, good, bad, and the two reports show that the good one in the middle
         // adds nothing.
         auto good = mc[0];
         mc[0].spec.mutable_get()->osFamily.clear();
         mc.push_back(good);
         mc.push_back(good);
         mc[2].kind = "Machine";
       },
       "2 errors occurred:\n\t* tinkerbell os family is required\n\t* incorrect tinkerbell machine config kind\n\n"},
      {"machine configuration with two bad certificate bundles: one entry per bundle",
       [](auto& d) {
         // The sample has to gain a host OS configuration here; emplace creates it and returns a
         // reference to fill in.
         auto& host = ConfigOf(d).tinkerbellMachineConfig[0].spec.mutable_get()->hostOSConfiguration.emplace();
         // The first bundle has a bad name and no data, yet gives one entry: its name is checked
         // first and ends the check of that bundle. Both entries stand directly in the outer list,
         // so the count is 2 although a single machine configuration failed.
         host.certBundles = {CertBundle{.name = "Bad", .data = ""}, CertBundle{.name = "my-ca", .data = "no pem"}};
       },
       "2 errors occurred:\n"
       "\t* Invalid CertBundle name (Bad) : a lowercase RFC 1123 subdomain must consist of lower case alphanumeric "
       "characters, '-' or '.', and must start and end with an alphanumeric character\n"
       "\t* Invalid Certificate for CertBundle name(my-ca), err: failed to parse certificate PEM\n\n"},
      {"bad template named by its metadata",
       [](auto& d) { ConfigOf(d).tinkerbellTemplateConfig[0].spec = "template:\n  name: x\n"; },
       "1 error occurred:\n\t* name : bm-1: invalid template spec info is provided for bm-1: "
       "tinkerbell global timeout should be a non-zero value\n\n"},
      {"template without metadata stands unprefixed",
       [](auto& d) { ConfigOf(d).tinkerbellTemplateConfig[0].metadata.reset(); },
       "1 error occurred:\n\t* tinkerbell template metadata is required\n\n"},
  });
}

// Reading the version validates the spec first, so a document with a bad spec yields an error and
// not the version written in it.
TEST(EksaBmDocument, K8sVersion) {
  EksaBmClusterConfig doc = ValidDocument();
  EXPECT_EQ(GetK8sVersion(doc).value_or("error"), "1.24");
  // The header is not checked, only the spec.
  doc.kind = "Other";
  EXPECT_EQ(GetK8sVersion(doc).value_or("error"), "1.24");
  doc.spec.mutable_get()->blueprint.reset();
  auto got = GetK8sVersion(doc);
  // Fatal, because the error may be read only when there is no value.
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().Text(), "failed to validate cluster yaml config: cluster blueprint is required");
  // With the spec gone the call must still return an error: the absent spec reads as an empty one
  // and fails on its missing blueprint, giving the same text as before.
  doc.spec.reset();
  EXPECT_EQ(GetK8sVersion(doc).error().Text(), "failed to validate cluster yaml config: cluster blueprint is required");
}

// Mine is the document's metadata and theirs the other object's. Labels and annotations of mine
// must be found in theirs with the same value; extra ones in theirs are ignored, as are its
// description and project. The names must be equal.
TEST(EksaBmDocument, MetadataEqualLooksOneWay) {
  const struct {
    const char* mine;
    const char* theirs;
    bool want;
  } cases[] = {
      {R"({"name":"a","labels":{"x":"1"}})", R"({"name":"a","description":"d","project":"p","labels":{"x":"1","y":"2"}})", true},
      {R"({"name":"a","labels":{"x":"1","y":"2"}})", R"({"name":"a","labels":{"x":"1"}})", false},
      {R"({"name":"a","annotations":{"k":"v"}})", R"({"name":"a","annotations":{"k":"w"}})", false},
      {R"({"name":"a"})", R"({"name":"b"})", false},
      {R"({"name":"a"})", R"({"name":"a","annotations":{"k":"v"}})", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Equal(FromJson<ClusterConfigMetadata>(c.mine), FromJson<Metadata>(c.theirs)), c.want) << c.mine;
    // The cluster object's metadata is a separate type with its own overload; running the same
    // rows through both keeps the two rules alike.
    EXPECT_EQ(Equal(FromJson<EksaClusterConfigMetadata>(c.mine), FromJson<Metadata>(c.theirs)), c.want) << c.mine;
  }
}

// The document read from YAML goes through its JSON form: the same record.
TEST(EksaBmDocument, YamlReadsAsJson) {
  // Goes from JSON to YAML, to a generic value, to JSON and into the record. The last comparison
  // uses the record's own output, so the key order of the texts in between does not matter.
  auto yaml = utils::yaml::MarshalJsonText(ValidDocumentJson());
  ASSERT_TRUE(yaml.has_value());
  auto value = utils::yaml::Load(*yaml);
  ASSERT_TRUE(value.has_value());
  auto json = utils::json::Marshal(*value);
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(JsonOf(FromJson<EksaBmClusterConfig>(*json)), ValidDocumentJson());
}

TEST(EksaBmDocument, EveryRecordAgreesWithProtoc) {
  // The records are taken from the file that EksaBmConfig's table belongs to, so there is no list
  // of them here to keep up to date.
  record::testutil::ExpectEveryRecordAgreesWithProtoc(record::testutil::FileRecords(*EksaBmConfig::kTable.file()),
                                                      "types/infra/v2/eksabmcommon/eksabmcommon.proto");
}

}  // namespace
}  // namespace tkctl::types::infra::v2::eksabmcommon
