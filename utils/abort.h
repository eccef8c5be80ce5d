// The process's last line when it stops on a broken invariant of its own making (a record or
// a type registered twice, a flag defined twice, a route binding that does not compile). Such
// a stop happens while the program puts itself together, on first use or before main, where
// no caller has a stream to hand in: the line goes to the process's standard error, flushed
// before the process ends.
#pragma once

#include <string_view>

namespace tkctl::utils {

// Writes `line` and a newline on standard error, then aborts.
[[noreturn]] void AbortWith(std::string_view line);
// Writes `line` and a newline on standard error, then exits with `code`.
[[noreturn]] void ExitWith(int code, std::string_view line);

}  // namespace tkctl::utils
