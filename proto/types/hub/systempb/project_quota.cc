/*
 * Converts a quota record between its text members and a JSON object, with one table of key and
 * member pairs driving both directions. Reading splits the object into raw values, keeps one per
 * key, then walks the table: each value found is turned into text, checked as a quantity and
 * stored. A bad value ends the walk with an error, so members earlier in the table may already be
 * changed. Writing walks the same table, so output order depends on the table and not on the order
 * of the input.
 */
#include "proto/types/hub/systempb/project_quota.h"

#include <array>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "pkg/runtime/record/json.h"
#include "proto/types/hub/systempb/project.rec.h"

namespace tkctl::types::hub::systempb {
namespace {

using Member = std::string ProjectResourceQuota::*;
// Ties a JSON key to the string member it fills; the pointer to member lets one loop serve the
// whole record.
struct Row {
  std::string_view name;
  Member member;
};
// In field-number order: reading checks them in this order and stops at the first bad one.
constexpr std::array<Row, 17> kMembers = {{
    {"cpuRequests", &ProjectResourceQuota::cpuRequests},
    {"memoryRequests", &ProjectResourceQuota::memoryRequests},
    {"cpuLimits", &ProjectResourceQuota::cpuLimits},
    {"memoryLimits", &ProjectResourceQuota::memoryLimits},
    {"configMaps", &ProjectResourceQuota::configMaps},
    {"persistentVolumeClaims", &ProjectResourceQuota::persistentVolumeClaims},
    {"secrets", &ProjectResourceQuota::secrets},
    {"services", &ProjectResourceQuota::services},
    {"servicesLoadBalancers", &ProjectResourceQuota::servicesLoadBalancers},
    {"servicesNodePorts", &ProjectResourceQuota::servicesNodePorts},
    {"storageRequests", &ProjectResourceQuota::storageRequests},
    {"pods", &ProjectResourceQuota::pods},
    {"replicationControllers", &ProjectResourceQuota::replicationControllers},
    {"gpuRequests", &ProjectResourceQuota::gpuRequests},
    {"gpuLimits", &ProjectResourceQuota::gpuLimits},
    {"ephemeralStorageRequests", &ProjectResourceQuota::ephemeralStorageRequests},
    {"ephemeralStorageLimits", &ProjectResourceQuota::ephemeralStorageLimits},
}};

// Compares with ASCII digits directly, so neither the locale nor a negative char matters.
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The text of a non-string JSON value as "%f" gives it; a value that is no number gives text
// that is no quantity.
std::string FormatF(std::string_view raw) {
  // Values such as true, [1] or an empty text pass through unchanged; none can begin a quantity,
  // so the later check rejects them.
  if (raw.empty() || !(raw[0] == '-' || Digit(raw[0]))) return std::string(raw);
  // strtod needs a terminated string, which a view does not promise, hence the copy. 10 becomes
  // "10.000000" and 0.0000001 becomes "0.000000".
  return fmt::format("{:f}", std::strtod(std::string(raw).c_str(), nullptr));
}

}  // namespace

bool IsQuantity(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (Digit(s[i])) {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // Rejects "", "+", "." and "e3", where no digit precedes the rest.
  if (digits == 0) return false;
  std::string_view rest = s.substr(i);
  if (rest.empty()) return true;
  // Suffixes are tried before exponents, so "1E" passes here while "1E-3" goes on to the exponent
  // check.
  static constexpr std::array<std::string_view, 15> kSuffixes = {"Ki", "Mi", "Gi", "Ti", "Pi", "Ei", "n", "u",
                                                                 "m",  "k",  "M",  "G",  "T",  "P",  "E"};
  for (auto suffix : kSuffixes)
    if (rest == suffix) return true;
  if (rest[0] != 'e' && rest[0] != 'E') return false;
  size_t j = 1;
  if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
  // "1e" and "1e+" have no exponent digits.
  if (j == rest.size()) return false;
  for (; j < rest.size(); ++j)
    if (!Digit(rest[j])) return false;
  return true;
}

utils::Result<std::string> validateAndParseQuotaInput(std::string_view raw_value, std::string_view name) {
  std::string text;
  // The opening quote tells a JSON string from the other kinds; escapes are resolved before the
  // check.
  if (!raw_value.empty() && raw_value[0] == '"') {
    auto unquoted = record::json::Unquote(raw_value);
    if (!unquoted) return std::unexpected(unquoted.error());
    text = std::move(*unquoted);
  } else {
    text = FormatF(raw_value);
  }
  if (!IsQuantity(text)) return std::unexpected(utils::Error(fmt::format("invalid input value/unit provided for {}", name)));
  return text;
}

bool ProjectResourceQuota::JsonRead(void* msg, record::JsonIn& in) {
  // A null leaves the record as it was and counts as success.
  if (in.IsNull()) return true;
  if (in.raw().empty() || in.raw()[0] != '{')
    return in.Fail(utils::Error(fmt::format("json: cannot unmarshal {} into Go value of type map[string]interface {{}}",
                                            record::json::TypeOf(in.raw()))));
  auto members = record::json::Members(in.raw());
  if (!members) return in.Fail(members.error());
  // The last occurrence of a key counts; keys are matched exactly.
  std::map<std::string, std::string_view, std::less<>> values;
  // The map holds views, so the parsed members must stay alive until the loop below ends.
  for (const auto& [key, raw] : *members) values[key] = raw;
  auto& quota = *static_cast<ProjectResourceQuota*>(msg);
  for (const auto& row : kMembers) {
    auto it = values.find(row.name);
    // A missing or null key keeps the member's current value instead of clearing it.
    if (it == values.end() || it->second == "null") continue;
    auto text = validateAndParseQuotaInput(it->second, row.name);
    if (!text) return in.Fail(text.error());
    quota.*row.member = std::move(*text);
  }
  return true;
}

bool ProjectResourceQuota::JsonWrite(const void* msg, record::JsonOut& out) {
  const auto& quota = *static_cast<const ProjectResourceQuota*>(msg);
  out.Raw("{");
  bool first = true;
  for (const auto& row : kMembers) {
    const std::string& v = quota.*row.member;
    // Empty means unset here: reading cannot store an empty text, since that is no quantity.
    if (v.empty()) continue;
    if (!first) out.Raw(",");
    first = false;
    out.Quoted(row.name);
    out.Raw(":");
    out.Quoted(v);
  }
  out.Raw("}");
  return true;
}

// A present quota with no members set therefore still counts as having content and is written as
// {}.
bool ProjectResourceQuota::JsonIsEmpty(const void*) { return false; }

}  // namespace tkctl::types::hub::systempb
