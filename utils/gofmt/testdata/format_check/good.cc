// Formats whose verbs match their operands, in every form the build checks: this file
// must compile.
#include <string>

#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl {

struct Row {
  utils::gofmt::CheckedFormat<1> failure;
  utils::gofmt::CheckedFormat<2> path = {};
};
const Row kRows[] = {{"Failed to delete Project. Reason: %s\n"}, {"%s", "/p/%s/w/%s"}};
constexpr char kNamed[] = "delete Pipeline '%s' in project '%s'";

std::string Uses(log::Logger& logger, const std::string& name, const std::string& runtime) {
  logger.Debugf("delete  cr '%s'", name);
  logger.Debugf(kNamed, name, "p1");
  logger.Infof("100%% of %d, %5.1f%%", 3, 2.5);
  logger.Warnf(utils::gofmt::Runtime(runtime), name, name, name);
  std::string out = utils::gofmt::Sprintf("%[2]s %[1]s", "a", "b") + utils::gofmt::Sprintf("%*d|%.*f", 4, 7, 2, 3.5);
  return out + utils::gofmt::Sprintf(kRows[0].failure, name) + utils::gofmt::Sprintf("plain");
}

}  // namespace tkctl
