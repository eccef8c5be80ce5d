// The built binary against the fake platform for the bare-metal cluster commands and the
// conversion of imported clusters: argument and flag refusals with their texts and no
// request, the requests and their bodies, the credential files (owner-only, the user's
// files left alone), the blueprint switch and the file road of `update cluster pelvo`, and
// infrastructure provisioners in `apply -f` / `delete -f`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/e2e/edge_fixture.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/dataprotection_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/node_road.h"
#include "tests/fakeplatform/provider_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using testing::HasSubstr;

// Runs the binary against one in-process fake platform and checks both what it prints and what it
// sends. A test seeds records through Cluster and the Put helpers, runs a command through env,
// then reads the journal, directly or through Writes. Refusals of bad arguments mostly come first,
// while the journal is still empty, so that one check can cover several runs. The journal grows
// from run to run, so a test clears it before it looks at the writes of a later command.
struct DayTwo : EdgeFixture {
  void SetUp() override {
    EdgeFixture::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this check
    // the roads would still be installed after a failed start.
    if (HasFatalFailure()) return;
    fakeplatform::InstallProviderRoad(server);
    fakeplatform::InstallNodeRoad(server);
    fakeplatform::InstallDataProtectionRoad(server);
    fakeplatform::InstallTypedRoad(server, "test-api-key");
  }
  // Returns copies in journal order, so a list already taken survives ClearJournal. Leaving out
  // GET keeps the tests independent of how many look-ups a command makes.
  std::vector<fakeplatform::Request> Writes() const {
    std::vector<fakeplatform::Request> out;
    for (const auto& r : server.Journal())
      if (r.method != "GET") out.push_back(r);
    return out;
  }
  // Records go under project p1. Some tests call this again with the same name and id to move a
  // cluster into its next state.
  void Cluster(const json& rec) { fakeplatform::PutEdgeCluster(server, "p1", rec); }
};

TEST_F(DayTwo, Convert2ManagedRefusals) {
  // The region row passes an empty value on purpose: with the flag left out, eks uses us-west-2,
  // as the next test shows, and this error would not appear.
  struct Case {
    Args args{};
    std::string error{};
  } cases[] = {
      {{"convert2managed", "cluster", "eks", "--source-cluster", "s", "--credential", "c"},
       "please provide the cluster name"},
      {{"convert2managed", "cluster", "eks", "a", "b", "--source-cluster", "s", "--credential", "c"},
       "please provide the cluster name"},
      {{"convert2managed", "cluster", "eks", "a", "--credential", "c"}, "source cluster name is required"},
      {{"convert2managed", "cluster", "eks", "a", "--source-cluster", "s", "--region", "", "--credential", "c"},
       "region is required"},
      {{"convert2managed", "cluster", "eks", "a", "--source-cluster", "s"}, "credential is required"},
      {{"convert2managed", "cluster", "aks", "a", "--source-cluster", "s", "--credential", "c"},
       "resource group name is required"},
      {{"convert2managed", "cluster", "aks", "a", "--source-cluster", "s", "--resource-group", "rg"},
       "credential is required"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr(c.error));
    EXPECT_EQ(r.out, "");
  }
  // The journal is not cleared between rows, so this covers them all, and it rules out look-ups as
  // well as writes.
  EXPECT_TRUE(server.Journal().empty());
}

// The command line gives names and the requests must carry ids: imp becomes c-7 in the path, and
// the credential aws becomes prov-aws in the body.
TEST_F(DayTwo, Convert2ManagedRequests) {
  Cluster({{"name", "imp"}, {"id", "c-7"}, {"cluster_type", "imported"}});
  fakeplatform::PutProvider(server, "p1", {{"name", "aws"}, {"provider", 1}, {"ID", "prov-aws"}});
  fakeplatform::PutProvider(server, "p1", {{"name", "az"}, {"provider", 3}, {"ID", "prov-az"}});

  auto eks = env.Run({"convert2managed", "cluster", "eks", "imp", "--source-cluster", "src", "--credential", "aws"});
  ASSERT_EQ(eks.exit_code, 0) << eks.err;
  EXPECT_EQ(eks.out, "");
  auto writes = Writes();
  // Fatal, because the lines below index the list.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].method, "PATCH");
  EXPECT_EQ(writes[0].path, "/edge/v1/projects/p1/edges/c-7/converttomanaged/");
  // Compared as text, so key order counts. Region is the default here, resource_group is sent
  // although empty, and skip_import_resources is absent without --ignore.
  EXPECT_EQ(writes[0].body,
            R"({"provider_id":"prov-aws","region":"us-west-2","source_cluster":"src","resource_group":""})");

  server.ClearJournal();
  auto ignored = env.Run({"convert2managed", "cluster", "eks", "imp", "--source-cluster", "src", "--credential", "aws",
                          "--region", "eu-west-1", "--ignore", "a,b"});
  ASSERT_EQ(ignored.exit_code, 0) << ignored.err;
  // The --ignore value travels as the one string "a,b", not as a list. An empty list makes at(0)
  // throw, which fails the test instead of reading past the end.
  EXPECT_EQ(Writes().at(0).body, R"({"provider_id":"prov-aws","region":"eu-west-1","source_cluster":"src",)"
                                 R"("resource_group":"","skip_import_resources":"a,b"})");

  server.ClearJournal();
  auto aks = env.Run({"convert2managed", "cluster", "aks", "imp", "--source-cluster", "src", "--credential", "az",
                      "--resource-group", "rg"});
  ASSERT_EQ(aks.exit_code, 0) << aks.err;
  // There is no default region for aks: the key is sent with an empty value.
  EXPECT_EQ(Writes().at(0).body, R"({"provider_id":"prov-az","region":"","source_cluster":"src","resource_group":"rg"})");

  server.ClearJournal();
  // Credential names match by exact case, so AWS does not find the stored aws.
  auto wrong_case = env.Run({"convert2managed", "cluster", "eks", "imp", "--source-cluster", "src", "--credential", "AWS"});
  EXPECT_EQ(wrong_case.exit_code, 1);
  EXPECT_THAT(wrong_case.err, HasSubstr("cloud provider AWS does not exist"));
  auto no_cluster = env.Run({"convert2managed", "cluster", "eks", "ghost", "--source-cluster", "s", "--credential", "aws"});
  EXPECT_EQ(no_cluster.exit_code, 1);
  EXPECT_THAT(no_cluster.err, HasSubstr("cluster not found"));
  // Covers both failed runs. It asks for no writes rather than an empty journal, since finding out
  // that a name is unknown may take look-ups.
  EXPECT_TRUE(Writes().empty());
}

TEST_F(DayTwo, PelvoCredentialDownload) {
  Cluster({{"name", "bm"}, {"id", "c-1"}, {"cluster_type", "manual"}, {"cert", "CERT-BYTES"},
           {"passphrase", "PHRASE"}});
  // This cluster exists, so its row below is refused for its type and not for a failed look-up.
  Cluster({{"name", "eks1"}, {"id", "c-2"}, {"cluster_type", "aws-eks"}});
  const std::string dir = env.Home() + "/out";
  std::filesystem::create_directories(dir);
  // Stands for a file the user already has in the output directory; its content and presence are
  // checked again after the successful download.
  const std::string user_file = env.WriteFile("out/test_temp_dir", "keep me");
  env.WriteFile("out/bm-credentials.pem", "old");
  const std::string a_file = env.WriteFile("afile", "x");

  // The directory is checked before the argument count: the row with a missing directory also
  // lacks the cluster name, yet reports the directory. Only with a usable directory does the count
  // error appear.
  struct Case {
    Args args{};
    std::string error{};
  } refusals[] = {
      {{"download", "credential", "pelvo", "bm", "--output-dir", a_file}, "path " + a_file + " is not a dir"},
      {{"download", "credential", "pelvo", "--output-dir", env.Home() + "/none"},
       "directory " + env.Home() + "/none does not exist"},
      {{"download", "credential", "pelvo", "--output-dir", dir}, "requires at least 1 arg(s), only received 0"},
      {{"download", "credential", "pelvo", "a", "b", "c", "--output-dir", dir}, "accepts at most 2 arg(s), received 3"},
      {{"download", "credential", "pelvo", "eks1", "--output-dir", dir}, "This eks1 cluster is not a PELVO cluster"},
      {{"download", "credential", "pelvo", "ghost", "--output-dir", dir}, "Failed to GetCluster : "},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.error);
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr(c.error));
  }
  // The old credential file must outlive the refused runs; the successful run below then replaces
  // it.
  EXPECT_EQ(ReadFile(dir + "/bm-credentials.pem"), "old");

  // Two words are within the limit, but the second has no effect: the listing at the end holds
  // files for bm only.
  auto r = env.Run({"download", "credential", "pelvo", "bm", "unused", "--output-dir", dir});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(dir + "/bm-credentials.pem"), "CERT-BYTES");
  EXPECT_EQ(ReadFile(dir + "/bm-passphrase.txt"), "PHRASE");
  for (const char* name : {"/bm-credentials.pem", "/bm-passphrase.txt"}) {
    struct stat st {};
    ASSERT_EQ(stat((dir + name).c_str(), &st), 0);
    // The mask drops the file type bits. The pem file existed before the run and the passphrase
    // file did not, so the mode is checked for a replaced file and for a new one.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
  // The writability probe never touches a user's file.
  EXPECT_EQ(ReadFile(user_file), "keep me");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  // The exact set of names, so a probe or temporary file left behind fails here.
  EXPECT_THAT(left, testing::UnorderedElementsAre("test_temp_dir", "bm-credentials.pem", "bm-passphrase.txt"));
}

TEST_F(DayTwo, InstallerCertificateLifetime) {
  // Zero and a negative number sit on the refused side; the run with 90 below is accepted.
  for (const char* ttl : {"0", "-3"}) {
    auto r = env.Run({"create", "installer-cert-configure", "bm", "--installer-ttl", ttl});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("Please enter the valid installer_ttl"));
  }
  // Without the flag the lifetime is 0: refused as well.
  auto missing = env.Run({"create", "installer-cert-configure", "bm"});
  EXPECT_EQ(missing.exit_code, 1);
  auto two = env.Run({"create", "installer-cert-configure", "a", "b", "--installer-ttl", "5"});
  EXPECT_EQ(two.exit_code, 1);
  EXPECT_THAT(two.err, HasSubstr("accepts 1 arg(s), received 2"));
  // Covers the four refused runs above: two bad lifetimes, no flag, and two names.
  EXPECT_TRUE(server.Journal().empty());

  Cluster({{"name", "bm"}, {"id", "c-1"}, {"cluster_type", "manual"}});
  // This path takes the project and the cluster by name, alpha and bm, not by the ids p1 and c-1.
  server.Script("POST", "/apis/infra.plexora/v3/projects/alpha/clusters/bm/installerconfig",
                fakeplatform::Response::Json(200, json::object()));
  auto r = env.Run({"create", "installer-cert-configure", "bm", "--installer-ttl", "90"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Request submitted successfully to configure quillop certificate(s)."));
  auto writes = Writes();
  // Fatal, because back() on an empty vector is undefined. Only the last write is examined, so
  // earlier ones would not fail the test.
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back().path, "/apis/infra.plexora/v3/projects/alpha/clusters/bm/installerconfig");
  // The lifetime goes out as a JSON number, although it was typed as text.
  EXPECT_EQ(writes.back().body, R"({"installer_ttl":90})");
}

// The command has two forms: one cluster name with blueprint flags, or -f with no name. The first
// two runs break one rule each.
TEST_F(DayTwo, UpdatePelvoBlueprint) {
  auto none = env.Run({"update", "cluster", "pelvo"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_THAT(none.err, HasSubstr("accepts 1 arg(s), received 0"));
  auto file = env.WriteFile("c.yaml", "kind: Cluster\n");
  auto extra = env.Run({"update", "cluster", "pelvo", "bm", "-f", file});
  EXPECT_EQ(extra.exit_code, 1);
  EXPECT_THAT(extra.err, HasSubstr("unknown command \"bm\" for \"tkctl update cluster pelvo\""));
  EXPECT_TRUE(server.Journal().empty());

  Cluster({{"name", "bm"}, {"id", "c-1"}, {"project_id", "p1"}, {"cluster_type", "manual"}, {"cluster_blueprint", "base"},
           {"cluster_blueprint_version", "v1"}, {"cert", "C"}});
  // Name and version both equal the stored pair, base and v1, so the command succeeds with a
  // notice and changes nothing.
  auto same = env.Run({"update", "cluster", "pelvo", "bm", "--blueprint", "base", "--blueprint-version", "v1"});
  ASSERT_EQ(same.exit_code, 0) << same.err;
  EXPECT_EQ(same.out, "Cluster Blueprint Name is same as provided now\n");
  // A version without --blueprint is not enough to start an update: v9 differs from the stored v1,
  // yet the run succeeds and writes nothing.
  auto nothing = env.Run({"update", "cluster", "pelvo", "bm", "--blueprint-version", "v9"});
  ASSERT_EQ(nothing.exit_code, 0) << nothing.err;
  EXPECT_TRUE(Writes().empty());

  // The same blueprint without a version differs from the stored version: the old version
  // is kept and the blueprint published again.
  auto r = env.Run({"update", "cluster", "pelvo", "bm", "-b", "base"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto writes = Writes();
  // Order matters: the cluster record is updated first, then the blueprint is published. The
  // update addresses the cluster by id, c-1, and the publish by name, bm.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].method + " " + writes[0].path, "PUT /edge/v1/projects/p1/edges/c-1/");
  auto body = json::parse(writes[0].body);
  EXPECT_EQ(body["cluster_blueprint"], "base");
  EXPECT_EQ(body["cluster_blueprint_version"], "v1");
  EXPECT_EQ(writes[1].method + " " + writes[1].path, "POST /v2/scheduler/project/p1/cluster/bm/blueprint/publish");

  // Without this, at(0) below would still find the update of the previous run.
  server.ClearJournal();
  ASSERT_EQ(env.Run({"update", "cluster", "pelvo", "bm", "-b", "next", "--blueprint-version", "v2"}).exit_code, 0);
  body = json::parse(Writes().at(0).body);
  EXPECT_EQ(body["cluster_blueprint"], "next");
  EXPECT_EQ(body["cluster_blueprint_version"], "v2");
}

TEST_F(DayTwo, UpdatePelvoFromAFile) {
  const std::string key = env.WriteFile("keys/node", "not used: no node is new");
  // The extra text lands directly after the last key of node n1, so it must be indented by six
  // spaces to belong to that node, as the networkInterface line passed below is.
  auto doc = [&](const std::string& extra_node) {
    return "kind: Cluster\nmetadata:\n  name: bm\nspec:\n  type: pelvo\n  blueprint: global-bp\n  config:\n"
           "    location: sjc\n    nodes:\n    - hostname: n1\n      ipAddress: 127.0.0.1\n      sshPrivateKeyPath: " +
           key + "\n      roles: [Master, Worker]\n      storageDeviceLocation: /dev/sdb\n" + extra_node;
  };
  Cluster({{"name", "bm"}, {"id", "c-1"}, {"project_id", "p1"}, {"cluster_type", "manual"}, {"status", "NOT_READY"},
           {"nodes", {{{"id", "a"}, {"hostname", "n1"}, {"status", "READY"}}}}});
  // Blueprint checks: the global list answers with the file's blueprint.
  server.Route("GET", "^/v2/config/project/p1/blueprint$", [](fakeplatform::FakePlatform&, const fakeplatform::Request&,
                                                               const std::smatch&) {
    // The name must equal spec.blueprint in the text built by doc.
    return fakeplatform::Response::Json(200, {{"items", {{{"metadata", {{"name", "global-bp"}}}}}}});
  });

  auto bad_ext = env.Run({"update", "cluster", "pelvo", "-f", env.WriteFile("c.txt", "x")});
  EXPECT_EQ(bad_ext.exit_code, 1);
  EXPECT_THAT(bad_ext.err, HasSubstr("file must a yaml file, file type is .txt"));
  auto missing = env.Run({"update", "cluster", "pelvo", "-f", env.Home() + "/none.yaml"});
  EXPECT_THAT(missing.err, HasSubstr("file " + env.Home() + "/none.yaml does not exist"));
  // The type is compared by exact case: Pelvo is refused where pelvo passes.
  auto wrong_type = env.Run({"update", "cluster", "pelvo", "-f", env.WriteFile("t.yaml", "kind: Cluster\nspec: {type: Pelvo}\n")});
  EXPECT_THAT(wrong_type.err, HasSubstr("cluster types in file is not pelvo, type is Pelvo"));

  // Only ready nodes, on a cluster that is not ready: provisioning of the whole cluster.
  auto r = env.Run({"update", "cluster", "pelvo", "-f", env.WriteFile("bm.yaml", doc(""))});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, " Cluster is being Provisioned, Provisioning might take upto 15-20 mins\n");
  auto writes = Writes();
  // The journal has not been cleared since the start, so a count of one also shows that the three
  // refused files caused no write.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].path, "/edge/v1/projects/p1/edges/c-1/provision-v2/");

  // A registered node that is not ready is configured from the file (and, on a ready
  // cluster, provisioned); a cluster node missing from the file stops the command first.
  Cluster({{"name", "bm"}, {"id", "c-1"}, {"project_id", "p1"}, {"cluster_type", "manual"}, {"status", "READY"},
           {"nodes", {{{"id", "a"}, {"hostname", "n1"}, {"status", "APPROVED"},
                       {"ipv4_interfaces_all", {{"eth0", "10.0.0.1"}, {"eth1", "10.1.0.1"}}}}}}});
  // The cluster record was just put again with n1 as APPROVED, so the next run takes the node
  // path; the earlier provision request must not be counted with it.
  server.ClearJournal();
  r = env.Run({"update", "cluster", "pelvo", "-f", env.WriteFile("bm.yaml", doc("      networkInterface: eth1\n"))});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Node Provision started for  n1\n");
  writes = Writes();
  // The node is updated before it is provisioned, both times under its id, a, which comes from the
  // record whose hostname matches the file.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].path, "/edge/v1/projects/p1/edges/c-1/nodes/a/update/");
  auto node = json::parse(writes[0].body);
  EXPECT_EQ(node["roles"], json({"Master", "Worker"}));
  EXPECT_EQ(node["storage_device_loc"], "/dev/sdb");
  EXPECT_EQ(node["ipv4_interface"], json({{"eth1", "10.1.0.1"}}));
  EXPECT_EQ(node["private_ip"], "10.1.0.1");
  EXPECT_EQ(writes[1].path, "/edge/v1/projects/p1/edges/c-1/nodes/a/provision/");

  Cluster({{"name", "bm"}, {"id", "c-1"}, {"project_id", "p1"}, {"cluster_type", "manual"}, {"status", "READY"},
           {"nodes", {{{"id", "a"}, {"hostname", "n1"}, {"status", "READY"}}, {{"id", "b"}, {"hostname", "zz"}}}}});
  server.ClearJournal();
  r = env.Run({"update", "cluster", "pelvo", "-f", env.WriteFile("bm.yaml", doc(""))});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("zz  Hostname does not match. Please update hostname in spec file. "));
  // Node n1 matches the file, yet nothing is sent for it: the unmatched zz stops the run before
  // the first write.
  EXPECT_TRUE(Writes().empty());
}

// Both API versions of the kind go through the same file commands but reach different endpoints:
// v3 under /apis with the project's name, v2 under /v2 with its id.
TEST_F(DayTwo, InfraProvisionersInApplyAndDelete) {
  const std::string v3 =
      "apiVersion: gitops.plexora/v3\nkind: InfraProvisioner\nmetadata:\n  name: tf\n  project: alpha\n"
      "spec:\n  type: Terraform\n  repository: repo\n  revision: main\n  config:\n    version: 1.5.0\n";
  // This document names no project, yet its delete below goes to p1. The space in the name is
  // there to exercise path escaping.
  const std::string v2 =
      "apiVersion: infra.provisioner.corvane/v2\nkind: InfraProvisioner\nmetadata:\n  name: old tf\n";
  auto file = env.WriteFile("prov.yaml", v3);
  auto r = env.Run({"apply", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Writes().back().path, "/apis/gitops.plexora/v3/projects/alpha/infraprovisioners");

  // Only the v2 record is seeded by hand; the v3 one was sent by the apply above.
  fakeplatform::PutInfraProvisionerRecord(server, "p1", "old tf", {{"metadata", {{"name", "old tf"}}}});
  server.ClearJournal();
  // The v3 text ends in a newline, so the separator stands on a line of its own.
  auto both = env.WriteFile("both.yaml", v3 + "---\n" + v2);
  auto d = env.Run({"delete", "-f", both, "--confirm-delete"});
  EXPECT_EQ(d.exit_code, 0) << d.err;
  std::vector<std::string> deletes;
  for (const auto& w : Writes()) deletes.push_back(w.method + " " + w.path);
  // The order of the two deletes is left open, but the list holds each write of the run, so a
  // third one would fail. The space in "old tf" must arrive as %20.
  EXPECT_THAT(deletes, testing::UnorderedElementsAre("DELETE /v2/infraProvisioner/project/p1/infraProvisioner/old%20tf",
                                                     "DELETE /apis/gitops.plexora/v3/projects/alpha/infraprovisioners/tf"));
}

}  // namespace
}  // namespace tkctl::tests::e2e
