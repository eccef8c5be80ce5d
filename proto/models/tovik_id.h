// Record ids of the older REST records (TovikID): a 64-bit number whose JSON form is its
// Hashids text in quotes and whose database column is the plain number. The Hashids
// settings are the platform's (pkg/services/hashid); tests may put other ones in place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "pkg/services/hashid/hashids.h"
#include "proto/models/common.rec.h"
#include "utils/error.h"

namespace tkctl::models {

// The Hashids encoder of the ids: the one given to UseHashids, else the platform's.
const hashid::Hashids& IDHashids();
// Puts an encoder in place for every later id (null: the platform's again). The encoder
// must outlive its use; meant for tests and tools that work with another salt.
void UseHashids(const hashid::Hashids* encoder);

// The hash-id text of the id; the empty text when it cannot be encoded (a negative id).
std::string IDText(const TovikID& id);

// The id a hash-id text encodes: the first number. A text that is not the canonical
// encoding of a number (for example one shorter than seven characters) fails with the
// decoder's error; one that encodes no number fails with "No IDs could be constructed
// from string <text>". (The id counts as -1 in both cases.)
utils::Result<int64_t> IDFromString(std::string_view text);

// The database column form: the id as a number.
int64_t Value(const TovikID& id);

// A database column value as the driver hands it over.
struct ColumnBytes {
  std::string data;
};
using ColumnValue = std::variant<std::monostate, ColumnBytes, std::string, int64_t, double, bool>;

// Reads a column: NULL (monostate) leaves the id unchanged; bytes are read as a decimal
// 64-bit number ("strconv.ParseInt: parsing \"<text>\": invalid syntax" or "... value out
// of range" when they are not one); any other kind of value fails with "unsupported
// column value for TovikID".
utils::Result<void> Scan(TovikID& id, const ColumnValue& value);

}  // namespace tkctl::models
