/*
 * Puts data into owner-only files so that a failure at any step leaves no temporary file in use.
 * AtomicFileWriter fills a hidden file beside the target, then syncs, closes and renames or links
 * it into place. PrivateTempFile keeps its file under the created name and unlinks it when the
 * object goes. In both classes a member string names the file still to be removed, so clearing
 * that string is how ownership ends after a commit, a move or a removal. Errors carry errno's
 * text, which is why errno is saved before any cleanup call.
 */
#include "utils/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tkctl::utils {
namespace {

// Writes all of data and syncs it; on failure, the step that failed (errno tells why).
const char* WriteAllAndSync(int fd, std::string_view data) {
  const char* p = data.data();
  // write may take fewer bytes than asked, so the loop moves on by what was taken: 10 bytes with 4
  // accepted leave 6 for the next round. Empty data skips the loop and is still synced.
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return "write";
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return fsync(fd) != 0 ? "sync" : nullptr;
}

}  // namespace

Result<void> WriteFileAtomic(const std::string& path, std::string_view data) {
  auto file = AtomicFileWriter::Create(path);
  if (!file) return std::unexpected(file.error());
  // No cleanup is needed here: a failed Write has already closed and removed the temporary file.
  if (auto written = file->Write(data); !written) return written;
  return file->Commit();
}

Result<AtomicFileWriter> AtomicFileWriter::Create(const std::string& path) {
  std::filesystem::path target(path);
  std::filesystem::path dir = target.parent_path();
  // The same directory keeps the later rename or link within one file system, where those calls
  // work. For "out/report.csv" the template is "out/.report.csv.tmp-XXXXXX".
  std::string tmpl = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  // mkstemp writes the chosen name over the X's, so it needs a writable buffer that ends in a null
  // byte.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());  // mode 0600, O_EXCL: never through an existing file or link
  if (fd < 0) return Failf("open {}: {}", path, std::strerror(errno));
  // From here the object owns the descriptor and the temporary file, so each later return cleans
  // up through Abandon or the destructor.
  AtomicFileWriter file(fd, path, std::string(name.data()));
  // Guards against a umask that takes the owner's own bits away.
  if (fchmod(fd, 0600) != 0) {
    int err = errno;
    return std::unexpected(file.Abandon("chmod", err).error());
  }
  return file;
}

Result<void> AtomicFileWriter::Write(std::string_view data) {
  // A descriptor of -1 marks a writer that was committed, abandoned or moved from; it takes no
  // more data.
  if (fd_ < 0) return Failf("write {}: the file is closed", path_);
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Abandon("write", errno);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return {};
}

std::function<bool(std::string_view)> AtomicFileWriter::Appender() {
  return [this](std::string_view piece) {
    // Keeps the first error. The failed Write closed the file, so another attempt would only
    // report that it is closed and hide the real cause.
    if (write_error_) return false;
    auto written = Write(piece);
    if (!written) write_error_ = written.error();
    return written.has_value();
  };
}

Result<void> AtomicFileWriter::Commit() { return CommitTo(path_); }

Result<void> AtomicFileWriter::Finish() {
  if (fd_ < 0) return Failf("write {}: the file is closed", path_);
  // The sync comes before the rename or link, so the target's name is not given to contents that
  // have not reached the disk.
  if (fsync(fd_) != 0) return Abandon("sync", errno);
  int fd = fd_;
  // Cleared before close, so that neither the destructor nor Abandon closes the same number again,
  // which might by then belong to another file.
  fd_ = -1;
  if (close(fd) != 0) {
    int err = errno;
    unlink(tmp_.c_str());
    tmp_.clear();
    return Failf("close {}: {}", path_, std::strerror(err));
  }
  return {};
}

Result<void> AtomicFileWriter::CommitTo(const std::string& path) {
  // Set before Finish so that errors from the sync and the close name the new target too.
  path_ = path;
  if (auto finished = Finish(); !finished) return finished;
  if (rename(tmp_.c_str(), path_.c_str()) != 0) {
    int err = errno;
    unlink(tmp_.c_str());
    tmp_.clear();
    return Failf("rename {}: {}", path_, std::strerror(err));
  }
  // The temporary name no longer exists after the rename; clearing it keeps the destructor from
  // unlinking that name.
  tmp_.clear();
  return {};
}

Result<void> AtomicFileWriter::CommitNew(mode_t mode) {
  // The mode is set while the file still has only its temporary name, so the target appears with
  // its final permissions. A closed writer skips this and gets its error from Finish.
  if (fd_ >= 0 && fchmod(fd_, mode) != 0) return Abandon("chmod", errno);
  if (auto finished = Finish(); !finished) return finished;
  // A hard link fails when the name is taken, where a rename would replace the file.
  const int linked = link(tmp_.c_str(), path_.c_str());
  const int err = errno;
  // Removed whether or not the link was made: on success the contents live on under the target's
  // name. errno was saved above because unlink may change it.
  unlink(tmp_.c_str());
  tmp_.clear();
  if (linked != 0) {
    if (err == EEXIST) return Failf("open {}: file exists, not overwritten", path_);
    return Failf("link {}: {}", path_, std::strerror(err));
  }
  return {};
}

Result<void> AtomicFileWriter::Abandon(const char* what, int err) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!tmp_.empty()) unlink(tmp_.c_str());
  tmp_.clear();
  return Failf("{} {}: {}", what, path_, std::strerror(err));
}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), tmp_(std::move(other.tmp_)),
      write_error_(std::move(other.write_error_)) {
  // Copying the integer leaves the source with the same descriptor, and a moved-from string may
  // keep its text, so both are reset or the source's destructor would remove this file.
  other.fd_ = -1;
  other.tmp_.clear();
}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this != &other) {
    // The file held so far is dropped first, while its descriptor and name are still known.
    if (fd_ >= 0 || !tmp_.empty()) (void)Abandon("abandon", 0);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    tmp_ = std::move(other.tmp_);
    write_error_ = std::move(other.write_error_);
    other.fd_ = -1;
    other.tmp_.clear();
  }
  return *this;
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0 || !tmp_.empty()) (void)Abandon("abandon", 0);
}

Result<void> MakePrivateDirs(const std::string& dir) {
  if (dir.empty()) return {};
  // Walk down from the top so that each directory is made by us with its final mode; a
  // library call that makes the whole chain would leave the upper ones at the umask's mode.
  std::filesystem::path target = std::filesystem::path(dir).lexically_normal();
  std::filesystem::path current;
  for (const auto& part : target) {
    current /= part;
    // The root and "." need no mkdir, and a trailing slash gives an empty last part.
    if (part.empty() || part == "/" || part == ".") continue;
    if (::mkdir(current.c_str(), 0700) == 0) {
      // mkdir applies the umask, which may take the owner's own bits away.
      if (::chmod(current.c_str(), 0700) != 0) return Failf("chmod {}: {}", current.string(), std::strerror(errno));
      continue;
    }
    // EEXIST also comes back for a plain file, so the type is checked next. stat follows links, so
    // a link to a directory is accepted.
    if (errno != EEXIST) return Failf("mkdir {}: {}", current.string(), std::strerror(errno));
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0) return Failf("stat {}: {}", current.string(), std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return Failf("mkdir {}: not a directory", current.string());
  }
  return {};
}

Result<PrivateTempFile> PrivateTempFile::Create(const Environment& env, std::string_view prefix,
                                                std::string_view data) {
  std::string tmpl = (std::filesystem::path(TempDir(env)) / (std::string(prefix) + "-XXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  // mkstemp creates with O_EXCL and mode 0600: an existing file or link of that name fails.
  int fd = mkstemp(name.data());
  if (fd < 0) return Failf("create temporary file: {}", std::strerror(errno));
  return Fill(fd, PrivateTempFile{std::string(name.data())}, data);
}

Result<PrivateTempFile> PrivateTempFile::CreateAt(const std::string& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // No object exists yet, so a file already at this path is not removed by a destructor.
  if (fd < 0) return Failf("create {}: {}", path, std::strerror(errno));
  return Fill(fd, PrivateTempFile{path}, data);
}

// Owns the file by value: on each failing return the parameter's destructor unlinks it, and on
// success the move into the result empties the parameter's path.
Result<PrivateTempFile> PrivateTempFile::Fill(int fd, PrivateTempFile file, std::string_view data) {
  auto fail = [&](const char* what) {
    int err = errno;
    close(fd);
    return Failf("{} {}: {}", what, file.path_, std::strerror(err));
  };
  // The mode given at creation passed through the umask, which may take the owner's bits away.
  if (fchmod(fd, 0600) != 0) return fail("chmod");
  if (const char* failed = WriteAllAndSync(fd, data)) return fail(failed);
  // Not sent through fail, which would close the descriptor a second time.
  if (close(fd) != 0) return Failf("close {}: {}", file.path_, std::strerror(errno));
  return file;
}

Result<void> PrivateTempFile::Remove() {
  if (path_.empty()) return {};
  std::string path = std::move(path_);
  // Emptied before the unlink, so a second Remove or the destructor does nothing, even when this
  // removal fails. A file that is already gone counts as removed.
  path_.clear();
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return Failf("remove {}: {}", path, std::strerror(errno));
  return {};
}

PrivateTempFile::PrivateTempFile(PrivateTempFile&& other) noexcept : path_(std::move(other.path_)) {
  other.path_.clear();
}

PrivateTempFile& PrivateTempFile::operator=(PrivateTempFile&& other) noexcept {
  if (this != &other) {
    (void)Remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

PrivateTempFile::~PrivateTempFile() { (void)Remove(); }

}  // namespace tkctl::utils
