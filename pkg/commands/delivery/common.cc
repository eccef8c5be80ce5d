#include "pkg/commands/delivery/common.h"

#include <sys/stat.h>

#include "pkg/runtime/exit/exit.h"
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

}  // namespace tkctl::commands::delivery
