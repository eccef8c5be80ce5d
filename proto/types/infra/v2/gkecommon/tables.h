// What the cluster-level and node-pool checks share inside the package: the compiled patterns,
// the small tables and the text rules of their messages.
#pragma once

#include <re2/re2.h>

#include <span>
#include <string>
#include <string_view>

#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"
#include "utils/unicode/unicode.h"

namespace tkctl::types::infra::v2::gkecommon::internal {

using utils::gofmt::Sprintf;
using utils::unicode::EqualFold;

// Whether the pattern matches somewhere in `text` (the patterns anchor themselves).
inline bool Matches(std::string_view text, const RE2& pattern) {
  return RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), pattern);
}

const RE2& ProtocolPattern();
const RE2& AddressRangePattern();

// The tables, in their printing order.
std::span<const std::string_view> UpgradeStrategies();    // SURGE, BLUE_GREEN
std::span<const std::string_view> ReservationTypes();     // none, any, specific
std::span<const std::string_view> DriverVersions();       // DEFAULT, LATEST
std::span<const std::string_view> MultiInstanceGpuTypes();
std::span<const std::string_view> CloudLoggingComponents();
std::span<const std::string_view> CloudMonitoringComponents();

// Limits of the upgrade settings.
inline constexpr int64_t kMaxSurgePlusUnavailable = 20;
inline constexpr int64_t kMaxSoakSeconds = 604800;  // seven days

using utils::Contains;  // exactly
bool ContainsFold(std::span<const std::string_view> table, std::string_view value);  // letter case folded
// The members joined by ",": "SURGE,BLUE_GREEN".
std::string Joined(std::span<const std::string_view> table);

}  // namespace tkctl::types::infra::v2::gkecommon::internal
