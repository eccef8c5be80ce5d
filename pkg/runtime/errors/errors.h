// Mapping of the database layer's look-up errors to a caller's message: a look-up that found no
// row, or several where one was asked for, becomes an error carrying the message alone.
#pragma once

#include <optional>
#include <string>

#include "utils/error.h"

namespace tkctl::errors {

// The database layer's two look-up errors (sentinels, comparable with Error::Is).
const utils::Error& ErrNoRows();
const utils::Error& ErrMultiRows();

// None for no error; a new error whose text is exactly msg when err is (or wraps, or quotes the
// text of) the no-rows or the multiple-rows error; otherwise err unchanged.
std::optional<utils::Error> AsErrorWithMsg(const std::optional<utils::Error>& err, const std::string& msg);

}  // namespace tkctl::errors
