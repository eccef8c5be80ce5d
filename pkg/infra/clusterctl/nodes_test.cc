// The node work of bare-metal clusters against real sshd servers on loopback and the fake
// platform: pre-validation of new nodes (host name, exact private address, interface, a
// failing query), the installer bundle choice, the installer command (quoted values, secrets
// on stdin into owner-only files, TLS kept on) and the per-node tries on the injected clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/clusterctl/distribute.h"
#include "pkg/infra/clusterctl/node_runner.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/node_road.h"
#include "tests/fakeplatform/provider_road.h"
#include "tests/sshd/sshd_fixture.h"

namespace tkctl::clusterctl {
namespace {

using namespace std::chrono_literals;

std::string HostName() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
}

class NodeWorkTest : public cluster::testing::EdgeTest {
 protected:
  static void SetUpTestSuite() {
    good_ = new testing::Sshd;
    broken_ = new testing::Sshd;
    auto r = good_->Start();
    if (r) r = broken_->Start("ForceCommand exit 7");
    if (!r) start_error_ = new std::string(r.error().Text());
  }
  static void TearDownTestSuite() {
    delete good_;
    delete broken_;
    delete start_error_;
    good_ = broken_ = nullptr;
    start_error_ = nullptr;
  }
  void SetUp() override {
    EdgeTest::SetUp();
    if (start_error_ != nullptr) GTEST_SKIP() << "sshd cannot be started as this user: " << *start_error_;
    known_ = good_->Dir() + "/known_both";
    std::ofstream(known_) << good_->KnownHostsLine() << "\n" << broken_->KnownHostsLine() << "\n";
    env.out = &out;
    env.known_hosts = known_;
    env.clock = &clock;
  }

  // One node of a document reaching the server.
  static std::string Node(const testing::Sshd& s, const std::string& hostname, const std::string& extra,
                          const std::string& port = "") {
    return "      - hostname: " + hostname + "\n        arch: amd64\n        operatingSystem: Ubuntu22.04\n" + extra +
           "        ssh:\n          ipAddress: 127.0.0.1\n          port: \"" + (port.empty() ? s.PortText() : port) +
           "\"\n          username: " + s.User() + "\n          privateKeyPath: " + s.ClientKey() + "\n";
  }
  static std::string Document(const std::string& nodes) {
    return "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: bm\n  project: alpha\nspec:\n"
           "  type: pelvo\n  config:\n    nodes:\n" +
           nodes;
  }

  static testing::Sshd* good_;
  static testing::Sshd* broken_;
  static std::string* start_error_;
  std::string known_;
  std::ostringstream out;
  utils::FakeClock clock;
  NodeEnv env;
};
testing::Sshd* NodeWorkTest::good_ = nullptr;
testing::Sshd* NodeWorkTest::broken_ = nullptr;
std::string* NodeWorkTest::start_error_ = nullptr;

TEST_F(NodeWorkTest, PreValidationChecksEveryNewNode) {
  const std::string me = HostName();
  // A node with the right name, address and interface passes.
  auto ok = PreValidateConfig(env, Cfg(), "p1",
                              Document(Node(*good_, me, "        privateip: 127.0.0.1\n        interface: lo\n")));
  ASSERT_TRUE(ok) << ok.error().Text() << out.str();
  EXPECT_NE(out.str().find("Running echo $HOSTNAME on " + me + " (127.0.0.1)\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("Running PATH=$PATH:/usr/sbin ip -f inet addr show 'lo' on "), std::string::npos);

  struct Case {
    std::string node;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {Node(*good_, "short-name", ""), "Wrong hostname provided in config, provided:  short-name, actual: " + me},
      // Whole addresses only: "127.0.0" is part of 127.0.0.1 but no address of the node.
      {Node(*good_, me, "        privateip: 127.0.0\n"),
       "Private IP mentioned is not assigned to the node " + me + ", provided: 127.0.0, available to node: "},
      {Node(*good_, me, "        privateip: 127.0.0\n        interface: lo\n"),
       "Private IP mentioned is not assigned to the interface on node " + me + ", provided: 127.0.0, interface: lo"},
      {Node(*good_, me, "        interface: nosuch0\n"),
       "Provided interface is not present on the node " + me + ", provided: nosuch0"},
      {Node(*good_, me, "        interface: \"lo; touch /tmp/x\"\n"),
       "interface of node " + me + " holds characters that are not allowed"},
      {Node(*good_, me, "", "\\\"" + good_->PortText() + "\\\""), "failed to dial: dial [127.0.0.1]:\""},
      // A node that cannot be asked its name fails; it is not waved through.
      {Node(*broken_, me, "        privateip: 127.0.0.1\n"),
       "failed to fetch the hostname of node " + me + " (127.0.0.1): command exited with status 7"},
  };
  for (const auto& c : cases) {
    out.str("");
    auto r = PreValidateConfig(env, Cfg(), "p1", Document(c.node));
    ASSERT_FALSE(r) << c.printed;
    EXPECT_EQ(r.error().Text(), "Node validation failed");
    EXPECT_NE(out.str().find(c.printed), std::string::npos) << "want: " << c.printed << "\ngot: " << out.str();
  }

  // An empty port is refused before any connection.
  std::string no_port = Document(Node(*good_, me, ""));
  no_port.replace(no_port.find("port: \""), 8 + good_->PortText().size(), "port: \"\"");
  out.str("");
  ASSERT_FALSE(PreValidateConfig(env, Cfg(), "p1", no_port));
  EXPECT_NE(out.str().find("Port is not provided in ssh config section for node " + me), std::string::npos)
      << out.str();
}

TEST_F(NodeWorkTest, KnownAndRegisteredNodesAreNotContacted) {
  // Both nodes would fail, but one is in the current configuration and the other registered.
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "bm"},
                                {"id", "e1"},
                                {"cluster_type", "manual"},
                                {"config_file", Document(Node(*good_, "old", ""))},
                                {"nodes", {{{"hostname", "registered"}}}}});
  auto r = PreValidateConfig(env, Cfg(), "p1",
                             Document(Node(*good_, "old", "") + Node(*good_, "registered", "")));
  ASSERT_TRUE(r) << r.error().Text() << out.str();
  EXPECT_EQ(out.str(), "");
  // Cloud credentials: nothing is asked at all.
  server.ClearJournal();
  ASSERT_TRUE(PreValidateConfig(env, Cfg(), "p1",
                                "kind: Cluster\nmetadata: {name: x}\nspec: {cloudCredentials: c}\n"));
  EXPECT_TRUE(server.Journal().empty());
}

TEST_F(NodeWorkTest, BundleByArchitecture) {
  struct Case {
    const char* arch;
    const char* os;
    const char* bundle;
    bool message;
  };
  for (const Case& c : {Case{"X86_64", "Ubuntu", "quillop-linux-amd64.tar.bz2", false},
                        Case{"x86-64", "Rocky", "quillop-linux-amd64.tar.bz2", false},
                        Case{"aarch64", "Debian", "quillop-linux-arm64.tar.bz2", false},
                        Case{"AARCH64", "Flatcar Linux", "quillop-linux-arm64.tar.bz2", false},
                        Case{"ARM64", "Ubuntu", "quillop-linux-arm64.tar.bz2", false}, Case{"i386", "Ubuntu", "", false},
                        Case{"amd64", "Windows Server", "", true}}) {
    out.str("");
    EXPECT_EQ(GetQuillopFileName(c.arch, c.os, env), c.bundle) << c.arch;
    EXPECT_EQ(out.str(), c.message ? "Download and run quillop on windows manually\n" : "") << c.arch;
  }
  EXPECT_EQ(InetAddresses("2: eth0: <UP>\n    inet 10.0.0.12/24 brd 10.0.0.255 scope global eth0\n"
                          "    inet 192.168.1.1/32 scope global eth0:1\n"),
            (std::vector<std::string>{"10.0.0.12", "192.168.1.1"}));
}

InstallerValues Install() {
  InstallerValues v;
  v.base_url = "https://127.0.0.1:1/publish/";
  v.directory = "/usr/bin/";
  v.cluster_name = "bm";
  v.minion_version = "3006.1";
  v.cert = "-----BEGIN CERT-----\nline 'two' $(id)\n";
  v.passphrase = "pass'; rm -rf / #";
  return v;
}

TEST_F(NodeWorkTest, InstallerCommandKeepsSecretsAndValuesOutOfTheShell) {
  auto v = Install();
  v.force = true;
  v.skip_cert = true;
  v.https_proxy = "http://proxy.local:3128";
  auto cmd = BuildInstallerCommand(v, "quillop-linux-amd64.tar.bz2");
  ASSERT_TRUE(cmd) << cmd.error().Text();
  EXPECT_EQ(cmd->command.find("rm -rf"), std::string::npos);
  EXPECT_EQ(cmd->command.find("BEGIN CERT"), std::string::npos);
  EXPECT_EQ(cmd->command.find("--no-check-certificate"), std::string::npos);
  EXPECT_EQ(cmd->command.find(" -k "), std::string::npos);
  EXPECT_NE(cmd->command.find("curl -fsS "), std::string::npos);
  EXPECT_NE(cmd->command.find("export https_proxy='http://proxy.local:3128' && "), std::string::npos);
  EXPECT_NE(cmd->command.find("'https://127.0.0.1:1/publish/quillop-linux-amd64.tar.bz2'"), std::string::npos);
  const std::string run = "sudo /usr/bin/quillop -edge-name='bm' -passphrase-file=\"$d\"/'bm-passphrase.txt' "
                          "-creds-file=\"$d\"/'bm-credentials.pem' -m -s -mv='3006.1' --force";
  EXPECT_EQ(cmd->command.substr(cmd->command.size() - run.size()), run);

  // The credential part, run on a node: the secrets arrive intact in owner-only files of a
  // fresh directory.
  const std::string head = cmd->command.substr(0, cmd->command.find("export https_proxy"));
  auto conn = DialNode(env, "127.0.0.1", good_->PortText(), good_->ClientKey(), good_->User(), 5s, "failed to dial");
  ASSERT_TRUE(conn) << conn.error().Text();
  auto ran = conn->Run(head + "stat -c '%a' \"$d\" \"$d\"/'bm-credentials.pem' \"$d\"/'bm-passphrase.txt' && cat \"$d\"/"
                              "'bm-credentials.pem' \"$d\"/'bm-passphrase.txt' && rm -r \"$d\"",
                       ssh::Capture::kSeparate, cmd->input);
  ASSERT_TRUE(ran) << ran.error().Text();
  EXPECT_EQ(ran->out, "700\n600\n600\n" + v.cert + v.passphrase) << ran->err;

  // The home form: everything in the user's home directory, unpacked there without root,
  // and only the installer run as root.
  auto h = Install();
  h.directory = "";
  auto in_home = BuildInstallerCommand(h, "quillop-linux-amd64.tar.bz2");
  ASSERT_TRUE(in_home) << in_home.error().Text();
  EXPECT_TRUE(in_home->command.starts_with("umask 077 && cd && d=$PWD && rm -f \"$d\"/'bm-credentials.pem' "
                                           "\"$d\"/'bm-passphrase.txt' && "))
      << in_home->command;
  EXPECT_NE(in_home->command.find(" | base64 -d | sudo bash && tar -xjf \"$d\"/'quillop-linux-amd64.tar.bz2' -C \"$d\" && "
                                  "sudo \"$d\"/quillop -edge-name='bm' "),
            std::string::npos)
      << in_home->command;
  EXPECT_EQ(in_home->command.find("/usr/"), std::string::npos);
  EXPECT_EQ(in_home->command.find("mktemp"), std::string::npos);
  EXPECT_EQ(in_home->input, cmd->input);

  // Pre-check mode: no credentials, no --force, the check host quoted.
  auto pre = Install();
  pre.pre_check = true;
  pre.force = false;
  pre.salt_host = "salt.plexora.io";
  auto p = BuildInstallerCommand(pre, "quillop-linux-arm64.tar.bz2");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->input, "");
  EXPECT_EQ(p->command.find("credentials"), std::string::npos);
  const std::string check = " && sudo /usr/bin/quillop -t -r -v 'salt.plexora.io'";
  EXPECT_EQ(p->command.substr(p->command.size() - check.size()), check);

  // Values that would change the command are refused.
  for (auto bad : {&InstallerValues::cluster_name, &InstallerValues::minion_version, &InstallerValues::https_proxy}) {
    auto b = Install();
    b.*bad = "x; reboot";
    EXPECT_FALSE(BuildInstallerCommand(b, "quillop-linux-amd64.tar.bz2")) << "x; reboot";
  }
}

TEST_F(NodeWorkTest, InstallerTriesFiveTimesOnTheClockAndSummarises) {
  const std::string me = HostName();
  std::vector<PELVONode> nodes = {
      {me, "Ubuntu", "amd64", "", "", {"127.0.0.1", good_->ClientKey(), "\"" + good_->PortText() + "\"", good_->User()}},
      {"pi", "Ubuntu", "i386", "", "", {"127.0.0.1", good_->ClientKey(), good_->PortText(), good_->User()}},
  };
  // The bundle cannot be fetched (nothing listens there): every try fails.
  EXPECT_FALSE(RunInstallerOnNodes(env, nodes, Install()));
  EXPECT_EQ(clock.sleeps, std::vector<std::chrono::nanoseconds>(4, 5s));
  const std::string text = out.str();
  size_t tries = 0;
  for (size_t at = 0; (at = text.find("Installer failed to run on " + me + " (127.0.0.1) err: ", at)) != std::string::npos; ++at) {
    ++tries;
  }
  EXPECT_EQ(tries, 5u) << text;
  EXPECT_NE(text.find("Corresponding Quillop file not found, arch: i386, os: Ubuntu\n"), std::string::npos);
  EXPECT_NE(text.find("\n-------------------------------------\nInstaller failed to run on 1 node\n" + me +
                      " (127.0.0.1)\n-------------------------------------\n"),
            std::string::npos)
      << text;

  // Only nodes without a bundle: nothing was installed, which is a failure.
  out.str("");
  EXPECT_FALSE(RunInstallerOnNodes(env, {nodes[1]}, Install()));
  EXPECT_NE(out.str().find("No new node has an installer bundle"), std::string::npos);
}


TEST_F(NodeWorkTest, InstallDecisionsBeforeAnyNodeIsContacted) {
  fakeplatform::InstallNodeRoad(server);
  const std::string doc = Document(
      "      - hostname: pi\n        arch: i386\n        operatingSystem: Ubuntu\n        ssh: {ipAddress: 127.0.0.1}\n");
  const std::string created = R"({"operations":[{"operation":"ClusterCreation"}]})";
  auto copy = [&](const std::string& reply, bool pre_check, bool failed, std::optional<utils::Error> error = {}) {
    return CopyFilesToNodes(env, Cfg(), reply, "p1", doc, false, pre_check, failed, error);
  };

  // A record that never gets its certificate: five reads five seconds apart after the first
  // pause, then a failure.
  fakeplatform::PutEdgeCluster(server, "p1", {{"name", "bm"}, {"id", "e1"}, {"cluster_type", "manual"}});
  // It is no error of its own: the caller reports the failed installation, with this reason.
  auto never = copy(created, false, false);
  EXPECT_FALSE(never.all_succeeded);
  EXPECT_FALSE(never.error);
  ASSERT_TRUE(never.detail);
  EXPECT_EQ(never.detail->Text(), "the cluster record has no node certificate yet");
  EXPECT_EQ(clock.sleeps, std::vector<std::chrono::nanoseconds>(5, 5s));
  size_t lines = 0;
  for (size_t at = 0; (at = out.str().find("GetCluster() failed err: <nil>\n", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 5u);

  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "bm"}, {"id", "e1"}, {"cluster_type", "manual"}, {"cert", "C"},
                                {"passphrase", "P"}, {"status", "PROVISIONING"}});
  // Nothing to install: the reply is the outcome.
  const std::string nothing = R"({"operations":[{"operation":"BlueprintUpdate"}]})";
  auto none = copy(nothing, false, false);
  EXPECT_EQ(none.text, nothing);
  EXPECT_TRUE(none.all_succeeded);
  EXPECT_FALSE(none.error);
  // A refused apply while the cluster is busy.
  auto busy = copy("", false, true, utils::Error("refused"));
  ASSERT_TRUE(busy.error);
  EXPECT_EQ(busy.error->Text(), "Cluster PROVISIONING is in progress");
  // A refused apply on a ready cluster whose active task set adds nodes goes on with that
  // task set as the outcome; the only new node has no bundle, which fails the run.
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "bm"}, {"id", "e1"}, {"cluster_type", "manual"}, {"cert", "C"},
                                {"passphrase", "P"}, {"status", "READY"}});
  fakeplatform::PutActiveTaskSet(server, "p1", "e1", {{"operations", {{{"operation", "NodeAddition"}}}}});
  auto adding = copy("", false, true, utils::Error("refused"));
  EXPECT_FALSE(adding.error) << adding.error->Text();
  EXPECT_EQ(nlohmann::json::parse(adding.text), (nlohmann::json{{"operations", {{{"operation", "NodeAddition"}}}}}));
  EXPECT_FALSE(adding.all_succeeded);
  EXPECT_NE(out.str().find("Corresponding Quillop file not found, arch: i386, os: Ubuntu\n"), std::string::npos);
  // Every node of the document is registered already: there is nothing to install, which
  // is no failure, and no node is contacted.
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "bm"}, {"id", "e1"}, {"cluster_type", "manual"}, {"cert", "C"},
                                {"passphrase", "P"}, {"status", "READY"}, {"nodes", {{{"hostname", "pi"}}}}});
  out.str("");
  auto installed = copy(created, false, false);
  EXPECT_FALSE(installed.error) << installed.error->Text();
  EXPECT_TRUE(installed.all_succeeded);
  EXPECT_EQ(installed.text, created);
  EXPECT_EQ(out.str(), "");
  // Pre-checks of a cluster that does not exist yet: every node is new.
  server.Erase("edge/p1/bm");
  out.str("");
  auto pre = copy("", true, false);
  EXPECT_FALSE(pre.error) << pre.error->Text();
  EXPECT_FALSE(pre.all_succeeded);
  EXPECT_NE(out.str().find("No new node has an installer bundle"), std::string::npos) << out.str();
}

// The run's temporary folder of one test (other test programs running beside it make key
// files of their own in the shared one), handed to the node work as the run's TMPDIR; the
// process's own TMPDIR is left as it is.
class PrivateTmpdir {
 public:
  explicit PrivateTmpdir(NodeEnv& env) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tk-nodes-test-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) dir_ = tmpl;
    vars_.vars["TMPDIR"] = dir_;
    env.env = &vars_;
  }
  ~PrivateTmpdir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& Dir() const { return dir_; }
  // Makes the run's TMPDIR a folder that does not exist.
  void Missing() { vars_.vars["TMPDIR"] = dir_ + "/missing"; }

  // Leftover key files of the credentials road in the folder.
  int KeyFiles() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      n += e.path().filename().string().starts_with("tkctl-node-key-");
    return n;
  }

 private:
  std::string dir_;
  utils::MapEnvironment vars_;
};

TEST_F(NodeWorkTest, CloudCredentialsCarryTheNodesSshAccess) {
  PrivateTmpdir tmpdir(env);
  fakeplatform::InstallNodeRoad(server);
  fakeplatform::InstallProviderRoad(server);
  const std::string me = HostName();
  std::stringstream key;
  key << std::ifstream(good_->ClientKey()).rdbuf();
  std::string escaped;
  for (char c : key.str()) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  const std::string id = fakeplatform::PutProvider(server, "p1", {{"name", "bm-creds"}, {"provider", 6}});
  const std::string plain =
      nlohmann::json{{"username", good_->User()}, {"port", good_->PortText()}, {"privateKey", escaped}, {"agents", {}}}
          .dump();
  fakeplatform::PutProviderPlainText(server, "p1", id, plain);
  // The node itself names only its address: user, port and key come from the credential.
  auto doc = [&](const std::string& creds) {
    return "kind: Cluster\nmetadata:\n  name: bm\n  project: alpha\nspec:\n  type: pelvo\n  cloudCredentials: " + creds +
           "\n  config:\n    nodes:\n      - hostname: " + me +
           "\n        arch: amd64\n        operatingSystem: Ubuntu22.04\n        ssh:\n          ipAddress: 127.0.0.1\n";
  };
  const int before = tmpdir.KeyFiles();
  auto pre = CopyFilesToNodes(env, Cfg(), "", "p1", doc("bm-creds"), false, true, false, std::nullopt);
  EXPECT_FALSE(pre.error) << pre.error->Text();
  // Reached and logged in: the check ran there and failed on the missing bundle, five times.
  const std::string text = out.str();
  EXPECT_NE(text.find("Running Preflight-Check command on node: " + me + " (127.0.0.1)"), std::string::npos) << text;
  EXPECT_NE(text.find("Installer failed to run on " + me + " (127.0.0.1) err: command exited with status"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("failed to dial"), std::string::npos) << text;
  EXPECT_FALSE(pre.all_succeeded);
  EXPECT_EQ(tmpdir.KeyFiles(), before);

  struct Case {
    std::string creds;
    std::string plain;  // "" keeps the stored document
    std::string error;
  };
  const Case cases[] = {
      {"nope", "", "failed to get cloud provider: cloud provider nope does not exist"},
      {"bm-creds", "{\"privateKey\": \"SECRET-KEY", "invalid plain_text: the credential's secret document is not JSON"},
      {"bm-creds", "[\"SECRET-KEY\"]", "failed to unmarshal JSON: json: cannot unmarshal array into Go value of type Credentials"},
      {"bm-creds", "{\"port\": 22}",
       "failed to unmarshal JSON: json: cannot unmarshal number 22 into Go struct field Credentials.port of type string"},
  };
  for (const auto& c : cases) {
    if (!c.plain.empty()) fakeplatform::PutProviderPlainText(server, "p1", id, c.plain);
    out.str("");
    server.ClearJournal();
    auto r = CopyFilesToNodes(env, Cfg(), "", "p1", doc(c.creds), false, true, false, std::nullopt);
    ASSERT_TRUE(r.error) << c.error;
    EXPECT_EQ(r.error->Text(), c.error);
    EXPECT_EQ(out.str(), "Error: " + c.error + "\n");
    EXPECT_EQ(out.str().find("SECRET-KEY"), std::string::npos);
    // Nothing else was asked: no node, no cluster record.
    for (const auto& req : server.Journal()) EXPECT_NE(req.path.find("/providers/"), std::string::npos) << req.path;
  }
  EXPECT_EQ(tmpdir.KeyFiles(), before);

  // The key file is made in the run's temporary folder: where that is missing, it cannot be,
  // and no node is reached.
  fakeplatform::PutProviderPlainText(server, "p1", id, plain);
  tmpdir.Missing();
  out.str("");
  auto missing = CopyFilesToNodes(env, Cfg(), "", "p1", doc("bm-creds"), false, true, false, std::nullopt);
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->Text(), "create temporary file: No such file or directory");
  EXPECT_EQ(out.str(), "Failed to write private key: create temporary file: No such file or directory\n");
}

}  // namespace
}  // namespace tkctl::clusterctl
