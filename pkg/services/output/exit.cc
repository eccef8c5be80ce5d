#include "pkg/services/output/exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"

namespace tkctl::output {

void Exit(log::Logger& logger) {
  const auto& pending = exit::PendingExit();
  int code = 0;
  if (!pending) {
    logger.Debug("Exit 0");
  } else {
    logger.Debug("Exit with Error");
    std::cout << pending->String() << '\n';
    code = pending->ReturnCode;
  }
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace tkctl::output
