#include "pkg/commands/file_checks.h"

#include <sys/stat.h>

#include "utils/gofmt/gofmt.h"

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

}  // namespace tkctl::commands
