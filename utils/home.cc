/*
 * Resolves the home directory from the given environment; empty when neither lookup succeeds.
 */
#include "utils/home.h"

namespace tkctl::utils {

std::string GetUserHome(const Environment& env) {
  if (auto p = env.Lookup("USERPROFILE")) return *p;
  if (auto h = env.Lookup("HOME")) return *h;
  return "";
}

}  // namespace tkctl::utils
