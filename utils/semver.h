// Semantic versions (blueprint change logs, Kubernetes versions of cluster documents): parsing of a lenient form
// ("v" prefix, missing minor or patch), ordering by Semantic Versioning 2.0.0 precedence, and
// the normal text form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tkctl::utils {

struct SemVersion {
  int64_t major = 0;
  int64_t minor = 0;
  int64_t patch = 0;
  std::vector<std::string> pre;  // pre-release identifiers, as written
  std::string build;             // build metadata, takes no part in the order
};

// The whole text must be: an optional lower-case "v", the major number, optionally "." and
// the minor number, optionally (after the minor) "." and the patch number, optionally "-" and
// a pre-release, optionally "+" and build metadata. Numbers are ASCII digits (leading zeros
// allowed) that fit in a signed 64-bit integer; pre-release and build metadata are non-empty
// identifiers of [0-9A-Za-z-] joined by ".". Anything else, blanks included, is refused.
std::optional<SemVersion> ParseSemVersion(std::string_view text);

// Below 0, 0 or above 0 as a orders before, equal to or after b. Numeric pre-release
// identifiers compare by value (leading zeros ignored) and before alphanumeric ones.
int CompareSemVersions(const SemVersion& a, const SemVersion& b);

// "1.2.3", then "-" and the pre-release, then "+" and the build metadata when present.
std::string SemVersionText(const SemVersion& v);

}  // namespace tkctl::utils
