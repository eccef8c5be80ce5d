// The binary form of the edge provider, template and customer-view records: a filled sample of
// every record of every schema file agrees with protoc and each registered descriptor is
// protoc's; the bytes the records fix (two-byte keys, zigzag and sign-extended numbers,
// present-but-empty records, embedded rows, maps of texts and of optional records), merging,
// skipping and the error texts hold on tables of cases.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "proto/qorm/models/edge/providers/providers_testing.h"

namespace tkctl::edge {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace providers_binary_test {

using namespace provider_testing;
using tu::Unhex;

// The varint of -1 as a sign-extended 64-bit number: nine ff bytes carry seven one bits each,
// which makes 63, and the closing 01 supplies bit 63. Used as a length it is negative.
constexpr const char* kMinusOne = "ff ff ff ff ff ff ff ff ff 01";

TEST(EdgeProviderRecords, SchemaFilesAgreeWithProtoc) {
  tu::ExpectSchemaFilesAgreeWithProtoc(SchemaFiles());
  // Checks the registered name of each file against the path that the test helper builds,
  // separately from the comparison with protoc above.
  for (const auto& f : SchemaFiles()) EXPECT_EQ(std::string(f.file->registered_name), Registered(f.path));
}

// The imports each registered descriptor lists: the options schema, the shared records under
// the common library's module path, the Kubernetes types and the package's own files under the
// library's module path.
TEST(EdgeProviderRecords, DescriptorsListTheirImports) {
  // The expected lists are keyed by the base name of the file and hold the imports in the order in
  // which the descriptor gives them, since whole vectors are compared. A reordered import
  // therefore fails just as a missing one does.
  const std::string options = "tkctl/options.proto", common = "corvane.dev/qorm/pkg/common/common.proto";
  const std::string edge = Registered("edge.proto");
  const std::map<std::string, std::vector<std::string>> want = {
      {"aws_resources.proto", {options, common}},
      {"cloud_event.proto", {options, common, edge}},
      {"cluster_customer.proto", {"k8s.io/api/core/v1/generated.proto", options, common, edge}},
      {"cluster_template.proto", {options, common}},
      {"cluster_template_snapshot.proto", {options, common}},
      {"edge_provider.proto", {options, common}},
      {"edge_provider_params.proto", {options, common}},
      {"factory.proto", {options, common}},
      {"infra_blueprint.proto", {options}},
      {"workload_identity.proto", {options, common}},
  };
  for (const auto& f : SchemaFiles()) {
    // The descriptor is held compressed, so it is unpacked before its top-level fields can be
    // split. The assertion stops the test here, as nothing after it can work without the bytes.
    auto raw = record::Gunzip(record::CompressedDescriptor(*f.file));
    ASSERT_TRUE(raw.has_value());
    std::vector<std::string> deps;
    for (const auto& field : tu::SplitTopFields(*raw))
      if (field.number == 3) deps.emplace_back(field.value);
    std::string name = Registered(f.path);
    // Only the part after the last slash is looked up. A schema file without an entry in the table
    // makes at() throw, so a new file needs its own row; a leftover row for a file that is gone
    // would go unnoticed.
    EXPECT_EQ(deps, want.at(name.substr(name.rfind('/') + 1))) << f.path;
  }
}

TEST(EdgeProviderRecords, CustomerViewEncodings) {
  // Each case fills a fresh record and gives the exact bytes. A key is the field number times
  // eight plus the wire type, written as a varint: ba 02 is 58 + 2 * 128 = 314, so field 39 with
  // wire type 2. Numbers from 16 up need two key bytes. Zigzag maps -1 to 1, 1 to 2 and -2 to 3,
  // whereas a plain negative number takes ten bytes, as num_cores shows. A pair of a text map
  // writes both key and value even when both are empty.
  ExpectEncodings({
      Enc<NodeCustomerData>("empty", [](auto&) {}, ""),
      Enc<NodeCustomerData>("carrier ip written before the two fields declared ahead of it",
                            [](auto& r) {
                              // The three fields have the numbers 39, 40 and 41, and the bytes
                              // follow those numbers. The order of these assignments has no effect
                              // on the output.
                              r.carrier_ip = "x";
                              r.provision_type = "y";
                              r.status_comments = "z";
                            },
                            "ba 02 01 78 c2 02 01 79 ca 02 01 7a"),
      Enc<NodeCustomerData>("gpus -1 zigzag", [](auto& r) { r.num_gpus = -1; }, "d8 01 01"),
      Enc<NodeCustomerData>("gpus 1 zigzag", [](auto& r) { r.num_gpus = 1; }, "d8 01 02"),
      Enc<NodeCustomerData>("storage -2 zigzag", [](auto& r) { r.total_storage = -2; }, "e0 01 03"),
      Enc<NodeCustomerData>("cores -1 sign-extended", [](auto& r) { r.num_cores = -1; },
                            "68 ff ff ff ff ff ff ff ff ff 01"),
      Enc<NodeCustomerData>("empty label pair", [](auto& r) { r.labels[""] = ""; }, "ca 01 04 0a 00 12 00"),
      Enc<NodeCustomerData>("one empty tag", [](auto& r) { r.tags = {""}; }, "d2 01 00"),
      Enc<NodeCustomerData>("empty taint", [](auto& r) { r.taints.emplace_back(); }, "d2 02 06 0a 00 12 00 1a 00"),
      Enc<NodeCustomerData>("cluster id 1", [](auto& r) { r.cluster_id = Id(1); }, "a2 01 02 08 01"),
      Enc<ClusterData>("empty", [](auto&) {}, ""),
      Enc<ClusterData>("cluster id", [](auto& r) { r.cluster_id = "ab"; }, "8a 01 02 61 62"),
      Enc<ClusterData>("base ratio 1.0", [](auto& r) { r.base_ratio = 1.0; }, "e1 01 00 00 00 00 00 00 f0 3f"),
      Enc<ClusterData>("negative zero ratio", [](auto& r) { r.base_ratio = -0.0; }, ""),
      Enc<ClusterData>("trash", [](auto& r) { r.trash = true; }, "28 01"),
      Enc<ClusterData>("upgrade protection", [](auto& r) { r.upgrade_protection = true; }, "90 04 01"),
      Enc<ClusterData>("disconnected", [](auto& r) { r.health = Health::EDGE_DISCONNECTED; }, "e0 02 03"),
      Enc<ClusterData>("health ignore", [](auto& r) { r.health = Health::EDGE_IGNORE; }, ""),
      Enc<ClusterData>("health -1", [](auto& r) { r.health = static_cast<Health>(-1); },
                       "e0 02 ff ff ff ff ff ff ff ff ff 01"),
      Enc<ClusterData>("present empty proxy", [](auto& r) { r.proxy_config = ProxyConfig{}; }, "ba 04 00"),
      Enc<ClusterData>("empty feature switch", [](auto& r) { r.feature_switches[""] = ""; }, "c2 04 04 0a 00 12 00"),
      Enc<ClusterData>("metro id", [](auto& r) { r.metro_id = Id(1); }, "9a 02 02 08 01"),
      Enc<ClusterData>("two node views", [](auto& r) { r.capacity_norm.resize(2); }, "ba 01 00 ba 01 00"),
      Enc<ClusterData>("renamed ids", [](auto& r) {
        // The ids hold 1, 2 and 3 so that a mix-up between the fields would show in the bytes:
        // they belong to fields 42, 54 and 55 in this order.
        r.cluster_provider_params_id = Id(1);
        r.cluster_version_info_id = Id(2);
        r.cluster_upgrade_info_id = Id(3);
      }, "d2 02 02 08 01 b2 03 02 08 02 ba 03 02 08 03"),
      Enc<ClusterProvisionData>("empty", [](auto&) {}, ""),
      Enc<ClusterProvisionData>("provision id", [](auto& r) { r.provision_id = "a"; }, "12 01 61"),
      Enc<ClusterProvisionData>("type", [](auto& r) { r.type = "a"; }, "42 01 61"),
      Enc<ClusterProvisionData>("in clean-up", [](auto& r) { r.inCleanup = true; }, "90 01 01"),
      Enc<ClusterProvisionData>("running step", [](auto& r) { r.running_step = 1; }, "80 01 01"),
      Enc<ClusterProvisionData>("cancel retry", [](auto& r) { r.cancel_retry = true; }, "c0 01 01"),
      Enc<ClusterProvisionData>("retry -1", [](auto& r) { r.retry_attempt = -1; }, "b8 01 ff ff ff ff ff ff ff ff ff 01"),
      Enc<ClusterProvisionData>("zero next retry", [](auto& r) { r.next_retry_time = common::TovikTime{}; }, "d2 01 00"),
      Enc<ClusterProvisionData>("empty error id", [](auto& r) { r.cloud_error_message_id = common::TovikID{}; },
                                "da 01 00"),
  });
}

TEST(EdgeProviderRecords, CustomerViewDecoding) {
  NodeCustomerData n;
  // The first entry's key has tag 08, field 1 with wire type 0, and is still read as a text of
  // length 1, giving "a" without a value. The second entry has only a value, so its key is the
  // empty text. The closing 98 01 05 is field 19, which is passed over.
  ASSERT_TRUE(n.Unmarshal(Unhex("ca 01 03 08 01 61 ca 01 03 12 01 62 aa 01 01 61 aa 01 01 62 98 01 05")));
  EXPECT_EQ(n.labels, (std::map<std::string, std::string>{{"", "b"}, {"a", ""}}));
  EXPECT_EQ(n.roles, (std::vector<std::string>{"a", "b"}));
  // Writing normalises the input: roles (field 21) come before labels (field 25), map entries go
  // out sorted by key, and each entry gets both its parts, so the three-byte entries grow to five.
  EXPECT_EQ(tu::MarshalHex(n), "aa 01 01 61 aa 01 01 62 ca 01 05 0a 00 12 01 62 ca 01 05 0a 01 61 12 00");
  // A later entry of a key replaces the value.
  ASSERT_TRUE(n.Unmarshal(Unhex("ca 01 05 0a 01 61 12 00 ca 01 06 0a 01 61 12 01 63")));
  EXPECT_EQ(n.labels.at("a"), "c");

  ClusterData c;
  // The proxy configuration (field 71) comes before the node views (field 23) here, so the decoder
  // must accept fields in any order. Its length of zero still makes the record present.
  ASSERT_TRUE(c.Unmarshal(Unhex("ba 04 00 ba 01 00 ba 01 03 0a 01 6e c8 04 01")));  // field 73 skipped
  ASSERT_TRUE(c.proxy_config);
  EXPECT_EQ(*c.proxy_config, ProxyConfig{});
  ASSERT_EQ(c.capacity_norm.size(), 2u);
  EXPECT_EQ(c.capacity_norm[1].name, "n");
  // The output is back in field order, with 23 ahead of 71, and the skipped field is not kept.
  EXPECT_EQ(tu::MarshalHex(c), "ba 01 00 ba 01 03 0a 01 6e ba 04 00");

  ClusterProvisionData p;
  // Two kinds of unknown field precede the known ones: e0 01 01 is field 28 as a varint, and 93 03
  // up to 94 03 is a whole group of field 50 with a varint inside. The skipper has to find the
  // matching end of the group, or the two empty records behind it would be lost.
  ASSERT_TRUE(p.Unmarshal(Unhex("e0 01 01 93 03 08 01 94 03 d2 01 00 da 01 00")));
  EXPECT_TRUE(p.next_retry_time);
  EXPECT_TRUE(p.cloud_error_message_id);
  EXPECT_EQ(tu::MarshalHex(p), "d2 01 00 da 01 00");
}

TEST(EdgeProviderRecords, CustomerViewFailures) {
  // Each row gives the decoder, the input and the full error text. The wire type is checked before
  // a value is read, so d0 02 fails without any value behind it. The label case has five bytes for
  // its key in the input, but the entry ends after two, and the entry's end is the limit. In the
  // overflow case the tenth byte of the varint still asks for another one.
  ExpectFailures({
      {"taints as varint", tu::UnmarshalError<NodeCustomerData>, "d0 02", "proto: wrong wireType = 0 for field Taints"},
      {"end group", tu::UnmarshalError<NodeCustomerData>, "0c", "proto: NodeCustomerData: wiretype end group for non-group"},
      {"field 0", tu::UnmarshalError<NodeCustomerData>, "00", "proto: NodeCustomerData: illegal tag 0 (wire type 0)"},
      {"gpus as bytes", tu::UnmarshalError<NodeCustomerData>, "da 01 00", "proto: wrong wireType = 2 for field NumGpus"},
      {"label key past its entry", tu::UnmarshalError<NodeCustomerData>, "ca 01 02 0a 05 61 61 61 61 61",
       "unexpected EOF"},
      {"ratio as varint", tu::UnmarshalError<ClusterData>, "e0 01 00", "proto: wrong wireType = 0 for field BaseRatio"},
      {"health as bytes", tu::UnmarshalError<ClusterData>, "e2 02 00", "proto: wrong wireType = 2 for field Health"},
      {"end group", tu::UnmarshalError<ClusterData>, "04", "proto: ClusterData: wiretype end group for non-group"},
      {"tag 0", tu::UnmarshalError<ClusterData>, "00", "proto: ClusterData: illegal tag 0 (wire type 0)"},
      {"short ratio", tu::UnmarshalError<ClusterData>, "e1 01 00 00 00", "unexpected EOF"},
      {"node view error unchanged", tu::UnmarshalError<ClusterData>, "ba 01 01 0c",
       "proto: NodeCustomerData: wiretype end group for non-group"},
      {"clean-up as bytes", tu::UnmarshalError<ClusterProvisionData>, "92 01 00",
       "proto: wrong wireType = 2 for field InCleanup"},
      {"wire type 6 skipped", tu::UnmarshalError<ClusterProvisionData>, "96 03", "proto: illegal wireType 6"},
      {"overflowing varint", tu::UnmarshalError<ClusterProvisionData>, "80 ff ff ff ff ff ff ff ff ff 01",
       "proto: integer overflow"},
      {"negative length", tu::UnmarshalError<ClusterProvisionData>, "12 ff ff ff ff ff ff ff ff ff 01",
       "proto: negative length found during unmarshaling"},
  });
  // A rejected taint stays in the list as far as it was decoded.
  NodeCustomerData n;
  // The taint has four bytes: 0a 01 6b sets the key to "k", then 04 is an end-group tag and fails.
  // The decoder adds the list element before it fills it, which is why a failed call leaves one
  // behind.
  EXPECT_FALSE(n.Unmarshal(Unhex("d2 02 04 0a 01 6b 04")));
  ASSERT_EQ(n.taints.size(), 1u);
  EXPECT_EQ(n.taints[0].key, "k");
}

TEST(EdgeProviderRecords, ProviderEncodings) {
  // The same member can have different numbers in the two provider records: type is field 13 (key
  // 68) with credentials and field 12 (key 60) without. Bytes of one must not be read as the
  // other. Enum values outside the declared names, such as 9 and -1, are written as plain numbers
  // and not rejected.
  ExpectEncodings({
      Enc<ProviderData>("empty", [](auto&) {}, ""),
      Enc<ProviderData>("pelvo", [](auto& r) { r.provider = ProviderType::PELVO; }, "28 06"),
      Enc<ProviderData>("cost management", [](auto& r) { r.type = Type::COST_MANAGEMENT; }, "68 04"),
      Enc<ProviderWithoutCredentialsData>("cost management", [](auto& r) { r.type = Type::COST_MANAGEMENT; }, "60 04"),
      Enc<ProviderData>("zero created at", [](auto& r) { r.created_at = common::TovikTime{}; }, "12 00"),
      Enc<ProviderData>("empty label", [](auto& r) { r.labels[""] = ""; }, "82 01 04 0a 00 12 00"),
      Enc<ProviderData>("annotation", [](auto& r) { r.annotations["a"] = "b"; }, "8a 01 06 0a 01 61 12 01 62"),
      Enc<ProviderData>("provider -1", [](auto& r) { r.provider = static_cast<ProviderType>(-1); },
                        "28 ff ff ff ff ff ff ff ff ff 01"),
      Enc<ProviderData>("provider 9", [](auto& r) { r.provider = static_cast<ProviderType>(9); }, "28 09"),
      Enc<ProviderData>("credentials", [](auto& r) { r.credentials = "k"; }, "32 01 6b"),
      Enc<EdgeProviderParamsData>("empty", [](auto&) {}, ""),
      Enc<EdgeProviderParamsData>("yaml", [](auto& r) { r.params_type = ParamsType::PARAMS_YAML_STRING; }, "38 03"),
      Enc<EdgeProviderParamsData>("template type 2",
                                  [](auto& r) { r.template_params_type = ParamsType::CLUSTER_CONFIG_FILE; }, "58 02"),
      Enc<EdgeProviderParamsData>("params type 7", [](auto& r) { r.params_type = static_cast<ParamsType>(7); }, "38 07"),
      Enc<EdgeProviderParamsData>("trash", [](auto& r) { r.trash = true; }, "18 01"),
      Enc<EdgeProviderParamsData>("zero created at", [](auto& r) { r.created_at = common::TovikTime{}; }, "0a 00"),
      Enc<NodegroupProviderParamsData>("gen data", [](auto& r) { r.gen_data = "g"; }, "4a 01 67"),
  });
  ProviderData p;
  // The value 2 for trash reads as true, and both label entries have the empty key, one by
  // omission and one written out, so they fall together into a single pair.
  ASSERT_TRUE(p.Unmarshal(Unhex("20 02 90 01 00 82 01 02 12 00 82 01 04 0a 00 12 00")));  // field 18 skipped
  EXPECT_TRUE(p.trash);
  EXPECT_EQ(p.labels, (std::map<std::string, std::string>{{"", ""}}));
  // A true flag is written as 1 whatever number was read, so 20 02 comes back as 20 01.
  EXPECT_EQ(tu::MarshalHex(p), "20 01 82 01 04 0a 00 12 00");
  // A value without a name prints as its decimal number.
  EXPECT_EQ(String(static_cast<ProviderType>(9)), "9");
  EXPECT_EQ(String(ProviderType::PELVO), "PELVO");
  ProviderWithoutCredentialsData w;
  // Key 68 is the type in ProviderData, but this record has its type in field 12 and does not know
  // 13, so it stays empty.
  ASSERT_TRUE(w.Unmarshal(Unhex("68 00")));  // field 13 skipped
  EXPECT_EQ(tu::MarshalHex(w), "");

  // The node-group parameters read a cluster's and drop what they do not declare.
  EdgeProviderParamsData e;
  // The short configuration and both template members have no place in the node-group record. They
  // are set here so that their loss can be seen below.
  e.params = "p";
  e.template_params = "t";
  e.template_params_type = ParamsType::PARAMS_JSON_STRING;
  e.short_config = "s";
  auto bytes = e.Marshal();
  ASSERT_TRUE(bytes);
  NodegroupProviderParamsData g;
  ASSERT_TRUE(g.Unmarshal(*bytes));
  EXPECT_EQ(g.params, "p");
  // Only field 4, the shared params, is left; unknown fields are dropped on reading and not
  // carried along for a later write.
  EXPECT_EQ(tu::MarshalHex(g), "22 01 70");
  EdgeProviderParamsData back;
  // Going back to the cluster form therefore restores params alone. Code that passes cluster
  // parameters through the node-group type loses the rest.
  ASSERT_TRUE(back.Unmarshal(*g.Marshal()));
  EXPECT_EQ(back.params, "p");
  EXPECT_EQ(back.short_config, "");
}

TEST(EdgeProviderRecords, ProviderFailures) {
  // The bytes 30 00 go to both provider records on purpose: field 6 is the credentials in one and
  // the organization id in the other, so the error names differ. In the same way 5a 00 and 50 00
  // fail for the cluster parameters, which declare fields 11 and 10, but pass for the node group,
  // which skips them. "no error" is the text expected when decoding succeeds.
  ExpectFailures({
      {"credentials as varint", tu::UnmarshalError<ProviderData>, "30 00", "proto: wrong wireType = 0 for field Credentials"},
      {"organization as varint", tu::UnmarshalError<ProviderWithoutCredentialsData>, "30 00",
       "proto: wrong wireType = 0 for field OrganizationId"},
      {"end group", tu::UnmarshalError<ProviderWithoutCredentialsData>, "0c",
       "proto: ProviderWithoutCredentialsData: wiretype end group for non-group"},
      {"tag 0", tu::UnmarshalError<ProviderData>, "02", "proto: ProviderData: illegal tag 0 (wire type 2)"},
      {"labels as varint", tu::UnmarshalError<ProviderData>, "80 01 00", "proto: wrong wireType = 0 for field Labels"},
      {"template type as bytes", tu::UnmarshalError<EdgeProviderParamsData>, "5a 00",
       "proto: wrong wireType = 2 for field TemplateParamsType"},
      {"template params as varint", tu::UnmarshalError<EdgeProviderParamsData>, "50 00",
       "proto: wrong wireType = 0 for field TemplateParams"},
      {"node group skips them", tu::UnmarshalError<NodegroupProviderParamsData>, "5a 00 50 00", "no error"},
      {"end group", tu::UnmarshalError<NodegroupProviderParamsData>, "0c",
       "proto: NodegroupProviderParamsData: wiretype end group for non-group"},
      {"tag 0", tu::UnmarshalError<EdgeProviderParamsData>, "00", "proto: EdgeProviderParamsData: illegal tag 0 (wire type 0)"},
  });
}

TEST(EdgeProviderRecords, DeploymentEncodings) {
  // Trash has a number of its own in most of these records: 9, 5, 12, 12 and 14 in the order of
  // the cases. The edge id also differs in kind, being a text in field 1 of EdgeInfraFactoryStatus
  // and a nested id record in field 2 of the stack and deployment records. An id that is present
  // but empty still writes its key and a zero length.
  ExpectEncodings({
      Enc<AwsResourceData>("empty", [](auto&) {}, ""),
      Enc<AwsResourceData>("trash", [](auto& r) { r.trash = true; }, "48 01"),
      Enc<EdgeInfraFactoryStatus>("trash", [](auto& r) { r.trash = true; }, "28 01"),
      Enc<CloudFormationStackData>("trash", [](auto& r) { r.trash = true; }, "60 01"),
      Enc<CloudFormationStackEvents>("trash", [](auto& r) { r.trash = true; }, "60 01"),
      Enc<GcpDeploymentData>("trash", [](auto& r) { r.trash = true; }, "70 01"),
      Enc<AwsResourceData>("present empty id", [](auto& r) { r.id = common::TovikID{}; }, "0a 00"),
      Enc<AwsResourceData>("node group id", [](auto& r) { r.nodegroup_id = Id(2, "x"); }, "72 05 08 02 12 01 78"),
      Enc<EdgeInfraFactoryStatus>("edge id text", [](auto& r) { r.edge_id = "ab"; }, "0a 02 61 62"),
      Enc<CloudFormationStackData>("edge id record", [](auto& r) { r.edge_id = Id(1); }, "12 02 08 01"),
      Enc<GcpDeploymentData>("edge id record", [](auto& r) { r.edge_id = Id(1); }, "12 02 08 01"),
      Enc<CloudFormationStackData>("stack uuid", [](auto& r) { r.stack_uuid = "u"; }, "72 01 75"),
  });
  CloudFormationStackData s;
  // Fields 7 and 10 both occur twice. For a text the last one wins, so the status is "b". For a
  // nested record the second occurrence is merged into the first: one brings 5 seconds, the other
  // 7 nanoseconds, and both remain.
  ASSERT_TRUE(s.Unmarshal(Unhex("3a 01 61 52 02 08 05 3a 01 62 52 02 10 07 78 00 60 02")));  // field 15 skipped
  EXPECT_EQ(s.stack_status, "b");
  ASSERT_TRUE(s.created_at);
  EXPECT_EQ(s.created_at->seconds, 5);
  EXPECT_EQ(s.created_at->nanos, 7);
  EXPECT_TRUE(s.trash);
  EXPECT_EQ(tu::MarshalHex(s), "3a 01 62 52 04 08 05 10 07 60 01");
  EdgeInfraFactoryStatus f;
  // A false flag is the default and is not written, so an explicit 28 00 disappears when the
  // record is written again.
  ASSERT_TRUE(f.Unmarshal(Unhex("50 01 28 00")));  // field 10 skipped; trash 0 is false
  EXPECT_EQ(tu::MarshalHex(f), "");
  AwsResourceData a;
  // No bytes at all are a valid encoding and stand for a record with every field at its default.
  ASSERT_TRUE(a.Unmarshal(Unhex("")));
  EXPECT_EQ(a, AwsResourceData{});
}

TEST(EdgeProviderRecords, DeploymentFailures) {
  // The input 04 is wrong twice, with field number 0 and wire type 4, and the expected text shows
  // that the end-group check runs before the check of the number. An error from a nested record
  // comes out under that record's own name, with nothing added by the outer one.
  ExpectFailures({
      {"trash as bytes", tu::UnmarshalError<CloudFormationStackEvents>, "62 00", "proto: wrong wireType = 2 for field Trash"},
      {"event id as varint", tu::UnmarshalError<CloudFormationStackEvents>, "10 00",
       "proto: wrong wireType = 0 for field EventId"},
      {"end group", tu::UnmarshalError<CloudFormationStackEvents>, "0c",
       "proto: CloudFormationStackEvents: wiretype end group for non-group"},
      {"tag 0", tu::UnmarshalError<EdgeInfraFactoryStatus>, "02", "proto: EdgeInfraFactoryStatus: illegal tag 0 (wire type 2)"},
      {"end group before the number", tu::UnmarshalError<EdgeInfraFactoryStatus>, "04",
       "proto: EdgeInfraFactoryStatus: wiretype end group for non-group"},
      {"last seen as varint", tu::UnmarshalError<CloudFormationStackData>, "68 00",
       "proto: wrong wireType = 0 for field LastSeenEventTimestamp"},
      {"node group as varint", tu::UnmarshalError<AwsResourceData>, "70 00", "proto: wrong wireType = 0 for field NodegroupId"},
      {"deployment user as varint", tu::UnmarshalError<GcpDeploymentData>, "40 00",
       "proto: wrong wireType = 0 for field DeploymentUser"},
      {"nested id error unchanged", tu::UnmarshalError<AwsResourceData>, "0a 01 0c",
       "proto: TovikID: wiretype end group for non-group"},
      {"text past the end", tu::UnmarshalError<GcpDeploymentData>, "2a 05 61", "unexpected EOF"},
  });
}

TEST(EdgeProviderRecords, CloudEventEncodings) {
  // The condition id shows a two-byte varint: 300 is 2 * 128 + 44, so the low seven bits go first
  // as ac, with the continuation bit set, and 02 follows. The resource id of -1 takes the ten-byte
  // form, and an empty pair in the event data is written with both its parts.
  ExpectEncodings({
      Enc<InfraCloudEventsData>("trash", [](auto& r) { r.trash = true; }, "20 01"),
      Enc<InfraCloudEventsData>("empty modified at", [](auto& r) { r.modified_at = common::TovikTime{}; }, "82 01 00"),
      Enc<InfraCloudEventsData>("empty event data pair", [](auto& r) { r.event_data[""] = ""; }, "72 04 0a 00 12 00"),
      Enc<InfraCloudEventsData>("resource id -1", [](auto& r) { r.resource_id = -1; },
                                "50 ff ff ff ff ff ff ff ff ff 01"),
      Enc<InfraCloudEventsData>("condition id 300", [](auto& r) { r.condition_id = 300; }, "28 ac 02"),
      Enc<InfraCloudErrorMessagesData>("empty message", [](auto& r) { r.message = CloudErrors{}; }, "2a 00"),
  });
  InfraCloudEventsData e;
  // As with the node labels, the wire type in an entry's key tag is not checked: 08 is taken as
  // field 1 and a length-prefixed text is read after it.
  ASSERT_TRUE(e.Unmarshal(Unhex("72 03 08 01 61 88 01 00")));  // key tag of wire type 0; field 17 skipped
  EXPECT_EQ(e.event_data, (std::map<std::string, std::string>{{"a", ""}}));
  InfraCloudErrorMessagesData m;
  ASSERT_TRUE(m.Unmarshal(Unhex("40 00 2a 00")));  // field 8 skipped
  EXPECT_EQ(tu::MarshalHex(m), "2a 00");
  // Two messages merge into one record.
  CloudErrors one, two;
  // Each message sets a different member, so the result can tell merging from replacing: replacing
  // would leave only the second one.
  one.AwsCloudFormationErrors = AwsCFStackError{};
  two.AwsAutoScalingGroupActivityErrors = AwsAsgError{};
  // The outer field is put together by hand as key 2a, length and content. The length is a single
  // raw byte, which is a valid varint only below 128, so the two samples must stay that small.
  std::string in = "2a" + tu::Hex(std::string(1, static_cast<char>(one.Size()))) + tu::MarshalHex(one);
  in += " 2a" + tu::Hex(std::string(1, static_cast<char>(two.Size()))) + tu::MarshalHex(two);
  InfraCloudErrorMessagesData merged;
  // Both occurrences of field 5 go into the same nested record, so each keeps the member it
  // brought.
  ASSERT_TRUE(merged.Unmarshal(Unhex(in)));
  ASSERT_TRUE(merged.message);
  EXPECT_TRUE(merged.message->AwsCloudFormationErrors);
  EXPECT_TRUE(merged.message->AwsAutoScalingGroupActivityErrors);
  ExpectFailures({
      {"event data as varint", tu::UnmarshalError<InfraCloudEventsData>, "70 00", "proto: wrong wireType = 0 for field EventData"},
      {"message as varint", tu::UnmarshalError<InfraCloudErrorMessagesData>, "28 00",
       "proto: wrong wireType = 0 for field Message"},
      {"end group", tu::UnmarshalError<InfraCloudEventsData>, "0c",
       "proto: InfraCloudEventsData: wiretype end group for non-group"},
      {"tag 0", tu::UnmarshalError<InfraCloudErrorMessagesData>, "00",
       "proto: InfraCloudErrorMessagesData: illegal tag 0 (wire type 0)"},
      {"cloud timestamp as varint", tu::UnmarshalError<InfraCloudEventsData>, "68 00",
       "proto: wrong wireType = 0 for field CloudTimestamp"},
  });
}

TEST(EdgeProviderRecords, TemplateEncodings) {
  // The aggregate holds its database row by value and not as an optional record, so the row is
  // written even when empty and every encoding of the aggregate begins with field 1. The
  // standalone records write nothing when empty. The template and project ids are plain texts here
  // and are not checked for validity.
  ExpectEncodings({
      Enc<ClusterTemplateAgg>("empty aggregate writes its row", [](auto&) {}, "0a 00"),
      Enc<ClusterTemplateAgg>("snapshot count 3", [](auto& r) { r.snapshot_count = 3; }, "0a 00 20 03"),
      Enc<ClusterTemplateAgg>("snapshot count -1", [](auto& r) { r.snapshot_count = -1; },
                              "0a 00 20 ff ff ff ff ff ff ff ff ff 01"),
      Enc<ClusterTemplateAgg>("lists", [](auto& r) {
        r.projects.emplace_back();
        r.clusters.emplace_back();
      }, "0a 00 12 00 1a 00"),
      Enc<ClusterTemplateDBData>("empty", [](auto&) {}, ""),
      Enc<ClusterTemplateDBData>("share mode", [](auto& r) { r.share_mode = "x"; }, "72 01 78"),
      Enc<ClusterTemplateDBData>("trash", [](auto& r) { r.trash = true; }, "58 01"),
      Enc<ClusterTemplateProjectDBData>("trash", [](auto& r) { r.trash = true; }, "30 01"),
      Enc<ClusterVersion>("empty", [](auto&) {}, ""),
      Enc<ProjectTemplate>("template id", [](auto& r) { r.templateID = "t1"; }, "0a 02 74 31"),
      Enc<ProjectTemplate>("no valid id is carried as it stands", [](auto& r) { r.projectID = "!"; }, "12 01 21"),
      Enc<ClusterTemplateShare>("empty", [](auto&) {}, ""),
      Enc<ClusterTemplateShare>("one empty pair", [](auto& r) { r.projects.emplace_back(); }, "12 00"),
      Enc<ClusterTemplateSnapshotDBData>("empty", [](auto&) {}, ""),
      Enc<ClusterTemplateSnapshotDBData>("publish", [](auto& r) { r.publish = true; }, "a8 01 01"),
      Enc<ClusterTemplateSnapshotDBData>("trash and publish", [](auto& r) {
        // Trash is field 20 and publish is field 21, so their keys a0 01 and a8 01 differ by just
        // one field number; setting both shows that neither takes the other's place.
        r.trash = true;
        r.publish = true;
      }, "a0 01 01 a8 01 01"),
      Enc<ClusterTemplateSnapshotDBData>("blueprint version", [](auto& r) { r.blueprint_version = "v1"; },
                                         "82 01 02 76 31"),
      Enc<ClusterTemplateSnapshotDBData>("name", [](auto& r) { r.name = "v1"; }, "22 02 76 31"),
      Enc<ClusterTemplateSnapshotDBData>("empty template id", [](auto& r) { r.template_id = common::TovikID{}; },
                                         "12 00"),
  });
  ClusterTemplateAgg a;
  // The row arrives in two pieces, after a cluster entry. The first sets name "a" and description
  // "d", the second only name "b", so the name is replaced and the description survives.
  ASSERT_TRUE(a.Unmarshal(Unhex("1a 00 0a 06 12 01 61 1a 01 64 0a 03 12 01 62 2a 00")));  // field 5 skipped
  EXPECT_EQ(a.ctdb_data.name, "b");
  EXPECT_EQ(a.ctdb_data.description, "d");
  // The merged row is written once, ahead of the cluster entry that came first in the input.
  EXPECT_EQ(tu::MarshalHex(a), "0a 06 12 01 62 1a 01 64 1a 00");
  ClusterTemplateDBData row;
  ASSERT_TRUE(row.Unmarshal(Unhex("58 02")));
  EXPECT_TRUE(row.trash);

  ClusterTemplateSnapshotDBData s;
  // The two timestamps of field 7 are merged like the row above, one giving the second and the
  // other the nanoseconds. The skipped field 22 has wire type 2, so its length has to be honoured:
  // the 00 byte in it would otherwise be read as a tag and fail.
  ASSERT_TRUE(s.Unmarshal(Unhex("a8 01 02 a0 01 00 b2 01 01 00 3a 02 08 01 3a 02 10 02")));  // field 22 skipped
  EXPECT_TRUE(s.publish);
  EXPECT_FALSE(s.trash);
  ASSERT_TRUE(s.created_at);
  EXPECT_EQ(s.created_at->seconds, 1);
  EXPECT_EQ(s.created_at->nanos, 2);
  EXPECT_EQ(tu::MarshalHex(s), "3a 04 08 01 10 02 a8 01 01");
}

TEST(EdgeProviderRecords, TemplateFailures) {
  // Errors about the embedded row name it by its type, ClusterTemplateDBData, and not by the
  // member ctdb_data. The row that claims five bytes with only one left fails as cut short before
  // its content is looked at.
  ExpectFailures({
      {"row as varint", tu::UnmarshalError<ClusterTemplateAgg>, "08 00",
       "proto: wrong wireType = 0 for field ClusterTemplateDBData"},
      {"count as bytes", tu::UnmarshalError<ClusterTemplateAgg>, "22 00", "proto: wrong wireType = 2 for field SnapshotCount"},
      {"tag 0", tu::UnmarshalError<ClusterTemplateAgg>, "02", "proto: ClusterTemplateAgg: illegal tag 0 (wire type 2)"},
      {"row past the end", tu::UnmarshalError<ClusterTemplateAgg>, "0a 05 12", "unexpected EOF"},
      {"end group", tu::UnmarshalError<ClusterTemplateAgg>, "04", "proto: ClusterTemplateAgg: wiretype end group for non-group"},
      {"row error unchanged", tu::UnmarshalError<ClusterTemplateAgg>, "0a 01 0c",
       "proto: ClusterTemplateDBData: wiretype end group for non-group"},
      {"share tag 0", tu::UnmarshalError<ClusterTemplateShare>, "02", "proto: ClusterTemplateShare: illegal tag 0 (wire type 2)"},
      {"project id as varint", tu::UnmarshalError<ProjectTemplate>, "10 00", "proto: wrong wireType = 0 for field ProjectID"},
      {"version as varint", tu::UnmarshalError<ClusterVersion>, "10 00", "proto: wrong wireType = 0 for field VersionName"},
      {"publish as bytes", tu::UnmarshalError<ClusterTemplateSnapshotDBData>, "aa 01 00",
       "proto: wrong wireType = 2 for field Publish"},
      {"blueprint version as varint", tu::UnmarshalError<ClusterTemplateSnapshotDBData>, "80 01 00",
       "proto: wrong wireType = 0 for field BlueprintVersion"},
      {"attributes as varint", tu::UnmarshalError<ClusterTemplateSnapshotDBData>, "88 01 00",
       "proto: wrong wireType = 0 for field TemplateAttributes"},
      {"snapshot tag 0", tu::UnmarshalError<ClusterTemplateSnapshotDBData>, "02",
       "proto: ClusterTemplateSnapshotDBData: illegal tag 0 (wire type 2)"},
  });
}

TEST(EdgeProviderRecords, BlueprintOptionsMapOfOptionalRecords) {
  // An entry of this map whose value is absent is written with its key alone, 0a 00, while a
  // present but empty value adds 12 00. That is how the two states stay apart on the wire, unlike
  // in the text maps, where both parts are written each time. The bare subscript in the absent
  // case creates the key without a value.
  ExpectEncodings({
      Enc<InfraBluePrintOptionsData>("empty", [](auto&) {}, ""),
      Enc<InfraBluePrintOptionsData>("storage classes", [](auto& r) { r.storage_classes = {"", "x"}; },
                                     "12 00 12 01 78"),
      Enc<InfraBluePrintOptionsData>("empty key, absent value", [](auto& r) { r.cni_providers[""]; }, "22 02 0a 00"),
      Enc<InfraBluePrintOptionsData>("key a, empty value", [](auto& r) { r.cni_providers["a"] = CniProviders{}; },
                                     "22 05 0a 01 61 12 00"),
      Enc<CniProviders>("options", [](auto& r) {
        r.cni_options = {"", "c"};
        r.default_ = "c";
      }, "0a 00 0a 01 63 12 01 63"),
  });
  // These cases go the other way, from bytes to map. They compare only which keys exist and
  // whether each has a value.
  struct Case {
    const char* what;
    const char* hex;
    std::map<std::string, bool> want;  // key -> value present
    // Null means that the content under "a" is not checked; an empty text is a real expectation.
    const char* default_of_a;
  } cases[] = {
      {"empty value under the empty key", "22 02 12 00", {{"", true}}, nullptr},
      {"a later entry without value replaces", "22 05 0a 01 61 12 00 22 03 0a 01 61", {{"a", false}}, nullptr},
      {"a second value replaces the first whole", "22 0a 0a 01 61 12 03 12 01 62 12 00", {{"a", true}}, ""},
      {"key tag of wire type 0", "22 03 08 01 61", {{"a", false}}, nullptr},
      {"other entry field skipped", "22 04 18 07 0a 00", {{"", false}}, nullptr},
      {"entry without key", "22 00", {{"", false}}, nullptr},
  };
  // In the case with two values, the ten-byte entry holds 12 03 12 01 62, a value with default
  // "b", and then 12 00. The result is an empty default, so a second value inside an entry starts
  // afresh, whereas a repeated nested field outside a map is merged.
  for (const auto& c : cases) {
    InfraBluePrintOptionsData r;
    ASSERT_TRUE(r.Unmarshal(Unhex(c.hex))) << c.what;
    std::map<std::string, bool> got;
    // Turns each optional value into a flag, so that an absent record and a present empty one
    // compare as different.
    for (const auto& [k, v] : r.cni_providers) got[k] = static_cast<bool>(v);
    EXPECT_EQ(got, c.want) << c.what;
    if (c.default_of_a) {
      EXPECT_EQ(r.cni_providers.at("a")->default_, c.default_of_a) << c.what;
    }
  }
  // Unknown fields inside an entry are skipped by wire type as well, so 1f, field 3 with the
  // undefined type 7, fails there. An error in a value's own content keeps the name CniProviders
  // and does not mention the map.
  ExpectFailures({
      {"key past the entry", tu::UnmarshalError<InfraBluePrintOptionsData>, "22 02 0a 05 61 61 61 61 61", "unexpected EOF"},
      {"map as varint", tu::UnmarshalError<InfraBluePrintOptionsData>, "20 00", "proto: wrong wireType = 0 for field CniProviders"},
      {"classes as varint", tu::UnmarshalError<InfraBluePrintOptionsData>, "10 00",
       "proto: wrong wireType = 0 for field StorageClasses"},
      {"default as varint", tu::UnmarshalError<CniProviders>, "10 00", "proto: wrong wireType = 0 for field Default"},
      {"end group", tu::UnmarshalError<CniProviders>, "0c", "proto: CniProviders: wiretype end group for non-group"},
      {"tag 0", tu::UnmarshalError<InfraBluePrintOptionsData>, "02",
       "proto: InfraBluePrintOptionsData: illegal tag 0 (wire type 2)"},
      {"value error unchanged", tu::UnmarshalError<InfraBluePrintOptionsData>, "22 03 12 01 0c",
       "proto: CniProviders: wiretype end group for non-group"},
      {"skipped entry field of wire type 7", tu::UnmarshalError<InfraBluePrintOptionsData>, "22 01 1f",
       "proto: illegal wireType 7"},
  });
  // What was decoded before an error stays: the first entry and the map.
  InfraBluePrintOptionsData r;
  // The second entry is two bytes long but claims a key of five, so it fails and adds nothing.
  // Callers must not take a record as untouched after a failed call.
  EXPECT_FALSE(r.Unmarshal(Unhex("22 02 0a 00 22 02 0a 05")));
  EXPECT_EQ(r.cni_providers.size(), 1u);
}

TEST(EdgeProviderRecords, WorkloadIdentityEncodings) {
  // The three records look alike but are numbered differently: trash is field 8 in the identity
  // and the role assignment but field 9 in the service account, and comments are field 17 in the
  // role assignment but 21 in the service account. Each is therefore pinned by its own bytes.
  ExpectEncodings({
      Enc<WorkloadIdentityData>("empty", [](auto&) {}, ""),
      Enc<WorkloadIdentityData>("principal id", [](auto& r) { r.principal_id = "p"; }, "82 01 01 70"),
      Enc<WorkloadIdentityData>("empty tag pair", [](auto& r) { r.tags[""] = ""; }, "7a 04 0a 00 12 00"),
      Enc<WorkloadIdentityData>("trash", [](auto& r) { r.trash = true; }, "40 01"),
      Enc<WorkloadIdentityRoleAssignmentData>("trash", [](auto& r) { r.trash = true; }, "40 01"),
      Enc<WorkloadIdentityServiceAccountData>("trash", [](auto& r) { r.trash = true; }, "48 01"),
      Enc<WorkloadIdentityData>("create identity", [](auto& r) { r.create_identity = true; }, "70 01"),
      Enc<WorkloadIdentityServiceAccountData>("create account", [](auto& r) { r.create_account = true; }, "58 01"),
      Enc<WorkloadIdentityServiceAccountData>("empty project id", [](auto& r) { r.project_id = common::TovikID{}; },
                                              "22 00"),
      Enc<WorkloadIdentityRoleAssignmentData>("comments", [](auto& r) { r.comments = "c"; }, "8a 01 01 63"),
      Enc<WorkloadIdentityServiceAccountData>("comments", [](auto& r) { r.comments = "c"; }, "aa 01 01 63"),
  });
  // Field 3 is unknown to the service account, whose project id is field 4. It is tried once as
  // bytes and once as a varint, and both must leave the record equal to a new one.
  for (const char* hex : {"1a 00", "18 05"}) {
    WorkloadIdentityServiceAccountData sa;
    ASSERT_TRUE(sa.Unmarshal(Unhex(hex))) << hex;
    EXPECT_EQ(sa, WorkloadIdentityServiceAccountData{}) << hex;
  }
  WorkloadIdentityData w;
  // Here 1a 00 is the project id, present and empty, though the service account skips the same
  // bytes. The tag entry has no key, so "v" is stored under the empty one.
  ASSERT_TRUE(w.Unmarshal(Unhex("1a 00 70 02 7a 03 12 01 76")));
  EXPECT_TRUE(w.project_id);
  EXPECT_TRUE(w.create_identity);
  EXPECT_EQ(w.tags, (std::map<std::string, std::string>{{"", "v"}}));
  WorkloadIdentityRoleAssignmentData ra;
  ASSERT_TRUE(ra.Unmarshal(Unhex("1a 00")));
  EXPECT_TRUE(ra.project_id);
  WorkloadIdentityServiceAccountData sa;
  // Two entries with the key "k" follow each other and the later value "b" stays. The status in
  // field 18 comes after them and shows that decoding went on behind the map.
  ASSERT_TRUE(sa.Unmarshal(Unhex("7a 06 0a 01 6b 12 01 61 7a 06 0a 01 6b 12 01 62 92 01 01 78")));
  EXPECT_EQ(sa.labels, (std::map<std::string, std::string>{{"k", "b"}}));
  EXPECT_EQ(sa.status, "x");
  ExpectFailures({
      {"name as varint", tu::UnmarshalError<WorkloadIdentityData>, "50 00", "proto: wrong wireType = 0 for field Name"},
      {"credential name as varint", tu::UnmarshalError<WorkloadIdentityServiceAccountData>, "98 01 00",
       "proto: wrong wireType = 0 for field FederatedIdentityCredentialName"},
      {"create account as bytes", tu::UnmarshalError<WorkloadIdentityServiceAccountData>, "5a 00",
       "proto: wrong wireType = 2 for field CreateAccount"},
      {"end group", tu::UnmarshalError<WorkloadIdentityRoleAssignmentData>, "0c",
       "proto: WorkloadIdentityRoleAssignmentData: wiretype end group for non-group"},
      {"tag 0", tu::UnmarshalError<WorkloadIdentityServiceAccountData>, "00",
       "proto: WorkloadIdentityServiceAccountData: illegal tag 0 (wire type 0)"},
      {"nested time error unchanged", tu::UnmarshalError<WorkloadIdentityData>, "32 01 0c",
       "proto: TovikTime: wiretype end group for non-group"},
  });
}

// Each schema file's decoders fail with its own overflow and negative-length values, which
// carry the shared texts; a nested record of another file returns its own file's values.
TEST(EdgeProviderRecords, EachFileHasItsOwnErrorValues) {
  // Ten bytes with the continuation bit set are more than a 64-bit varint allows. The failure is
  // in the very first tag, before any field is known, so the same input serves for every record
  // type.
  const std::string overflow = "ff ff ff ff ff ff ff ff ff ff 01";
  // Takes an empty record by value along with the table of the file that declares it. A failed
  // ASSERT leaves only this lambda, so the remaining files are still checked.
  auto own = [&](auto r, const record::FileTable& file) {
    auto got = r.Unmarshal(Unhex(overflow));
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().Text(), "proto: integer overflow") << file.registered_name;
    // The text is shared, so it cannot tell where an error came from; identity can. The error must
    // match the value of its own file and must not match the common ErrIntOverflow.
    EXPECT_TRUE(got.error().Is(record::FileIntOverflow(&file))) << file.registered_name;
    EXPECT_FALSE(got.error().Is(record::ErrIntOverflow())) << file.registered_name;
    // Key 0a is field 1 with wire type 2, and the length behind it is -1. The record is used again
    // after the failed call above, which is fine because only the new error is looked at.
    auto neg = r.Unmarshal(Unhex(std::string("0a ") + kMinusOne));
    ASSERT_FALSE(neg);
    EXPECT_EQ(neg.error().Text(), "proto: negative length found during unmarshaling") << file.registered_name;
    EXPECT_TRUE(neg.error().Is(record::FileNegativeLength(&file))) << file.registered_name;
  };
  // One record stands for each schema file. The list is written by hand and not taken from
  // SchemaFiles(), so a new file has to be added here too.
  own(AwsResourceData{}, kFile_aws_resources);
  own(InfraCloudEventsData{}, kFile_cloud_event);
  own(ClusterData{}, kFile_cluster_customer);
  own(ClusterTemplateAgg{}, kFile_cluster_template);
  own(ClusterTemplateSnapshotDBData{}, kFile_cluster_template_snapshot);
  own(ProviderData{}, kFile_edge_provider);
  own(EdgeProviderParamsData{}, kFile_edge_provider_params);
  own(GcpDeploymentData{}, kFile_factory);
  own(InfraBluePrintOptionsData{}, kFile_infra_blueprint);
  own(WorkloadIdentityData{}, kFile_workload_identity);
  // Shows directly that the values of two files differ; if all files shared one value, the
  // positive checks in the lambda alone could not tell.
  EXPECT_FALSE(record::FileIntOverflow(&kFile_factory).Is(record::FileIntOverflow(&kFile_aws_resources)));
}

}  // namespace providers_binary_test
}  // namespace tkctl::edge
