/*
 * Pairs a clock reading with the local zone's offset at that instant, daylight saving included.
 */
#include "pkg/runtime/record/local_time.h"

#include <ctime>

#include "pkg/runtime/record/timefmt.h"
#include "utils/clock.h"

namespace tkctl::record {

Time LocalTime(std::chrono::system_clock::time_point t) {
  Time out = TimeOf(t);
  out.offset = LocalOffset(out.seconds);
  return out;
}

Time LocalNow(utils::Clock& clock) { return LocalTime(clock.Now()); }

int32_t LocalOffset(int64_t unix_seconds) {
  std::time_t secs = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  // A time that cannot be converted gets offset 0, as UTC.
  if (!localtime_r(&secs, &local)) return 0;
  // Seconds east of UTC: UTC+1 gives 3600.
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace tkctl::record
