// One format with a verb that cannot print the operand it takes, chosen by BAD_CASE: each case
// must stop the build at the call, though the count of operands is right.
#include <cstddef>
#include <string>

#include "pkg/runtime/log/log.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl {

std::string Uses(log::Logger& logger, const std::string& name, int count, std::size_t size, bool on, double ratio,
                 const utils::Error& err) {
#if BAD_CASE == 1
  return utils::gofmt::Sprintf("length of hardware: %s", count);  // a text verb of an integer
#elif BAD_CASE == 2
  return utils::gofmt::Sprintf("%s machines", size);  // a text verb of an unsigned integer
#elif BAD_CASE == 3
  return utils::gofmt::Sprintf("flag %q", count);  // a quoted character of an integer that is no character
#elif BAD_CASE == 4
  return utils::gofmt::Sprintf("%d items", name);  // an integer verb of a text
#elif BAD_CASE == 5
  return utils::gofmt::Sprintf("%d", on);  // an integer verb of a boolean
#elif BAD_CASE == 6
  return utils::gofmt::Sprintf("%t", name);  // a boolean verb of a text
#elif BAD_CASE == 7
  return utils::gofmt::Sprintf("%.2f", count);  // a float verb of an integer
#elif BAD_CASE == 8
  return utils::gofmt::Sprintf("%d", ratio);  // an integer verb of a float
#elif BAD_CASE == 9
  return utils::gofmt::Sprintf("%s", ratio);  // a text verb of a float
#elif BAD_CASE == 10
  return utils::gofmt::Sprintf("failed: %d", err);  // an integer verb of an error
#elif BAD_CASE == 11
  return utils::gofmt::Sprintf("%*d", name, count);  // a width taken from a text
#elif BAD_CASE == 12
  return utils::gofmt::Sprintf("%[2]d of %[1]s", name, name);  // an operand named by index
#elif BAD_CASE == 13
  return utils::gofmt::Sprintf("%z", name);  // a verb that prints nothing
#elif BAD_CASE == 14
  logger.Errorf("no hardware were provided in input file, length of hardware: %s", size);  // a log line
#elif BAD_CASE == 15
  const utils::gofmt::CheckedFormat<int> stored = "count %s";  // a stored format of an integer
  return utils::gofmt::Sprintf(stored, count);
#endif
  (void)logger, (void)name, (void)count, (void)size, (void)on, (void)ratio, (void)err;
  return "";
}

}  // namespace tkctl
