// The SSH layer against a real sshd on loopback: exit status and the three capture modes,
// input on stdin, SCP keeping mode bits, parallel connections to two servers, host keys
// that are unknown or changed, key formats and encrypted keys, a listener that never sends
// its banner, and hostile values that must reach the remote command as plain text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "pkg/services/ssh/key.h"
#include "pkg/services/ssh/quote.h"
#include "pkg/services/ssh/session.h"
#include "tests/fakeplatform/silent_listener.h"
#include "tests/sshd/sshd_fixture.h"

namespace tkctl::ssh {
namespace {

using namespace std::chrono_literals;

class SshTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new testing::Sshd;
    auto r = server_->Start();
    if (!r) start_error_ = new std::string(r.error().Text());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    delete start_error_;
    start_error_ = nullptr;
  }
  void SetUp() override {
    if (start_error_ != nullptr) GTEST_SKIP() << "sshd cannot be started as this user: " << *start_error_;
  }

  static Key KeyOf(const testing::Sshd& to) {
    auto text = ReadPrivateKey(to.ClientKey());
    EXPECT_TRUE(text) << text.error().Text();
    auto key = ParsePrivateKey(text.value_or(""));
    EXPECT_TRUE(key) << key.error().Text();
    return key.value_or(Key{});
  }
  static Key ClientKey() { return KeyOf(*server_); }
  static utils::Result<Connection> Connect(const testing::Sshd& to, const std::string& known_hosts = "",
                                           const Key* key = nullptr) {
    return Connection::Dial({"127.0.0.1", to.PortText(), to.User()}, key != nullptr ? *key : KeyOf(to),
                            {5s, known_hosts.empty() ? to.KnownHosts() : known_hosts});
  }
  static std::string Write(const std::string& name, const std::string& text) {
    std::string path = server_->Dir() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }

  static testing::Sshd* server_;
  static std::string* start_error_;
};
testing::Sshd* SshTest::server_ = nullptr;
std::string* SshTest::start_error_ = nullptr;

TEST_F(SshTest, RunsCommandsWithExitStatusInEachCaptureMode) {
  auto c = Connect(*server_);
  ASSERT_TRUE(c) << c.error().Text();
  const std::string cmd = "echo out; echo err >&2; exit 3";
  auto only_out = c->Run(cmd, Capture::kStdout);
  ASSERT_TRUE(only_out) << only_out.error().Text();
  EXPECT_EQ(only_out->exit_status, 3);
  EXPECT_EQ(only_out->out, "out\n");
  EXPECT_EQ(only_out->err, "");
  EXPECT_EQ(CheckExit(*only_out).error().Text(), "command exited with status 3");

  auto separate = c->Run(cmd, Capture::kSeparate);
  ASSERT_TRUE(separate);
  EXPECT_EQ(separate->out, "out\n");
  EXPECT_EQ(separate->err, "err\n");

  auto combined = c->Run("echo out; echo err >&2", Capture::kCombined);
  ASSERT_TRUE(combined);
  EXPECT_EQ(combined->exit_status, 0);
  EXPECT_TRUE(CheckExit(*combined));
  EXPECT_TRUE(combined->out == "out\nerr\n" || combined->out == "err\nout\n") << combined->out;
  EXPECT_EQ(combined->err, "");

  // The login shell of the account sets HOSTNAME; sessions are independent of each other.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  auto name = c->Run("echo $HOSTNAME", Capture::kStdout);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->out, std::string(host) + "\n");

  // Larger output on both streams at once does not stall either.
  auto big = c->Run("head -c 300000 /dev/zero | tr '\\0' a; head -c 200000 /dev/zero | tr '\\0' b >&2",
                    Capture::kSeparate);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->out.size(), 300000u);
  EXPECT_EQ(big->err.size(), 200000u);
  // Standard error alone, past the channel's window: each wait wakes for it.
  auto errors = c->Run("head -c 4000000 /dev/zero | tr '\\0' e >&2", Capture::kSeparate);
  ASSERT_TRUE(errors);
  EXPECT_EQ(errors->out, "");
  EXPECT_EQ(errors->err, std::string(4000000, 'e'));

  // Input reaches the command on stdin; a file made under umask 077 in a mktemp -d
  // directory is the owner's alone.
  auto fed = c->Run("umask 077; d=$(mktemp -d) && cat > \"$d/s\" && stat -c '%a %s' \"$d/s\" && cat \"$d/s\" && "
                    "rm -r \"$d\"",
                    Capture::kSeparate, "top-secret");
  ASSERT_TRUE(fed);
  EXPECT_EQ(fed->out, "600 10\ntop-secret") << fed->err;
}

TEST_F(SshTest, CopyKeepsModeBitsAndContent) {
  auto c = Connect(*server_);
  ASSERT_TRUE(c) << c.error().Text();
  std::filesystem::create_directories(server_->Dir() + "/remote");
  for (mode_t mode : {0750, 0600, 0644, 0700}) {
    std::string content = "payload " + std::to_string(mode) + std::string(70000, 'x');
    std::string local = Write("local.bin", content);
    chmod(local.c_str(), mode);
    std::string remote = server_->Dir() + "/remote/copy-" + std::to_string(mode);
    auto r = c->CopyFile(local, remote);
    ASSERT_TRUE(r) << r.error().Text();
    struct stat st {};
    ASSERT_EQ(stat(remote.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    std::ifstream in(remote);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
  }
  // A directory that does not exist on the node: the node's refusal is the error.
  auto missing = c->CopyFile(server_->Dir() + "/local.bin", server_->Dir() + "/no/such/dir/f");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Text().find("No such file or directory"), std::string::npos) << missing.error().Text();
  EXPECT_FALSE(c->CopyFile(server_->Dir() + "/absent", server_->Dir() + "/remote/x"));
}

TEST_F(SshTest, ParallelSessionsToSeveralNodes) {
  testing::Sshd second;
  ASSERT_TRUE(second.Start());
  std::string both = Write("known_both", server_->KnownHostsLine() + "\n" + second.KnownHostsLine() + "\n");
  constexpr int kTasks = 12;
  std::vector<std::string> results(kTasks);
  std::vector<std::thread> tasks;
  for (int i = 0; i < kTasks; ++i) {
    tasks.emplace_back([&, i] {
      const testing::Sshd& node = i % 2 == 0 ? *server_ : second;
      auto c = Connect(node, both);
      if (!c) {
        results[i] = c.error().Text();
        return;
      }
      auto out = c->Run("sleep 0.2; echo task-" + std::to_string(i), Capture::kStdout);
      results[i] = out ? out->out : out.error().Text();
    });
  }
  for (auto& t : tasks) t.join();
  for (int i = 0; i < kTasks; ++i) EXPECT_EQ(results[i], "task-" + std::to_string(i) + "\n");
}

TEST_F(SshTest, UnknownAndChangedHostKeysFail) {
  const std::string name = "[127.0.0.1]:" + server_->PortText();
  auto empty = Connect(*server_, Write("known_empty", ""));
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().Text(),
            "host key of " + name + " is not in " + server_->Dir() + "/known_empty: add the host's key there after checking it");
  auto absent = Connect(*server_, server_->Dir() + "/no_known_hosts");
  ASSERT_FALSE(absent);
  EXPECT_NE(absent.error().Text().find("is not in"), std::string::npos) << absent.error().Text();

  auto other = server_->MakeKey("impostor", "ed25519", "", false);
  ASSERT_TRUE(other);
  std::ifstream pub(*other + ".pub");
  std::string line;
  std::getline(pub, line);
  auto changed = Connect(*server_, Write("known_changed", name + " " + line + "\n"));
  ASSERT_FALSE(changed);
  EXPECT_EQ(changed.error().Text(), "host key of " + name + " does not match the key recorded in " + server_->Dir() +
                                        "/known_changed: the host may be impersonated");
  // Nothing was added to either file.
  EXPECT_EQ(std::filesystem::file_size(server_->Dir() + "/known_empty"), 0u);
  EXPECT_FALSE(std::filesystem::exists(server_->Dir() + "/no_known_hosts"));
}

TEST_F(SshTest, KeyFormatsAndEncryptedKeys) {
  // An RSA key in the PEM encoding works like the OpenSSH encoding.
  auto rsa = server_->MakeKey("client_rsa", "rsa-pem", "", true);
  ASSERT_TRUE(rsa) << rsa.error().Text();
  auto rsa_key = ParsePrivateKey(*ReadPrivateKey(*rsa));
  ASSERT_TRUE(rsa_key) << rsa_key.error().Text();
  auto c = Connect(*server_, "", &*rsa_key);
  ASSERT_TRUE(c) << c.error().Text();
  EXPECT_EQ(c->Run("echo ok", Capture::kStdout)->out, "ok\n");

  // Keys behind a pass phrase are refused before any connection, never prompted for.
  for (const char* type : {"ed25519", "rsa-pem"}) {
    auto enc = server_->MakeKey(std::string("enc_") + type, type, "correct horse", true);
    ASSERT_TRUE(enc) << enc.error().Text();
    auto parsed = ParsePrivateKey(*ReadPrivateKey(*enc));
    ASSERT_FALSE(parsed) << type;
    EXPECT_EQ(parsed.error().Text(), "the key is encrypted with a pass phrase, which is not supported");
  }
  EXPECT_EQ(ParsePrivateKey("not a key").error().Text(), "no supported private key found in the text");
  EXPECT_EQ(ReadPrivateKey(server_->Dir() + "/none").error().Text(),
            "open " + server_->Dir() + "/none: No such file or directory");

  // A key the server does not accept.
  auto stranger = server_->MakeKey("stranger", "ed25519", "", false);
  auto stranger_key = *ParsePrivateKey(*ReadPrivateKey(*stranger));
  auto refused = Connect(*server_, "", &stranger_key);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().Text().find("public-key authentication failed"), std::string::npos);
}

TEST_F(SshTest, ListenerWithoutBannerTimesOutAtTheLimit) {
  fakeplatform::SilentListener silent;
  ASSERT_TRUE(silent.Start());
  auto start = std::chrono::steady_clock::now();
  auto c = Connection::Dial({"127.0.0.1", std::to_string(silent.Port()), server_->User()}, ClientKey(),
                            {300ms, server_->KnownHosts()});
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(c);
  EXPECT_NE(c.error().Text().find("dial [127.0.0.1]:" + std::to_string(silent.Port())), std::string::npos)
      << c.error().Text();
  EXPECT_GE(took, 290ms);
  EXPECT_LT(took, 900ms);
  EXPECT_EQ(silent.Accepted(), 1);
}

TEST_F(SshTest, HostileValuesReachTheCommandAsText) {
  auto c = Connect(*server_);
  ASSERT_TRUE(c) << c.error().Text();
  const std::string marker = server_->Dir() + "/pwned";
  const std::vector<std::string> values = {
      "",
      "plain",
      "it's",
      "'; touch " + marker + "; echo '",
      "\"; touch " + marker + "; echo \"",
      "$(touch " + marker + ")",
      "`touch " + marker + "`",
      "; touch " + marker,
      "a && touch " + marker,
      "| touch " + marker,
      "line one\ntouch " + marker + "\n",
      "$HOME ${PATH} $((1+1)) *",
      "back\\slash\\",
      "'''",
      "tab\there",
      "> " + marker,
  };
  for (const auto& v : values) {
    auto out = c->Run("printf '%s' " + Quote(v), Capture::kSeparate);
    ASSERT_TRUE(out) << out.error().Text();
    EXPECT_EQ(out->exit_status, 0) << v << ": " << out->err;
    EXPECT_EQ(out->out, v);
  }
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(QuoteTest, SafeCharacterSet) {
  for (const char* ok : {"node-1.example.com", "eth0", "ens3:1", "v1.28.3+k1", "http://proxy.local:3128/",
                         "user@host", "10.0.0.1", "[fe80::1]", ""}) {
    EXPECT_TRUE(CheckSafe("value", ok)) << ok;
  }
  for (const char* bad : {"eth0;reboot", "a b", "$(id)", "`id`", "x'y", "x\"y", "a\nb", "a|b", "a&b", "a>b", "~root",
                          "*"}) {
    auto r = CheckSafe("interface", bad);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(r.error().Text().rfind("interface holds characters that are not allowed: ", 0), 0u);
  }
  EXPECT_EQ(Quote("it's"), "'it'\\''s'");
}

}  // namespace
}  // namespace tkctl::ssh
