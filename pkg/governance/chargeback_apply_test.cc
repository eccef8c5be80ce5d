// The apply of chargeback groups and shares from a bare name or a file against the fake
// platform's typed road: the object each sends, the refusal of an empty name before any
// request, and info lines that name the endpoint and never the API key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "utils/json/nlohmann.h"

#include "pkg/governance/chargeback_report.h"
#include "pkg/governance/kinds_testing.h"
#include "pkg/runtime/log/log.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::governance {
namespace {

using kinds_testing::KindNamed;

TEST(ChargebackApply, FromANameOrAFileWithTheEndpointInTheLogOnly) {
  fakeplatform::FakePlatform server;
  ASSERT_TRUE(server.Start());
  const std::string key = "chargeback-apply-key";
  fakeplatform::InstallTypedRoad(server, key);
  std::vector<std::string> lines;
  // The sink keeps a reference to lines, which is declared first and so outlives the logger. Debug
  // level lets the key check below cover the debug lines as well.
  log::Logger logger([&](std::string_view line) { lines.emplace_back(line); }, [] { return std::int64_t{0}; });
  logger.SetLevel(log::Level::kDebug);
  Connection conn{.endpoint = server.BaseURL(), .api_key = key, .user_agent = "TKCTL/test", .skip_verify = true,
                  .project = "p1"};
  conn.logger = &logger;
  // The process id keeps test runs going on at the same time from sharing one file.
  const auto file = std::filesystem::temp_directory_path() / ("tk-cb-apply-" + std::to_string(::getpid()) + ".yaml");
  std::ofstream(file) << "apiVersion: system.plexora/v3\nkind: ChargebackShare\nmetadata:\n  name: s1\n"
                         "spec:\n  shareType: tenancy\n";

  // One row per apply: the inputs, then either the expected path and metadata or the expected
  // error text. An empty name and no name at all are separate rows with the same refusal.
  struct Case {
    const char* kind;
    std::vector<std::string> args;
    std::string file;
    std::string path;  // "" : nothing is sent
    nlohmann::json metadata;
    std::string err;
  } cases[] = {
      {"ChargebackGroup", {"g1"}, "", "/apis/system.plexora/v3/chargebackgroups", {{"name", "g1"}, {"description", "g1"}}, ""},
      {"ChargebackShare", {}, file.string(), "/apis/system.plexora/v3/chargebackshares", {{"name", "s1"}}, ""},
      {"ChargebackGroup", {""}, "", "", nullptr, "a name is needed to apply a ChargebackGroup without a file"},
      {"ChargebackShare", {}, "", "", nullptr, "a name is needed to apply a ChargebackShare without a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.file);
    // Journal and lines are emptied for each case, so the checks on one request and on the log
    // text see this case alone.
    server.ClearJournal();
    lines.clear();
    std::ostringstream said;
    auto applied = ApplyChargebackKind(conn, KindNamed(c.kind), c.args, c.file, said);
    auto journal = server.Journal();
    if (c.path.empty()) {
      ASSERT_FALSE(applied);
      EXPECT_EQ(applied.error().Text(), c.err);
      // An empty journal shows that the refusal came before any request, not from the platform.
      EXPECT_TRUE(journal.empty());
      continue;
    }
    ASSERT_TRUE(applied) << applied.error().Text();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].method, "POST");
    EXPECT_EQ(journal[0].path, c.path);
    auto body = nlohmann::json::parse(journal[0].body);
    // Only the listed keys are compared; further metadata in the body doesn't fail the case.
    for (const auto& [k, v] : c.metadata.items()) EXPECT_EQ(body["metadata"][k], v) << k;
    // An object made from a bare name must carry no spec content and no project, even though the
    // connection has project p1.
    if (c.file.empty()) {
      EXPECT_TRUE(!body.contains("spec") || body["spec"].empty()) << body;
      EXPECT_FALSE(body["metadata"].contains("project") && !body["metadata"]["project"].get<std::string>().empty());
    }
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    // The kind differs by case, so this also shows that the line names the object being applied.
    EXPECT_NE(all.find(std::string(c.kind) + "V3Apply last "), std::string::npos) << all;
    EXPECT_NE(all.find("apply auth " + server.BaseURL()), std::string::npos) << all;
    EXPECT_NE(all.find("apply client " + server.BaseURL()), std::string::npos) << all;
    // The key was used for the connection, so its absence is checked over all the lines joined
    // together.
    EXPECT_EQ(all.find(key), std::string::npos) << all;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tkctl::governance
