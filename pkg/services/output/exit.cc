#include "pkg/services/output/exit.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::output {

void Exit(log::Logger& logger, std::ostream& out, std::ostream& err) {
  const auto& pending = exit::PendingExit();
  int code = 0;
  if (!pending) {
    logger.Debug("Exit 0");
  } else {
    logger.Debug("Exit with Error");
    out << pending->String() << '\n';
    code = pending->ReturnCode;
  }
  out.flush();
  err.flush();
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace tkctl::output
