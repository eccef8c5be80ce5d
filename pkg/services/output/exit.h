// The root's post-run hook: ends the process with the pending exit record's code,
// printing the record's text form on standard output first (code 0 without a record).
#pragma once

#include <iosfwd>

namespace tkctl::log {
class Logger;
}

namespace tkctl::output {

// Its two debug lines go to the logger; out and err are the process's standard streams,
// flushed before it ends.
[[noreturn]] void Exit(log::Logger& logger, std::ostream& out, std::ostream& err);

}  // namespace tkctl::output
