// The tenancy records' other forms: JSON (declared or own keys, omitted-when-empty and
// always-written keys, inlined type headers, raw JSON settings, floats, dotted keys),
// enumerations by name with unknown names read as 0, the YAML printout keyed by lower-cased
// member names, the one-line text form, the column mapping, and secrets kept out of the text
// form and log lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/ostrel/ostrel.rec.h"
#include "proto/types/ostrel/ostrel_testing.h"

namespace tkctl::types::ostrel {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace ostrel_forms_test {

namespace tu = record::testutil;

using testing::Json;
using testing::Row;

constexpr const char* kListHeader = R"("metadata":{"count":0,"offset":0,"limit":0})";
constexpr const char* kEmptyPlacement =
    R"({"placementType":"ClusterSelector","clusterSelector":"","driftAction":"DriftReconcillationActionNotSet",)"
    R"("clusterLabels":null,"nodeGroupingKeys":null,"fleetValues":null,"autoPublish":false})";

TEST(OstrelJson, OmittedAndAlwaysWrittenKeys) {
  OrganizationSpec only_a, empty_settings;
  only_a.protectedResources["a"] = false;
  empty_settings.settings.emplace();
  Settings zero_addon;
  zero_addon.addonSettings.emplace();
  ProjectSpec flags, zero_quota;
  flags.default_ = true;
  flags.enableDriftWebhook = true;
  zero_quota.clusterResourceQuota.emplace();
  ProjectRef ref;
  ref.name = "p";
  BootstrapTemplateHost external;
  external.type = BootstrapTemplateHostType::HostTypeExternal;
  BootstrapAgentSpec out_of_cluster;
  out_of_cluster.agentMode = BootstrapAgentMode::OutOfCluster;
  RelayProxyConfiguration port;
  port.userHostPort = "ab";
  PartnerSpec totp;
  totp.isTOTPEnabled = true;
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"empty validity", Json(APIKeysValidityInfo{}), R"({"never_expire":false,"validity_hour":0})"},
      {"empty account spec", Json(AccountSpec{}), "{}"},
      {"empty account status", Json(AccountStatus{}), "{}"},
      {"empty account list", Json(AccountList{}), std::string("{") + kListHeader + "}"},
      {"empty partner", Json(Partner{}),
       R"({"metadata":{"id":"","createdAt":"0001-01-01T00:00:00Z"},"spec":{},"status":{}})"},
      {"TOTP enabled", Json(totp), R"({"isTOTPEnabled":true})"},
      {"map a -> false", Json(only_a), R"({"protectedResources":{"a":false}})"},
      {"empty organization spec", Json(OrganizationSpec{}), "{}"},
      {"present empty settings", Json(empty_settings),
       R"({"settings":{"cluster_settings":null,"registry_fqdn":"","addon_settings":null,"workload_settings":null}})"},
      {"addon settings of 0", Json(zero_addon),
       R"({"cluster_settings":null,"registry_fqdn":"","addon_settings":{"max_retries":0},"workload_settings":null})"},
      {"empty organization", Json(Organization{}),
       R"({"metadata":{"id":"","createdAt":"0001-01-01T00:00:00Z"},"spec":{}})"},
      {"empty project spec", Json(ProjectSpec{}), R"({"enableDriftWebhook":false})"},
      {"default and drift webhook", Json(flags), R"({"default":true,"enableDriftWebhook":true})"},
      {"present zero quota", Json(zero_quota), R"({"clusterResourceQuota":{},"enableDriftWebhook":false})"},
      {"empty project", Json(Project{}),
       R"({"metadata":{"id":"","createdAt":"0001-01-01T00:00:00Z"},"spec":{"enableDriftWebhook":false},"status":{}})"},
      {"project ref", Json(ref), R"({"id":"","name":"p"})"},
      {"empty infra list", Json(BootstrapInfraList{}), std::string("{") + kListHeader + R"(,"items":null})"},
      {"empty infra spec", Json(BootstrapInfraSpec{}), "{}"},
      {"empty template spec", Json(BootstrapAgentTemplateSpec{}),
       R"({"autoRegister":false,"ignoreMultipleRegister":false,"autoApprove":false,)"
       R"("templateType":"TemplateTypeNotSet","inClusterTemplate":"","outOfClusterTemplate":""})"},
      {"external host", Json(external), R"({"type":"HostTypeExternal"})"},
      {"empty agent spec", Json(BootstrapAgentSpec{}), "{}"},
      {"out of cluster", Json(out_of_cluster), R"({"agentMode":"OutOfCluster"})"},
      {"empty agent status", Json(BootStrapAgentStatus{}), R"({"lastCheckedIn":"0001-01-01T00:00:00Z"})"},
      {"empty agent list", Json(BootstrapAgentList{}), std::string("{") + kListHeader + R"(,"items":null})"},
      {"empty relay spec", Json(RelayNetworkSpec{}),
       std::string(R"({"placement":)") + kEmptyPlacement +
           R"(,"clusterhost":"","clusterselfsigned":false,"clustercert":"","clusterkey":"","clustercacert":"",)"
           R"("userhost":"","userselfsigned":false,"usercert":"","userkey":"","usercacert":"",)"
           R"("clusterpassword":"","userpassword":""})"},
      {"empty relay list", Json(RelayNetworkList{}), std::string("{") + kListHeader + R"(,"items":null})"},
      {"empty regional proxy list", Json(RegionalRelayProxyList{}), std::string("{") + kListHeader + "}"},
      {"user host port", Json(port),
       R"({"ostrel.addr":"","ostrel.peering.host":"","peer.token":"","user.token":"","connector.token":"",)"
       R"("connector.host.port":"","user.host.port":"ab"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;

  // A kind: its type header's keys beside the metadata, then spec and status.
  Account a;
  a.typeMeta.apiVersion = "v2";
  a.typeMeta.kind = "Account";
  std::string account = Json(a);
  EXPECT_EQ(account.rfind(R"({"apiVersion":"v2","kind":"Account","metadata":{)", 0), 0u) << account;
  EXPECT_NE(account.find(R"(,"spec":{},"status":{}})"), std::string::npos) << account;
  RegionalRelayProxy proxy;
  std::string p = Json(proxy);
  EXPECT_NE(p.find(R"(,"connectorHost":"","userHost":""})"), std::string::npos) << p;
  // A status is always the empty object; a list with items writes them.
  BootstrapInfra infra;
  EXPECT_NE(Json(infra).find(R"("status":{}})"), std::string::npos);
  AccountList list;
  list.items.emplace_back();
  EXPECT_NE(Json(list).find(R"(,"items":[{"metadata":)"), std::string::npos) << Json(list);
  // A list set but empty is [], never set null.
  BootstrapAgentList set;
  record::SetPresent(set, 3);
  EXPECT_EQ(Json(set), std::string("{") + kListHeader + R"(,"items":[]})");
}

TEST(OstrelJson, ValuesAndReading) {
  // Raw JSON settings: written as the value without blanks, carried byte for byte in binary.
  PartnerSpec s;
  s.settings = R"({ "theme" : [1, 2] })";
  EXPECT_EQ(Json(s), R"({"settings":{"theme":[1,2]}})");
  EXPECT_EQ(tu::MarshalHex(s), tu::Hex("\x62\x14" R"({ "theme" : [1, 2] })"));
  PartnerSpec from_null;
  ASSERT_TRUE(from_null.UnmarshalJSON(R"({"settings":null})"));
  EXPECT_EQ(from_null.settings, "null");
  EXPECT_EQ(tu::MarshalHex(from_null), "62 04 6e 75 6c 6c");
  EXPECT_EQ(Json(from_null), R"({"settings":null})");
  PartnerSpec bad;
  bad.settings = "{not json";
  EXPECT_FALSE(bad.MarshalJSON());

  // Settings from the binary form (one partner, its spec's field 12) holding "1", NUL, a quote:
  // a NUL byte is no end of the text, so the value is no JSON and the record is refused as a
  // whole; no writer reads past it.
  PartnerList decoded = tu::DecodedHex<PartnerList>("1a 07 12 05 62 03 31 00 22");
  ASSERT_EQ(decoded.items.size(), 1u);
  EXPECT_EQ(decoded.items[0].spec.settings, std::string("1\0\"", 3));
  auto refused = decoded.MarshalJSON();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), std::string("invalid JSON data 1\0\"", 21));
  EXPECT_FALSE(decoded.items[0].spec.MarshalJSON());
  (void)decoded.MarshalYAML();
  (void)decoded.String();

  // Floats: the shortest text that reads back; NaN and infinities fail the whole record.
  ProjectResourceQuota q;
  q.cpuRequests = 500;
  q.memoryRequests = 0.1f;
  q.ephemeralStorageLimits = 1.5;
  q.pods = 1e21f;
  EXPECT_EQ(Json(q), R"({"cpuRequests":500,"memoryRequests":0.1,"pods":1e+21,"ephemeralStorageLimits":1.5})");
  for (float bad_value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    ProjectSpec spec;
    spec.clusterResourceQuota.emplace().gpuLimits = bad_value;
    EXPECT_FALSE(spec.MarshalJSON()) << bad_value;
  }

  // Maps by byte order of their keys; an absent record value is null.
  OrganizationSpec org;
  org.protectedResources = {{"b", true}, {"a10", false}, {"a9", true}};
  EXPECT_EQ(Json(org), R"({"protectedResources":{"a10":false,"a9":true,"b":true}})");
  ProjectStatus status;
  status.utilization["x"];
  EXPECT_EQ(Json(status), R"({"utilization":{"x":null}})");

  // Reading: keys exactly or without regard to case, unknown keys ignored, dotted keys are one
  // name, null makes an optional record absent.
  struct Case {
    const char* json;
    std::string want_text;
  } reads[] = {
      {R"({"ostrel.addr":"x"})", "x"},
      {R"({"OSTREL.ADDR":"y"})", "y"},
      {R"({"ostrel":{"addr":"x"}})", ""},
      {R"({"unknown":1,"ostrel.addr":"z"})", "z"},
  };
  for (const auto& r : reads) {
    RelayProxyConfiguration c;
    ASSERT_TRUE(c.UnmarshalJSON(r.json)) << r.json;
    EXPECT_EQ(c.ostrelAddr, r.want_text) << r.json;
  }
  OrganizationSpec back;
  back.settings.emplace();
  ASSERT_TRUE(back.UnmarshalJSON(R"({"settings":null,"partnerID":"abc","protectedResources":{"k":true}})"));
  EXPECT_FALSE(back.settings);
  EXPECT_EQ(back.partnerID, "abc");
  EXPECT_EQ(back.protectedResources, (std::map<std::string, bool>{{"k", true}}));
  // A value of the wrong type is an error, after the other fields are filled.
  AddonSettings retries;
  auto wrong = retries.UnmarshalJSON(R"({"max_retries":"3"})");
  EXPECT_FALSE(wrong);
  ProjectSpec mixed;
  EXPECT_FALSE(mixed.UnmarshalJSON(R"({"default":"yes","organizationID":"o1"})"));
  EXPECT_EQ(mixed.organizationID, "o1");
  // A project read back from its JSON is the same project.
  Project pr;
  pr.metadata.ID = "pid1";
  pr.metadata.name = "p1";
  pr.metadata.createdAt = record::Time::Unix(1700000000, 120000000);
  pr.spec.profileQuota["gpu"].emplace().maxInstances = 2;
  pr.spec.syncExcludedNamespaces = {"kube-system"};
  pr.status.utilization["c1"].emplace().cpuRequests = 0.25;
  Project pr_back;
  ASSERT_TRUE(pr_back.UnmarshalJSON(Json(pr)));
  EXPECT_EQ(pr_back, pr);
  // The hash-id text type reads an empty JSON string as the default id text, as it does in
  // every family.
  ProjectSpec empty_id;
  ASSERT_TRUE(empty_id.UnmarshalJSON(R"({"organizationID":"","partnerID":"x"})"));
  ASSERT_NE(record::GetIdCodec(), nullptr);
  EXPECT_EQ(empty_id.organizationID, record::GetIdCodec()->default_text);
  EXPECT_FALSE(empty_id.organizationID.empty());
  EXPECT_EQ(empty_id.partnerID, "x");
}

// The four enumerations with a JSON form: quoted names, a number without a name as its quoted
// digits; reading a text that is no name (null, other letter case, quoted digits) gives 0.
TEST(OstrelEnums, NamesAndUnknownValues) {
  EXPECT_EQ(String(BootstrapAgentMode::OutOfCluster), "OutOfCluster");
  EXPECT_EQ(String(static_cast<BootstrapAgentMode>(5)), "5");
  EXPECT_EQ(String(static_cast<BootstrapAgentState>(-3)), "-3");
  BootStrapAgentStatus nine;
  nine.tokenState = static_cast<BootstrapAgentState>(9);
  EXPECT_EQ(Json(nine), R"({"tokenState":"9","lastCheckedIn":"0001-01-01T00:00:00Z"})");
  // Columns hold the name, the empty text for a number without one.
  BootstrapAgentTemplateSpec server, seven;
  server.templateType = BootstrapAgentTemplateType::Server;
  seven.templateType = static_cast<BootstrapAgentTemplateType>(7);
  EXPECT_EQ(Row(BootstrapAgentTemplateSpec::kTable, &server)["template_type"], "Server");
  EXPECT_EQ(Row(BootstrapAgentTemplateSpec::kTable, &seven)["template_type"], "");
  struct Case {
    const char* json;
    int want;
  } cases[] = {
      {R"({"tokenState":"NotApproved"})", 2}, {R"({"tokenState":"Approved"})", 3},
      {R"({"tokenState":"approved"})", 0},    {R"({"tokenState":null})", 0},
      {R"({"tokenState":"2"})", 0},           {R"({"tokenState":12})", 0},
  };
  for (const auto& c : cases) {
    BootStrapAgentStatus s;
    s.tokenState = BootstrapAgentState::NotRegistered;
    ASSERT_TRUE(s.UnmarshalJSON(c.json)) << c.json;
    EXPECT_EQ(static_cast<int>(s.tokenState), c.want) << c.json;
  }
  // No key: the field keeps its zero value.
  BootstrapAgentSpec spec;
  ASSERT_TRUE(spec.UnmarshalJSON("{}"));
  EXPECT_EQ(spec.agentMode, BootstrapAgentMode::InCluster);
  // Both tables of each enumeration, names compared exactly; the two field-less ones too.
  EXPECT_EQ(record::EnumNumber(BootstrapTemplateHostType_table, "HostTypeExternal"), 2);
  EXPECT_EQ(record::EnumNumber(BootstrapTemplateHostType_table, "hosttypeexternal"), std::nullopt);
  EXPECT_EQ(record::EnumNumber(BootstrapAgentType_table, "PipelineAgent"), 2);
  EXPECT_STREQ(record::EnumName(BootstrapInfraType_table, 0), "ClusterBootstrapInfra");
  EXPECT_EQ(record::EnumName(BootstrapAgentMode_table, 2), nullptr);
}

TEST(OstrelYaml, PrintoutKeyedByMemberNames) {
  Organization o;
  o.metadata.name = "acme";
  o.spec.partnerID = "p1";
  o.spec.protectedResources = {{"b", true}, {"a10", false}, {"a9", true}};
  std::string text = record::PrintYAML(o);
  EXPECT_EQ(text.substr(0, text.find("  createdat:")),
            "tovikmetav1:\n"
            "  id: \"\"\n"
            "  name: acme\n"
            "  description: \"\"\n");
  for (const char* line : {"\norganizationspec:\n  billingaddress: \"\"\n  active: false\n",
                           "\n  partnerid: p1\n  settings: null\n  enabledriftwebhook: false\n",
                           "\n  protectedresources:\n    a9: true\n    a10: false\n    b: true\n",
                           "\n  systemtemplatesenabled: false\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  // Settings: member names in lower case, not the JSON keys.
  Settings s;
  s.addonSettings.emplace().maxRetries = 3;
  EXPECT_EQ(record::PrintYAML(s),
            "clustersettings: null\n"
            "registryfqdn: \"\"\n"
            "addonsettings:\n"
            "  maxretries: 3\n"
            "workloadsettings: null\n");
  // A kind with a type header: nested under toviktypemeta; floats in their shortest form.
  ProjectResourceQuota q;
  q.cpuRequests = 1e6;
  q.memoryRequests = 0.1f;
  std::string quota = record::PrintYAML(q);
  EXPECT_EQ(quota.substr(0, quota.find("cpulimits")), "cpurequests: 1e+06\nmemoryrequests: 0.1\n");
  BootstrapAgent agent;
  std::string a = record::PrintYAML(agent);
  EXPECT_EQ(a.rfind("toviktypemeta:\n  apiversion: \"\"\n  kind: \"\"\ntovikmeta:\n", 0), 0u) << a;
  EXPECT_NE(a.find("\nbootstrapagentspec:\n  token: \"\"\n  templateref: \"\"\n  agentmode: 0\n"), std::string::npos) << a;
  EXPECT_NE(a.find("\nbootstrapagentstatus:\n  tokenstate: 0\n  ipaddress: \"\"\n  lastcheckedin: \"0001-01-01T00:00:00Z\"\n"),
            std::string::npos) << a;
  Project p;
  std::string py = record::PrintYAML(p);
  for (const char* key : {"tovikmetav1:\n", "\nprojectspec:\n", "\n  syncexcludednamespaces: []\n",
                          "\n  profilequota: {}\n", "\n  clusterresourcequota: null\n", "\nprojectstatus:\n  utilization: {}\n"})
    EXPECT_NE(py.find(key), std::string::npos) << key << " in\n" << py;
}

TEST(OstrelText, OneLineForm) {
  ProjectSpec s;
  s.organizationID = "o1";
  s.enableDriftWebhook = true;
  s.profileQuota["b"].emplace().maxInstances = 2;
  s.profileQuota["a"];
  EXPECT_EQ(s.String(), R"(organizationID:"o1" enableDriftWebhook:true profileQuota:<key:"a" > )"
                        R"(profileQuota:<key:"b" value:<maxInstances:2 > > )");
  Partner p;
  p.spec.host = "h";
  EXPECT_EQ(p.String().substr(0, 9), "metadata:");
  EXPECT_NE(p.String().find(R"(spec:<host:"h" > status:<> )"), std::string::npos) << p.String();
}

TEST(OstrelColumns, EmbeddedPartsSpreadTheirColumns) {
  Partner p;
  auto prow = Row(Partner::kTable, &p);
  for (const char* name : {"id", "name", "description", "created_at", "trash", "host", "partner_helpdesk_email",
                           "partner_product_name", "is_totp_enabled", "settings"})
    EXPECT_TRUE(prow.count(name)) << name;
  for (const char* name : {"metadata", "spec", "status"}) EXPECT_FALSE(prow.count(name)) << name;
  Account a;
  auto arow = Row(Account::kTable, &a);
  for (const char* name : {"first_name", "username", "password", "user_type", "require_change_password",
                           "email_verification_attempts", "organization_id"})
    EXPECT_TRUE(arow.count(name)) << name;
  for (const char* name : {"last_login", "api_version", "kind"}) EXPECT_FALSE(arow.count(name)) << name;
  // Lists and maps in one column holding their JSON; enumerations by name where zero is kept.
  BootstrapAgentTemplate t;
  t.spec.hosts.emplace_back().host = "h1";
  auto trow = Row(BootstrapAgentTemplate::kTable, &t);
  EXPECT_EQ(trow["hosts"], R"([{"host":"h1"}])");
  EXPECT_EQ(trow["template_type"], "TemplateTypeNotSet");
  EXPECT_TRUE(trow.count("incluster_template"));
  RelayNetwork r;
  auto rrow = Row(RelayNetwork::kTable, &r);
  for (const char* name : {"placement", "cluster_key_pass", "user_key_pass", "cluster_selfsigned"})
    EXPECT_TRUE(rrow.count(name)) << name;
  Project pr;
  auto prrow = Row(Project::kTable, &pr);
  for (const char* name : {"organization_id", "default", "namespace_sync_exclusion_list", "profile_quota",
                           "utilization", "enable_drift_webhook"})
    EXPECT_TRUE(prrow.count(name)) << name;
  // Settings records, the relay proxy configuration and the lists name no columns.
  for (const auto* table : {&Settings::kTable, &RelayProxyConfiguration::kTable, &APIKeysValidityInfo::kTable,
                            &ProjectResourceQuota::kTable}) {
    auto cols = record::Columns(*table, nullptr);
    EXPECT_TRUE(!cols || cols->empty()) << table->full_name();
  }
  RegionalRelayProxyList list;
  EXPECT_TRUE(Row(RegionalRelayProxyList::kTable, &list).empty());
}

// Keys, passwords and tokens travel in the binary and JSON forms but never reach the text form
// or a log line.
TEST(OstrelSecrets, KeptOutOfTextAndLogs) {
  Account account;
  account.spec.password = "pw-s3cret";
  account.spec.totpSecret = "totp-s3cret";
  account.spec.userName = "alice";
  PartnerCertificate cert;
  cert.spec.domainKey = "domain-key-s3cret";
  cert.spec.hostKey = "host-key-s3cret";
  cert.spec.opsKey = "ops-key-s3cret";
  cert.spec.domainCert = "PUBLIC-CERT";
  BootstrapInfra infra;
  infra.spec.caKey = "ca-key-s3cret";
  infra.spec.caKeyPass = "ca-pass-s3cret";
  BootstrapAgentTemplate tmpl;
  tmpl.spec.token = "template-token-s3cret";
  BootstrapAgent agent;
  agent.spec.token = "agent-token-s3cret";
  RelayNetwork relay;
  relay.spec.clusterkey = "cluster-key-s3cret";
  relay.spec.userkey = "user-key-s3cret";
  relay.spec.clusterpassword = "cluster-pass-s3cret";
  relay.spec.userpassword = "user-pass-s3cret";
  RelayProxyConfiguration proxy;
  proxy.peerToken = "peer-token-s3cret";
  proxy.userToken = "user-token-s3cret";
  proxy.connectorToken = "connector-token-s3cret";
  proxy.ostrelAddr = "ostrel.example:443";
  struct Case {
    const char* what;
    std::string binary, json, text, log;
    std::vector<const char*> secrets;
  } cases[] = {
      {"account", *account.Marshal(), Json(account), account.String(),
       log::detail::RecordText(Account::kTable, account.MarshalJSON()), {"pw-s3cret", "totp-s3cret"}},
      {"partner certificate", *cert.Marshal(), Json(cert), cert.String(),
       log::detail::RecordText(PartnerCertificate::kTable, cert.MarshalJSON()),
       {"domain-key-s3cret", "host-key-s3cret", "ops-key-s3cret"}},
      {"bootstrap infrastructure", *infra.Marshal(), Json(infra), infra.String(),
       log::detail::RecordText(BootstrapInfra::kTable, infra.MarshalJSON()), {"ca-key-s3cret", "ca-pass-s3cret"}},
      {"agent template", *tmpl.Marshal(), Json(tmpl), tmpl.String(),
       log::detail::RecordText(BootstrapAgentTemplate::kTable, tmpl.MarshalJSON()), {"template-token-s3cret"}},
      {"agent", *agent.Marshal(), Json(agent), agent.String(),
       log::detail::RecordText(BootstrapAgent::kTable, agent.MarshalJSON()), {"agent-token-s3cret"}},
      {"relay network", *relay.Marshal(), Json(relay), relay.String(),
       log::detail::RecordText(RelayNetwork::kTable, relay.MarshalJSON()),
       {"cluster-key-s3cret", "user-key-s3cret", "cluster-pass-s3cret", "user-pass-s3cret"}},
      {"relay proxy configuration", *proxy.Marshal(), Json(proxy), proxy.String(),
       log::detail::RecordText(RelayProxyConfiguration::kTable, proxy.MarshalJSON()),
       {"peer-token-s3cret", "user-token-s3cret", "connector-token-s3cret"}},
  };
  for (const auto& c : cases) {
    for (const char* secret : c.secrets) {
      EXPECT_NE(c.binary.find(secret), std::string::npos) << c.what << " " << secret;
      EXPECT_NE(c.json.find(secret), std::string::npos) << c.what << " " << secret;
      EXPECT_EQ(c.text.find(secret), std::string::npos) << c.what << ": " << c.text;
      EXPECT_EQ(c.log.find(secret), std::string::npos) << c.what << ": " << c.log;
    }
  }
  // What is not secret still shows.
  EXPECT_NE(account.String().find("alice"), std::string::npos);
  EXPECT_NE(cert.String().find("PUBLIC-CERT"), std::string::npos);
  EXPECT_NE(proxy.String().find("ostrel.example"), std::string::npos);
}

}  // namespace ostrel_forms_test
}  // namespace tkctl::types::ostrel
