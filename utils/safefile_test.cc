#include "utils/safefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace tkctl::utils {
namespace {

TEST(SafeFile, WritesOwnerOnlyAndReplaces) {
  auto dir = std::filesystem::temp_directory_path() / ("safefile-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "f.json").string();
  { std::ofstream(path) << "old"; }
  ::chmod(path.c_str(), 0644);
  ASSERT_TRUE(WriteFileAtomic(path, "new text"));
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "new text");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // No temporary file stays behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(dir);
}

TEST(SafeFile, ReportsAMissingDirectory) {
  auto r = WriteFileAtomic("/nonexistent-dir-xyz/f.json", "x");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("/nonexistent-dir-xyz/f.json"), std::string::npos);
}

// Every directory made is owner-only, whatever the umask grants; existing ones keep their
// mode.
TEST(SafeFile, MakesEveryMissingDirectoryOwnerOnly) {
  auto base = std::filesystem::temp_directory_path() / ("safedirs-" + std::to_string(getpid()));
  std::filesystem::remove_all(base);
  ASSERT_EQ(::mkdir(base.c_str(), 0755), 0);
  ::chmod(base.c_str(), 0755);
  auto mode = [](const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
  };
  for (mode_t mask : {mode_t{0}, mode_t{0222}}) {
    std::filesystem::remove_all(base / "a");
    mode_t old = ::umask(mask);
    auto made = MakePrivateDirs((base / "a" / "b" / "c").string());
    ::umask(old);
    ASSERT_TRUE(made) << made.error().Text();
    EXPECT_EQ(mode(base / "a"), 0700) << mask;
    EXPECT_EQ(mode(base / "a" / "b"), 0700) << mask;
    EXPECT_EQ(mode(base / "a" / "b" / "c"), 0700) << mask;
  }
  EXPECT_EQ(mode(base), 0755);
  ASSERT_TRUE(MakePrivateDirs((base / "a" / "b").string()));  // all there already

  { std::ofstream((base / "file").string()) << "x"; }
  auto blocked = MakePrivateDirs((base / "file" / "sub").string());
  ASSERT_FALSE(blocked);
  EXPECT_NE(blocked.error().Text().find((base / "file").string()), std::string::npos) << blocked.error().Text();
  std::filesystem::remove_all(base);
}

// A write in pieces: nothing at the target until the commit, then all of it, owner-only
// whatever the umask; a writer that goes without a commit leaves the old file and no
// temporary file; a commit may name the target only then.
TEST(AtomicFileWriter, CommitsWholeOrLeavesNothing) {
  auto dir = std::filesystem::temp_directory_path() / ("atomicwriter-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "report.csv").string();
  auto read = [](const std::string& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  auto entries = [&] {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
    return n;
  };
  { std::ofstream(path) << "old"; }
  ::chmod(path.c_str(), 0644);
  const mode_t old_mask = ::umask(0);
  {
    auto file = AtomicFileWriter::Create(path);
    ASSERT_TRUE(file) << file.error().Text();
    ASSERT_TRUE(file->Write("a,b\n"));
    ASSERT_TRUE(file->Write("c,d\n"));
    EXPECT_EQ(read(path), "old");
    // Abandoned: the old file stays, the temporary one goes.
  }
  EXPECT_EQ(read(path), "old");
  EXPECT_EQ(entries(), 1);
  {
    auto file = AtomicFileWriter::Create(path);
    ASSERT_TRUE(file) << file.error().Text();
    ASSERT_TRUE(file->Write("a,b\n"));
    ASSERT_TRUE(file->Write("c,d\n"));
    auto moved = std::move(*file);
    ASSERT_TRUE(moved.Commit());
    EXPECT_FALSE(moved.Write("late"));
  }
  ::umask(old_mask);
  EXPECT_EQ(read(path), "a,b\nc,d\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(entries(), 1);

  auto named = AtomicFileWriter::Create((dir / "pending").string());
  ASSERT_TRUE(named);
  ASSERT_TRUE(named->Write("x"));
  ASSERT_TRUE(named->CommitTo((dir / "named.csv").string()));
  EXPECT_EQ(read((dir / "named.csv").string()), "x");
  EXPECT_FALSE(std::filesystem::exists(dir / "pending"));
  EXPECT_EQ(entries(), 2);

  EXPECT_FALSE(AtomicFileWriter::Create((dir / "missing" / "f").string()));
  std::filesystem::remove_all(dir);
}

}  // namespace
namespace {

// A secret's temporary file: owner-only, holding exactly the data, gone with its object
// (also after a move), and two files never share a name.
TEST(PrivateTempFile, OwnerOnlyUniqueAndRemoved) {
  std::string first_path;
  {
    const MapEnvironment env;
    auto a = PrivateTempFile::Create(env, "tkctl-test-key", "-----BEGIN KEY-----\nabc\n");
    ASSERT_TRUE(a) << a.error().Text();
    auto b = PrivateTempFile::Create(env, "tkctl-test-key", "");
    ASSERT_TRUE(b) << b.error().Text();
    EXPECT_NE(a->Path(), b->Path());
    struct stat st {};
    ASSERT_EQ(::lstat(a->Path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(a->Path());
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "-----BEGIN KEY-----\nabc\n");
    PrivateTempFile moved = std::move(*a);
    first_path = moved.Path();
    EXPECT_TRUE(std::filesystem::exists(first_path));
  }
  EXPECT_FALSE(std::filesystem::exists(first_path));
}

// The process's TMPDIR, set to another folder for as long as the object lives.
class ProcessTmpdir {
 public:
  explicit ProcessTmpdir(const std::string& dir) {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ProcessTmpdir() {
    if (old_) ::setenv("TMPDIR", old_->c_str(), 1); else ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

// The folder is the run's TMPDIR, whatever the process's is, and /tmp when the run's is not
// set or empty.
TEST(PrivateTempFile, InTheRunsTemporaryFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tkctl-run-tmp-" + std::to_string(::getpid()));
  const fs::path run = dir / "run", process = dir / "process";
  fs::create_directories(run);
  fs::create_directories(process);
  {
    const ProcessTmpdir process_tmpdir(process.string());
    using Vars = std::map<std::string, std::string, std::less<>>;
    struct Case {
      MapEnvironment env;
      std::string folder;
    };
    const Case cases[] = {
        {MapEnvironment(Vars{{"TMPDIR", run.string()}}), run.string()},
        {MapEnvironment(Vars{{"TMPDIR", ""}}), "/tmp"},
        {MapEnvironment(), "/tmp"},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(TempDir(c.env), c.folder);
      auto f = PrivateTempFile::Create(c.env, "tkctl-test-key", "k");
      ASSERT_TRUE(f) << f.error().Text();
      EXPECT_EQ(fs::path(f->Path()).parent_path().string(), c.folder);
      EXPECT_TRUE(fs::path(f->Path()).filename().string().starts_with("tkctl-test-key-")) << f->Path();
      EXPECT_TRUE(fs::exists(f->Path()));
    }
  }
  EXPECT_TRUE(fs::is_empty(run));
  EXPECT_TRUE(fs::is_empty(process));
  fs::remove_all(dir);
}

TEST(PrivateTempFile, AtAPathThatIsNotTakenYet) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tkctl-at-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "aks.kubeconfig").string();
  {
    auto f = PrivateTempFile::CreateAt(path, "x: 1\n");
    ASSERT_TRUE(f) << f.error().Text();
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The name is taken now: a second file there is refused, the first one kept.
    EXPECT_FALSE(PrivateTempFile::CreateAt(path, ""));
    ASSERT_TRUE(f->Remove());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(f->Remove());  // already gone
  }
  // Never through a link, even one that points nowhere.
  fs::create_symlink(dir / "elsewhere", path);
  auto linked = PrivateTempFile::CreateAt(path, "secret");
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error().Text(), "create " + path + ": File exists");
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  fs::remove_all(dir);
}

}  // namespace

}  // namespace tkctl::utils
