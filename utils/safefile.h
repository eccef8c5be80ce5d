// Writes of files that may hold secrets: the text goes to a temporary file in the target's
// directory, created readable and writable by the owner only, is synced, and is then
// renamed over the target, so a reader sees the old file or the new one, never a torn or
// world-readable one. Directories made for such files are owner-only too.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::utils {

// The directory of path must exist. Every failure (create, write, sync, rename) is reported.
Result<void> WriteFileAtomic(const std::string& path, std::string_view data);

// The same write in pieces, for contents too large to hold in memory (downloads): Create
// opens the owner-only temporary file beside the target, Write appends, Commit syncs and
// renames it over the target. Until Commit succeeds the target is untouched; an object
// that goes without a successful Commit removes its temporary file, so a failed or
// abandoned write leaves nothing behind.
class AtomicFileWriter {
 public:
  // The directory of path must exist.
  static Result<AtomicFileWriter> Create(const std::string& path);
  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  const std::string& Path() const { return path_; }
  // The error names the target, not the temporary file.
  Result<void> Write(std::string_view data);
  // For a transfer that hands a body over in pieces: a function that appends each piece and
  // answers false once a write has failed, whose error WriteError() then holds. The object
  // must stay where it is while the function is in use.
  std::function<bool(std::string_view)> Appender();
  const std::optional<Error>& WriteError() const { return write_error_; }
  Result<void> Commit();
  // Commits under another name of the same directory, for a target whose name is known
  // only once the contents have arrived (a name the server gives with a download).
  Result<void> CommitTo(const std::string& path);
  // Commits only when no file (or link) has the target's name yet, never replacing one
  // ("open <path>: file exists, not overwritten"), with the permission bits `mode`: for
  // files that hold no secret and must not take the place of the user's own.
  Result<void> CommitNew(mode_t mode);

 private:
  AtomicFileWriter(int fd, std::string path, std::string tmp) : fd_(fd), path_(std::move(path)), tmp_(std::move(tmp)) {}
  // Syncs and closes the temporary file (removed on failure).
  Result<void> Finish();
  // Closes and removes the temporary file; the error names what failed, with errno's text.
  Result<void> Abandon(const char* what, int err);
  int fd_ = -1;
  std::string path_;
  std::string tmp_;
  std::optional<Error> write_error_;
};

// Creates the directory and every missing directory above it, each owner-only (0700)
// whatever the umask; directories that exist already are left as they are. The error
// names the directory that could not be made.
Result<void> MakePrivateDirs(const std::string& dir);

// A file that holds a secret for as long as the object lives: created under a name no file
// has yet (never through an existing file or link), readable and writable by its owner
// only, and removed when the object goes, however the caller ends.
class PrivateTempFile {
 public:
  // In the run's temporary folder (TempDir of env, never the process's own variables);
  // prefix starts the file's name; the data is written and synced before it returns.
  static Result<PrivateTempFile> Create(const Environment& env, std::string_view prefix, std::string_view data);
  // The same at exactly this path (in any directory), which must not exist yet: for a
  // file whose name a tool or a user expects.
  static Result<PrivateTempFile> CreateAt(const std::string& path, std::string_view data);
  PrivateTempFile(PrivateTempFile&& other) noexcept;
  PrivateTempFile& operator=(PrivateTempFile&& other) noexcept;
  PrivateTempFile(const PrivateTempFile&) = delete;
  PrivateTempFile& operator=(const PrivateTempFile&) = delete;
  ~PrivateTempFile();

  const std::string& Path() const { return path_; }
  // Removes the file now, not when the object goes; the error names the file.
  Result<void> Remove();

 private:
  explicit PrivateTempFile(std::string path) : path_(std::move(path)) {}
  // Makes the open file owner-only, writes and syncs the data and closes it.
  static Result<PrivateTempFile> Fill(int fd, PrivateTempFile file, std::string_view data);
  std::string path_;
};

}  // namespace tkctl::utils
