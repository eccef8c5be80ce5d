/*
 * Follows a cluster from registration to audit: a scheme makes the object, the codecs read and
 * write it, and static hooks describe its sub-endpoints and its audit records. The codec tests
 * feed in a text document, cast the generic result to Cluster to look at the member that the
 * spec's type selects, and write it out again, so that reading and writing are held against each
 * other. The sub-endpoint tests pin list positions and look descriptors up by name. The audit
 * tests hand the hook a scope that carries the path parameters, the request body, the clock and a
 * diagnostics stream.
 */
#include "pkg/hub/conversion/types/hub/infra/infra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <sstream>

#include "utils/json/nlohmann.h"

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/testing/audit_scope.h"
#include "pkg/hub/conversion/types/schemes.h"

namespace tkctl::hub::infra {
namespace {

// Group and suffix are separate fields here; in a document they are joined with the version,
// giving "infra.plexora/v3".
const schema::APIGroupVersionKind kClusterGVK{"infra", "plexora", "v3", "Cluster"};

// The kind belongs to the full and the project schemes but not to the system scheme, so moving its
// registration breaks one half of this test or the other.
TEST(InfraScheme, ClusterRegisteredPerProject) {
  for (const Scheme* s : {&types::AllScheme(), &types::ProjectScheme()}) {
    auto made = s->New(kClusterGVK);
    ASSERT_TRUE(made) << made.error().Text();
    // The scheme returns a generic object. The cast proves that its factory makes the kind's own
    // class, which carries the hooks, and not merely something whose kind string reads "Cluster".
    auto* c = dynamic_cast<Cluster*>(made->get());
    ASSERT_NE(c, nullptr);
    // The defaulter: apiVersion, kind, empty metadata and spec.
    EXPECT_EQ(c->apiVersion, "infra.plexora/v3");
    EXPECT_EQ(c->kind, "Cluster");
    EXPECT_TRUE(c->metadata);
    EXPECT_TRUE(c->spec);
    EXPECT_EQ(c->Type().DisplayName(), "*infrapb.Cluster");
    auto list = s->NewList(kClusterGVK);
    ASSERT_TRUE(list) << list.error().Text();
    EXPECT_NE(dynamic_cast<ClusterList*>(list->get()), nullptr);
    EXPECT_EQ((*list)->Type().DisplayName(), "*infrapb.ClusterList");
  }
  // A failed result converts to false, so this expects an error for a kind the scheme does not
  // know.
  EXPECT_FALSE(types::SystemScheme().New(kClusterGVK));
}

// The bootstrap URL carries a literal %s, which project hydration fills in later. The version is
// quoted so that YAML reads it as text. Other tests edit this document by searching for its exact
// wording, so a change here can reach them too.
constexpr const char* kImported = R"(apiVersion: infra.plexora/v3
kind: Cluster
metadata:
  name: c1
  project: p1
spec:
  type: Imported
  blueprint:
    name: default
    version: "1.30"
  config:
    kubernetesProvider: EKS
    provisionEnvironment: CLOUD
status:
  imported:
    bootstrapURL: https://hub/bootstrap/%s
  commonStatus:
    reason: ready
)";

TEST(InfraCodec, ClusterDocumentThroughTheCodecs) {
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  auto decoded = yaml->Decode(kImported);
  ASSERT_TRUE(decoded) << decoded.error().Text();
  auto* c = dynamic_cast<Cluster*>(decoded->get());
  ASSERT_NE(c, nullptr);
  // The document has only a `config` key; the type "Imported" decides that it is read into the
  // `imported` member.
  EXPECT_EQ(c->spec->imported->kubernetesProvider, "EKS");
  EXPECT_EQ(c->spec->type, "Imported");

  // A cross-cast from the generic hub to its status interface: `status` and `c` are two views of
  // the same object, so a reset through one shows in the other.
  auto* status = dynamic_cast<HubStatus*>(decoded->get());
  ASSERT_NE(status, nullptr);
  ASSERT_NE(status->DigestedStatus(), nullptr);
  // The digest takes its reason from the nested `commonStatus`, not from the top of the status.
  EXPECT_EQ(status->DigestedStatus()->reason, "ready");

  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto text = json->Encode(**decoded, {});
  ASSERT_TRUE(text) << text.error().Text();
  // Fields come out in the record's order, not the document's: the YAML gives blueprint before
  // config and kubernetesProvider before provisionEnvironment, and both pairs are swapped in the
  // JSON.
  EXPECT_NE(text->find(R"("spec":{"type":"Imported","config":{"provisionEnvironment":"CLOUD","kubernetesProvider":"EKS"},)"
                       R"("blueprint":{"name":"default","version":"1.30"}})"),
            std::string::npos)
      << *text;

  // The hydrator edits the project reference in place. Its new name then replaces both "p1" in the
  // metadata and the %s in the bootstrap URL, which ends in "prod" and not in the id "id9".
  ASSERT_TRUE(c->HydrateProject([](commonpb::ProjectMeta& p) -> utils::Result<void> {
    p.name = "prod";
    p.id = "id9";
    return {};
  }));
  EXPECT_EQ(c->metadata->project, "prod");
  EXPECT_EQ(c->status->imported->bootstrapURL, "https://hub/bootstrap/prod");
  status->ResetStatus();
  EXPECT_FALSE(c->status);
}

TEST(InfraCodec, UnknownClusterTypeNamesItself) {
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  std::string doc = kImported;
  // The count 14 is the length of "type: Imported" (6 for "type: " and 8 for the word), so exactly
  // that text is replaced and the rest of the document stays valid.
  doc.replace(doc.find("type: Imported"), 14, "type: openshift");
  auto decoded = yaml->Decode(doc);
  ASSERT_FALSE(decoded);
  EXPECT_NE(decoded.error().Text().find("invalid cluster type: openshift"), std::string::npos) << decoded.error().Text();
}

// What the reader takes, the writers write back: a cluster document without a spec (or with a
// null one) reads as the defaulter's empty spec, which is written by leaving the spec out; a
// spec without a type is refused on reading with the error the writer gives for it.
TEST(InfraCodec, ClusterWithoutSpecRoundTrips) {
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  auto json = codec::NewJSONLCodec(types::AllScheme());
  const std::string head = R"({"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"c1","project":"p1"})";
  // The shared head leaves its outer brace open, so that one variant can close it at once and the
  // other can add a null spec first.
  for (const std::string& doc : {head + "}", head + R"(,"spec":null})"}) {
    SCOPED_TRACE(doc);
    auto decoded = json->Decode(doc);
    ASSERT_TRUE(decoded) << decoded.error().Text();
    for (const auto* writer : {json.get(), yaml.get()}) {
      auto text = writer->Encode(**decoded, {});
      ASSERT_TRUE(text) << text.error().Text();
      // A plain text search is enough, since nothing else in these documents contains "spec".
      EXPECT_EQ(text->find("spec"), std::string::npos) << *text;
      auto back = writer->Decode(*text);
      ASSERT_TRUE(back) << back.error().Text();
      auto again = writer->Encode(**back, {});
      ASSERT_TRUE(again) << again.error().Text();
      // Comparing the second text with the first shows that the written form is stable: decoding
      // it and encoding it again changes nothing.
      EXPECT_EQ(*again, *text);
    }
  }
  // Built directly, not decoded, because the reader would refuse such a document before the writer
  // could be tried. The type stays empty, which is why the error text ends right after the colon
  // and space.
  Cluster typeless;
  typeless.spec.emplace().cloudCredentials = "aws";
  auto written = json->Encode(typeless, {});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().Text(), "invalid cluster type: ");
  auto read = json->Decode(head + R"(,"spec":{"cloudCredentials":"aws"}})");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().Text(), "invalid cluster type: ");
}

// An EKS configuration holding a byte that is not UTF-8 is read by the JSON codec (the
// configuration is kept as its bytes), and both codecs write it, as UTF-8, with U+FFFD for
// the byte: the YAML text read back is written by the JSON codec as the JSON text is.
TEST(InfraCodec, EksConfigWithABadByteWrittenByBothCodecs) {
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  auto json = codec::NewJSONLCodec(types::AllScheme());
  // The literal is split after \xff because a hex escape takes in every hex digit that follows:
  // "\xff1" would be read as one oversized escape instead of a byte and the digit 1.
  const std::string doc = "{\"apiVersion\":\"infra.plexora/v3\",\"kind\":\"Cluster\",\"metadata\":{\"name\":\"e1\","
                          "\"project\":\"p1\"},\"spec\":{\"type\":\"aws-eks\",\"config\":{\"name\": \"e\xff" "1\"}}}";
  auto decoded = json->Decode(doc);
  ASSERT_TRUE(decoded) << decoded.error().Text();
  // The raw bytes are kept exactly as they came, with the space after the colon and the bad byte.
  // Replacement happens on writing, not on reading.
  EXPECT_EQ(dynamic_cast<Cluster*>(decoded->get())->spec->eks->raw, "{\"name\": \"e\xff" "1\"}");
  auto as_json = json->Encode(**decoded, {});
  ASSERT_TRUE(as_json) << as_json.error().Text();
  // Writing compacts the configuration, so the space is gone, and the single byte \xff becomes the
  // three bytes \xef\xbf\xbd, the UTF-8 form of U+FFFD.
  EXPECT_EQ(*as_json, "{\"apiVersion\":\"infra.plexora/v3\",\"kind\":\"Cluster\",\"metadata\":{\"name\":\"e1\","
                      "\"project\":\"p1\"},\"spec\":{\"type\":\"aws-eks\",\"config\":{\"name\":\"e\xef\xbf\xbd" "1\"}}}");
  auto as_yaml = yaml->Encode(**decoded, {});
  ASSERT_TRUE(as_yaml) << as_yaml.error().Text();
  // The YAML writer puts `config` ahead of `type`, while the JSON text has them the other way
  // round.
  EXPECT_EQ(*as_yaml, "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: e1\n  project: p1\nspec:\n"
                      "  config:\n    name: e\xef\xbf\xbd" "1\n  type: aws-eks\n");
  auto from_yaml = yaml->Decode(*as_yaml);
  ASSERT_TRUE(from_yaml) << from_yaml.error().Text();
  auto again = json->Encode(**from_yaml, {});
  ASSERT_TRUE(again) << again.error().Text();
  // The YAML text already holds U+FFFD in place of the bad byte, so after the first write the
  // value no longer changes.
  EXPECT_EQ(*again, *as_json);
}

// The two items also cover sparse specs: the first has a type and no config, the second an empty
// config, and the list is accepted with both.
TEST(InfraCodec, ListItemsAsHubs) {
  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto list = json->DecodeList(R"({"apiVersion":"infra.plexora/v3","kind":"ClusterList","metadata":{"count":2},)"
                               R"("items":[{"apiVersion":"infra.plexora/v3","kind":"Cluster","metadata":{"name":"a"},)"
                               R"("spec":{"type":"aws-eks"}},{"apiVersion":"infra.plexora/v3","kind":"Cluster",)"
                               R"("metadata":{"name":"b"},"spec":{"type":"gke","config":{}}}]})");
  ASSERT_TRUE(list) << list.error().Text();
  // The items are seen through the general hub interface, in document order, so callers can walk a
  // list without knowing its kind.
  auto hubs = (*list)->GetHubs();
  ASSERT_EQ(hubs.size(), 2u);
  EXPECT_EQ(hubs[0]->GetMetadata()->name, "a");
  EXPECT_EQ(hubs[1]->GetMetadata()->name, "b");
  (*list)->SetAPIGroupVersionKind({"infra", "plexora", "v3", "ClusterList"});
  EXPECT_EQ((*list)->GetApiVersion(), "infra.plexora/v3");
}

// The order of the descriptors is part of what is checked, so inserting one in the middle shifts
// the indexes below and fails here.
TEST(ClusterExtApis, FortyInTheirOrder) {
  auto apis = Cluster::GetExtApis();
  ASSERT_EQ(apis.size(), 40u);
  EXPECT_EQ(apis.front()->Name(), "Bootstrap");
  EXPECT_EQ(apis.back()->Name(), "ClusterUpdatePELVOScripts");
  EXPECT_EQ(apis[9]->Name(), "ClusterPowerControl");
  EXPECT_EQ(apis[10]->Name(), "GetClusterPowerInfo");
  // Two operations may share a path if their methods differ: here POST changes the power state and
  // GET reads it.
  EXPECT_EQ(apis[9]->PathSuffix(), apis[10]->PathSuffix());
  EXPECT_EQ(apis[9]->Method(), "POST");
  EXPECT_EQ(apis[10]->Method(), "GET");
  EXPECT_EQ(apis[16]->Name(), "PerformVersionSync");
  EXPECT_EQ(apis[17]->Name(), "ListAksWorkloadIdentities");
  std::set<std::pair<std::string, std::string>> seen;
  // The key is therefore the pair of method and path. `insert` returns false in `second` for a
  // pair already present, and the message then names the later descriptor of the two.
  for (const auto& a : apis) EXPECT_TRUE(seen.insert({a->Method(), a->PathSuffix()}).second) << a->Name();
  // A descriptor may have no description at all, so code that walks the list must allow for a null
  // specification.
  for (int i : {2, 3, 4}) EXPECT_EQ(apis[i]->OpenAPI3Spec(), nullptr) << apis[i]->Name();
}

// Finds a descriptor by name and returns its description, which outlives the temporary list
// because the pointer is shared. An unknown name is recorded as a failure without stopping the
// test, since the ASSERT macros cannot be used in a function that returns a value. Null also comes
// back for a descriptor without a description, so pass only names known to have one.
std::shared_ptr<const OpenAPIPathItem> SpecOf(const std::string& name) {
  for (const auto& a : Cluster::GetExtApis())
    if (a->Name() == name) return a->OpenAPI3Spec();
  ADD_FAILURE() << name;
  return nullptr;
}

TEST(ClusterExtApis, Descriptions) {
  auto boot = SpecOf("Bootstrap");
  ASSERT_NE(boot, nullptr);
  EXPECT_EQ(boot->method, "get");
  EXPECT_EQ(boot->operation.tags, std::vector<std::string>{"Cluster Bootstrap"});
  EXPECT_EQ(boot->operation.description, "Cluster Bootstrap YAML");
  // The responses are keyed by status code as text, with "default" as a key of its own beside
  // "200".
  ASSERT_EQ(boot->operation.responses.size(), 2u);
  const auto& ok = boot->operation.responses.at("200");
  EXPECT_EQ(ok.media_type, "application/x-tovik-yaml");
  EXPECT_EQ(ok.description, "Bootstrap YAML contents");
  EXPECT_EQ(ok.schema_title, "Bootstrap YAML");
  EXPECT_EQ(ok.schema_type, "string");
  EXPECT_EQ(boot->operation.responses.at("default").schema_title, "Bootstrap YAML");

  auto power = SpecOf("ClusterPowerControl");
  EXPECT_EQ(power->operation.request_ref, "#/components/schemas/ClusterPowerControl");
  EXPECT_EQ(power->operation.responses.at("202").schema_ref, "#/components/schemas/ClusterPowerInfo");
  EXPECT_EQ(power->operation.responses.at("default").description, "Cluster Power Info");

  auto del = SpecOf("DeleteAccessEntry");
  // A deletion answers with 202 alone and takes no request body; an empty `request_ref` is how a
  // missing body is expressed.
  ASSERT_EQ(del->operation.responses.size(), 1u);
  EXPECT_EQ(del->operation.responses.at("202").description, "success");
  EXPECT_TRUE(del->operation.request_ref.empty());
  ASSERT_EQ(del->parameters.size(), 1u);
  EXPECT_TRUE(del->parameters[0]->allow_reserved);

  auto sa = SpecOf("DeleteAksWorkloadIdentityServiceAccount");
  EXPECT_EQ(sa->method, "delete");
  // Unlike the other deletions checked here, this one does carry a request body, so the method
  // alone does not tell whether there is one.
  EXPECT_EQ(sa->operation.request_ref, "#/components/schemas/AksWorkloadIdentityServiceAccountRequest");
  EXPECT_EQ(sa->operation.responses.at("202").description, "AKS Workload Identity Apply Response");
  EXPECT_TRUE(SpecOf("DeleteAksWorkloadIdentity")->operation.request_ref.empty());
  EXPECT_TRUE(SpecOf("PerformVersionSync")->operation.request_ref.empty());
  auto scripts = SpecOf("ClusterUpdatePELVOScripts");
  EXPECT_TRUE(scripts->operation.request_ref.empty());
  ASSERT_EQ(scripts->operation.responses.size(), 1u);
  // An empty media type marks a response that has a description entry but declares no content
  // type.
  EXPECT_TRUE(scripts->operation.responses.at("default").media_type.empty());

  auto node = SpecOf("PELVOClusterNodeManagement");
  // These parameters sit on the path item, in the order of the placeholders in
  // "/nodes/{node_name}/actions/{action_name}".
  ASSERT_EQ(node->parameters.size(), 2u);
  EXPECT_EQ(node->parameters[0]->name, "node_name");
  EXPECT_EQ(node->parameters[1]->enumeration, (std::vector<std::string>{"cordon", "uncordon", "drain"}));
  EXPECT_TRUE(node->parameters[1]->required);

  auto edit = SpecOf("ClusterEditNodeGroup");
  // Here the parameters belong to the operation instead, the path's own node group name included,
  // so a reader of the specification has to look at both lists.
  EXPECT_TRUE(edit->parameters.empty());
  std::vector<std::string> names;
  for (const auto& p : edit->operation.parameters) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"node_group_name", "updateSecurityGroupsIDs", "updateTags", "updateUserData"}));
  EXPECT_EQ(edit->operation.parameters[1]->in, "query");
  EXPECT_FALSE(edit->operation.parameters[1]->required);
}

// Each call builds a new path item, but the parameters inside point to common definitions. The
// pointers themselves are compared, since equal contents would not prove sharing.
TEST(ClusterExtApis, ParameterDefinitionsAreShared) {
  auto a = SpecOf("CreateAksWorkloadIdentityRoleAssignment");
  auto b = SpecOf("CreateAksWorkloadIdentityRoleAssignment");
  ASSERT_NE(a, b);
  ASSERT_EQ(a->parameters.size(), 2u);
  EXPECT_EQ(a->parameters[0], b->parameters[0]);
  EXPECT_EQ(a->parameters[0], SpecOf("GetAksWorkloadIdentity")->parameters[0]);
  EXPECT_EQ(a->parameters[1]->name, "role_assignment_name");
  // Only the ARN and node-group names admit reserved characters.
  int reserved = 0;
  for (const auto& api : Cluster::GetExtApis()) {
    auto s = api->OpenAPI3Spec();
    if (!s) continue;
    // Both levels are searched because some descriptors keep their parameters on the path item and
    // others on the operation.
    for (const auto* list : {&s->parameters, &s->operation.parameters})
      for (const auto& p : *list)
        if (p->allow_reserved) {
          EXPECT_TRUE(p->name == "principal_arn" || p->name == "node_group_name") << p->name;
          ++reserved;
        }
  }
  // The count is of uses, not of definitions, so giving another operation one of these parameters
  // raises it. It also catches a flag that was lost, which the name check above cannot see.
  EXPECT_EQ(reserved, 2);
}

using hub::testing::Scope;

TEST(ClusterAudit, NodeActions) {
  Scope s;
  s.params = {{"node_name", "n1"}, {"action_name", "drain"}};
  // The hook takes the declared suffix with its placeholders and finds the actual values in the
  // scope's parameters. The action goes into the event type as it stands ("drain") and into the
  // message with "ed" added ("drained").
  auto d = Cluster::GetAuditExtDetails("/nodes/{node_name}/actions/{action_name}", "", s, nullptr);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].EventType, "cluster.node.drain");
  EXPECT_EQ(d[0].Detail.Message, "Node n1 has been drained in cluster c");
  EXPECT_EQ(d[0].Detail.Meta, (std::map<std::string, std::string>{{"name", "c"}, {"project", "p"}}));
  // Only the action changes between rounds; the node name stays in the scope's parameters from
  // above.
  for (const char* a : {"cordon", "uncordon"}) {
    s.params["action_name"] = a;
    EXPECT_EQ(Cluster::GetAuditExtDetails("/nodes/{node_name}/actions/{action_name}", "", s, nullptr)[0].Detail.Message,
              std::string("Node n1 has been ") + a + "ed in cluster c");
  }
  // The filled-in path is not a declared suffix.
  EXPECT_TRUE(Cluster::GetAuditExtDetails("/nodes/n1/actions/drain", "", s, nullptr).empty());
  // A non-null error means that the operation failed, and then no record is made even for a suffix
  // that otherwise has one.
  utils::Error failed("boom");
  EXPECT_TRUE(Cluster::GetAuditExtDetails("/nodes/{node_name}/actions/{action_name}", "", s, &failed).empty());
}

TEST(ClusterAudit, BodiesAndOtherSuffixes) {
  Scope s;
  // The lifetime is a JSON number in the body and appears in the message as a count of days.
  s.body = R"({"INSTALLER_TTL":365})";
  auto cert = Cluster::GetAuditExtDetails("/installerconfig", "", s, nullptr);
  ASSERT_EQ(cert.size(), 1u);
  EXPECT_EQ(cert[0].EventType, "cluster.installercert.renewed.success");
  EXPECT_EQ(cert[0].Detail.Message, "Installer certificate has been renewed in the cluster c for 365 days");

  s.body = R"({"platform_version":"v1.2.0"})";
  auto pv = Cluster::GetAuditExtDetails("/platformversion", "", s, nullptr);
  EXPECT_EQ(pv[0].Detail.Message,
            "Platform version have been update triggered in cluster c with the following version: v1.2.0");

  // An empty body object is still a valid request: the record is made, and only the trailing "with
  // the following configuration" part is left out.
  s.body = "{}";
  EXPECT_EQ(Cluster::GetAuditExtDetails("/kubeletextraargs", "", s, nullptr)[0].Detail.Message,
            "Kubelet arguments have been update triggered in cluster c");
  // The arguments are listed in key order whatever the order of the body, so max-pods, given
  // first, is printed after eviction-hard. This keeps the message stable.
  s.body = R"({"kubelet_extra_args":{"max-pods":"110","eviction-hard":"x"}})";
  auto args = Cluster::GetAuditExtDetails("/kubeletextraargs", "", s, nullptr);
  EXPECT_EQ(args[0].EventType, "cluster.kubeletargs.update.triggered");
  EXPECT_EQ(args[0].Detail.Message, "Kubelet arguments have been update triggered in cluster c with the following "
                                    "configuration: eviction-hard=x, max-pods=110");
  // The body from the step above is still set, so the node variant differs only in its event type
  // and in naming the node.
  s.params = {{"node_name", "n2"}};
  auto node = Cluster::GetAuditExtDetails("/nodes/{node_name}/kubeletextraargs", "", s, nullptr);
  EXPECT_EQ(node[0].EventType, "cluster.node.kubeletargs.update.triggered");
  EXPECT_EQ(node[0].Detail.Message, "Kubelet arguments for node n2 have been update triggered in cluster c with the "
                                    "following configuration: eviction-hard=x, max-pods=110");

  // Suffixes without an audit message give an empty list, not an error.
  for (const char* other : {"/bootstrap", "/powermanagement", ""})
    EXPECT_TRUE(Cluster::GetAuditExtDetails(other, "", s, nullptr).empty()) << other;

  std::ostringstream log;
  // An unreadable body yields no record and one log line. With a stream passed in, the line goes
  // there and the scope's diagnostics stay empty, which lets the next step read them from a clean
  // start.
  s.body = "not json";
  EXPECT_TRUE(Cluster::GetAuditExtDetails("/installerconfig", "", s, nullptr, &log).empty());
  EXPECT_NE(log.str().find(" Error unmarshalling body: "), std::string::npos) << log.str();
  EXPECT_EQ(s.diagnostics.str(), "");
  // Without a stream of its own the line goes to the scope's diagnostics, stamped by its clock.
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(Cluster::GetAuditExtDetails("/platformversion", "", s, nullptr).empty());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The expected stamp is worked out from the scope's own clock in local time, to the second, so
  // the comparison does not depend on the machine's current time.
  std::time_t at = std::chrono::system_clock::to_time_t(s.clock.Now());
  std::tm local{};
  localtime_r(&at, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
  const std::string line = s.diagnostics.str();
  EXPECT_TRUE(line.starts_with(std::string(stamp) + " Error unmarshalling body: ")) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  // Plain apply and delete add no records of their own for a cluster.
  EXPECT_TRUE(Cluster::GetAuditApplyDetails(s, nullptr).empty());
  EXPECT_TRUE(Cluster::GetAuditDeleteDetails(s, nullptr).empty());
}

}  // namespace
}  // namespace tkctl::hub::infra

namespace tkctl::hub::infra {
namespace {

// One small document per cluster type through the scheme's YAML codec and back out through
// the JSON codec: `type` kept as written, the held member following it, `config` in its shape.
TEST(InfraCodec, EveryClusterTypeThroughTheCodecs) {
  // One row: the type as written, the config block already indented by four spaces to fit below "
  // config:", and the exact spec expected in JSON.
  struct Case {
    const char* type;
    const char* config_yaml;
    const char* spec_json;
  };
  // The rows differ in how keys are ordered on output. For aws-eks, region and name come back as
  // name and region, while for gke gcpProject stays ahead of controlPlaneVersion.
  const Case cases[] = {
      {"aws-eks", "    metadata: {region: us-west-2, name: e1}\n    kind: ClusterConfig\n",
       R"({"type":"aws-eks","config":{"kind":"ClusterConfig","metadata":{"name":"e1","region":"us-west-2"}}})"},
      {"AKS", "    kind: aksClusterConfig\n    spec: {resourceGroupName: rg, nodePools: [{name: np1}]}\n",
       R"({"type":"AKS","config":{"kind":"aksClusterConfig","spec":{"nodePools":[{"name":"np1"}],"resourceGroupName":"rg"}}})"},
      {"gke", "    gcpProject: g1\n    controlPlaneVersion: \"1.29\"\n",
       R"({"type":"gke","config":{"gcpProject":"g1","controlPlaneVersion":"1.29"}})"},
      {"pelvo", "    kubernetesVersion: v1.30.2\n    highAvailability: true\n",
       R"({"type":"pelvo","config":{"kubernetesVersion":"v1.30.2","highAvailability":true}})"},
      {"eksa_bm", "    eksabmProject: p1\n", R"({"type":"eksa_bm","config":{"eksabmProject":"p1"}})"},
      {"imported", "    kubernetesProvider: OPENSHIFT\n",
       R"({"type":"imported","config":{"kubernetesProvider":"OPENSHIFT"}})"},
      {"vmware_vsphere", "    dataCenter: dc1\n", R"({"type":"vmware_vsphere","config":{"dataCenter":"dc1"}})"},
  };
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  auto json = codec::NewJSONLCodec(types::AllScheme());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::string doc = std::string("apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: c1\n  project: p1\n"
                                  "spec:\n  type: ") +
                      c.type + "\n  config:\n" + c.config_yaml;
    auto decoded = yaml->Decode(doc);
    ASSERT_TRUE(decoded) << decoded.error().Text();
    auto* cluster = dynamic_cast<Cluster*>(decoded->get());
    ASSERT_NE(cluster, nullptr);
    // Whichever member the type selected, the spec must report a non-empty configuration, so a
    // type that leaves its config unread fails here.
    EXPECT_NE(infrapb::GetConfig(cluster->spec.get()), "");
    auto text = json->Encode(**decoded, {});
    ASSERT_TRUE(text) << text.error().Text();
    // The ordered JSON type keeps keys as they were written, so comparing the dumps also checks
    // field order; the default type would sort the keys and hide a difference.
    auto written = nlohmann::ordered_json::parse(*text);
    EXPECT_EQ(written["spec"].dump(), nlohmann::ordered_json::parse(c.spec_json).dump());
    EXPECT_EQ(written["metadata"]["name"], "c1");
  }
}

}  // namespace
}  // namespace tkctl::hub::infra

namespace tkctl::hub::infra {
namespace {

// Below the cluster spec values keep the types YAML gives them: an unquoted number where the
// spec wants text fails the document, while the same number outside it is taken as text.
TEST(InfraCodec, YamlScalarsBelowTheSpecKeepTheirTypes) {
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  const std::string head = "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: c1\n  project: p1\n";
  // The config is valid and empty, which leaves the unquoted 123 as the only cause of the failure.
  auto bad = yaml->Decode(head + "spec:\n  type: imported\n  cloudCredentials: 123\n  config: {}\n");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().Text().find(
                "json: cannot unmarshal number 123 into Go struct field clusterSpec.cloudCredentials of type string"),
            std::string::npos)
      << bad.error().Text();
  // The rule reaches into the config as well. The next document differs only in its quotes, and
  // there the text "1.30" keeps its final zero.
  auto inner = yaml->Decode(head + "spec:\n  type: imported\n  config:\n    location: 1.30\n");
  ASSERT_FALSE(inner);
  auto quoted = yaml->Decode(head + "spec:\n  type: imported\n  config:\n    location: \"1.30\"\n");
  ASSERT_TRUE(quoted) << quoted.error().Text();
  EXPECT_EQ(dynamic_cast<Cluster*>(quoted->get())->spec->imported->location, "1.30");
}

}  // namespace
}  // namespace tkctl::hub::infra
