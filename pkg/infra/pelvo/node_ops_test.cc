// The bare-metal node operations against a real sshd and the fake platform: the copy's
// checks and messages, the bounded approval poll on the injected clock, the node, provision
// and label requests, the owner-only credential file, and the download that requires a 2xx
// status and a trusted certificate.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/infra/pelvo/node_ops.h"
#include "tests/fakeplatform/node_road.h"
#include "tests/sshd/sshd_fixture.h"

namespace tkctl::pelvo {
namespace {

using namespace std::chrono_literals;

class NodeOpsTest : public cluster::testing::EdgeTest {
 protected:
  void SetUp() override {
    EdgeTest::SetUp();
    fakeplatform::InstallNodeRoad(server);
    env.node.out = &out;
    env.node.clock = &clock;
  }
  std::ostringstream out;
  utils::FakeClock clock;
  OpsEnv env;
};

TEST_F(NodeOpsTest, CopyToNode) {
  testing::Sshd sshd;
  if (auto r = sshd.Start(); !r) GTEST_SKIP() << "sshd cannot be started as this user: " << r.error().Text();
  env.node.known_hosts = sshd.KnownHosts();
  const std::string file = sshd.Dir() + "/bundle.tar.bz2";
  std::ofstream(file) << "bundle bytes";
  chmod(file.c_str(), 0640);
  auto copy = [&](const std::string& key, const std::string& path) {
    return SCPFileToRemote(env, "127.0.0.1", sshd.PortText(), key, sshd.User(), path);
  };
  ASSERT_TRUE(copy(sshd.ClientKey(), file));
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  EXPECT_EQ(copy(sshd.Dir() + "/nokey", file).error().Text(), "file " + sshd.Dir() + "/nokey not exist");
  EXPECT_EQ(copy(sshd.ClientKey(), sshd.Dir() + "/nofile").error().Text(),
            "file " + sshd.Dir() + "/nofile not exist");
  auto enc = sshd.MakeKey("enc", "ed25519", "secret words", true);
  ASSERT_TRUE(enc);
  EXPECT_EQ(copy(*enc, file).error().Text(),
            "unable to parse private key: the key is encrypted with a pass phrase, which is not supported");
  env.node.known_hosts = sshd.Dir() + "/none";
  EXPECT_EQ(copy(sshd.ClientKey(), file).error().Text().rfind("Failed to dial: host key of [127.0.0.1]:", 0), 0u);
}

TEST_F(NodeOpsTest, ApprovalPollIsBounded) {
  fakeplatform::PutEdgeCluster(server, "p1",
                               {{"name", "bm"},
                                {"id", "e1"},
                                {"cluster_type", "manual"},
                                {"nodes", {{{"id", "n1"}, {"status", "Approved"}}, {{"id", "n2"}, {"status", "Pending"}}}}});
  ASSERT_TRUE(ApproveNode(Cfg(), env, "p1", "e1", "n1", "bm"));
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(Seen("PUT").back().path, "/edge/v1/projects/p1/edges/e1/nodes/n1/approve/");

  env.approve_polls = 4;
  auto r = ApproveNode(Cfg(), env, "p1", "e1", "n2", "bm");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "node n2 of cluster bm was not approved after 4 polls");
  EXPECT_EQ(clock.sleeps, std::vector<std::chrono::nanoseconds>(3, 30s));

  server.Script("PUT", "/edge/v1/projects/p1/edges/e1/nodes/n3/approve/", fakeplatform::Response::Text(500, "boom"));
  EXPECT_EQ(ApproveNode(Cfg(), env, "p1", "e1", "n3", "bm").error().Text().rfind("there was an error while approving the node: ", 0),
            0u);
}

TEST_F(NodeOpsTest, NodeRequests) {
  models::Node node;
  node.NodeData.Hostname = "n-1";
  ASSERT_TRUE(ConfigureNode(Cfg(), "p1", "e/1", "n1", node));
  EXPECT_EQ(Last().path, "/edge/v1/projects/p1/edges/e%2F1/nodes/n1/update/");
  EXPECT_NE(Last().body.find("\"hostname\":\"n-1\""), std::string::npos) << Last().body;
  ASSERT_TRUE(ProvisionNodes(Cfg(), "p1", "e1"));
  EXPECT_EQ(Last().path, "/edge/v1/projects/p1/edges/e1/provision-v2/");
  ASSERT_TRUE(AddLebels(Cfg(), "p1", "e1", {{"env", "prod"}, {"tier", "a"}}));
  EXPECT_EQ(Last().path, "/edge/v1/projects/p1/edges/e1/labels/");
  EXPECT_EQ(nlohmann::json::parse(Last().body), (nlohmann::json{{"env", "prod"}, {"tier", "a"}}));
}

TEST_F(NodeOpsTest, CredentialFileAndDownload) {
  auto dir = std::filesystem::temp_directory_path() / ("tkctl-pelvo-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string creds = (dir / "bm-credentials.pem").string();
  std::ofstream(creds) << "old content that is longer";
  ASSERT_TRUE(createFile(creds, "new"));
  std::ifstream in(creds);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
  struct stat st {};
  ASSERT_EQ(stat(creds.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The bundles are served to anyone, without a signature.
  fakeplatform::FakePlatform::Options options;
  options.unsigned_paths = "^/publish/";
  fakeplatform::FakePlatform publisher(options);
  ASSERT_TRUE(publisher.Start());
  fakeplatform::InstallNodeRoad(publisher);
  fakeplatform::PutBundle(publisher, "quillop-linux-amd64.tar.bz2", "BZh9 bundle");
  env.ca_file = publisher.CertFile();
  const std::string target = (dir / "quillop-linux-amd64.tar.bz2").string();
  auto ok = DownloadFile(env, publisher.BaseURL() + "/publish/quillop-linux-amd64.tar.bz2", target);
  ASSERT_TRUE(ok) << ok.error().Text();
  std::ifstream got(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(got), {}), "BZh9 bundle");

  // An error page is not a bundle; the tries are bounded and paced on the clock.
  const std::string missing = (dir / "quillop-linux-arm64.tar.bz2").string();
  auto page = DownloadFile(env, publisher.BaseURL() + "/publish/quillop-linux-arm64.tar.bz2", missing);
  ASSERT_FALSE(page);
  EXPECT_NE(page.error().Text().find("status 404"), std::string::npos) << page.error().Text();
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(clock.sleeps.size(), 2u);
  // The server's certificate is checked: without trusting it the download fails.
  env.ca_file.clear();
  env.download_tries = 1;
  EXPECT_FALSE(DownloadFile(env, publisher.BaseURL() + "/publish/quillop-linux-amd64.tar.bz2", missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tkctl::pelvo
