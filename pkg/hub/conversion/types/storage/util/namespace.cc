#include "pkg/hub/conversion/types/storage/util/namespace.h"

namespace tkctl::hub::storage::util {
namespace {

constexpr size_t kMaxExcludedNameLength = 45;

bool Alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

utils::Result<bool> IsNamespaceNameValid(std::string_view name) {
  bool ok = !name.empty() && Alnum(name.front()) && Alnum(name.back());
  for (char c : name) ok = ok && (Alnum(c) || c == '-');
  if (ok) return true;
  return utils::Fail("namespace: " + std::string(name) +
                     " must consist of lower case alphanumeric characters or '-' , and must start and end with an "
                     "alphanumeric character");
}

utils::Result<bool> IsValidNsExclusionList(const std::vector<std::string>& names) {
  for (const auto& n : names) {
    if (n.size() > kMaxExcludedNameLength)
      return utils::Fail("namespace: " + n + " exceeds the maximum allowed length of 45 characters");
    if (auto r = IsNamespaceNameValid(n); !r) return r;
  }
  return true;
}

}  // namespace tkctl::hub::storage::util
