// Workload downloads into a temporary directory against the fake platform: plain names only,
// the permission bits, no overwrite of a file that is there, and a failure that leaves
// nothing behind; placement keys recovered from a placement policy.
#include "pkg/apps/workload/download.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "pkg/runtime/exit/exit.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/workload_road.h"

namespace tkctl::workload {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

mode_t Mode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(WorkloadDownload, LocalFileNames) {
  const std::pair<std::string, bool> cases[] = {
      {"web.yaml", true}, {"chart-1.2.tgz", true}, {"", false},          {".", false},
      {"..", false},      {"../x", false},         {"/etc/passwd", false}, {"a/b", false},
      {"a\\b", false},    {"..\\x", false},
  };
  for (const auto& [name, ok] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LocalFileName(name).has_value(), ok);
  }
}

TEST(WorkloadDownload, FilesInATemporaryDirectory) {
  fakeplatform::FakePlatform server;
  ASSERT_TRUE(server.Start());
  fakeplatform::InstallWorkloadRoutes(server);
  config::Config cfg;
  fakeplatform::PointAt(cfg, server);
  const auto profile = cfg.GetAppAuthProfile();
  const fs::path dir = fs::temp_directory_path() / ("tk-wl-dl-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  exit::ClearExit();
  const mode_t old_mask = ::umask(0);

  fakeplatform::PutWorkloadFile(server, "p1", "w1", "workload_info", "name: web\n");
  fakeplatform::PutWorkloadFile(server, "p1", "w1", "download_v2_payload", "CHART");

  // Configuration: "<name>.yaml", 0644, fetched as YAML with the extended query.
  ASSERT_TRUE(DownloadV1Config(dir.string(), "p1", "w1", "web", profile));
  EXPECT_EQ(Read(dir / "web.yaml"), "name: web\n");
  EXPECT_EQ(Mode(dir / "web.yaml"), 0644u);
  const auto req = server.Journal().back();
  EXPECT_EQ(req.path, "/config/v1/projects/p1/workloads/w1/workload_info/");
  EXPECT_EQ(req.query, "&extended=true");
  bool yaml = false;
  for (const auto& [k, v] : req.headers) yaml |= (k == "Accept" && v == "application/yaml");
  EXPECT_TRUE(yaml);

  // A second download does not replace the user's file, and does not remove it.
  std::ofstream(dir / "web.yaml") << "mine\n";
  auto again = DownloadV1Config(dir.string(), "p1", "w1", "web", profile);
  ASSERT_FALSE(again);
  ASSERT_NE(exit::ExitOf(again.error()), nullptr);
  EXPECT_EQ(exit::ExitOf(again.error())->Message, "Failed to GET workload config for workload:  web");
  EXPECT_EQ(exit::ExitOf(again.error())->ReturnCode, 1);
  EXPECT_EQ(Read(dir / "web.yaml"), "mine\n");

  // A server-given name that climbs or is absolute writes nothing and sends nothing.
  server.ClearJournal();
  for (const std::string name : {"../escape", "/tmp/abs", "a\\b"}) {
    auto refused = DownloadV1Config(dir.string(), "p1", "w1", name, profile);
    ASSERT_FALSE(refused) << name;
    EXPECT_NE(exit::ExitOf(refused.error()), nullptr) << name;
  }
  EXPECT_TRUE(server.Journal().empty());
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.yaml"));

  // A failed request leaves no file, and an existing file of that name stays.
  std::ofstream(dir / "gone.yaml") << "keep\n";
  auto gone = DownloadV1Config(dir.string(), "p1", "nope", "gone", profile);
  ASSERT_FALSE(gone);
  EXPECT_NE(exit::ExitOf(gone.error()), nullptr);
  EXPECT_EQ(Read(dir / "gone.yaml"), "keep\n");
  EXPECT_FALSE(DownloadV1Config(dir.string(), "p1", "nope", "fresh", profile));
  EXPECT_FALSE(fs::exists(dir / "fresh.yaml"));
  // Nothing of this goes to the process's pending record: the command layer records it.
  EXPECT_FALSE(exit::PendingExit());

  // Payload: 0600 by default; an empty name sends nothing; action segments are escaped.
  server.ClearJournal();
  ASSERT_TRUE(DownloadResponseAsFile(profile, "p1", "w1", "download_v2_payload", "", {}, (dir / "chart.tgz").string()));
  EXPECT_EQ(Read(dir / "chart.tgz"), "CHART");
  EXPECT_EQ(Mode(dir / "chart.tgz"), 0600u);
  EXPECT_EQ(server.Journal().back().path, "/config/v1/projects/p1/workloads/w1/download_v2_payload/");
  server.ClearJournal();
  EXPECT_TRUE(DownloadResponseAsFile(profile, "p1", "w1", "download_v2_payload", "", {}, ""));
  EXPECT_TRUE(server.Journal().empty());
  EXPECT_FALSE(DownloadResponseAsFile(profile, "p/1", "w 1", "a/b", "", {}, (dir / "x").string()));
  EXPECT_EQ(server.Journal().back().path, "/config/v1/projects/p%2F1/workloads/w%201/a%2Fb/");
  EXPECT_FALSE(fs::exists(dir / "x"));

  ::umask(old_mask);
  fs::remove_all(dir);
}

TEST(WorkloadDownload, PlacementKeys) {
  struct Case {
    std::string policy, clusters, locations, labels;
  };
  const Case cases[] = {
      {R"({"label_selectors":[{"key":"corvane/clusterName","value":"east"},{"key":"corvane/clusterName","value":"west"}]})",
       "east,west", "", ""},
      {R"({"label_selectors":[{"key":"corvane/clusterLocation","value":"eu"}],"drift_action":"Block"})", "", "eu", ""},
      {R"({"label_selectors":[{"key":"env","value":"prod"},{"key":"tier"}]})", "", "", "env=prod,tier="},
      {R"(null)", "", "", ""},
      {R"({"drift_action":"Block"})", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.policy);
    models::Workload def;
    DecodePlacementPolicyForMetaFile({{"placement_policy", utils::json::Value::parse(c.policy)}}, def);
    EXPECT_EQ(def.Clusters, c.clusters);
    EXPECT_EQ(def.Locations, c.locations);
    EXPECT_EQ(def.Labels, c.labels);
  }
}

}  // namespace
}  // namespace tkctl::workload
