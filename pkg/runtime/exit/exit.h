// The pending exit record: a command that should end the process with a message sets
// it; the root's post-run hook (output::Exit) prints its text form and exits with its
// code. One process-wide record, none at start; the last one set wins.
#pragma once

#include <optional>
#include <string>

#include "utils/json/nlohmann.h"

#include "utils/error.h"

namespace tkctl::exit {

struct CliExit {
  std::optional<utils::Error> Err;
  int ReturnCode = 0;
  std::string Message;

  // "Error: <message> [Err = <error> ]", "Error: <message>" or "Error: [err = <error>]".
  std::string String() const;
  // {"err": "...", "return_code": n, "message": "..."}; err and message left out when empty.
  nlohmann::ordered_json ToJson() const;
};

CliExit NewExit(int return_code, std::string message);
CliExit NewExitWithError(utils::Error err, int return_code, std::string message);
// Makes a record and stores it as the pending one, replacing any earlier record.
void SetExitWithError(utils::Error err, int return_code, std::string message);
// Stores a record as the pending one.
void SetExit(CliExit record);

// An error carrying the exit record its command leaves pending when it ends on this
// failure. Code below the commands returns it instead of setting the record itself; the
// command layer hands it to its factory (commands::Factory::RecordExit). The error's text
// is the given error's.
utils::Error WithExit(const utils::Error& err, int return_code, std::string message);
// The exit record an error (or one of its causes) carries; the outermost one wins.
const CliExit* ExitOf(const utils::Error& err);

// The pending record, if any.
const std::optional<CliExit>& PendingExit();
// Drops the pending record (tests).
void ClearExit();

}  // namespace tkctl::exit
