// The package tables (Kubernetes versions, patterns, component sets, the node-pool tables with
// the GPU compatibility table) and the rules both check levels share: the name-pattern message,
// resource labels, version comparisons and ports. Every table is built on first use and only
// read afterwards.
#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>
#include <set>

#include "proto/types/infra/v2/gkecommon/tables.h"
#include "proto/types/infra/v2/gkecommon/validation.h"
#include "utils/semver.h"

namespace tkctl::types::infra::v2::gkecommon {
namespace internal {
namespace {

// The members stand in the order Joined prints them, so reordering a table changes any message
// text built from it. They are views of string literals, which live as long as the program.
constexpr std::string_view kUpgradeStrategies[] = {"SURGE", "BLUE_GREEN"};
constexpr std::string_view kReservationTypes[] = {"none", "any", "specific"};
constexpr std::string_view kDriverVersions[] = {"DEFAULT", "LATEST"};
constexpr std::string_view kMultiInstanceGpuTypes[] = {"nvidia-h100-80gb", "nvidia-a100-80gb", "nvidia-tesla-a100"};
constexpr std::string_view kCloudLoggingComponents[] = {"SYSTEM_COMPONENTS", "WORKLOADS"};
constexpr std::string_view kCloudMonitoringComponents[] = {"SYSTEM_COMPONENTS"};

}  // namespace

// Alternatives are lower case and matched as written, so "TCP" fails. The group keeps both anchors
// applying to each alternative; without it, "^" would bind only to tcp and "$" only to all.
const RE2& ProtocolPattern() {
  static const RE2 re("^(tcp|udp|icmp|esp|ah|ipip|sctp|all)$");
  return re;
}

// The dotted-quad group may stand any number of times (none too) before the mask.
const RE2& AddressRangePattern() {
  static const RE2 re(
      R"(^((([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\.){3}([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5]))*(\/(3[0-2]|[1-2][0-9]|[0-9]))$)");
  return re;
}

// The span points at the constant array above and copies nothing, so callers may keep it for the
// life of the program.
std::span<const std::string_view> UpgradeStrategies() { return kUpgradeStrategies; }
std::span<const std::string_view> ReservationTypes() { return kReservationTypes; }
std::span<const std::string_view> DriverVersions() { return kDriverVersions; }
std::span<const std::string_view> MultiInstanceGpuTypes() { return kMultiInstanceGpuTypes; }
std::span<const std::string_view> CloudLoggingComponents() { return kCloudLoggingComponents; }
std::span<const std::string_view> CloudMonitoringComponents() { return kCloudMonitoringComponents; }

bool ContainsFold(std::span<const std::string_view> table, std::string_view value) {
  return std::any_of(table.begin(), table.end(), [&](std::string_view t) { return EqualFold(t, value); });
}

std::string Joined(std::span<const std::string_view> table) {
  std::string out;
  for (std::string_view t : table) {
    // The separator depends on text already being in the result, so no comma leads or trails, and
    // an empty table gives an empty string.
    if (!out.empty()) out += ',';
    out += t;
  }
  return out;
}

}  // namespace internal

namespace {

using internal::Matches;
using internal::Sprintf;

const RE2& ResourceNamePattern() {
  // The shared constant is a string_view, so it is copied into a string for RE2. Building from
  // that constant keeps this check and the text in NamePatternMessage on one pattern.
  static const RE2 re{std::string(kResourceNamePattern)};
  return re;
}
const RE2& PortRangePattern() {
  // Both bounds are captured for isValidPortRange. Neither may carry a sign, so "+1-80" is no
  // range, and neither has a length limit, so the caller has to cope with numbers beyond 64 bits.
  static const RE2 re(R"(^(\d+)-(\d+)$)");
  return re;
}
const RE2& LabelKeyPattern() {
  // \p{Ll} is a lower-case letter of any script. One leading letter plus up to 62 more characters
  // gives the same limit of 63 that ValidateResourceLabels checks by count; change the two
  // together.
  static const RE2 re(R"(^[\p{Ll}][\p{Ll}0-9_-]{0,62}$)");
  return re;
}
const RE2& LabelValuePattern() {
  static const RE2 re(R"(^[\p{Ll}0-9_-]{0,63}$)");
  return re;
}

// A decimal integer: an optional sign, then digits only, within 64 bits.
std::optional<int64_t> ParseInt(std::string_view text) {
  std::string_view digits = text;
  // The sign is dropped only from the copy being checked; `text` keeps it for the conversion. A
  // second sign, as in "+-80", then fails the digit check, and so does a sign standing alone.
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // std::from_chars accepts a leading minus but not a plus. Reading text[0] is valid because the
  // check above has already turned away empty text.
  if (text[0] == '+') text.remove_prefix(1);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Digits alone can still exceed 64 bits, which from_chars reports through `ec`; such text counts
  // as no integer rather than being cut down.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// A group of digits; one too long for 64 bits reads as the largest 64-bit integer.
int64_t DigitsValue(std::string_view digits) {
  // The caller passes only what \d+ captured, so ParseInt can fail here for one reason, overflow.
  // The largest value then lies above 65535 and fails the caller's port limit.
  auto v = ParseInt(digits);
  return v ? *v : std::numeric_limits<int64_t>::max();
}

// The version against "<op> <major>.<minor>.0".
utils::Result<bool> VersionAgainst(std::string_view version, int64_t minor, bool (*holds)(int)) {
  auto v = utils::ParseSemVersion(version);
  // The parser's own error is replaced by one fixed text, the same for each kind of malformed
  // version.
  if (!v) return utils::Fail("Invalid Semantic Version");
  utils::SemVersion bound;
  bound.major = 1;
  bound.minor = minor;
  return holds(utils::CompareSemVersions(*v, bound));
}

// Machine types and the GPU type and count pairs each accepts. A pair is held as its two parts:
// joined into one text, a GPU type ending in a digit could pass for another type with a longer
// count ("nvidia-tesla-t" with 41 for "nvidia-tesla-t4" with 1).
using GpuPairs = std::set<std::pair<std::string_view, int64_t>>;

// The map is built once, under the thread-safe initialization of a function-local static, and is
// deliberately not deleted, so no destructor runs at exit while other code might still read it.
// Keys and GPU names are views of literals, so entries must not be built from temporary strings.
const std::unordered_map<std::string_view, GpuPairs>& GpuMachineCompatibility() {
  static const auto* table = [] {
    auto* t = new std::unordered_map<std::string_view, GpuPairs>();
    auto add = [&](std::initializer_list<std::string_view> machines, std::string_view gpu,
                   std::initializer_list<int> counts) {
      for (std::string_view m : machines) {
        // The first mention of a machine type creates its empty set and later ones add to it. That
        // is how an N1 type gathers several GPU types over successive calls.
        auto& pairs = (*t)[m];
        for (int c : counts) pairs.emplace(gpu, c);
      }
    };
    add({"a3-highgpu-8g"}, "nvidia-h100-80gb", {8});
    add({"a2-ultragpu-1g"}, "nvidia-a100-80gb", {1});
    add({"a2-ultragpu-2g"}, "nvidia-a100-80gb", {2});
    add({"a2-ultragpu-4g"}, "nvidia-a100-80gb", {4});
    add({"a2-ultragpu-8g"}, "nvidia-a100-80gb", {8});
    add({"a2-highgpu-1g"}, "nvidia-tesla-a100", {1});
    add({"a2-highgpu-2g"}, "nvidia-tesla-a100", {2});
    add({"a2-highgpu-4g"}, "nvidia-tesla-a100", {4});
    add({"a2-highgpu-8g"}, "nvidia-tesla-a100", {8});
    add({"a2-megagpu-16g"}, "nvidia-tesla-a100", {16});
    add({"g2-standard-4", "g2-standard-8", "g2-standard-12", "g2-standard-16", "g2-standard-32"}, "nvidia-l4", {1});
    add({"g2-standard-24"}, "nvidia-l4", {2});
    add({"g2-standard-48"}, "nvidia-l4", {4});
    add({"g2-standard-96"}, "nvidia-l4", {8});
    // The N1 machine types take five GPU types; the machine types of one list share the sets.
    auto n1 = [&](std::initializer_list<std::string_view> machines, std::initializer_list<int> k80_v100,
                  std::initializer_list<int> p4_p100_t4, bool k80_p100) {
      if (k80_p100) add(machines, "nvidia-tesla-k80", k80_v100);
      add(machines, "nvidia-tesla-v100", k80_v100);
      add(machines, "nvidia-tesla-p4", p4_p100_t4);
      if (k80_p100) add(machines, "nvidia-tesla-p100", p4_p100_t4);
      add(machines, "nvidia-tesla-t4", p4_p100_t4);
    };
    n1({"n1-standard-4", "n1-standard-8", "n1-highmem-2", "n1-highmem-4", "n1-highmem-8"}, {1, 2, 4, 8}, {1, 2, 4},
       true);
    n1({"n1-standard-16", "n1-highmem-16", "n1-highcpu-16"}, {2, 4, 8}, {1, 2, 4}, true);
    n1({"n1-standard-32", "n1-highmem-32", "n1-highcpu-32"}, {4, 8}, {2, 4}, true);
    n1({"n1-highcpu-64"}, {8}, {4}, true);
    n1({"n1-standard-64", "n1-standard-96", "n1-highmem-64", "n1-highmem-96", "n1-highcpu-96"}, {8}, {4}, false);
    return t;
  }();
  return *table;
}

}  // namespace

// The result has three states, so a caller must tell an empty optional from one holding false:
// "1.29" gives false, while "1.34" gives nullopt.
std::optional<bool> gkeK8sVersions(std::string_view version) {
  static constexpr std::pair<std::string_view, bool> kVersions[] = {
      {"1.26", false}, {"1.27", false}, {"1.28", false}, {"1.29", false},
      {"1.30", true},  {"1.31", true},  {"1.32", true},  {"1.33", true}};
  for (const auto& [key, supported] : kVersions) {
    if (key == version) return supported;
  }
  return std::nullopt;
}

// Matches looks for a match anywhere in the text, so the check covers the whole name only because
// the pattern carries both anchors.
bool IsValidResourceName(std::string_view name) { return Matches(name, ResourceNamePattern()); }

std::string NamePatternMessage(std::string_view prefix) {
  return std::string(prefix) + "Match the regular expression \"" + std::string(kResourceNamePattern) +
         "\". This means that the first character must be a lowercase letter, and all the following characters must "
         "be hyphens, lowercase letters, or digits, except the last character, which cannot be a hyphen.";
}

VoidResult ValidateResourceLabels(const std::map<std::string, std::string>& labels) {
  if (labels.size() > 64)
    return utils::Fail(Sprintf("GKE Resource Labels: too many cluster labels: %d (max 64 allowed)", labels.size()));
  // std::map iterates in key order, so with several bad labels the one reported is the first by
  // key, whatever order they were inserted in. A label's key is checked before its value.
  for (const auto& [key, value] : labels) {
    // Length is counted in characters, not bytes, so an accented letter counts once. It is checked
    // before the pattern, so that an empty or overlong key gets the length message instead of the
    // format one.
    size_t key_len = utils::unicode::RuneCount(key);
    if (key_len < 1 || key_len > 63)
      return utils::Fail(Sprintf("GKE Resource Labels: invalid key length for %q: %d (must be 1\u201363)", key, key_len));
    if (!Matches(key, LabelKeyPattern()))
      return utils::Fail(Sprintf(
          "GKE Resource Labels: invalid key format: %q (must start with lowercase letter or intl char, followed by "
          "lowercase letters, digits, underscores, or dashes)",
          key));
    size_t value_len = utils::unicode::RuneCount(value);
    if (value_len > 63)
      return utils::Fail(Sprintf("GKE Resource Labels: invalid value length for key %q: %d (max 63)", key, value_len));
    if (!value.empty() && !Matches(value, LabelValuePattern()))
      return utils::Fail(Sprintf(
          "GKE Resource Labels: invalid value format for key %q: %q (only lowercase letters, digits, underscores, or "
          "dashes allowed)",
          key, value));
  }
  return {};
}

utils::Result<bool> isK8sVersion125OrHigher(std::string_view version) {
  // Equality passes, so 1.25.0 itself is accepted.
  return VersionAgainst(version, 25, [](int c) { return c >= 0; });
}
utils::Result<bool> isK8sVersion127OrLower(std::string_view version) {
  // The comparison is strict: 1.26.3 passes, 1.27.0 does not.
  return VersionAgainst(version, 27, [](int c) { return c < 0; });
}
utils::Result<bool> isK8sVersion128OrLower(std::string_view version) {
  // The bound is the .0 release, so 1.28.0 passes and 1.28.1 does not.
  return VersionAgainst(version, 28, [](int c) { return c <= 0; });
}

bool isValidPort(std::string_view port) {
  // Ranges are recognised first because ParseInt would refuse the inner dash. "-1" has no digits
  // before its dash, so it goes on to ParseInt and fails the lower limit.
  if (Matches(port, PortRangePattern())) return isValidPortRange(port);
  auto v = ParseInt(port);
  return v && *v >= 1 && *v <= 65535;
}

bool isValidPortRange(std::string_view range) {
  std::string first, second;
  // The pattern is matched again here since this function is also called directly, and a single
  // port such as "8000" must then give false.
  if (!RE2::PartialMatch(re2::StringPiece(range.data(), range.size()), PortRangePattern(), &first, &second))
    return false;
  int64_t a = DigitsValue(first), b = DigitsValue(second);
  // Equal ends are allowed, so "80-80" is a range of one port, while "100-99" fails on b >= a.
  return a >= 1 && a <= 65535 && b >= a && b <= 65535;
}

bool isGPUTypeCompatible(std::string_view machine_type, std::string_view gpu_type, int64_t count) {
  const auto& table = GpuMachineCompatibility();
  auto it = table.find(machine_type);
  if (it == table.end()) return false;
  // The count must be listed exactly; it is not an upper limit. a2-megagpu-16g takes 16 GPUs but
  // not 1, and zero or negative counts fail because no entry has them.
  return it->second.contains({gpu_type, count});
}

}  // namespace tkctl::types::infra::v2::gkecommon
