// Decoding delivery documents with their local files: what is loaded, the names kept, the
// texts of each failure, and the refusal of every path that would leave the document's
// directory.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "pkg/apps/delivery/decode.h"
#include "pkg/hub/client/road/local_files.h"

namespace tkctl::delivery {
namespace {

namespace fs = std::filesystem;

// Each test gets its own tree: `app` is the document's directory, and `secret.txt` lies one level
// above it, out of bounds. `Doc()` names `app/res.yaml`, which is never written, because the tests
// hand the document's text to the decoder and the path serves for the directory and the error
// texts.
struct LocalFiles : testing::Test {
  fs::path root;
  void SetUp() override {
    // The process id and the test name keep parallel runs apart. The removal that follows clears a
    // tree left by an earlier run, since `create_symlink` throws when the link already exists.
    root = fs::temp_directory_path() / ("dclients-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "app" / "sub");
    Write(root / "app" / "values.yaml", "replicas: 2\n");
    Write(root / "app" / "sub" / "chart.tgz", "CHART");
    Write(root / "secret.txt", "do-not-send");
    // This link sits inside `app` but resolves to the secret, so a check of the written path alone
    // would let it through. The next link resolves to a file inside `app` and has to keep working.
    fs::create_symlink(root / "secret.txt", root / "app" / "link.yaml");
    fs::create_symlink(root / "app" / "values.yaml", root / "app" / "inside.yaml");
  }
  void TearDown() override { fs::remove_all(root); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a decode reads it.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  std::string Doc() const { return (root / "app" / "res.yaml").string(); }

  static std::string Workload(const std::string& chart, const std::string& values) {
    return "apiVersion: apps.plexora/v3\nkind: Workload\nmetadata:\n  name: web\n  project: p1\nspec:\n"
           "  namespace: web\n  artifact:\n    type: Helm\n    artifact:\n      chartPath:\n        name: " +
           chart + "\n      valuesPaths:\n      - name: " + values + "\n";
  }
};

TEST_F(LocalFiles, LoadsBelowTheDocumentAndKeepsTheNames) {
  auto object = DecodeV3WorkloadFromBinary(Doc(), Workload("file://sub/chart.tgz", "file://values.yaml"));
  ASSERT_TRUE(object) << object.error().Text();
  // The files are reached through a second interface of the decoded object. The cast gives null
  // when the object lacks it, hence the assertion before the first use.
  auto* files = dynamic_cast<hub::ArtifactAccessor*>(object->get());
  ASSERT_NE(files, nullptr);
  // The lookup key is the name as the document wrote it, prefix included. The "?" stands for a
  // missing entry, so that it cannot be mistaken for an empty one.
  EXPECT_EQ(files->ArtifactGet("file://sub/chart.tgz").value_or("?"), "CHART");
  EXPECT_EQ(files->ArtifactGet("file://values.yaml").value_or("?"), "replicas: 2\n");
  // A name without the prefix is sent as written, nothing read.
  auto plain = DecodeV3WorkloadFromBinary(Doc(), Workload("chart.tgz", "values.yaml"));
  ASSERT_TRUE(plain) << plain.error().Text();
  // The entry exists but is empty, although `app/values.yaml` holds text: "" and not "?" is the
  // proof that the name was kept and the file left unread.
  EXPECT_EQ(dynamic_cast<hub::ArtifactAccessor*>(plain->get())->ArtifactGet("values.yaml").value_or("?"), "");
}

TEST_F(LocalFiles, PathsThatLeaveTheDirectoryAreRefused) {
  const std::string dir = (root / "app").string();
  struct Case {
    std::string name;  // after the prefix
    std::string error;
  };
  // Refused paths are quoted as written, while paths that pass the check and then fail to open or
  // read are quoted joined to the directory. For example, `sub/../../secret.txt` goes down one
  // level and up two, ending beside `app`, and is refused under its own spelling.
  const Case cases[] = {
      {"../secret.txt", "unable to read artifact at '../secret.txt': path '../secret.txt' leaves the directory of the document"},
      {"sub/../../secret.txt",
       "unable to read artifact at 'sub/../../secret.txt': path 'sub/../../secret.txt' leaves the directory of the document"},
      {(root / "secret.txt").string(), "unable to read artifact at '" + (root / "secret.txt").string() + "': path '" +
                                           (root / "secret.txt").string() + "' leaves the directory of the document"},
      {"link.yaml", "unable to read artifact at 'link.yaml': path 'link.yaml' leaves the directory of the document"},
      // The bare prefix names the directory itself, which cannot be read as a file.
      {"", "unable to read artifact at '" + dir + "': read " + dir + ": is a directory"},
      {"missing.yaml", "unable to read artifact at '" + dir + "/missing.yaml': open " + dir +
                           "/missing.yaml: no such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The values file is a good one in each case, so the failure can only come from the chart's
    // name.
    auto object = DecodeV3WorkloadFromBinary(Doc(), Workload("file://" + c.name, "values.yaml"));
    ASSERT_FALSE(object);
    EXPECT_EQ(object.error().Text(), c.error);
  }
  // A link that stays inside the directory is followed.
  auto inside = DecodeV3WorkloadFromBinary(Doc(), Workload("file://inside.yaml", "values.yaml"));
  ASSERT_TRUE(inside) << inside.error().Text();
  EXPECT_EQ(dynamic_cast<hub::ArtifactAccessor*>(inside->get())->ArtifactGet("file://inside.yaml").value_or("?"),
            "replicas: 2\n");
}

TEST_F(LocalFiles, DecodeFailuresNameTheDocument) {
  const std::string blueprint = "apiVersion: infra.plexora/v3\nkind: Blueprint\nmetadata:\n  name: bp\n";
  struct Case {
    const hub::client::road::KindRoad* spec;
    std::string doc;
    std::string error;
  };
  // The first three cases hold a well-formed Blueprint read as another kind, which fails as
  // "unable to find". The last has an unknown kind and fails earlier, in decoding.
  const Case cases[] = {
      {&kWorkload, blueprint, "unable to find workload in file '" + Doc() + "'"},
      {&kClusterOverride, blueprint, "unable to find clusterOverride in file '" + Doc() + "'"},
      {&kCatalog, blueprint, "unable to find catalog in file '" + Doc() + "'"},
      {&kAddon, "apiVersion: example.org/v1\nkind: Widget\n", "unable to decode file '" + Doc() + "': "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto object = DecodeV3(*c.spec, Doc(), c.doc);
    ASSERT_FALSE(object);
    // Only the beginning is compared, because the last case's expected text stops before the
    // decoder's own message.
    EXPECT_TRUE(object.error().Text().starts_with(c.error)) << object.error().Text();
  }
  // The same text decodes when the right kind is asked for, so the failures above come from the
  // kind and not from the document.
  auto ok = DecodeV3(kBlueprint, Doc(), blueprint);
  ASSERT_TRUE(ok) << ok.error().Text();
  EXPECT_EQ((*ok)->GetMetadata()->name, "bp");
}

}  // namespace
}  // namespace tkctl::delivery
