/*
 * Replaces a look-up error with the caller's message when it matches one of two sentinels, each
 * built on first use and kept until the process ends.
 */
#include "pkg/runtime/errors/errors.h"

namespace tkctl::errors {

const utils::Error& ErrNoRows() {
  static const utils::Error e = utils::Error::Sentinel("pg: no rows in result set");
  return e;
}

const utils::Error& ErrMultiRows() {
  static const utils::Error e = utils::Error::Sentinel("pg: multiple rows in result set");
  return e;
}

namespace {
// The text search catches an error that merely quotes a sentinel, such as "query failed: pg: no
// rows in result set".
bool Matches(const utils::Error& err, const utils::Error& sentinel) {
  return err.Is(sentinel) || err.Text().find(sentinel.Message()) != std::string::npos;
}
}  // namespace

std::optional<utils::Error> AsErrorWithMsg(const std::optional<utils::Error>& err, const std::string& msg) {
  if (!err) return std::nullopt;
  if (Matches(*err, ErrNoRows())) return utils::Error(msg);
  if (Matches(*err, ErrMultiRows())) return utils::Error(msg);
  return err;
}

}  // namespace tkctl::errors
