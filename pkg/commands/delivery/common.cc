#include "pkg/commands/delivery/common.h"

#include <sys/stat.h>

#include "pkg/exit/exit.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::delivery {

utils::Result<void> FileMustExist(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return utils::Fail(utils::gofmt::Sprintf("file %s does not exist", path));
  return {};
}

void EnsureExitRecord(const utils::Error& err) {
  if (!exit::PendingExit()) exit::SetExitWithError(err, 1, err.Text());
}

utils::Error AcceptsArgs(int expected, size_t received) {
  return utils::Error(utils::gofmt::Sprintf("accepts %d arg(s), received %d", expected, static_cast<int>(received)));
}

}  // namespace tkctl::commands::delivery
