// Entry point of tkctl: fills the version record from the build settings and runs the
// command tree. A command that completes normally ends the process in the root's
// post-run hook; an error ends it here with code 1.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cmd/cmd.h"
#include "pkg/runtime/versioninfo/versioninfo.h"

int main(int argc, char** argv) {
  std::string arch = TKCTL_ARCH;
  if (arch.empty()) arch = tkctl::versioninfo::DefaultArch();
  tkctl::versioninfo::Init(TKCTL_VERSION, TKCTL_BUILD_TIME, arch, TKCTL_BUILD);

  std::vector<std::string> args(argv + 1, argv + argc);
  auto result = tkctl::cmd::Execute(args);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  return result ? 0 : 1;
}
