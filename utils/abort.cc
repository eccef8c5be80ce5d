/*
 * Both ways of stopping write their line first, then end the process.
 */
#include "utils/abort.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tkctl::utils {
namespace {

void WriteLastLine(std::string_view line) {
  // A string_view need not end in a null byte, which %s needs.
  std::fprintf(stderr, "%s\n", std::string(line).c_str());
  std::fflush(stderr);
}

}  // namespace

void AbortWith(std::string_view line) {
  WriteLastLine(line);
  std::abort();
}

void ExitWith(int code, std::string_view line) {
  WriteLastLine(line);
  std::exit(code);
}

}  // namespace tkctl::utils
