// The older-form bare-metal flows against the fake platform, a bundle publisher on loopback
// and a real sshd: the file checks and their texts before anything is created, storage
// classes by name, the node changes from the file, the whole creation (bundle of the node's
// architecture, copy and installer run, approval, host names, configuration, provisioning,
// a failed node reported), and the update's bounded upgrade wait on the injected clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/pelvo/older_form.h"
#include "pkg/infra/pelvo/update_form.h"
#include "tests/fakeplatform/node_road.h"
#include "tests/sshd/sshd_fixture.h"

namespace tkctl::pelvo {
namespace older_form_test {

using namespace std::chrono_literals;
using nlohmann::json;
using ::testing::HasSubstr;

// A fake clock that lets the test act when the flow pauses for a given time (the platform
// registering nodes while the flow waits after the installer runs).
class HookClock : public utils::FakeClock {
 public:
  // The base call comes first, so the pause is already in sleeps when the hook runs. The hook sees
  // pauses of any length, which is why the hooks below that stand for one certain pause compare d
  // first.
  void Sleep(std::chrono::nanoseconds d) override {
    FakeClock::Sleep(d);
    if (on_sleep) on_sleep(d);
  }
  // Empty by default, and then a pause is only recorded. Tests set it to a lambda that captures
  // their locals by reference, so it must not be called once the test body has ended.
  std::function<void(std::chrono::nanoseconds)> on_sleep;
};

// Gives each test a directory of its own and makes its "work" subdirectory the current one,
// because the flows write bundles and credential files under bare names. The flows then run on
// env, whose output and clock are members of this fixture, so a test can read the printed text and
// the pauses afterwards.
struct OlderForm : cluster::testing::EdgeTest {
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallNodeRoad(server);
    // The process id and the test name together keep tests that run at the same time in separate
    // processes out of each other's directories.
    dir = std::filesystem::temp_directory_path() / ("tkctl-older-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory of the same name can remain from an earlier run that ended before TearDown,
    // since process ids are used again.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "work");
    // Must be read before the change of directory below; TearDown goes back to it.
    old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir / "work");
    env.ops.node.out = &out;
    env.ops.node.clock = &clock;
    // The node operations and the waits share one clock, so their pauses land in one sleeps list
    // in the order they happen, and none of them costs real time.
    env.wait.clock = &clock;
    env.config = &Cfg();
    // The blueprint "bp" is one of the global ones.
    server.Route("GET", "^/v2/config/project/p1/blueprint$",
                 [](fakeplatform::FakePlatform&, const fakeplatform::Request&, const std::smatch&) {
                   // The nested braces build {"items": [{"metadata": {"name": "bp"}}]}: the
                   // innermost pairs become objects, and the extra pair of braces around the
                   // metadata object makes it a one-element array.
                   return fakeplatform::Response::Json(200, {{"items", {{{"metadata", {{"name", "bp"}}}}}}});
                 });
  }
  void TearDown() override {
    // The directory is left before it is removed. Otherwise the process would stand in a deleted
    // directory, and current_path() in the next SetUp would fail.
    std::filesystem::current_path(old_cwd);
    std::filesystem::remove_all(dir);
    EdgeTest::TearDown();
  }
  // Makes a file that merely exists, which is enough for the key-file check; its content is no
  // usable key, so tests that really connect take their keys from sshd instead. The path is
  // absolute and does not depend on the working directory.
  std::string Key(const std::string& name) {
    auto path = (dir / name).string();
    std::ofstream(path) << "key";
    return path;
  }
  // Builds a cluster file around the given parts. Both are pasted in as they are: extra_config
  // needs four spaces of indentation to fall under config, the node entries start at four as well,
  // and each must end in a newline or it runs into the text after it.
  std::string File(const std::string& nodes, const std::string& extra_config = "") {
    return "kind: Cluster\nmetadata:\n  name: bm\n  labels:\n    env: lab\nspec:\n  type: pelvo\n  blueprint: bp\n"
           "  config:\n    location: sjc\n    k8sVersion: v1.29.1\n" + extra_config + "    nodes:\n" + nodes;
  }
  // Returns the journal's requests other than GET, in the order they arrived, so that tests can
  // compare the changes a flow made without its lookups. Requests to the publisher are not among
  // them.
  std::vector<fakeplatform::Request> Writes() const {
    std::vector<fakeplatform::Request> w;
    for (const auto& r : server.Journal())
      if (r.method != "GET") w.push_back(r);
    return w;
  }

  // A node on the loopback sshd (every command runs in a directory of its own, with a
  // stand-in for sudo) and a publisher of installer bundles whose installer stand-in notes
  // its arguments. False when sshd cannot run here.
  bool StartNode() {
    node_dir = dir / "node";
    const auto bin = dir / "bin";
    std::filesystem::create_directories(node_dir);
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "sudo") << "#!/bin/sh\nexec \"$@\"\n";
    std::ofstream(dir / "wrap.sh") << "#!/bin/sh\ncd " << node_dir.string() << " || exit 1\nPATH=" << bin.string()
                                   << ":$PATH\nexport PATH\nexec /bin/sh -c \"$SSH_ORIGINAL_COMMAND\"\n";
    // A file made by ofstream has no execute bit; the scripts need it to be run.
    std::filesystem::permissions(bin / "sudo", std::filesystem::perms::owner_all);
    std::filesystem::permissions(dir / "wrap.sh", std::filesystem::perms::owner_all);
    // Only a failed start of sshd leads to a skip. Trouble in the steps after it is reported
    // through EXPECT and fails the test.
    if (auto r = sshd.Start("ForceCommand " + (dir / "wrap.sh").string()); !r) {
      skip_reason = r.error().Text();
      return false;
    }
    env.ops.node.known_hosts = sshd.KnownHosts();
    const auto pack = dir / "pack";
    std::filesystem::create_directories(pack);
    // Leaves its arguments, joined by spaces and ended by a newline, in quillop.args in the
    // directory it runs in. The tests read that file back with NodeFile.
    std::ofstream(pack / "quillop") << "#!/bin/sh\necho \"$@\" > quillop.args\necho registered\n";
    std::filesystem::permissions(pack / "quillop", std::filesystem::perms::owner_all);
    // With -C the archive holds the plain name "quillop" with no directory before it, so unpacking
    // puts the installer straight into the current directory. The j option selects bzip2, in line
    // with the published file names.
    auto tarred = testing::RunProgram({"/usr/bin/tar", "-cjf", (dir / "bundle.tar.bz2").string(), "-C",
                                       pack.string(), "quillop"},
                                      (dir / "tar.log").string());
    // Checks both that the program could be run and that it exited with 0.
    EXPECT_TRUE(tarred && *tarred == 0);
    std::ifstream bundle_in(dir / "bundle.tar.bz2", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string bundle((std::istreambuf_iterator<char>(bundle_in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(publisher.Start());
    fakeplatform::InstallNodeRoad(publisher);
    // The same bytes are published for both architectures, because the flow picks the name from
    // the machine the test runs on. The installer is a shell script, so one bundle serves either.
    fakeplatform::PutBundle(publisher, "quillop-linux-amd64.tar.bz2", bundle);
    fakeplatform::PutBundle(publisher, "quillop-linux-arm64.tar.bz2", bundle);
    env.ops.ca_file = publisher.CertFile();
    // The base must end in "/", since the bundle's file name is appended to it. Its path also has
    // to match the unsigned_paths pattern given to publisher.
    env.bundle_base = publisher.BaseURL() + "/publish/";
    return true;
  }
  // Returns the whole content of a file on the node, or an empty string when it is missing, so a
  // file that was not copied shows up as a failed comparison.
  std::string NodeFile(const std::string& name) const {
    std::ifstream in(node_dir / name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Builds a node entry that points at the loopback sshd. Nodes made this way differ only in host
  // name, key and extra, and they share node_dir. It needs the port of a started sshd, so call
  // StartNode first; extra takes six spaces of indentation and a final newline.
  std::string NodeEntry(const std::string& host, const std::string& key, const std::string& extra = "") const {
    return "    - hostname: " + host + "\n      ipAddress: 127.0.0.1\n      sshPort: " + sshd.PortText() +
           "\n      sshUserName: " + sshd.User() + "\n      sshPrivateKeyPath: " + key + "\n" + extra;
  }

  testing::Sshd sshd;
  // The options are a constructor argument, so a lambda called on the spot fills them in within
  // the member initializer.
  fakeplatform::FakePlatform publisher{[] {
    fakeplatform::FakePlatform::Options o;
    o.unsigned_paths = "^/publish/";
    return o;
  }()};
  std::filesystem::path node_dir;
  std::string skip_reason;
  std::filesystem::path dir, old_cwd;
  std::ostringstream out;
  HookClock clock;
  // Holds pointers to out and clock. It is declared after them and so is destroyed before them;
  // keep that order.
  OlderFormEnv env;
};

// Walks through the file checks, each case getting past the checks of the ones before it: kind,
// type, location, key file, storage class. The first two also pin that the comparison is exact,
// since "cluster" and "Pelvo" are refused.
TEST_F(OlderForm, FileChecksBeforeAnythingIsCreated) {
  const std::string key = Key("k");
  const std::string node = "    - hostname: a\n      ipAddress: 127.0.0.1\n      sshPrivateKeyPath: " + key + "\n";
  struct Case {
    std::string file{};
    std::string error{};
  } cases[] = {
      {"kind: cluster\nspec: {type: pelvo}\n", "please provide a correct yaml config for resource cluster, kind was cluster"},
      {"kind: Cluster\nspec: {type: Pelvo}\n", "cluster types in file is not pelvo, type is Pelvo"},
      {"kind: Cluster\nmetadata: {name: bm}\nspec: {type: pelvo, blueprint: bp}\n", "location is required"},
      {File("    - hostname: a\n      sshPrivateKeyPath: /no/such/key\n"), "SSHKeyfile /no/such/key not exist for Node of a"},
      {File(node, "    defaultStorageClass: HostPath\n    storageClasses:\n    - name: GlusterFs\n      storagePath: /g\n"),
       "storage class HostPath is needed by defaultStorageClass HostPath but not listed in storageClasses"},
      {File(node, "    defaultStorageClass: GlusterFs\n    storageClasses:\n    - name: HostPath\n      storagePath: /h\n"),
       "storage class GlusterFs is needed by defaultStorageClass GlusterFs but not listed in storageClasses"},
  };
  // The trace names the case at fault, because the assertions sit on the same lines for all of
  // them. The journal is not cleared between cases, so the last check covers the earlier ones too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto r = pelvoClusterConfigFileV2(env, c.file, "p1", false, false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
    EXPECT_TRUE(Writes().empty());
  }
  // Without a blueprint the "default" one is checked: not global, and not published here.
  server.ClearJournal();
  // This file lacks a location as well, yet the blueprint is asked for. That pins the order: the
  // blueprint check comes before the "location is required" check.
  auto r = pelvoClusterConfigFileV2(env, "kind: Cluster\nmetadata: {name: bm}\nspec: {type: pelvo}\n", "p1", false, false);
  ASSERT_FALSE(r);
  // The error text is left open here; what counts is that the flow asked for the blueprint by the
  // name "default".
  bool asked = false;
  for (const auto& q : server.Journal()) asked = asked || q.path == "/v2/config/project/p1/blueprint/default";
  EXPECT_TRUE(asked);
}

TEST_F(OlderForm, StorageClassesAreFoundByName) {
  ClusterPELVOYamlConfig f;
  f.defaultStorageClass = "GlusterFs";
  f.storageClasses = {{"GlusterFs", "/gluster"}, {"HostPath", "/host"}};  // the reverse of the old positions
  auto m = StorageClassMap(f);
  ASSERT_TRUE(m) << m.error().Text();
  EXPECT_EQ(*m, (std::map<std::string, std::string>{{"GlusterFs", "/gluster"}, {"HostPath", "/host"}}));
  // The map is built for a class only if the file lists it, and the two entries above do not
  // include this one.
  f.defaultStorageClass = "rook-ceph";
  EXPECT_FALSE(StorageClassMap(f));
  // "local" is accepted although the file does not list it, and gives an empty map: the listed
  // GlusterFs and HostPath are not carried over.
  f.defaultStorageClass = "local";
  EXPECT_TRUE(StorageClassMap(f)->empty());
}

// ConfigureFromFile works on a copy and returns it, so n keeps its values from call to call and
// each call below starts from eth0 and 10.0.0.1.
TEST_F(OlderForm, NodeChangesAndHostNames) {
  models::Node n;
  n.NodeData.Hostname = "a";
  n.NodeData.PrivateIp = "10.0.0.1";
  n.NodeData.Ipv4InterfacesAll = {{"eth0", "10.0.0.1"}, {"eth1", "192.168.0.5"}};
  n.NodeData.Ipv4Interface = {{"eth0", "10.0.0.1"}};
  PelvoNodeConfig f{.hostname = "a", .networkInterface = "eth1", .storageDeviceLocation = "/dev/sdb", .roles = {"Worker"}};
  auto changed = ConfigureFromFile(n, f);
  EXPECT_EQ(changed.NodeData.Roles, std::vector<std::string>{"Worker"});
  EXPECT_EQ(changed.NodeData.StorageDeviceLoc, "/dev/sdb");
  EXPECT_EQ(changed.NodeData.Ipv4Interface, (std::map<std::string, std::string>{{"eth1", "192.168.0.5"}}));
  EXPECT_EQ(changed.NodeData.PrivateIp, "192.168.0.5");
  f.networkInterface = "wlan9";
  // The node reports no wlan9, so one of its own interfaces is taken. Only the count is checked,
  // as which one it is remains open.
  EXPECT_EQ(ConfigureFromFile(n, f).NodeData.Ipv4Interface.size(), 1u);
  // With a single reported interface the name in the file plays no part: it is still wlan9, and
  // the address stays 10.0.0.1.
  n.NodeData.Ipv4InterfacesAll = {{"eth0", "10.0.0.1"}};
  EXPECT_EQ(ConfigureFromFile(n, f).NodeData.PrivateIp, "10.0.0.1");

  // The check runs from the registered nodes to the file, not the other way. A cluster without
  // nodes passes although the file lists "a", which matters while nodes have yet to register; a
  // registered "stranger" is refused.
  ClusterPELVOYamlConfig file;
  file.nodes = {f};
  models::ClusterDetails c;
  EXPECT_TRUE(CheckHostNamesV2(c, file));
  c.Nodes.push_back(n);
  EXPECT_TRUE(CheckHostNamesV2(c, file));
  c.Nodes.emplace_back().NodeData.Hostname = "stranger";
  EXPECT_EQ(CheckHostNamesV2(c, file).error().Text(),
            "stranger  Hostname does not match. Please update hostname in spec file. ");
}

// Runs a creation with one node that works and one that does not. The failure of node-b must not
// hold up node-a, which is approved, configured and provisioned before the error is returned.
TEST_F(OlderForm, CreationEndToEnd) {
  if (!StartNode()) GTEST_SKIP() << "sshd cannot be started as this user: " << skip_reason;
  // The created record carries the node credentials.
  server.Route("POST", "^/edge/v1/projects/([^/]+)/edges/$",
               [](fakeplatform::FakePlatform& s, const fakeplatform::Request& req, const std::smatch& m) {
                 json body = json::parse(req.body);
                 body["id"] = "e-1";
                 body["project_id"] = m[1].str();
                 body["cert"] = "CERT";
                 body["passphrase"] = "PHRASE";
                 // Storing the answer lets later lookups, including the one in the sleep hook,
                 // find the cluster "bm". The certificate and passphrase in it are what the flow
                 // writes to the credential files.
                 fakeplatform::PutEdgeCluster(s, m[1].str(), body);
                 return fakeplatform::Response::Json(200, body);
               });
  // While the flow pauses after the installer runs, the good node registers.
  clock.on_sleep = [&](std::chrono::nanoseconds d) {
    // 60 seconds is the default settle pause. Without this test, any other pause would write the
    // nodes afresh and undo changes the flow had made to them.
    if (d != 60s) return;
    auto rec = *fakeplatform::GetEdgeCluster(server, "p1", "bm");
    rec["nodes"] = {{{"id", "n-a"}, {"hostname", "node-a"}, {"status", "Approved"},
                     {"ipv4_interfaces_all", {{"eth0", "10.0.0.1"}, {"eth1", "10.1.0.1"}}}}};
    fakeplatform::PutEdgeCluster(server, "p1", rec);
  };

  // node-b gets this key in place of the client key, and its node work is expected to fail.
  auto made = sshd.MakeKey("other", "ed25519", "", false);
  ASSERT_TRUE(made);
  const std::string nodes = NodeEntry("node-a", sshd.ClientKey(), "      networkInterface: eth1\n      roles: [Master]\n") +
                            NodeEntry("node-b", *made);
  const std::string storage = "    defaultStorageClass: HostPath\n    storageClasses:\n    - name: HostPath\n"
                              "      storagePath: /var/data\n";
  // The force argument is true here and shows up as --force in the installer's arguments.
  auto r = pelvoClusterConfigFileV2(env, File(nodes, storage), "p1", true, false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "node work failed on node(s): node-b");

  // Requests in order: create, configure the record, labels, approve, node update, provision.
  std::vector<std::string> writes;
  // ElementsAre compares the whole list, so an additional request fails the test just as a missing
  // or misplaced one does. The indexes into Writes() below follow this order.
  for (const auto& w : Writes()) writes.push_back(w.method + " " + w.path);
  EXPECT_THAT(writes, ::testing::ElementsAre("POST /edge/v1/projects/p1/edges/", "PUT /edge/v1/projects/p1/edges/e-1/",
                                             "PUT /edge/v1/projects/p1/edges/e-1/labels/",
                                             "PUT /edge/v1/projects/p1/edges/e-1/nodes/n-a/approve/",
                                             "PUT /edge/v1/projects/p1/edges/e-1/nodes/n-a/update/",
                                             "PUT /edge/v1/projects/p1/edges/e-1/provision-v2/"));
  auto created = json::parse(Writes()[0].body);
  EXPECT_EQ(created["storage_class_map"], json({{"HostPath", "/var/data"}}));
  EXPECT_EQ(json::parse(Writes()[1].body)["provision_params"]["state"], "PROVISION");
  auto configured = json::parse(Writes()[4].body);
  EXPECT_EQ(configured["roles"], json({"Master"}));
  EXPECT_EQ(configured["private_ip"], "10.1.0.1");

  // The node got the bundle and both credential files and ran the installer with them.
  EXPECT_TRUE(std::filesystem::exists(node_dir / "quillop-linux-amd64.tar.bz2") ||
              std::filesystem::exists(node_dir / "quillop-linux-arm64.tar.bz2"));
  // Both nodes share node_dir, but node-b does not get as far as the installer, so these are the
  // arguments of node-a's run.
  EXPECT_EQ(NodeFile("quillop.args"),
            "-edge-name=bm -passphrase-file=bm-passphrase.txt -creds-file=bm-credentials.pem -m --force\n");
  // The passphrase arrives byte for byte, with no newline added.
  EXPECT_EQ(NodeFile("bm-passphrase.txt"), "PHRASE");
  EXPECT_THAT(out.str(), HasSubstr("Downloading Installer And Credentials\n"));
  EXPECT_THAT(out.str(), HasSubstr("Waiting for node to get Approved\n"));
  EXPECT_THAT(out.str(), HasSubstr("Cluster is being Provisioned, Provisioning might take upto 15-20 Mins\n\n"));
  EXPECT_THAT(out.str(), HasSubstr("node node-b: "));
  EXPECT_THAT(clock.sleeps, ::testing::Contains(std::chrono::nanoseconds(60s)));
}

// Updates a cluster that has node-a by a file that also lists node-c. The writes expected below
// concern n-c alone: node-a is left as it is, and no upgrade is requested, the record having no
// version information.
TEST_F(OlderForm, UpdateInstallsANewNode) {
  if (!StartNode()) GTEST_SKIP() << "sshd cannot be started as this user: " << skip_reason;
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "bm"}, {"id", "e-1"}, {"project_id", "p1"}, {"cluster_type", "manual"},
                                {"status", "READY"}, {"cert", "CERT"}, {"passphrase", "PHRASE"},
                                {"nodes", {{{"id", "n-a"}, {"hostname", "node-a"}, {"status", "READY"}}}}});
  // The new node registers while the flow pauses, and reports its host name once approved.
  clock.on_sleep = [&](std::chrono::nanoseconds d) {
    if (d != 60s) return;
    auto rec = *fakeplatform::GetEdgeCluster(server, "p1", "bm");
    // The node appears without a host name, as the second entry after n-a. The approve route below
    // relies on that position when it fills in the name at index 1.
    rec["nodes"].push_back({{"id", "n-c"}, {"status", "Approved"}});
    fakeplatform::PutEdgeCluster(server, "p1", rec);
  };
  server.Route("PUT", "^/edge/v1/projects/p1/edges/e-1/nodes/n-c/approve/$",
               [](fakeplatform::FakePlatform& s, const fakeplatform::Request&, const std::smatch&) {
                 auto rec = *fakeplatform::GetEdgeCluster(s, "p1", "bm");
                 // The name has to be the one in the file; through it the node gets its entry's
                 // role, Worker, in the update request.
                 rec["nodes"][1]["hostname"] = "node-c";
                 fakeplatform::PutEdgeCluster(s, "p1", rec);
                 return fakeplatform::Response::Json(200, json::object());
               });
  const std::string path = (dir / "bm.yaml").string();
  std::ofstream(path) << File(NodeEntry("node-a", sshd.ClientKey()) +
                              NodeEntry("node-c", sshd.ClientKey(), "      roles: [Worker]\n"));
  auto r = UpdatepelvoClusterConfigFile(env, path, "p1", false);
  ASSERT_TRUE(r) << r.error().Text() << "\n" << out.str();
  std::vector<std::string> writes;
  for (const auto& w : Writes()) writes.push_back(w.method + " " + w.path);
  EXPECT_THAT(writes, ::testing::ElementsAre("PUT /edge/v1/projects/p1/edges/e-1/nodes/n-c/approve/",
                                             "PUT /edge/v1/projects/p1/edges/e-1/nodes/n-c/update/",
                                             "PUT /edge/v1/projects/p1/edges/e-1/nodes/n-c/provision/"));
  EXPECT_EQ(json::parse(Writes()[1].body)["roles"], json({"Worker"}));
  // The same arguments as in the creation but without --force.
  EXPECT_EQ(NodeFile("quillop.args"),
            "-edge-name=bm -passphrase-file=bm-passphrase.txt -creds-file=bm-credentials.pem -m\n");
  EXPECT_THAT(out.str(), HasSubstr("Coping Installer, Credentials to each nodes and also running Installer\n"));
  EXPECT_THAT(out.str(), HasSubstr("Node Provision started for  node-c\n"));
  // The local credential files are owner-only.
  EXPECT_EQ(std::filesystem::status("bm-credentials.pem").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Runs the update four times on one stored record: the upgrade does not finish, finishes, fails,
// and is already under way. The record keeps what a run did to it, so its status and version are
// set again before each further run.
TEST_F(OlderForm, UpgradeWaitIsBounded) {
  const std::string key = Key("k");
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "bm"}, {"id", "e-1"}, {"project_id", "p1"}, {"cluster_type", "manual"},
                                {"status", "READY"}, {"upgradeStatus", "UPGRADED"},
                                {"edge_version_info", {{"kube_version", "v1.28.0"}}},
                                {"nodes", {{{"id", "n-a"}, {"hostname", "a"}, {"status", "READY"}}}}});
  const std::string path = (dir / "bm.yaml").string();
  std::ofstream(path) << File("    - hostname: a\n      sshPrivateKeyPath: " + key + "\n");
  server.Route("POST", "^/edge/v1/projects/p1/edges/e-1/kubeupgrade/$",
               [](fakeplatform::FakePlatform& s, const fakeplatform::Request&, const std::smatch&) {
                 auto rec = *fakeplatform::GetEdgeCluster(s, "p1", "bm");
                 // Nothing moves the record on from UPGRADING in the first run, so the polls run
                 // out.
                 rec["upgradeStatus"] = "UPGRADING";
                 fakeplatform::PutEdgeCluster(s, "p1", rec);
                 return fakeplatform::Response::Json(200, json::object());
               });
  // Five polls at the default 30 seconds make 150 seconds on the fake clock, in place of the
  // default 240 polls.
  env.upgrade_polls = 5;
  auto r = UpdatepelvoClusterConfigFile(env, path, "p1", false);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "timed out waiting for the upgrade of cluster bm to v1.29.1");
  // Exactly the five poll pauses: after a timeout the flow returns without the pause that follows
  // a finished upgrade.
  EXPECT_EQ(clock.sleeps, std::vector<std::chrono::nanoseconds>(5, 30s));
  EXPECT_EQ(json::parse(Writes().at(0).body), json({{"version_name", "v1.29.1"}}));

  // The platform finishes the upgrade after the third poll: the update goes on.
  int polls = 0;
  // Drops the five pauses of the first run so that the count below covers the second run alone.
  clock.sleeps.clear();
  clock.on_sleep = [&](std::chrono::nanoseconds) {
    // Counts pauses, and only the third changes the record. The fourth, which comes after the
    // upgrade, passes through here without effect.
    if (++polls != 3) return;
    auto rec = *fakeplatform::GetEdgeCluster(server, "p1", "bm");
    rec["upgradeStatus"] = "UPGRADED";
    rec["edge_version_info"]["kube_version"] = "v1.29.1";
    fakeplatform::PutEdgeCluster(server, "p1", rec);
  };
  // The first run left the record at UPGRADING, which would be refused as an upgrade already
  // running. The version is still v1.28.0, so the second run has an upgrade to start.
  auto rec = *fakeplatform::GetEdgeCluster(server, "p1", "bm");
  rec["upgradeStatus"] = "UPGRADED";
  fakeplatform::PutEdgeCluster(server, "p1", rec);
  r = UpdatepelvoClusterConfigFile(env, path, "p1", false);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(clock.sleeps.size(), 4u);  // three polls and the pause after the upgrade

  // A failed upgrade ends the update.
  clock.on_sleep = [&](std::chrono::nanoseconds) {
    auto rec = *fakeplatform::GetEdgeCluster(server, "p1", "bm");
    rec["upgradeStatus"] = "UPGRADEFAILED";
    fakeplatform::PutEdgeCluster(server, "p1", rec);
  };
  // Read again because the second run raised the version to v1.29.1. It has to go back to v1.28.0,
  // or there would be nothing to upgrade and so no failure to see.
  rec = *fakeplatform::GetEdgeCluster(server, "p1", "bm");
  rec["edge_version_info"]["kube_version"] = "v1.28.0";
  rec["upgradeStatus"] = "UPGRADED";
  fakeplatform::PutEdgeCluster(server, "p1", rec);
  EXPECT_EQ(UpdatepelvoClusterConfigFile(env, path, "p1", false).error().Text(), "failed to upgrade cluster bm");

  // rec is the local copy from before the failed run, so storing it also overwrites UPGRADEFAILED.
  // The hook is still set and would turn a poll into "failed to upgrade"; the other text expected
  // here shows that the flow stops before it polls.
  rec["upgradeStatus"] = "UPGRADING";
  fakeplatform::PutEdgeCluster(server, "p1", rec);
  EXPECT_EQ(UpdatepelvoClusterConfigFile(env, path, "p1", false).error().Text(),
            "cluster bm is already upgrading, retry later");
}

}  // namespace older_form_test
}  // namespace tkctl::pelvo
