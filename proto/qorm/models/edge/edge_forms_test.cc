// The edge records' other forms: the JSON keys and their always/never rules, enumerations as
// numbers, the text form that leaves secrets out (while the binary, JSON and column forms keep
// them), enumeration texts, getters of absent records and the columns of stored records.
#include <gtest/gtest.h>

#include <string>

#include "proto/qorm/models/edge/edge.rec.h"
#include "proto/qorm/models/edge/edge_testing.h"
#include "proto/qorm/models/edge/system_components.rec.h"
#include "proto/qorm/models/edge/util.rec.h"

namespace tkctl::edge {
namespace edge_forms_test {

namespace tu = record::testutil;

// Returns an empty string when writing fails, so the caller's comparison fails too and no test
// goes on with an invalid result. It uses EXPECT because ASSERT can't be used in a function that
// returns a value.
template <class R>
std::string Json(const R& r) {
  auto j = r.MarshalJSON();
  EXPECT_TRUE(j.has_value()) << j.error().Text();
  return j ? *j : "";
}

// Pins which keys appear without a value being set. Lists, maps and nested records under an always
// key are null, not [] or {}, and texts, numbers and flags show their zero; all other keys are
// absent, for instance an edge's name. A client that relies on a key being there breaks when its
// rule changes.
TEST(EdgeJson, EmptyRecordsWriteOnlyTheirAlwaysKeys) {
  struct Row {
    const char* what;
    std::string got;
    std::string want;
  };
  // Neighbouring raw strings join into one line of JSON, and the comparison is exact, so the order
  // of the keys is fixed along with their presence.
  const Row rows[] = {
      {"proxy", Json(ProxyConfig{}), "{}"},
      {"node", Json(NodeData{}),
       R"({"labels":null,"tags":null,"storage_devices_all":null,"ipv4_interfaces_all":null,)"
       R"("ipv4_interface":null,"additional_storage_devices":null,"taints":null})"},
      {"edge", Json(EdgeData{}),
       R"({"capacity_norm":null,"labels":null,"tags":null,"ha_enabled":false,"upgradeStatus":"",)"
       R"("auto_create":false,"auto_approve_nodes":false,"is_monitor_enabled":false,"health":0,)"
       R"("health_status_modified_at":null,"manufacturer":"","cluster_type":"","cluster_blueprint":"",)"
       R"("gimage_used":"","reason":"","is_master_dedicated":false,"ingress_ips":null,"provision_os":"",)"
       R"("default_storage_class":"","storage_class_map":null,"cni_provider":"","upgrade_preferences":null,)"
       R"("provision_k8s":"","etcd_version":"","consul_version":"","cluster_blueprint_version":"",)"
       R"("upgrade_protection":false,"provision_params":null,"data_protection":null,"cluster_cidr_map":null,)"
       R"("proxy_config":null,"feature_switches":null,"imported":false,"managed":false,)"
       R"("system_components_placement":null,"storage_protection":false,"enable_workload_identity":false,)"
       R"("enable_oidc_issuer":false,"oidc_issuer_url":"","settings":null})"},
      {"cluster certs", Json(Clustercerts{}), R"({"ca_certs":null,"node_certs":null})"},
      {"node leaf certs", Json(Nodeleafcerts{}), R"({"hostname":"","leaf_certs":null})"},
      {"certs", Json(Certs{}), R"({"certificate":"","created_at":"","expires_at":""})"},
      {"cloud errors", Json(CloudErrors{}), "{}"},
      {"identity", Json(WorkloadIdentityConfig{}), "{}"},
      {"bool", Json(BoolValue{}), "{}"},
      {"placement", Json(SystemComponentsPlacement{}), "{}"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

// Checks single parts of a filled edge, then its way back, and then whole documents of small
// records, where the spelling of each key can be read off.
TEST(EdgeJson, KeysAndValues) {
  EdgeData edge;
  edge.name = "e";
  edge.health = Health::EDGE_UNHEALTHY;
  edge.metro_id.emplace().hash_id = "m";  // never in the JSON form
  edge.provisionSummary = "p";
  edge.shareMode = "ALL";
  edge.base_ratio = 0.25;
  // The labels go in as b, then a, and are expected as a, then b: the map is sorted by key, which
  // keeps the output the same however it was filled.
  edge.labels["b"] = "2";
  edge.labels["a"] = "1";
  edge.capacity_norm.emplace_back().num_gpus = 2;
  // Present but empty, so its key must show {} where an absent proxy configuration shows null.
  edge.proxy_config.emplace();
  std::string json = Json(edge);
  // Looks for fragments rather than the whole text, as an edge also writes its long row of always
  // keys.
  for (const char* part : {R"("name":"e")", R"("health":2)", R"("provisionSummary":"p")", R"("shareMode":"ALL")",
                           R"("base_ratio":0.25)", R"("labels":{"a":"1","b":"2"})",
                           R"("capacity_norm":[{"labels":null,)", R"("num_gpus":2)", R"("proxy_config":{})"})
    EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
  // Searches for a bare prefix, so the metro id can't slip through under a longer or differently
  // spelled key.
  EXPECT_EQ(json.find("metro"), std::string::npos) << json;
  // Read back: the same record, metro id aside.
  EdgeData back;
  ASSERT_TRUE(back.UnmarshalJSON(json));
  // The JSON form never held the metro id, so it is taken off the original before the two are
  // compared.
  edge.metro_id.reset();
  // Comparing the binary forms covers every field at once without an equality operator on the
  // records. It also treats a list read from null like one that was never filled.
  EXPECT_EQ(tu::MarshalHex(back), tu::MarshalHex(edge));

  struct Row {
    const char* what;
    std::string got;
    std::string want;
  };
  CloudErrors cloud;
  cloud.AwsCloudFormationErrors.emplace();
  // Filled next to an empty group on purpose: the empty one must still appear, as {}, and a detail
  // writes only the key it has.
  cloud.AwsHealthIssueErrors.emplace().errors.emplace_back().issueCode = "c";
  AzureIdentityRoleAssignmentProperties props;
  // The next two records hold the same kind of value under differently spelled keys,
  // role_assignment_guid and roleAssignmentGuid. Neither may be brought into line with the other,
  // since readers look for the exact key.
  props.role_assignment_guid = "g";
  AzureIdentityRoleAssignment assignment;
  assignment.roleAssignmentGuid = "g";
  EdgeTrafficInfo traffic;
  traffic.public_ips = {"", "x"};
  traffic.latitude = 1.5;
  Clustercerts certs;
  certs.CACerts.emplace_back().Certificate = "c";
  BoolValue yes;
  yes.value = true;
  EditAksControlPlane edit;
  // Two levels of presence without any setting; both must survive as nested empty objects.
  edit.update_security_profile.emplace().update_workload_identity.emplace();
  OnDemandBaseCapacityWrapper capacity;
  capacity.on_demand_base_capacity = -3;
  SystemComponentsPlacement placement;
  placement.daemonSetOverride.emplace().nodeSelectionEnabled = true;
  placement.tolerations.emplace_back().key = "k";
  // Exact comparisons: an extra key, a null or another order fails a row. The certificate shows an
  // always rule at work inside a list element, where its empty dates are written too.
  const Row rows[] = {
      {"cloud errors: declared names with capitals, a present empty group",
       Json(cloud), R"({"AwsCloudFormationErrors":{},"AwsHealthIssueErrors":{"errors":[{"issueCode":"c"}]}})"},
      {"snake-case guid", Json(props), R"({"role_assignment_guid":"g"})"},
      {"lower-camel guid", Json(assignment), R"({"roleAssignmentGuid":"g"})"},
      {"traffic", Json(traffic), R"({"latitude":1.5,"public_ips":["","x"]})"},
      {"certs", Json(certs),
       R"({"ca_certs":[{"certificate":"c","created_at":"","expires_at":""}],"node_certs":null})"},
      {"bool wrapper is an object", Json(yes), R"({"value":true})"},
      {"present empty sub-records", Json(edit), R"({"update_security_profile":{"update_workload_identity":{}}})"},
      {"wrapper", Json(capacity), R"({"on_demand_base_capacity":-3})"},
      {"placement", Json(placement),
       R"({"tolerations":[{"key":"k"}],"daemonSetOverride":{"nodeSelectionEnabled":true}})"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
}

// A filled sample of every record without ids or times (whose JSON forms are the common
// library's) writes every field under its key, in declaration order, and reads back to the
// same record.
TEST(EdgeJson, FilledRecordsRoundTrip) {
  // Works on the tables instead of the C++ types, so one loop can run over unrelated records. A
  // new record without ids or times has to be added here to be covered.
  const record::MessageTable* const tables[] = {
      &ProxyConfig::kTable, &EdgeTrafficInfo::kTable, &InfraCredentialsData::kTable, &EdgeMeta::kTable,
      &ClusterTemplateRef::kTable, &OnDemandBaseCapacityWrapper::kTable,
      &OnDemandPercentageAboveBaseCapacityWrapper::kTable, &SpotInstancePoolsWrapper::kTable,
      &CloudErrors::kTable, &AwsCFStackError::kTable, &AwsAsgError_ErrorDetail::kTable,
      &AwsHealthIssueError::kTable, &Clustercerts::kTable, &Nodeleafcerts::kTable, &Certs::kTable,
      &UpdateAKSUpgradeProfile::kTable, &EditAksControlPlane::kTable, &UpdateOIDCIssuerProfile::kTable,
      &WorkloadIdentityConfig::kTable, &AzureIdentityMetadata::kTable, &AzureIdentityServiceAccount::kTable,
      &AzureServiceAccountMetadata::kTable, &AzureIdentityProperties::kTable,
      &AzureIdentityRoleAssignmentProperties::kTable, &AzureIdentityServiceAccountProperties::kTable,
      &BoolValue::kTable, &DaemonSetOverride::kTable, &SystemComponentsPlacement::kTable,
  };
  for (const auto* t : tables) {
    SCOPED_TRACE(t->full_name());
    // The records are untyped memory to this test: the table's own operations create them, and the
    // same table has to destroy them.
    void* rec = t->ops()->create();
    void* back = t->ops()->create();
    tu::Fill(*t, rec, 3);
    auto json = record::MarshalJSON(*t, rec);
    ASSERT_TRUE(json) << json.error().Text();
    std::vector<std::string> want;
    // The expected keys come from the table itself, so a field added to a record is checked
    // without a change here. They are collected in the table's order, which the written document
    // has to follow.
    for (uint16_t i = 0; i < t->field_count; ++i) want.push_back(record::FieldJson(*t, t->fields()[i]));
    EXPECT_EQ(tu::JsonKeys(*json), want) << *json;
    // Reads into a second, empty record, so nothing left over from filling the first can hide a
    // key that was not read.
    ASSERT_TRUE(record::UnmarshalJSON(*t, back, *json)) << *json;
    // Equal keys say nothing about the values; equal binary forms do.
    EXPECT_EQ(tu::Hex(record::Marshal(*t, back).value()), tu::Hex(record::Marshal(*t, rec).value())) << *json;
    t->ops()->destroy(rec);
    t->ops()->destroy(back);
  }
}

// Reading: keys exactly or without regard to case, unknown keys and never-read keys ignored,
// nested records, Kubernetes records and times in their own forms.
TEST(EdgeJson, ReadsADocument) {
  // The document mixes the cases: NAME in capitals, metro_id as a key that is never read, UNKNOWN
  // as one no field has, and nested records two levels deep.
  EdgeData edge;
  ASSERT_TRUE(edge.UnmarshalJSON(
      R"({"NAME":"e","health":2,"base_ratio":0.25,"labels":{"a":"1"},)"
      R"("capacity_norm":[{"num_gpus":2,"taints":[{"key":"k","effect":"NoExecute"}]}],)"
      R"("proxy_config":{"httpProxy":"h"},"system_components_placement":{"tolerations":[{"key":"t"}],)"
      R"("daemonSetOverride":{"nodeSelectionEnabled":true}},"created_at":"2024-01-02T03:04:05Z",)"
      R"("metro_id":"ignored","UNKNOWN":1})"));
  EXPECT_EQ(edge.name, "e");
  EXPECT_EQ(edge.health, Health::EDGE_UNHEALTHY);
  // 0.25 is exact in binary, so comparing for equality is sound here.
  EXPECT_EQ(edge.base_ratio, 0.25);
  ASSERT_EQ(edge.capacity_norm.size(), 1u);
  EXPECT_EQ(edge.capacity_norm[0].num_gpus, 2);
  ASSERT_EQ(edge.capacity_norm[0].taints.size(), 1u);
  EXPECT_EQ(edge.capacity_norm[0].taints[0].effect, "NoExecute");
  EXPECT_EQ(edge.proxy_config->httpProxy, "h");
  EXPECT_TRUE(edge.system_components_placement->daemonSetOverride->nodeSelectionEnabled);
  EXPECT_EQ(edge.system_components_placement->tolerations[0].key, "t");
  ASSERT_TRUE(edge.created_at);
  // 2024-01-01 starts at 1704067200; one day, three hours, four minutes and five seconds are 97445
  // more, 1704164645.
  EXPECT_EQ(edge.created_at->seconds, 1704164645);
  // A text stands under metro_id where the field is a nested record. It is passed over without an
  // error and creates nothing.
  EXPECT_FALSE(edge.metro_id);
}

// A document read twice into one record holds its lists and maps once: reading replaces them.
TEST(EdgeJson, ReadingTwiceHoldsOneCopy) {
  const char* doc = R"({"tags":["x"],"labels":{"a":"1"},"capacity_norm":[{"name":"n"}],"ingress_ips":["i"]})";
  EdgeData edge;
  ASSERT_TRUE(edge.UnmarshalJSON(doc));
  // This is where JSON and binary part ways: decoding the same binary input twice doubles the
  // lists, while a second reading of the document leaves one element in each.
  ASSERT_TRUE(edge.UnmarshalJSON(doc));
  EXPECT_EQ(edge.tags.size(), 1u);
  EXPECT_EQ(edge.capacity_norm.size(), 1u);
  EXPECT_EQ(edge.ingress_ips.size(), 1u);
  EXPECT_EQ(edge.labels.size(), 1u);
}

// Secrets stay in the binary, JSON and column forms and never appear in the text form.
TEST(EdgeText, SecretsAreLeftOutOfTheTextForm) {
  ProxyConfig proxy;
  proxy.httpProxy = "h";
  proxy.proxyAuth = "user:secret";
  // The secret leaves no trace, not even an empty field or a mask. Each field in this form ends
  // with a blank, the last one included.
  EXPECT_EQ(proxy.String(), R"(httpProxy:"h" )");

  EdgeData edge;
  edge.passphrase = "pass-secret";
  // With the passphrase as the only field set, the text is empty: the form doesn't even tell that
  // a secret is held.
  EXPECT_EQ(edge.String(), "");
  edge.name = "n";
  edge.proxy_config = proxy;
  // The omission belongs to the nested record's own field, so it holds wherever a proxy
  // configuration is embedded.
  EXPECT_EQ(edge.String(), R"(name:"n" proxy_config:<httpProxy:"h" > )");

  EdgeMeta meta;
  meta.proxyConfig = proxy;
  EXPECT_EQ(meta.String(), R"(proxyConfig:<httpProxy:"h" > )");

  EdgeCredentialsData cluster;
  cluster.kube_ca = "ca";
  cluster.kube_ca_key = "ca-key-secret";
  cluster.kubeadm_token = "token-secret";
  cluster.salt_minion_key = "minion-secret";
  // The CA certificate is printed and its key is not: the rule is set per field, not for the
  // record as a whole.
  EXPECT_EQ(cluster.String(), R"(kube_ca:"ca" )");

  NodeCredentialsData node;
  node.server_key = "server-secret";
  node.peer_key = "peer-secret";
  EXPECT_EQ(node.String(), "");

  InfraCredentialsData infra;
  infra.postgres_password = "pg-secret";
  infra.registry_password = "registry-secret";
  infra.kmiwrap_key = "kmi-secret";
  infra.influx_pwd = "influx-secret";
  infra.opsgenie_apikey = "ops-secret";
  infra.logmon_aws_secretkey = "aws-secret";
  EXPECT_EQ(infra.String(), "");
  // A field that is no secret is set last, to show that the empty text before it came from the
  // omission and not from a record that never prints.
  infra.deployment_env = "prod";
  EXPECT_EQ(infra.String(), R"(deployment_env:"prod" )");

  // The other forms carry every secret.
  struct Held {
    std::string bytes, json;
    std::vector<record::Column> columns;
  };
  // Each form falls back to an empty value when it fails, so a failure shows up below as a secret
  // not found. The decay strips const and the reference from the parameter's type, which is needed
  // to name its table.
  auto held = [](const auto& r) {
    Held h;
    h.bytes = r.Marshal().value_or("");
    h.json = r.MarshalJSON().value_or("");
    h.columns = record::Columns(std::decay_t<decltype(r)>::kTable, &r).value_or(std::vector<record::Column>{});
    return h;
  };
  // A column's value is optional, so it is tested before the search; a secret counts as held if
  // any column contains it.
  auto columns_hold = [](const Held& h, const std::string& s) {
    for (const auto& c : h.columns)
      if (c.value && c.value->find(s) != std::string::npos) return true;
    return false;
  };
  const std::pair<Held, std::vector<std::string>> cases[] = {
      {held(edge), {"pass-secret"}},
      {held(cluster), {"ca-key-secret", "token-secret", "minion-secret"}},
      {held(node), {"server-secret", "peer-secret"}},
      {held(infra), {"pg-secret", "registry-secret", "kmi-secret", "influx-secret", "ops-secret", "aws-secret"}},
  };
  // Each secret is a distinct text, so finding it proves that its own field was written and not a
  // neighbour's.
  for (const auto& [h, secrets] : cases)
    for (const auto& s : secrets) {
      EXPECT_NE(h.bytes.find(s), std::string::npos) << s;
      EXPECT_NE(h.json.find(s), std::string::npos) << s;
      EXPECT_TRUE(columns_hold(h, s)) << s;
    }
  // The proxy's authentication is kept in a cluster view's JSON too.
  EXPECT_NE(Json(meta).find("user:secret"), std::string::npos);
}

TEST(EdgeText, EnumerationsAndTextForms) {
  EXPECT_EQ(String(Health::EDGE_HEALTHY), "EDGE_HEALTHY");
  EXPECT_EQ(String(Health::EDGE_UNHEALTHY), "EDGE_UNHEALTHY");
  // A number without a name prints as the number, negative ones included, so the text form never
  // fails on a value from another schema.
  EXPECT_EQ(String(static_cast<Health>(9)), "9");
  EXPECT_EQ(String(static_cast<Health>(-1)), "-1");
  EXPECT_EQ(String(CertRotateType::K8S_CA), "K8S_CA");
  EXPECT_EQ(String(Component::AwsHealthIssue), "AwsHealthIssue");
  EXPECT_EQ(String(EdgeShareMode::CUSTOM), "CUSTOM");
  EdgeData edge;
  edge.health = Health::EDGE_DISCONNECTED;
  edge.settings["b"] = "2";
  edge.settings["a"] = "1";
  // The text form uses the enumeration's name, where JSON writes the number. A map prints as one
  // field per entry, sorted by key although b was set first.
  EXPECT_EQ(edge.String(), R"(health:EDGE_DISCONNECTED settings:<key:"a" value:"1" > settings:<key:"b" value:"2" > )");
  edge.health = static_cast<Health>(7);
  // Nine characters are the field name, the colon, the digit and the closing blank; the settings
  // after it are not of interest here.
  EXPECT_EQ(edge.String().substr(0, 9), "health:7 ");
  AwsAsgError asg;
  asg.errors.resize(1);
  asg.errors[0].cause = "c";
  EXPECT_EQ(asg.String(), R"(errors:<cause:"c" > )");
}

TEST(EdgeRecords, GettersOfAbsentRecordsAndColumns) {
  // A default pointer holds no record, yet getters may be called through it. They return the zero
  // value of their type, so callers can walk a chain of getters without testing each step.
  record::Ptr<EdgeData> none;
  EXPECT_EQ(none->GetBaseRatio(), 0.0);
  EXPECT_EQ(none->GetHealth(), Health::EDGE_IGNORE);
  EXPECT_FALSE(none->GetProxyConfig());
  EXPECT_TRUE(none->GetSettings().empty());
  EXPECT_TRUE(none->GetCapacityNorm().empty());
  EXPECT_EQ(none->GetProvisionK8S(), "");
  record::Ptr<WorkloadIdentityConfig> no_identity;
  EXPECT_FALSE(no_identity->GetCreateIdentity());
  EXPECT_FALSE(no_identity->GetMetadata());
  record::Ptr<SpotInstancePoolsWrapper> no_pools;
  EXPECT_EQ(no_pools->GetSpotInstancePools(), 0);

  // Column names: the shortened summaries, edge_health, the infrastructure credentials' own.
  EdgeData edge;
  edge.health = Health::EDGE_HEALTHY;
  edge.provisionSummary = "p";
  edge.ingress_ips = {"1.2.3.4"};
  auto cols = record::Columns(EdgeData::kTable, &edge);
  ASSERT_TRUE(cols) << cols.error().Text();
  // Indexed by name because the checks ask for single columns and not for their order. The value
  // is optional, as a column can be null.
  std::map<std::string, std::optional<std::string>> row;
  for (const auto& c : *cols) row[c.name] = c.value;
  EXPECT_EQ(row["edge_health"], "1");  // the number, not the name
  // count is used to test for absence, since the index operator would insert the missing name. The
  // field's own name must not appear next to edge_health.
  EXPECT_EQ(row.count("health"), 0u);
  EXPECT_EQ(row.count("prov_summ"), 1u);
  // The metro id was never set, and its column is there all the same: the columns follow from the
  // record's table, not from what it holds.
  EXPECT_EQ(row.count("metro_id"), 1u);
  EXPECT_EQ(row.count("provision_k8s"), 1u);
  EXPECT_EQ(row.count("share_mode"), 1u);
  InfraCredentialsData infra;
  auto infra_cols = record::Columns(InfraCredentialsData::kTable, &infra);
  ASSERT_TRUE(infra_cols);
  std::vector<std::string> names;
  for (const auto& c : *infra_cols) names.push_back(c.name);
  // The record is empty and its columns are still listed, in a fixed order; these positions pin
  // the first two and the fourteenth.
  EXPECT_EQ(names.front(), "edge_postgres_master_password");
  EXPECT_EQ(names[1], "core_registry_auth_passwd");
  EXPECT_EQ(names[13], "l4err");
  // Records without columns have none.
  EdgeMeta meta;
  // A field is set so that the empty list below can't be put down to an empty record.
  meta.name = "m";
  auto meta_cols = record::Columns(EdgeMeta::kTable, &meta);
  ASSERT_TRUE(meta_cols);
  EXPECT_TRUE(meta_cols->empty());
}

// The generic merge: set texts, numbers and flags of the source replace, a present nested
// record merges into this one's (made when absent), lists append copies, map entries replace by
// key; Reset empties everything.
TEST(EdgeRecords, MergeAndReset) {
  EdgeData dst, src;
  dst.name = "kept";
  dst.tags = {"a"};
  dst.labels = {{"k", "old"}, {"x", "1"}};
  // Each side sets a different proxy field, so the result tells a merge, which has both, from a
  // replacement, which would have only the source's.
  dst.proxy_config.emplace().httpProxy = "h";
  src.region = "r";
  src.tags = {"b"};
  src.labels = {{"k", "new"}};
  src.proxy_config.emplace().enabled = true;
  // The target has no placement, so merging has to create one first.
  src.system_components_placement.emplace().nodeSelector["a"] = "b";
  src.base_ratio = 0.5;
  dst.Merge(src);
  // The source's name is empty, and empty counts as not set. A merge can therefore never clear a
  // text, a number or a flag.
  EXPECT_EQ(dst.name, "kept");
  EXPECT_EQ(dst.region, "r");
  EXPECT_EQ(dst.tags, (std::vector<std::string>{"a", "b"}));
  // k takes the source's value, and x, which only the target has, stays.
  EXPECT_EQ(dst.labels, (std::map<std::string, std::string>{{"k", "new"}, {"x", "1"}}));
  EXPECT_EQ(dst.proxy_config->httpProxy, "h");
  EXPECT_TRUE(dst.proxy_config->enabled);
  EXPECT_EQ(dst.system_components_placement->nodeSelector.at("a"), "b");
  EXPECT_EQ(dst.base_ratio, 0.5);
  dst.Reset();
  // A size of 0 says that no field is left that the binary form would write, present empty records
  // included, since those take a key and a length.
  EXPECT_EQ(dst.Size(), 0u);
  EXPECT_FALSE(dst.proxy_config);
}

}  // namespace edge_forms_test
}  // namespace tkctl::edge
