// The other forms of the edge provider, template and customer-view records and their
// registration: JSON keys with the always and never rules, the embedded template row's keys
// in its aggregate, hash-id texts, maps of optional records, enumerations as numbers in JSON
// and by name in the text form, secrets kept out of the text form only, column names, and
// every record, map entry, enumeration and file registered by its full name at its index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proto/qorm/models/edge/edge_testing.h"
#include "proto/qorm/models/edge/providers/providers_testing.h"

namespace tkctl::edge {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace providers_forms_test {

using namespace provider_testing;
using tu::Unhex;

using Keys = std::vector<std::string>;

// The record's own JSON form and the protocol-buffers mapping of every linked edge file (the
// provider, template and customer-view records among them) read back to the record written.
TEST(EdgeProviderRecords, BothJsonFormsOfEveryLinkedEdgeRecord) {
  // The helper reports mismatches itself, but it would stay quiet if it found nothing linked. The
  // count guards against such an empty pass, and as a lower bound it leaves room for more to be
  // linked.
  EXPECT_GE(edge::testing::ExpectBothJsonFormsOfLinkedFiles(), 30u);
}

TEST(EdgeProviderRecords, JsonOfEmptyRecordsHoldsTheAlwaysKeys) {
  // Only the keys are compared, as a vector, so their order counts as well as their presence.
  // Spelling is per field: upgradeStatus stands among snake_case keys. A field missing from this
  // list, such as cluster_id, is left out while it is empty.
  EXPECT_EQ(tu::JsonKeys(Json(ClusterData{})),
            (Keys{"capacity_norm", "labels", "tags", "ha_enabled", "upgradeStatus", "auto_create", "auto_approve_nodes",
                  "is_monitor_enabled", "health", "health_status_modified_at", "manufacturer", "cluster_type",
                  "cluster_blueprint", "gimage_used", "reason", "is_master_dedicated", "ingress_ips", "provision_os",
                  "default_storage_class", "storage_class_map", "cni_provider", "upgrade_preferences", "provision_k8s",
                  "etcd_version", "consul_version", "cluster_blueprint_version", "upgrade_protection",
                  "provision_params", "data_protection", "cluster_cidr_map", "proxy_config", "feature_switches"}));
  // The whole text is compared here, which also pins the empty form: an always-written list or map
  // with nothing in it is null, not [] or {}.
  EXPECT_EQ(Json(NodeCustomerData{}),
            R"({"labels":null,"tags":null,"storage_devices_all":null,"ipv4_interfaces_all":null,)"
            R"("ipv4_interface":null,"additional_storage_devices":null,"taints":null})");
  // A result of {} means the record has no always-written field, so a new field that is written
  // while empty breaks these lines.
  EXPECT_EQ(Json(ClusterProvisionData{}), "{}");
  EXPECT_EQ(Json(ProviderData{}), R"({"labels":null,"annotations":null})");
  EXPECT_EQ(Json(ProviderWithoutCredentialsData{}), "{}");
  EXPECT_EQ(Json(EdgeProviderParamsData{}), "{}");
  EXPECT_EQ(Json(NodegroupProviderParamsData{}), "{}");
  EXPECT_EQ(Json(CloudFormationStackEvents{}), "{}");
  EXPECT_EQ(Json(AwsResourceData{}), "{}");
  EXPECT_EQ(Json(InfraCloudEventsData{}), "{}");
  EXPECT_EQ(Json(InfraCloudErrorMessagesData{}), R"({"message":null})");
  // The aggregate's third field of its own, clusters, is left out while empty, unlike projects,
  // which is written as null.
  EXPECT_EQ(Json(ClusterTemplateAgg{}), R"({"projects":null,"snapshot_count":0})");
  EXPECT_EQ(Json(ClusterVersion{}), R"({"cluster":"","version":""})");
  EXPECT_EQ(Json(ClusterTemplateShare{}), R"({"share_mode":"","projects":null})");
  EXPECT_EQ(Json(ProjectTemplate{}), R"({"project_id":""})");
  EXPECT_EQ(Json(ClusterTemplateSnapshotDBData{}), R"({"publish":false})");
  EXPECT_EQ(Json(InfraBluePrintOptionsData{}), R"({"storage_classes":null,"operating_systems":null,"cni_providers":null})");
  EXPECT_EQ(Json(CniProviders{}), "{}");
  EXPECT_EQ(Json(WorkloadIdentityData{}), "{}");
  EXPECT_EQ(Json(WorkloadIdentityServiceAccountData{}), "{}");
}

TEST(EdgeProviderRecords, JsonKeysAndValues) {
  ClusterData c;
  // The id is filled on purpose: an empty one could be missing from the JSON merely for being
  // empty, while a filled one can be missing only through the never rule.
  c.metro_id = Id(1, "m");
  c.cluster_id = "c";
  // JSON carries the hash text of an id and not its number: Id(2, "p") is written as "p". The
  // column form does the reverse, as ColumnNames checks.
  c.cluster_provider_params_id = Id(2, "p");
  c.base_ratio = 1.5;
  c.health = Health::EDGE_HEALTHY;
  auto keys = tu::JsonKeys(Json(c));
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "metro_id"), 0);  // never written
  EXPECT_NE(Json(c).find(R"("cluster_id":"c")"), std::string::npos);
  EXPECT_NE(Json(c).find(R"("cluster_provider_params_id":"p")"), std::string::npos);
  EXPECT_NE(Json(c).find(R"("base_ratio":1.5)"), std::string::npos);
  EXPECT_NE(Json(c).find(R"("health":1)"), std::string::npos);
  ClusterData read;
  // cluster_id in the same document shows that the read did take place, so the unset metro_id
  // comes from its key being ignored.
  ASSERT_TRUE(read.UnmarshalJSON(R"({"metro_id":"m","cluster_id":"x"})"));
  EXPECT_FALSE(read.metro_id);  // never read either
  EXPECT_EQ(read.cluster_id, "x");

  NodeCustomerData n;
  // The taint gets just a key and an effect. The search text closes right after them, so it also
  // shows that an unset field of a nested record adds no key.
  n.taints.emplace_back();
  n.taints[0].key = "k";
  n.taints[0].effect = "NoSchedule";
  n.num_gpus = -2;
  EXPECT_NE(Json(n).find(R"("taints":[{"key":"k","effect":"NoSchedule"}])"), std::string::npos) << Json(n);
  EXPECT_NE(Json(n).find(R"("num_gpus":-2)"), std::string::npos);

  ClusterProvisionData p;
  p.inCleanup = true;
  p.failedStatus = "f";
  p.retry_attempt = -1;
  EXPECT_EQ(Json(p), R"({"inCleanup":true,"failedStatus":"f","retry_attempt":-1})");

  ProviderData pd;
  // An enumeration is a bare number in JSON, here 6. Filling labels alone shows that each map
  // follows the always rule by itself: annotations is still null.
  pd.provider = ProviderType::PELVO;
  pd.shareMode = "s";
  pd.labels["a"] = "b";
  EXPECT_EQ(Json(pd), R"({"provider":6,"shareMode":"s","labels":{"a":"b"},"annotations":null})");

  InfraCloudEventsData e;
  e.cluster_type = "x";
  EXPECT_EQ(Json(e), R"({"cluster_type":"x"})");
  // Presence decides, not the value: a time of zero seconds and zero nanos is still present, so
  // its key appears, while the unset field above wrote none. Only keys are compared, which leaves
  // the format of the time out of this test.
  e.cloudTimestamp = Time(0);
  EXPECT_EQ(tu::JsonKeys(Json(e)), (Keys{"cluster_type", "cloudTimestamp"}));
}

// The embedded template row's keys stand in the aggregate's object, ahead of its own.
TEST(EdgeProviderRecords, TemplateJson) {
  ClusterTemplateAgg a;
  a.ctdb_data.name = "n";
  EXPECT_EQ(Json(a), R"({"name":"n","projects":null,"snapshot_count":0})");
  ClusterTemplateAgg read;
  // The keys of a nested ClusterVersion differ from its field names: cluster fills ClusterName and
  // version fills versionName.
  ASSERT_TRUE(read.UnmarshalJSON(R"({"name":"n","snapshot_count":2,"clusters":[{"cluster":"c","version":"v"}]})"));
  EXPECT_EQ(read.ctdb_data.name, "n");
  EXPECT_EQ(read.snapshot_count, 2);
  ASSERT_EQ(read.clusters.size(), 1u);
  EXPECT_EQ(read.clusters[0].ClusterName, "c");
  EXPECT_EQ(read.clusters[0].versionName, "v");

  // The row's columns are the aggregate's; its own fields have none.
  auto row = Row(a);
  EXPECT_EQ(row.at("name"), "n");
  // Each count is 0 or 1, so a sum of 0 proves that all three columns are absent.
  EXPECT_EQ(row.count("projects") + row.count("clusters") + row.count("snapshot_count"), 0u);

  ProjectTemplate t;
  t.templateID = "t1";
  EXPECT_EQ(Json(t), R"({"templateID":"t1","project_id":""})");
  ProjectTemplate back;
  // The old value makes the overwrite visible. Json(t) holds "project_id":"", and reading it must
  // clear the field; a reader that skipped empty strings would leave "old" in place.
  back.projectID = "old";
  ASSERT_TRUE(back.UnmarshalJSON(Json(t)));
  EXPECT_EQ(back.templateID, "t1");
  EXPECT_EQ(back.projectID, "");  // the empty JSON string is the empty id
  // A text from the binary form is not checked; written as JSON it stays one string value.
  ProjectTemplate odd;
  // 0a is the tag of field 1 with a length-delimited value (1 * 8 + 2 = 10), and 0d gives the
  // length, 13 bytes. The text is full of quotes: written unescaped, it would end the JSON string
  // early and start a second key named admin.
  ASSERT_TRUE(odd.Unmarshal(Unhex("0a 0d 22 2c 22 61 64 6d 69 6e 22 3a 74 72 75")));  // ","admin":tru
  EXPECT_EQ(Json(odd), R"({"templateID":"\",\"admin\":tru","project_id":""})");
  ProjectTemplate odd_back;
  ASSERT_TRUE(odd_back.UnmarshalJSON(Json(odd)));
  EXPECT_EQ(odd_back, odd);

  ClusterTemplateSnapshotDBData s;
  // The two flags follow different rules: trash is written only when true, publish also when
  // false.
  s.trash = true;
  EXPECT_EQ(Json(s), R"({"trash":true,"publish":false})");
}

TEST(EdgeProviderRecords, BlueprintJsonHoldsAbsentValuesAsNull) {
  InfraBluePrintOptionsData r;
  // Indexing alone inserts the key with no record behind it. Such an entry must be written as null
  // and not dropped, and the comparison at the end fails if reading loses it or turns it into an
  // empty record.
  r.cni_providers["a"];
  CniProviders b;
  b.default_ = "d";
  r.cni_providers["b"] = b;
  r.storage_classes = {"s"};
  const std::string json = Json(r);
  EXPECT_EQ(json, R"({"storage_classes":["s"],"operating_systems":null,"cni_providers":{"a":null,"b":{"default":"d"}}})");
  InfraBluePrintOptionsData back;
  ASSERT_TRUE(back.UnmarshalJSON(json));
  EXPECT_EQ(back, r);
}

// A JSON document read twice into one record holds its lists and maps once.
TEST(EdgeProviderRecords, JsonReadTwiceHoldsListsAndMapsOnce) {
  const std::string blueprint = R"({"storage_classes":["s"],"cni_providers":{"a":{"cni_options":["x"]}}})";
  InfraBluePrintOptionsData b;
  ASSERT_TRUE(b.UnmarshalJSON(blueprint));
  // The second read must replace what the first one left. A reader that appended would leave
  // storage_classes as {"s", "s"}, and one that merged into the existing map entry would leave
  // cni_options as {"x", "x"}.
  ASSERT_TRUE(b.UnmarshalJSON(blueprint));
  EXPECT_EQ(b.storage_classes, (std::vector<std::string>{"s"}));
  ASSERT_EQ(b.cni_providers.size(), 1u);
  EXPECT_EQ(b.cni_providers.at("a")->cni_options, (std::vector<std::string>{"x"}));
  // Here the list sits inside a list element. Reusing the old element without clearing it would
  // keep capacity_norm at one entry but give that entry two taints, hence the check of the inner
  // size.
  const std::string cluster = R"({"capacity_norm":[{"name":"n","taints":[{"key":"k"}]}],"labels":{"a":"b"}})";
  ClusterData c;
  ASSERT_TRUE(c.UnmarshalJSON(cluster));
  ASSERT_TRUE(c.UnmarshalJSON(cluster));
  ASSERT_EQ(c.capacity_norm.size(), 1u);
  EXPECT_EQ(c.capacity_norm[0].taints.size(), 1u);
  EXPECT_EQ(c.labels.size(), 1u);
}

// Secrets stay in the binary and JSON forms and out of the text form.
TEST(EdgeProviderRecords, SecretsStayOutOfTheTextForm) {
  ProviderData p;
  // The visible name is the control: it proves that String() wrote the record's fields, so the
  // missing secret cannot be explained by an empty text.
  p.name = "visible-name";
  p.credentials = "s3cr3t-credential";
  EXPECT_NE(p.String().find("visible-name"), std::string::npos) << p.String();
  EXPECT_EQ(p.String().find("s3cr3t"), std::string::npos) << p.String();
  EXPECT_NE(Json(p).find("s3cr3t-credential"), std::string::npos);
  EXPECT_NE(p.Marshal()->find("s3cr3t-credential"), std::string::npos);
  // The column holds the credential text unchanged, so the text form is the only one of the four
  // that leaves it out.
  EXPECT_EQ(Row(p).at("credentials"), "s3cr3t-credential");

  ClusterData c;
  c.name = "visible-name";
  c.passphrase = "s3cr3t-pass";
  ProxyConfig proxy;
  // This secret lies one level down, in a nested record. Both secrets begin with s3cr3t, so a
  // single search of the text form covers the passphrase and the nested proxyAuth.
  proxy.proxyAuth = "s3cr3t-auth";
  c.proxy_config = proxy;
  EXPECT_NE(c.String().find("visible-name"), std::string::npos) << c.String();
  EXPECT_EQ(c.String().find("s3cr3t"), std::string::npos) << c.String();
  EXPECT_NE(Json(c).find("s3cr3t-pass"), std::string::npos);
  EXPECT_NE(Json(c).find("s3cr3t-auth"), std::string::npos);
  EXPECT_NE(c.Marshal()->find("s3cr3t-pass"), std::string::npos);
}

TEST(EdgeProviderRecords, EnumerationsInTheTextForm) {
  EdgeProviderParamsData e;
  e.template_params_type = ParamsType::CLUSTER_CONFIG_FILE;  // named by ParamsType's table
  EXPECT_NE(e.String().find("CLUSTER_CONFIG_FILE"), std::string::npos) << e.String();
  // The field is called template_params_type but its type is ParamsType. A name from the
  // TemplateParamsType table here would mean the field was tied to the wrong table.
  EXPECT_EQ(e.String().find("YAML_TEMPLATE_PARAMS"), std::string::npos);
  EdgeProviderParamsData seven;
  // 38 is the tag of field 7 with a varint value (7 * 8 + 0 = 56), and 07 is the value. Decoding
  // keeps a number that has no name, and the text form writes its digits.
  ASSERT_TRUE(seven.Unmarshal(Unhex("38 07")));
  EXPECT_EQ(static_cast<int32_t>(seven.params_type), 7);
  EXPECT_NE(seven.String().find("7"), std::string::npos) << seven.String();
  ProviderData p;
  // 28 is the tag of field 5 as a varint. A negative enumeration number is sign-extended to 64
  // bits, which takes ten bytes: nine of ff carry 63 one bits and the final 01 the last. Cut to 32
  // bits, that is -1 again.
  ASSERT_TRUE(p.Unmarshal(Unhex("28 ff ff ff ff ff ff ff ff ff 01")));
  EXPECT_EQ(static_cast<int32_t>(p.provider), -1);
  EXPECT_NE(p.String().find("-1"), std::string::npos) << p.String();
  EXPECT_EQ(String(static_cast<ProviderType>(-1)), "-1");
  EXPECT_EQ(String(Type::AWS_DNS_CREDENTIALS), "AWS_DNS_CREDENTIALS");
  EXPECT_EQ(String(CredentialType::SSH_REMOTE), "SSH_REMOTE");
  EXPECT_EQ(String(TemplateParamsType::YAML_TEMPLATE_PARAMS), "YAML_TEMPLATE_PARAMS");
  EXPECT_EQ(String(CloudEventRetrievalConditionsType::NG_UNCORDONING_ERROR_MSG_RETREIVED),
            "NG_UNCORDONING_ERROR_MSG_RETREIVED");
  EXPECT_EQ(String(CloudInfraResource::IAMSA), "IAMSA");
  EXPECT_EQ(String(WorkloadIdentityResourceStatus::WorkloadIdentityResourceFailed), "WorkloadIdentityResourceFailed");
  EXPECT_EQ(String(static_cast<CloudBackingComponent>(4)), "4");
}

TEST(EdgeProviderRecords, ColumnNames) {
  CloudFormationStackEvents ev;
  ev.event_id = "e";
  auto row = Row(ev);
  // The column name is set apart from the field name, so event_id is found under provision_id and
  // not under its own name. Queries and migrations have to use the column name.
  EXPECT_EQ(row.at("provision_id"), "e");
  EXPECT_EQ(row.count("event_id"), 0u);

  ClusterData c;
  c.cluster_id = "c";
  // Number and hash text differ in each id, so the checks below can tell which one is stored: the
  // column gets "5", not "x".
  c.cluster_provider_params_id = Id(5, "x");
  c.cluster_version_info_id = Id(6, "y");
  c.cluster_upgrade_info_id = Id(7, "z");
  c.provisionSummary = "s";
  c.upgradeStatus = "u";
  c.shareMode = "m";
  auto crow = Row(c);
  EXPECT_EQ(crow.at("edge_id"), "c");
  EXPECT_EQ(crow.at("edge_provider_params_id"), "5");
  EXPECT_EQ(crow.at("edge_version_info_id"), "6");
  EXPECT_EQ(crow.at("edge_upgrade_info_id"), "7");
  EXPECT_EQ(crow.at("prov_summ"), "s");
  EXPECT_EQ(crow.at("upgrade_status"), "u");
  EXPECT_EQ(crow.at("share_mode"), "m");
  EXPECT_EQ(crow.count("cluster_id"), 0u);

  NodeCustomerData n;
  // cluster_id is an id record here but a plain string in ClusterData and ClusterProvisionData.
  // All three use the column edge_id, which holds the number in this case and the text in the
  // others.
  n.cluster_id = Id(3, "h");
  EXPECT_EQ(Row(n).at("edge_id"), "3");

  ClusterProvisionData p;
  p.cluster_id = "c";
  p.type = "t";
  p.running_state = "rs";
  p.running_status = "st";
  p.req_id = "r";
  p.inCleanup = true;
  auto prow = Row(p);
  for (const auto& [col, want] : std::vector<std::pair<std::string, std::string>>{{"edge_id", "c"},
                                                                                  {"provision_type", "t"},
                                                                                  {"provision_state", "rs"},
                                                                                  {"provision_status", "st"},
                                                                                  {"provision_req_id", "r"},
                                                                                  {"in_cleanup", "true"}})
    EXPECT_EQ(prow.at(col), want) << col;

  InfraCloudEventsData e;
  // The time is unset, yet its column is still listed; only its presence is checked.
  EXPECT_EQ(Row(e).count("cloud_timestamp"), 1u);
  ProviderData pd;
  pd.shareMode = "s";
  EXPECT_EQ(Row(pd).at("share_mode"), "s");
  ClusterVersion v;
  v.ClusterName = "c";
  v.versionName = "v";
  // Comparing the whole map also proves that the record has no further columns.
  EXPECT_EQ(Row(v), (std::map<std::string, std::optional<std::string>>{{"name", "c"}, {"version", "v"}}));
  // Hash-id texts are stored as the numbers they stand for; the empty text as 0, and a text
  // that is no id fails.
  EXPECT_EQ(Row(ProjectTemplate{}),
            (std::map<std::string, std::optional<std::string>>{{"template_id", "0"}, {"project_id", "0"}}));
  ProjectTemplate bad;
  bad.templateID = "!";
  // Columns is called directly because Row expects success and would itself fail the test on this
  // error.
  EXPECT_FALSE(record::Columns(ProjectTemplate::kTable, &bad).has_value());
  // A flag stored with its zero value.
  EXPECT_EQ(Row(ClusterTemplateSnapshotDBData{}).at("publish"), "false");
  InfraBluePrintOptionsData b;
  b.storage_classes = {"a", "b"};
  EXPECT_EQ(Row(b).at("storage_classes"), R"({"a","b"})");  // a database array
  ClusterData ips;
  // Two lists of one record are stored in different ways, as the option is set per field:
  // ingress_ips becomes a database array in braces, tags a JSON text in brackets.
  ips.ingress_ips = {"1.2.3.4"};
  ips.tags = {"t"};
  auto ip_row = Row(ips);
  EXPECT_EQ(ip_row.at("ingress_ips"), R"({"1.2.3.4"})");
  EXPECT_EQ(ip_row.at("tags"), R"(["t"])");  // a list without the array option holds its JSON
}

TEST(EdgeProviderRecords, RegisteredByFullNameAtTheirIndex) {
  for (const auto& f : SchemaFiles()) {
    SCOPED_TRACE(f.path);
    // Registered keeps only what follows the last slash of the schema path and puts the library's
    // module path in front. The lookup must return the very table linked in, hence the pointer
    // comparison.
    const auto* file = record::FindFile(Registered(f.path), record::Registry::kNameTable);
    ASSERT_EQ(file, f.file);
    EXPECT_STREQ(file->package, "qorm.models.edge");
    EXPECT_TRUE(file->flags & record::kOwnErrorValues);
    // The same path must be unknown to the other registry, so a lookup has to name the right one.
    EXPECT_EQ(record::FindFile(Registered(f.path), record::Registry::kDescriptor), nullptr);
    const auto records = tu::FileRecords(*file);
    for (size_t i = 0; i < records.size(); ++i) {
      const auto* t = records[i];
      EXPECT_EQ(record::FindMessage(t->full_name()), t) << t->full_name();
      // A path of one number marks a record declared at the top level of its file, and that number
      // must equal its position there. Moving a record within its schema file therefore changes
      // its index.
      ASSERT_EQ(t->path_len, 1);
      EXPECT_EQ(t->path()[0], static_cast<int32_t>(i)) << t->full_name();
    }
  }
  // Each map field has an entry record nested in its owner, named after the field in camel case
  // plus Entry: cluster_cidr_map gives ClusterCidrMapEntry. The 7 names of ClusterData and 4 of
  // NodeCustomerData are the 7 + 4 that SchemaFiles counts for their file. A new map field needs a
  // line here and a higher count there.
  for (const char* entry : {"qorm.models.edge.ClusterData.ClusterCidrMapEntry", "qorm.models.edge.ClusterData.DataProtectionEntry",
                            "qorm.models.edge.ClusterData.FeatureSwitchesEntry", "qorm.models.edge.ClusterData.LabelsEntry",
                            "qorm.models.edge.ClusterData.ProvisionParamsEntry", "qorm.models.edge.ClusterData.StorageClassMapEntry",
                            "qorm.models.edge.ClusterData.UpgradePreferencesEntry",
                            "qorm.models.edge.NodeCustomerData.Ipv4InterfaceEntry",
                            "qorm.models.edge.NodeCustomerData.Ipv4InterfacesAllEntry",
                            "qorm.models.edge.NodeCustomerData.LabelsEntry",
                            "qorm.models.edge.NodeCustomerData.StorageDevicesAllEntry",
                            "qorm.models.edge.ProviderData.AnnotationsEntry", "qorm.models.edge.ProviderData.LabelsEntry",
                            "qorm.models.edge.InfraCloudEventsData.EventDataEntry",
                            "qorm.models.edge.InfraBluePrintOptionsData.CniProvidersEntry",
                            "qorm.models.edge.WorkloadIdentityData.TagsEntry",
                            "qorm.models.edge.WorkloadIdentityServiceAccountData.AnnotationsEntry",
                            "qorm.models.edge.WorkloadIdentityServiceAccountData.LabelsEntry"}) {
    const auto* t = record::FindMessage(entry, record::Registry::kNameTable);
    ASSERT_NE(t, nullptr) << entry;
    EXPECT_TRUE(t->flags & record::kMapEntry) << entry;
  }
  struct EnumAt {
    const record::EnumTable* table;
    const char* name;
    // The index is the position among the enumerations of one schema file, so it starts again at 0
    // for each file; values is the number of entries in the table.
    int32_t index, values;
  } enums[] = {
      {&ProviderType_table, "qorm.models.edge.ProviderType", 0, 7},
      {&CredentialType_table, "qorm.models.edge.CredentialType", 1, 6},
      {&Type_table, "qorm.models.edge.Type", 2, 5},
      {&ParamsType_table, "qorm.models.edge.ParamsType", 0, 4},
      {&TemplateParamsType_table, "qorm.models.edge.TemplateParamsType", 1, 3},
      {&CloudEventRetrievalConditionsType_table, "qorm.models.edge.CloudEventRetrievalConditionsType", 0, 15},
      {&CloudBackingComponent_table, "qorm.models.edge.CloudBackingComponent", 1, 4},
      {&CloudInfraResource_table, "qorm.models.edge.CloudInfraResource", 2, 4},
      {&WorkloadIdentityResourceStatus_table, "qorm.models.edge.WorkloadIdentityResourceStatus", 0, 4},
  };
  for (const auto& e : enums) {
    EXPECT_EQ(record::FindEnum(e.name, record::Registry::kNameTable), e.table) << e.name;
    EXPECT_EQ(record::Describe(*e.table).path[0], e.index) << e.name;
    EXPECT_EQ(e.table->value_count, e.values) << e.name;
  }
  // These spot checks reach the index through the record's own Descriptor() instead of the
  // registry.
  EXPECT_EQ(ClusterProvisionData{}.Descriptor().path[0], 2);
  EXPECT_EQ(NodeCustomerData{}.Descriptor().path[0], 1);
  EXPECT_EQ(GcpDeploymentData{}.Descriptor().path[0], 3);
  EXPECT_EQ(ClusterTemplateShare{}.Descriptor().path[0], 5);
  EXPECT_EQ(WorkloadIdentityServiceAccountData{}.Descriptor().path[0], 2);
  // The record hands out the compressed descriptor of its whole file, not one of its own.
  EXPECT_EQ(ClusterData{}.Descriptor().gz, record::CompressedDescriptor(kFile_cluster_customer));
}

TEST(EdgeProviderRecordsDeathTest, DuplicateEnumStopsTheProgram) {
  // The table is already registered by the time the test runs, so one more call is a duplicate.
  // EXPECT_DEATH makes that call in a child process, which leaves the registry of the other tests
  // untouched.
  EXPECT_DEATH(record::RegisterEnum(CloudInfraResource_table),
               "proto: duplicate enum registered: qorm.models.edge.CloudInfraResource");
}

}  // namespace providers_forms_test
}  // namespace tkctl::edge
