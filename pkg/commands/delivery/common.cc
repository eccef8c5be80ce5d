#include "pkg/commands/delivery/common.h"

#include <sys/stat.h>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/runtime/exit/exit.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::delivery {

utils::Result<void> FileMustExist(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return utils::Fail(utils::gofmt::Sprintf("file %s does not exist", path));
  return {};
}

utils::Result<void> ExistingFileAlone(cli::Command& cmd, const std::string& path, const cli::Args& args) {
  if (auto ok = FileMustExist(path); !ok) return ok;
  return NoWordBesideFile(cmd, args, {BesideFile::kAcceptsNone});
}

void EnsureExitRecord(Factory& factory, const utils::Error& err) {
  factory.RecordExit(exit::ExitOf(err) != nullptr ? err : exit::WithExit(err, 1, err.Text()));
}

}  // namespace tkctl::commands::delivery
