/*
 * Builds exit records, renders them as text or JSON, and keeps at most one pending in a
 * function-local static that the setters overwrite and ClearExit empties. WithExit takes another
 * route: it attaches the record to an error as its payload and leaves the pending slot alone.
 */
#include "pkg/runtime/exit/exit.h"

#include "utils/gofmt/gofmt.h"

namespace tkctl::exit {
namespace {

std::optional<CliExit>& Pending() {
  static std::optional<CliExit> pending;
  return pending;
}

}  // namespace

// The return code is not part of the text in any form.
std::string CliExit::String() const {
  namespace gofmt = utils::gofmt;
  if (!Message.empty() && Err) return gofmt::Sprintf("Error: %s [Err = %s ]", Message, *Err);
  if (!Message.empty()) return gofmt::Sprintf("Error: %s", Message);
  // Without an error Go-style formatting shows the missing value as "%!s(<nil>)".
  if (Err) return gofmt::Sprintf("Error: [err = %s]", *Err);
  return gofmt::Sprintf("Error: [err = %s]", nullptr);
}

nlohmann::ordered_json CliExit::ToJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // Members are dumped in the order they are added here: err, return_code, message.
  if (Err) j["err"] = Err->Text();
  j["return_code"] = ReturnCode;
  if (!Message.empty()) j["message"] = Message;
  return j;
}

CliExit NewExit(int return_code, std::string message) {
  return CliExit{.Err = std::nullopt, .ReturnCode = return_code, .Message = std::move(message)};
}

CliExit NewExitWithError(utils::Error err, int return_code, std::string message) {
  return CliExit{.Err = std::move(err), .ReturnCode = return_code, .Message = std::move(message)};
}

void SetExitWithError(utils::Error err, int return_code, std::string message) {
  Pending() = NewExitWithError(std::move(err), return_code, std::move(message));
}

void SetExit(CliExit record) { Pending() = std::move(record); }

// The record keeps its own copy of err, so its text can still show the cause.
utils::Error WithExit(const utils::Error& err, int return_code, std::string message) {
  return err.WithPayload(NewExitWithError(err, return_code, std::move(message)));
}

const CliExit* ExitOf(const utils::Error& err) { return err.Payload<CliExit>(); }

// Refers to the live slot, so a later SetExit or ClearExit changes what the caller sees.
const std::optional<CliExit>& PendingExit() { return Pending(); }

void ClearExit() { Pending().reset(); }

}  // namespace tkctl::exit
