/*
 * Writes one quota number as text, reads one back, and reads a profile's instance count. The
 * header's ConvertToString and ConvertFromString call the first two for the fields that are set.
 * Reading goes through Quantity, so a text may use another unit than the one written out; the
 * instance count is parsed here directly.
 */
#include "pkg/hub/conversion/types/storage/resourceutil/project.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tkctl::hub::storage::resourceutil {

std::string QuotaText(float v, const char* suffix) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.0f%s", static_cast<double>(v), suffix);
  return buf;
}

utils::Result<float> QuotaNumber(const std::string& text, const char* resource, const char* mi_only) {
  // The length test comes first: for "M", size() - 2 would wrap around and compare would throw.
  if (mi_only != nullptr && (text.size() < 2 || text.compare(text.size() - 2, 2, "Mi") != 0))
    return utils::Failf("invalid input. ephemeral storage {} should be in Mi. Got {}", mi_only, text);
  auto q = Quantity::Parse(text);
  if (!q) return std::unexpected(q.error());
  return ToFloat32(*q, resource);
}

utils::Result<int32_t> ConvertProfileQuotaFromSystem(const systempb::ProfileQuota& q) {
  const std::string& s = q.maxInstances;
  if (s.empty()) return 0;
  size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  bool digits = i < s.size();
  // strtoll skips leading blanks and stops quietly at a bad character, so "1.5" would pass as 1
  // without this scan.
  for (size_t j = i; j < s.size(); ++j) digits = digits && s[j] >= '0' && s[j] <= '9';
  if (!digits) return utils::Failf("strconv.ParseInt: parsing \"{}\": invalid syntax", s);
  errno = 0;
  long long v = std::strtoll(s.c_str(), nullptr, 10);
  if (errno == ERANGE) return utils::Failf("strconv.ParseInt: parsing \"{}\": value out of range", s);
  // Going through unsigned keeps the low 32 bits: "4294967297" is 2^32 + 1 and gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned long long>(v)));
}

}  // namespace tkctl::hub::storage::resourceutil
