#include "utils/home.h"

#include <cstdlib>

namespace tkctl::utils {

std::string GetUserHome() {
  if (const char* p = std::getenv("USERPROFILE"); p != nullptr) return p;
  if (const char* h = std::getenv("HOME"); h != nullptr) return h;
  return "";
}

}  // namespace tkctl::utils
