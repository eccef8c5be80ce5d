// Formats whose verbs match their operands, in count and in kind, in every form the build
// checks: this file must compile.
#include <cstddef>
#include <string>
#include <string_view>

#include "pkg/runtime/log/log.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl {

struct Row {
  utils::gofmt::CheckedFormat<std::string> failure;
  // The default lets a row leave out its second format, as the first row of kRows does.
  utils::gofmt::CheckedFormat<std::string, std::string> path = {};
};
const Row kRows[] = {{"Failed to delete Project. Reason: %s\n"}, {"%s", "/p/%s/w/%s"}};
// Being constexpr, the array's text can be read during compilation, so a named format is checked
// like a literal.
constexpr char kNamed[] = "delete Pipeline '%s' in project '%s'";

std::string Uses(log::Logger& logger, const std::string& name, const std::string& runtime) {
  logger.Debugf("delete  cr '%s'", name);
  logger.Debugf(kNamed, name, "p1");
  logger.Infof("100%% of %d, %5.1f%%", 3, 2.5);
  // A text known only at run time has no verbs to check at build time, so Runtime() wraps it and
  // any number of operands compiles.
  logger.Warnf(utils::gofmt::Runtime(runtime), name, name, name);
  // Indexes pick operands by position, giving "b a"; each star takes an int operand first, so 4 is
  // the width of 7 and 2 the precision of 3.5.
  std::string out = utils::gofmt::Sprintf("%[2]s %[1]s", "a", "b") + utils::gofmt::Sprintf("%*d|%.*f", 4, 7, 2, 3.5);
  // Each verb with the kinds of operand it prints.
  const std::size_t size = 2;
  const utils::Error err("boom");
  out += utils::gofmt::Sprintf("%d %x %o %b %c %U|%d %X", 65, 65, 8, 5, 0x4e16, 0x1F600, size, size);
  out += utils::gofmt::Sprintf("%q %c %d", 'x', 'y', 'z');
  out += utils::gofmt::Sprintf("%s %q %x %X %10s", name, std::string_view("q"), "hi", name, "pad");
  out += utils::gofmt::Sprintf("%t %v", true, false);
  out += utils::gofmt::Sprintf("%e %E %f %F %g %G %x %.2f", 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 2.0f);
  out += utils::gofmt::Sprintf("%s %q %v", err, err, err);
  out += utils::gofmt::Sprintf("%v %v %v %v %v %+v %#v", name, 1, size, 2.5, true, err, "x");
  out += utils::gofmt::Sprintf("%T %T %T %s", name, 1, err, nullptr);
  logger.Errorf("length of hardware: %d of %s", size, name);
  // The operand type is part of the stored format's type, so the literal is checked here, before
  // any operand is given.
  const utils::gofmt::CheckedFormat<int> stored = "count %d";
  out += utils::gofmt::Sprintf(stored, 3);
  return out + utils::gofmt::Sprintf(kRows[0].failure, name) + utils::gofmt::Sprintf("plain");
}

}  // namespace tkctl
