// `kubeconfig download` against the fake platform: the query it sends, the kubeconfig
// printed or written owner-only, and a user's file that is never replaced.
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::tests::e2e {
namespace {

// The text ends in its own newline, so the printed form is expected to end in two, while a written
// file must hold these bytes exactly.
constexpr char kKubeconfig[] = "apiVersion: v1\nkind: Config\n";
// kKubeconfig in standard base64.
constexpr char kKubeconfigBase64[] = "YXBpVmVyc2lvbjogdjEKa2luZDogQ29uZmlnCg==";

// Each test gets its own server and home directory. A test scripts the reply first, runs the
// command, then reads the request back from the server's journal.
struct KubeconfigDownload : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    WritePlatformConfig(env, server);
    env.SetWorkDir(env.Home());
  }
  void ScriptReply() {
    server.Script("GET", "/v2/ostrel/kubeconfig/user",
                  fakeplatform::Response::Json(200, {{"data", kKubeconfigBase64}}));
  }
  std::optional<fakeplatform::Request> Download() const {
    // The first match wins, so a test that runs the command twice must clear the journal in
    // between. With no such request the result is empty, which is why callers assert on it before
    // dereferencing.
    for (auto& req : server.Journal())
      if (req.path == "/v2/ostrel/kubeconfig/user") return req;
    return std::nullopt;
  }
};

TEST_F(KubeconfigDownload, PrintsTheDecodedKubeconfig) {
  ScriptReply();
  auto r = env.Run({"kc", "download"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kKubeconfig) + "\n");
  auto req = Download();
  ASSERT_TRUE(req);
  EXPECT_EQ(req->query, "");
  EXPECT_TRUE(req->signature_ok);
}

// Without a namespace or cluster the request still ends in the bare "?", on both commands.
TEST_F(KubeconfigDownload, NoQueryStillSendsTheQuestionMark) {
  for (std::vector<std::string> words : {std::vector<std::string>{"kubeconfig", "download"},
                                         std::vector<std::string>{"download", "kubeconfig"}}) {
    // Without this, the second round would find the first round's request and pass without
    // checking its own.
    server.ClearJournal();
    ScriptReply();
    auto r = env.Run(words);
    EXPECT_EQ(r.exit_code, 0) << words[0] << ": " << r.err;
    auto req = Download();
    ASSERT_TRUE(req) << words[0];
    // The raw target is compared because the parsed query is empty with or without the question
    // mark.
    EXPECT_EQ(req->target, "/v2/ostrel/kubeconfig/user?") << words[0];
  }
}

TEST_F(KubeconfigDownload, QueryNamesNamespaceFirstAndEscapesTheSelector) {
  ScriptReply();
  auto r = env.Run({"kubeconfig", "download", "--cluster", "c1", "-n", "team a"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  auto req = Download();
  ASSERT_TRUE(req);
  // The raw string pins what the decoded map below cannot: namespace comes first although
  // --cluster is given first, the space becomes +, / becomes %2F and the inner = becomes %3D.
  EXPECT_EQ(req->query, "namespace=team+a&opts.selector=corvane%2FclusterName%3Dc1");
  std::multimap<std::string, std::string> want = {{"namespace", "team a"}, {"opts.selector", "corvane/clusterName=c1"}};
  EXPECT_EQ(req->params, want);
}

TEST_F(KubeconfigDownload, WritesANewFileOwnerOnly) {
  ScriptReply();
  const std::string path = env.Home() + "/kc.yaml";
  auto r = env.Run({"kubeconfig", "download", "--to-file", path});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "kubeconfig downloaded to file - " + path + "\n");
  EXPECT_EQ(ReadFile(path), kKubeconfig);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(KubeconfigDownload, NeverReplacesAUsersFile) {
  ScriptReply();
  const std::string path = env.WriteFile("kc.yaml", "mine\n");
  auto r = env.Run({"kubeconfig", "download", "-f", path});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("Failed to store the downloaded kubeconfig file"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(path), "mine\n");
}

TEST_F(KubeconfigDownload, FailuresAndArgumentCount) {
  // The status is 200, but % is outside the base64 alphabet, so the failure comes from decoding
  // the data.
  server.Script("GET", "/v2/ostrel/kubeconfig/user", fakeplatform::Response::Json(200, {{"data", "%%%"}}));
  auto bad = env.Run({"kubeconfig", "download"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.out.find("Failed to get kubeconfig"), std::string::npos) << bad.out;

  auto extra = env.Run({"kubeconfig", "download", "x"});
  EXPECT_EQ(extra.exit_code, 1);
  // The argument count error is looked for on standard error, unlike the download failure above,
  // which is expected on standard output.
  EXPECT_NE(extra.err.find("accepts 0 arg(s), received 1"), std::string::npos) << extra.err;
}

}  // namespace
}  // namespace tkctl::tests::e2e
