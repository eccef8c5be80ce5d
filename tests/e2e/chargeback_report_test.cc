// `create chargebackgroupreport` through the built binary against the fake platform: the
// report object it applies, the wait on the report's generation state, the CSV it saves (only
// from a 200 reply at an https address whose certificate checks out, whole or not at all,
// streamed so that its size does not matter, under a file name of its own), its error texts
// and exit codes, and that the API key shows in no line it writes.
#include <filesystem>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/chargeback_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/ops_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

constexpr char kReports[] = "/apis/system.plexora/v3/chargebackgroupreports";

fakeplatform::FakePlatform::Options ReportPlatform() {
  fakeplatform::FakePlatform::Options o;
  o.unsigned_paths = "^/apis/|^/reports/";
  return o;
}

struct ChargebackReport : testing::Test {
  fakeplatform::FakePlatform server{ReportPlatform()};
  Env env;
  // A report of the given size whose bytes differ from line to line.
  static std::string ReportOfSize(size_t size) {
    std::string text;
    text.reserve(size + 32);
    for (size_t row = 0; text.size() < size; ++row) text += "team-" + std::to_string(row) + "," + std::to_string(row * 7919 % 100003) + "\n";
    text.resize(size);
    return text;
  }
  std::string work;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    fakeplatform::InstallOpsRoad(server);
    fakeplatform::InstallChargebackRoad(server);
    fakeplatform::PutOrganization(server, "org-7", "acme");
    WritePlatformConfig(env, server, "p1", "alpha");
    work = env.Home() + "/work";
    fs::create_directories(work + "/out");
    env.SetWorkDir(work);
    // The wait ticks once a second: the ticks return at once.
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    // The reports come from the platform's own host here; their download checks its
    // certificate (the platform's skip flag is not the report host's).
    env.Set("SSL_CERT_FILE", server.CertFile());
  }
  // The one file saved below out/, with what the run printed; fails the test otherwise.
  std::string SavedReport(const RunResult& r) const {
    auto files = FilesIn(work + "/out");
    EXPECT_EQ(files.size(), 1u) << r.err;
    if (files.size() != 1) return "";
    const std::string path = work + "/out/" + files[0];
    EXPECT_EQ(r.out, "chargeback report: out/" + files[0] + "\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    return ReadFile(path);
  }
  std::vector<fakeplatform::Request> Posts() const {
    std::vector<fakeplatform::Request> out;
    for (const auto& r : server.Journal())
      if (r.method == "POST" && r.path == kReports) out.push_back(r);
    return out;
  }
  std::vector<std::string> FilesIn(const std::string& dir) const {
    Args out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
  }
};

TEST_F(ChargebackReport, AppliesTheReportUnderADisplayNameAndSavesItsCSV) {
  const std::string url = server.BaseURL() + "/reports/r1.csv";
  env.Set("TK_FASTSLEEP_LOG", env.Home() + "/ticks.log");
  struct Case {
    std::string name;
    Args args;
    Args states;  // generation states the look-ups answer, in order
    int file_status;
    std::string file_body;
    int exit_code;
    std::string err;       // part of standard error ("" : none expected)
    bool saved;            // a CSV lies in out/ afterwards
    size_t posts;          // report objects applied
  } cases[] = {
      {"no download: apply only", {"create", "cbr", "r1"}, {"Completed"}, 200, "a,b\n", 0, "", false, 1},
      {"download after the generation completes",
       {"create", "cbr", "r1", "--download=out"}, {"InProgress", "Created", "Completed"}, 200, "group,cost\nteam-a,12.5\n",
       0, "", true, 1},
      {"timeout without download", {"create", "cbr", "r1", "--download-ctx-timeout-min", "5"}, {"Completed"}, 200, "",
       1, "cannot use --download-ctx-timeout-min flag without --download flag", false, 0},
      {"a reply other than 200 saves nothing",
       {"create", "cbr", "r1", "--download=out"}, {"Completed"}, 500, "partial,rows\n", 1,
       "getChargebackReportCSV error:download CSV report error: the report could not be fetched: status 500 ", false, 1},
      {"generation failed", {"create", "cbr", "r1", "--download=out"}, {"InProgress", "Failed"}, 200, "", 1,
       "GetChargebackGroupReportForName error: Failed Summary Report Generation: r1-", false, 1},
      {"deadline of no minutes", {"create", "cbr", "r1", "--download=out", "--download-ctx-timeout-min", "0"},
       {"Completed"}, 200, "x", 1, "getChargebackReportCSV error:context deadline exceeded ", false, 1},
      {"still in progress at the deadline", {"create", "cbr", "r1", "--download=out", "--download-ctx-timeout-min", "1"},
       {"InProgress"}, 200, "x", 1, "getChargebackReportCSV error:context deadline exceeded ", false, 1},
      {"download directory is a file", {"create", "cbr", "r1", "--download=plain.txt"}, {"Completed"}, 200, "x", 1,
       " path: plain.txt is not a directory", false, 1},
      {"a name beside -f", {"create", "cbr", "r1", "-f", "report.yaml"}, {"Completed"}, 200, "x", 1,
       "when providing the -f flag, no other local flags or arguments are needed. See examples: \n\nUsing config file",
       false, 0},
      // The file is named after the report: a name that climbs out of the directory is cut to
      // its last element, and the file lands in the directory asked for.
      {"a hostile name saves under its base name", {"create", "cbr", "../../escaped", "--download=out"}, {"Completed"},
       200, "x,y\n", 0, "", true, 1},
  };
  env.WriteFile("work/plain.txt", "not a directory");
  env.WriteFile("work/report.yaml", "apiVersion: system.plexora/v3\nkind: ChargebackGroupReport\nmetadata:\n  name: r1\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    fs::remove_all(work + "/out");
    fs::create_directories(work + "/out");
    const std::string report = c.args[2];
    const std::string base = report.substr(report.find_last_of('/') + 1);
    fakeplatform::PutChargebackReport(server, report, c.states, url);
    fakeplatform::PutReportFile(server, "r1.csv", c.file_status, c.file_body);
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    if (!c.err.empty()) {
      EXPECT_THAT(r.err, HasSubstr(c.err));
    }
    auto posts = Posts();
    ASSERT_EQ(posts.size(), c.posts);
    if (!posts.empty()) {
      auto body = Json::parse(posts[0].body);
      EXPECT_EQ(body["kind"], "ChargebackGroupReport");
      EXPECT_EQ(body["metadata"]["name"], report);
      EXPECT_EQ(body["metadata"]["description"], report);
      EXPECT_TRUE(std::regex_match(body["metadata"]["displayName"].get<std::string>(),
                                   std::regex(std::regex_replace(report, std::regex("[.]"), "[.]") +
                                              "-20[0-9]{6}-[0-9]{6}")))
          << body["metadata"]["displayName"];
      EXPECT_TRUE(!body.contains("spec") || body["spec"].empty()) << body;
    }
    auto files = FilesIn(work + "/out");
    if (c.saved) {
      ASSERT_EQ(files.size(), 1u);
      EXPECT_TRUE(std::regex_match(files[0], std::regex(base + "-20[0-9]{6}-[0-9]{6}\\.csv"))) << files[0];
      EXPECT_EQ(ReadFile(work + "/out/" + files[0]), c.file_body);
      EXPECT_EQ(r.out, "chargeback report: out/" + files[0] + "\n");
      EXPECT_EQ(fs::status(work + "/out/" + files[0]).permissions() & fs::perms::others_read, fs::perms::none);
    } else {
      EXPECT_THAT(files, testing::IsEmpty());
      EXPECT_THAT(r.out, Not(HasSubstr("chargeback report:")));
    }
    // Nothing is written outside the download directory.
    for (const auto& e : fs::recursive_directory_iterator(env.Home())) {
      if (e.path().extension() == ".csv") {
        EXPECT_EQ(e.path().parent_path(), fs::path(work + "/out")) << e.path();
      }
    }
  }
}

// `--download` standing alone means the working directory; a directory is given only after
// "=", so the word after the flag stays the report's name.
TEST_F(ChargebackReport, DownloadWithoutAValueSavesInTheWorkingDirectory) {
  struct Case {
    std::string name;
    Args args;
    std::string dir;  // where the CSV lands, below the working directory ("" : the directory itself)
  } cases[] = {
      {"after the name", {"create", "cbr", "r6", "--download"}, ""},
      {"before the name", {"create", "cbr", "--download", "r6"}, ""},
      {"with a directory after =", {"create", "cbr", "--download=out", "r6"}, "out/"},
      {"the working directory written out", {"create", "cbr", "r6", "--download=./"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearJournal();
    for (const auto& e : fs::directory_iterator(work))
      if (e.path().extension() == ".csv") fs::remove(e.path());
    fs::remove_all(work + "/out");
    fs::create_directories(work + "/out");
    fakeplatform::PutChargebackReport(server, "r6", {"Completed"}, server.BaseURL() + "/reports/r6.csv");
    fakeplatform::PutReportFile(server, "r6.csv", 200, "group,cost\nteam-b,3\n");
    auto r = env.Run(c.args);
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(Json::parse(posts[0].body)["metadata"]["name"], "r6");
    Args saved;
    for (const auto& e : fs::directory_iterator(work + "/" + c.dir))
      if (e.path().extension() == ".csv") saved.push_back(e.path().filename().string());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(std::regex_match(saved[0], std::regex("r6-20[0-9]{6}-[0-9]{6}\\.csv"))) << saved[0];
    EXPECT_EQ(ReadFile(work + "/" + c.dir + saved[0]), "group,cost\nteam-b,3\n");
    EXPECT_EQ(r.out, "chargeback report: " + c.dir + saved[0] + "\n");
  }
  // The help line of the flag is that of any text flag.
  auto help = env.Run({"create", "cbr", "--help"});
  EXPECT_THAT(help.out, HasSubstr("      --download string                  Use this flag to Download and Save  ChargebackGroup "
                                  "report in path (default \"./\")\n"));
}

TEST_F(ChargebackReport, FetchesOnlyFromAddressesOfThePlatformsOwnScheme) {
  struct Case {
    std::string url;
    std::string err;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(server.Port()) + "/reports/r1.csv", "has the scheme \"http\"; only https"},
      {"file:///etc/passwd", "has the scheme \"file\"; only https"},
      {"", "download CSV report error: empty url "},
  };
  fakeplatform::PutReportFile(server, "r1.csv", 200, "a,b\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    fakeplatform::PutChargebackReport(server, "r1", {"Completed"}, c.url);
    auto r = env.Run({"create", "cbr", "r1", "--download=out"});
    EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.err));
    EXPECT_THAT(r.err, Not(HasSubstr("passwd")));
    EXPECT_THAT(FilesIn(work + "/out"), testing::IsEmpty());
  }
}

// The report goes into the file as it arrives: a large one costs the program no more memory
// than a small one (held whole, it would show in the peak).
TEST_F(ChargebackReport, StreamsTheReportIntoTheFile) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory aside for a while (its quarantine), which would count
  // every buffer the transfer passed through as held.
  env.Set("ASAN_OPTIONS", "verify_asan_link_order=0:quarantine_size_mb=0");
#endif
  const std::string url = server.BaseURL() + "/reports/r1.csv";
  fakeplatform::PutChargebackReport(server, "r1", {"Completed"}, url);
  fakeplatform::PutReportFile(server, "r1.csv", 200, "a,b\n");
  auto small = env.RunMeasured({"create", "cbr", "r1", "--download=out"});
  ASSERT_EQ(small.exit_code, 0) << small.err;
  EXPECT_EQ(SavedReport(small), "a,b\n");

  fs::remove_all(work + "/out");
  fs::create_directories(work + "/out");
  const std::string report = ReportOfSize(size_t{32} << 20);
  fakeplatform::PutReportFile(server, "r1.csv", 200, report);
  auto large = env.RunMeasured({"create", "cbr", "r1", "--download=out"});
  ASSERT_EQ(large.exit_code, 0) << large.err;
  EXPECT_TRUE(SavedReport(large) == report);
  ASSERT_GT(small.peak_rss_kib, 0);
  ASSERT_GT(large.peak_rss_kib, 0);
  EXPECT_LT(large.peak_rss_kib - small.peak_rss_kib, 8 * 1024) << small.peak_rss_kib << " KiB, then " << large.peak_rss_kib;
}

// The reply cap guards replies that are held in memory; a download is a file and has none.
// An error page is still held (for its message), so the cap still applies to it.
TEST_F(ChargebackReport, DownloadsAReportLargerThanTheReplyCapWhole) {
  env.Set("TKCTL_MAX_REPLY_BYTES", "1048576");
  const std::string report = ReportOfSize(size_t{3} << 20);
  fakeplatform::PutChargebackReport(server, "r1", {"Completed"}, server.BaseURL() + "/reports/r1.csv");
  fakeplatform::PutReportFile(server, "r1.csv", 200, report);
  auto r = env.Run({"create", "cbr", "r1", "--download=out"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(SavedReport(r) == report);

  fs::remove_all(work + "/out");
  fs::create_directories(work + "/out");
  fakeplatform::PutReportFile(server, "r1.csv", 500, report);
  auto refused = env.Run({"create", "cbr", "r1", "--download=out"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_THAT(refused.err, HasSubstr("reply body exceeds the limit of 1048576 bytes"));
  EXPECT_THAT(FilesIn(work + "/out"), testing::IsEmpty());
}

// A transfer that breaks half-way leaves neither the report nor its temporary file.
TEST_F(ChargebackReport, ABrokenTransferLeavesNoFile) {
  const std::string report = ReportOfSize(size_t{2} << 20);
  fakeplatform::PutChargebackReport(server, "r1", {"Completed"}, server.BaseURL() + "/reports/r1.csv");
  fakeplatform::PutReportFile(server, "r1.csv", 200, report, size_t{1} << 20);
  auto r = env.Run({"create", "cbr", "r1", "--download=out"});
  EXPECT_EQ(r.exit_code, 1) << r.out;
  EXPECT_THAT(r.err, HasSubstr("getChargebackReportCSV error:download CSV report error: the report could not be fetched"));
  EXPECT_THAT(r.out, Not(HasSubstr("chargeback report:")));
  EXPECT_THAT(FilesIn(work + "/out"), testing::IsEmpty());
}

// The report host is not the platform: the platform's skip-certificate setting (on in these
// tests) does not reach it, and a certificate nobody trusts fails the download.
TEST_F(ChargebackReport, ChecksTheReportHostsCertificate) {
  fakeplatform::FakePlatform::Options options;
  options.unsigned_paths = "^/reports/";
  fakeplatform::FakePlatform bucket(options);
  ASSERT_TRUE(bucket.Start());
  fakeplatform::InstallChargebackRoad(bucket);
  fakeplatform::PutReportFile(bucket, "r1.csv", 200, "a,b\n");
  fakeplatform::PutChargebackReport(server, "r1", {"Completed"}, bucket.BaseURL() + "/reports/r1.csv");
  struct Case {
    std::string name;
    std::string trusted;  // SSL_CERT_FILE
    bool saved;
  } cases[] = {
      {"the host's certificate is trusted", bucket.CertFile(), true},
      {"only the platform's certificate is trusted", server.CertFile(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(work + "/out");
    fs::create_directories(work + "/out");
    env.Set("SSL_CERT_FILE", c.trusted);
    auto r = env.Run({"create", "cbr", "r1", "--download=out"});
    if (c.saved) {
      EXPECT_EQ(r.exit_code, 0) << r.err;
      EXPECT_EQ(SavedReport(r), "a,b\n");
    } else {
      EXPECT_EQ(r.exit_code, 1) << r.out;
      EXPECT_THAT(r.err, HasSubstr("the report could not be fetched"));
      EXPECT_THAT(r.err, HasSubstr("SSL certificate problem"));
      EXPECT_THAT(FilesIn(work + "/out"), testing::IsEmpty());
    }
  }
}

TEST_F(ChargebackReport, DebugLinesNameTheEndpointNeverTheKey) {
  fakeplatform::PutChargebackReport(server, "r1", {"Completed"}, server.BaseURL() + "/reports/r1.csv");
  fakeplatform::PutReportFile(server, "r1.csv", 200, "a,b\n");
  for (const char* flag : {"--debug", "--verbose"}) {
    SCOPED_TRACE(flag);
    auto r = env.Run({"create", "cbr", "r1", "--download=out", flag});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("apply auth " + server.BaseURL()));
    EXPECT_THAT(r.err, HasSubstr("getChargebackReportCSV download completed successfully"));
    for (const auto* secret : {"test-api-key", "test-api-secret"}) {
      EXPECT_THAT(r.out, Not(HasSubstr(secret)));
      EXPECT_THAT(r.err, Not(HasSubstr(secret)));
    }
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
