// One format whose verbs do not match its operands, chosen by BAD_CASE: each case must stop
// the build at the call.
#include <string>

#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl {

struct Row {
  utils::gofmt::CheckedFormat<std::string> failure;
};

std::string Uses(log::Logger& logger, const std::string& name, const std::string& project) {
#if BAD_CASE == 1
  logger.Debugf("delete  cr '%s'", name, project);  // an operand too many
#elif BAD_CASE == 2
  return utils::gofmt::Sprintf("delete %s in project %s", name);  // an operand missing
#elif BAD_CASE == 3
  const Row rows[] = {{"Failed to delete %s. Reason: %s\n"}};  // a table row for one operand
  return std::string(rows[0].failure.text);
#elif BAD_CASE == 4
  return utils::gofmt::Sprintf("%[3]s", name, project);  // an index past the operands
#endif
  (void)logger, (void)name, (void)project;
  return "";
}

}  // namespace tkctl
