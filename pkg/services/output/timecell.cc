#include "pkg/services/output/timecell.h"

#include <fmt/format.h>

#include "utils/civil.h"

namespace tkctl::output {
std::string TimeCell(long long seconds, int nanos) {
  const utils::Civil c = utils::CivilFromSeconds(seconds);
  std::string out =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
  if (nanos > 0) {
    std::string frac = fmt::format("{:09}", nanos);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  return out + "Z";
}

}  // namespace tkctl::output
