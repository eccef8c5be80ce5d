// The root's post-run hook: ends the process with the pending exit record's code,
// printing the record's text form on standard output first (code 0 without a record).
#pragma once

namespace tkctl::log {
class Logger;
}

namespace tkctl::output {

// Its two debug lines go to the logger.
[[noreturn]] void Exit(log::Logger& logger);

}  // namespace tkctl::output
