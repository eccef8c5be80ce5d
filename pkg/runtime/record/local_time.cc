#include "pkg/runtime/record/local_time.h"

#include <ctime>

#include "pkg/runtime/record/timefmt.h"

namespace tkctl::record {

Time LocalTime(std::chrono::system_clock::time_point t) {
  Time out = TimeOf(t);
  std::time_t secs = static_cast<std::time_t>(out.seconds);
  std::tm local{};
  localtime_r(&secs, &local);
  out.offset = static_cast<int32_t>(local.tm_gmtoff);
  return out;
}

}  // namespace tkctl::record
