// The root's post-run hook: ends the process with the pending exit record's code,
// printing the record's text form on standard output first (code 0 without a record).
#pragma once

namespace tkctl::output {

[[noreturn]] void Exit();

}  // namespace tkctl::output
