#include "pkg/commands/file_checks.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands {

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

utils::Result<void> FileMustExist(const std::string& path) {
  if (!PathExists(path)) return utils::Fail(utils::gofmt::Sprintf("file %s does not exist", path));
  return {};
}

utils::Result<void> ExistingFileAlone(cli::Command& cmd, const std::string& path, const cli::Args& args) {
  if (auto there = FileMustExist(path); !there) return there;
  return cli::ExactArgs(0)(cmd, args);
}

utils::Result<void> RefuseExisting(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found)
    return utils::Fail(utils::gofmt::Sprintf("%s exists already: not replaced", path));
  return {};
}

utils::Result<void> WriteNewFile(const std::string& path, std::string_view data) {
  if (auto fresh = RefuseExisting(path); !fresh) return fresh;
  return utils::WriteFileAtomic(path, data);
}

}  // namespace tkctl::commands
