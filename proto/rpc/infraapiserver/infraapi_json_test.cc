// The JSON form of the infrastructure API's messages: keys by JSON tag (the capitalised
// "ClusterCondition" and "ConditionDebugActions", "gke_project_id", "cluster" and "version"),
// metadata nested under "metadata" or spread into the message, inline query options, keys
// written even when empty, the cluster type by name and Allowed by number, raw JSON documents
// and base64 bytes, and the replies the command-line client reads. The text form masks the
// registration tokens.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/record.h"
#include "proto/rpc/infraapiserver/cluster.rec.h"
#include "proto/rpc/infraapiserver/gateway.rec.h"
#include "proto/rpc/infraapiserver/infraapi_testing.h"

namespace tkctl::rpc::infraapiserver {
namespace infraapi_json_test {

namespace v2 = types::infra::v2;
using testing::Json;

// The inside of a JSON object: its text without the braces.
std::string Inside(const std::string& object) { return object.substr(1, object.size() - 2); }

// Two pieces of JSON that vary with the library, an empty metadata record and empty query options,
// are rendered first and spliced into the expected texts, so the rows pin only what the messages
// themselves add. The messages are filled before the table, because building a row already calls
// Json on them.
TEST(InfraApiJson, KeysAndOmission) {
  const std::string meta = Json(types::common::TovikMeta{});
  const std::string options = Json(types::common::QueryOptions{});
  // Rows that spread an object put a comma straight after Inside(options). If that were empty, the
  // expected text would start with "{," and the mismatch would be hard to read, so the test stops
  // here instead.
  ASSERT_FALSE(Inside(options).empty());  // "id" and "namespaces" are always written

  // Left untouched on purpose: the row shows the ClusterCondition key written with an empty value,
  // while the equally empty clusterName is omitted.
  ClusterConditionStatusRequest cond;
  DeleteClusterRequest forced;
  forced.force = true;
  UpdateCapiConfigRequest capi;
  // The id is set, yet the row expects "capiConfig":{}, which proves that it is held in the record
  // but has no place in the JSON.
  capi.capiConfig.clusterID = "c";
  GetKubeConfigRequest kube;
  kube.kubeConfig.clusterName = "c";
  // A bytes member: the single byte 0x6b becomes "aw==" in base64. The clusterName set beside it
  // does not appear in the expected JSON.
  kube.kubeConfig.kubeConfig = "k";
  GetClustersByTypeRequest gke, with_options;
  gke.clusterType = v2::ClusterType::Gke;
  // Makes the options present without setting anything in them. Presence alone decides whether the
  // key is written, so the row expects the whole default options object, where a request without
  // options gives {}.
  with_options.options.emplace();
  IsBlueprintUpdateAllowedByTemplateResponse no_x;
  // This enumeration is written as the number 2, unlike clusterType above, which is written by
  // name. The zero value is left out, as the "allowed na" row shows.
  no_x.allowed = Allowed::ALLOWED_NO;
  no_x.error = "x";
  IsBlueprintUpdateAllowedByTemplateRequest minus;
  minus.projectId = -1;
  ScaleNodePoolRequest size;
  size.size = -1;
  ClusterUpgradeAvailableResponse empty_map;
  // Marks field 2, the control-plane map, as present without adding an entry. The JSON then has {}
  // for it, where an absent map gives null; readers can tell the two apart.
  record::SetPresent(empty_map, 2);
  ClusterUpgradeAvailableResponse entries;
  entries.upgradeAvailable = true;
  // Given as b before a, while the row expects a before b: the keys come out sorted, so equal maps
  // give equal text.
  entries.nodepoolUpgradeVersions = {{"b", false}, {"a", true}};
  // Nothing is set in present_empty_pool. An empty document has no JSON text to put after a key,
  // so the row expects the nodepool key to be missing altogether.
  AddNodePoolRequest present_empty_pool, pool;
  pool.nodepool = R"({"name":"np"})";
  AddMachineHealthCheckRequest mhc;
  mhc.machinehealthcheck = R"({"maxUnhealthy":"40%"})";
  ClusterMachineHealthCheckStatus status;
  // Two unprintable bytes, which a JSON string could not carry as they are: 01 02 becomes "AQI=".
  // The gateway's signing request below follows the same rule.
  status.status = "\x01\x02";
  RegisterGatewayRequest csr;
  csr.signingRequest = "\x01\x02";
  GetGatewayInProjectsRequest gw_projects;
  // The empty first entry must survive, since dropping it would shift the positions of the others.
  gw_projects.projects = {"", "p1"};
  GetClusterWithProviderIDRequest provider;
  provider.providerID = "pr";
  SharingRequest sharing;
  sharing.sharing.emplace().enabled = true;
  ClusterConditionResponse actions;
  actions.status = "s";
  actions.ConditionDebugActions.emplace_back().action = "a";
  // The column ours is computed while the array is being built, so a message changed after this
  // point would not affect its row.
  struct Case {
    const char* what;
    std::string ours;
    std::string want;
  } cases[] = {
      {"condition request", Json(cond), R"({"metadata":)" + meta + R"(,"ClusterCondition":""})"},
      {"delete spreads the metadata", Json(forced), "{" + Inside(meta) + R"(,"force":true})"},
      {"capi leaves the id out", Json(capi), R"({"metadata":)" + meta + R"(,"capiConfig":{}})"},
      {"kube", Json(kube), R"({"metadata":)" + meta + R"(,"kubeConfig":{"kubeConfig":"aw=="}})"},
      {"select nothing", Json(SelectClustersForConditionsRequest{}),
       R"({"clusterConditions":null,"nodepoolConditions":null,"machineHealthCheckConditions":null,)"
       R"("firewallConditions":null})"},
      {"by type nothing", Json(GetClustersByTypeRequest{}), "{}"},
      {"by type gke", Json(gke), R"({"clusterType":"Gke"})"},
      {"by type options", Json(with_options), R"({"options":)" + options + "}"},
      {"gke id always", Json(GetGkeProjectIdResponse{}), R"({"gke_project_id":""})"},
      {"name version always", Json(ClusterNameVersion{}), R"({"cluster":"","version":""})"},
      {"allowed na", Json(IsBlueprintUpdateAllowedByTemplateResponse{}), "{}"},
      {"allowed number", Json(no_x), R"({"allowed":2,"error":"x"})"},
      {"project id -1", Json(minus), R"({"projectId":-1})"},
      {"size -1", Json(size), R"({"metadata":)" + meta + R"(,"size":-1})"},
      {"upgrade available nothing", Json(ClusterUpgradeAvailableResponse{}),
       R"({"upgradeAvailable":false,"controlplaneUpgradeVersions":null,"nodepoolUpgradeVersions":null})"},
      {"upgrade available empty map", Json(empty_map),
       R"({"upgradeAvailable":false,"controlplaneUpgradeVersions":{},"nodepoolUpgradeVersions":null})"},
      {"upgrade available entries", Json(entries),
       R"({"upgradeAvailable":true,"controlplaneUpgradeVersions":null,"nodepoolUpgradeVersions":{"a":true,"b":false}})"},
      {"node-pool versions nothing", Json(NodepoolUpgradeAvailableResponse{}),
       R"({"isUpgradeAvailable":false,"nodepoolUpgradeVersions":null})"},
      {"sync control plane", Json(SynchronizeControlPlaneVersionRequest{}), R"({"metadata":)" + meta + "}"},
      {"empty pool document", Json(present_empty_pool), R"({"metadata":)" + meta + "}"},
      {"pool document", Json(pool), R"({"metadata":)" + meta + R"(,"nodepool":{"name":"np"}})"},
      {"mhc document", Json(mhc), R"({"metadata":)" + meta + R"(,"machinehealthcheck":{"maxUnhealthy":"40%"}})"},
      {"delete mhc", Json(DeleteMachineHealthCheckRequest{}), R"({"metadata":)" + meta + "}"},
      {"remediation response", Json(MHCRemediationSkipResponse{}), "{}"},
      {"status bytes", Json(status), R"({"status":"AQI="})"},
      {"gateway csr", Json(csr), R"({"signingRequest":"AQI="})"},
      {"gateway projects", Json(gw_projects), "{" + Inside(options) + R"(,"projects":["","p1"]})"},
      {"provider id", Json(provider), "{" + Inside(options) + R"(,"providerID":"pr"})"},
      {"gateway status", Json(GatewayStatusDebugResponse{}), "{}"},
      {"delete gateway", Json(DeleteGatewayResponse{}), "{}"},
      {"sharing absent", Json(SharingRequest{}), R"({"metadata":)" + meta + "}"},
      {"sharing", Json(sharing), R"({"metadata":)" + meta + R"(,"sharing":{"enabled":true}})"},
      {"templates nothing", Json(GetClustersUsingTemplateResp{}), "{}"},
      {"debug actions", Json(actions), R"({"status":"s","ConditionDebugActions":[{"action":"a"}]})"},
  };
  // A failed row is reported under its label and the loop goes on, so one run shows all the rows
  // that differ.
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;
}

TEST(InfraApiJson, Reading) {
  // What the client reads: a condition-status reply and a debug command's reply.
  ClusterConditionResponse cond;
  // The unknown key "extra" does not make reading fail. It is not kept either: the text written
  // back on the next line has the two known keys alone.
  ASSERT_TRUE(cond.UnmarshalJSON(R"({"status":"s","message":"m","extra":1})"));
  EXPECT_EQ(Json(cond), R"({"status":"s","message":"m"})");
  ASSERT_TRUE(cond.UnmarshalJSON(
      R"({"ConditionDebugActions":[{"action":"a","output":"o","status":"st","message":"me"}]})"));
  // Stops the test before the element accesses below, which would be out of range on an empty
  // list.
  ASSERT_EQ(cond.ConditionDebugActions.size(), 1u);
  EXPECT_EQ(cond.ConditionDebugActions[0].output, "o");
  EXPECT_EQ(cond.ConditionDebugActions[0].message, "me");
  DebugCmdResponse debug;
  ASSERT_TRUE(debug.UnmarshalJSON(R"({"command":"kubectl get po","output":"line"})"));
  EXPECT_EQ(debug.output, "line");

  // A null document is held as the text null and written back; any other value as it stands.
  AddNodePoolRequest pool;
  ASSERT_TRUE(pool.UnmarshalJSON(R"({"nodepool":null})"));
  // The text has four characters, so the document does not count as empty and its key is written
  // again. With an empty document the key would vanish.
  EXPECT_EQ(pool.nodepool, "null");
  EXPECT_NE(Json(pool).find(R"("nodepool":null)"), std::string::npos) << Json(pool);
  ASSERT_TRUE(pool.UnmarshalJSON(R"({"nodepool": [1, {"a": "b"}]})"));
  // Spaces inside the value are kept on reading. They go when the message is written: the next
  // check finds the same array in compact form, so JSON read and written again need not match byte
  // for byte.
  EXPECT_EQ(pool.nodepool, R"([1, {"a": "b"}])");
  EXPECT_NE(Json(pool).find(R"("nodepool":[1,{"a":"b"}])"), std::string::npos) << Json(pool);

  // The metadata of DeleteClusterRequest is read from the message's own object.
  DeleteClusterRequest del;
  // The name and urlScope keys stand beside force, with no "metadata" object around them, yet they
  // land in the nested record.
  ASSERT_TRUE(del.UnmarshalJSON(R"({"name":"c1","urlScope":"project/p1","force":true})"));
  EXPECT_EQ(del.metadata.name, "c1");
  EXPECT_EQ(del.metadata.urlScope, "project/p1");
  EXPECT_TRUE(del.force);
  // Inline options likewise; the cluster type by name, an unknown name as 0; Allowed by number.
  GetClusterInProjectsRequest in_projects;
  ASSERT_TRUE(in_projects.UnmarshalJSON(R"({"limit":50,"offset":0,"projects":["p1"]})"));
  EXPECT_EQ(in_projects.options.limit, 50);
  EXPECT_EQ(in_projects.projects, std::vector<std::string>{"p1"});
  GetClustersByTypeRequest by_type;
  ASSERT_TRUE(by_type.UnmarshalJSON(R"({"clusterType":"Eksa_bm","options":{"limit":3}})"));
  EXPECT_EQ(by_type.clusterType, v2::ClusterType::Eksa_bm);
  ASSERT_TRUE(by_type.options);
  EXPECT_EQ(by_type.options->limit, 3);
  // Reading succeeds even though the name is unknown, and the Eksa_bm read just before does not
  // linger in the member.
  ASSERT_TRUE(by_type.UnmarshalJSON(R"({"clusterType":"Nope"})"));
  EXPECT_EQ(by_type.clusterType, v2::ClusterType::Cluster_type_ignore);
  IsBlueprintUpdateAllowedByTemplateResponse allowed;
  ASSERT_TRUE(allowed.UnmarshalJSON(R"({"allowed":1})"));
  EXPECT_EQ(allowed.allowed, Allowed::ALLOWED_YES);
  ClusterConditionStatusRequest req;
  // The name inside the metadata and the top-level clusterName are separate members. The
  // capitalised key fills clusterCondition, whose own name starts with a small letter.
  ASSERT_TRUE(req.UnmarshalJSON(R"({"metadata":{"name":"c"},"clusterName":"c","ClusterCondition":"Ready"})"));
  EXPECT_EQ(req.metadata.name, "c");
  EXPECT_EQ(req.clusterCondition, "Ready");
  // Maps and lists: null leaves them absent, {} and [] present.
  ClusterUpgradeAvailableResponse maps;
  ASSERT_TRUE(maps.UnmarshalJSON(R"({"controlplaneUpgradeVersions":{},"nodepoolUpgradeVersions":null})"));
  // The numbers are field numbers: 2 is the control-plane map, read from {}, and 3 the node-pool
  // map, read from null.
  EXPECT_TRUE(record::IsPresent(maps, 2));
  EXPECT_FALSE(record::IsPresent(maps, 3));
  NodepoolUpgradeAvailableResponse list;
  ASSERT_TRUE(list.UnmarshalJSON(R"({"nodepoolUpgradeVersions":[]})"));
  // The empty list comes back as [], where a response that never had the list writes null.
  EXPECT_EQ(Json(list), R"({"isUpgradeAvailable":false,"nodepoolUpgradeVersions":[]})");
}

TEST(InfraApiJson, RegistrationTokensStayOutOfTheTextForm) {
  RegisterClusterRequest cluster;
  cluster.token = "s3cr3t-token";
  RegisterGatewayRequest gateway;
  gateway.token = "s3cr3t-token";
  for (const std::string& text : {cluster.String(), gateway.String()}) {
    // Searching for the first part of the token also catches a mask that hides just its tail.
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
    // The mask itself must appear, so leaving the field out of the text would not pass either.
    EXPECT_NE(text.find("*****"), std::string::npos) << text;
  }
  // The binary and JSON forms keep it.
  EXPECT_NE(Json(cluster).find("s3cr3t-token"), std::string::npos);
  RegisterGatewayRequest back;
  // JSON is checked on the cluster request and the binary form on the gateway request. Masking
  // either would lose the token in transit, as the receiver could not recover it.
  ASSERT_TRUE(back.Unmarshal(*gateway.Marshal()));
  EXPECT_EQ(back.token, "s3cr3t-token");
}

}  // namespace infraapi_json_test
}  // namespace tkctl::rpc::infraapiserver
