// Record identifiers: the hash-id text form (TovikIDV2, a string member marked as such in the
// schema), the bare id (TovikID, a 64-bit member) and the id record (common.TovikID) with their
// JSON and column forms. All three are written to JSON as a quoted hash-id text and to a column
// as the decimal number; each reader takes only its own form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/runtime/record/column.h"
#include "proto/qorm/models/common/common.rec.h"
#include "utils/error.h"

namespace tkctl::common {

using record::ColumnValue;
using utils::Result;

// The text TovikIDV2 takes for an empty JSON id: one fixed text of the codec's alphabet.
inline constexpr const char* kDefaultIDText = "aaaaaaa";

// The record runtime's id fields read and write the platform's hash-id texts. A program that
// links this library installs them as it starts; one that reaches the records by another road
// (a fuzz target over a record family) calls this, which also links the installation in.
void InstallPlatformIds();

// ----- TovikIDV2: the hash-id text held in a string member.
namespace idv2 {
// The empty text gives 0; otherwise the first number, or 0 with the decoding error.
Result<int64_t> ToInt64(std::string_view id);
// The hash-id text of the number; a negative number fails and leaves *id unchanged.
Result<void> FromInt64(std::string* id, int64_t n);
std::string Debug(std::string_view id);  // "<text:number>"
std::string MarshalJSON(std::string_view id);
// At most two bytes: the default id text; longer: the bytes between the first and the last,
// unless they hold a byte that JSON escapes, which MarshalJSON could not write back ("invalid
// id", the id unchanged).
Result<void> UnmarshalJSON(std::string* id, std::string_view raw);
Result<ColumnValue> Value(std::string_view id);
Result<void> Scan(std::string* id, const ColumnValue& v);
}  // namespace idv2

// ----- the bare TovikID: a 64-bit number.
namespace bareid {
Result<std::string> ToString(int64_t id);
std::string String(int64_t id);  // empty when it cannot be encoded
Result<std::string> MarshalJSON(int64_t id);
Result<void> UnmarshalJSON(int64_t* id, std::string_view raw);
ColumnValue Value(int64_t id);
Result<void> Scan(int64_t* id, const ColumnValue& v);
}  // namespace bareid

// ----- the id record.
// A new record from a hash-id text ("no IDs could be constructed from string %s." when the text
// encodes no number).
Result<TovikID> NewTovikIDFromString(std::string_view text);
// The quoted hash_id as stored; empty output for an absent record.
std::string MarshalJSON(const TovikID* id);
Result<void> UnmarshalJSON(TovikID* id, std::string_view raw);
ColumnValue Value(const TovikID* id);
Result<void> Scan(TovikID* id, const ColumnValue& v);

// Parses a column's decimal text as a signed 64-bit number.
Result<int64_t> ParseColumnInt(std::string_view text);

}  // namespace tkctl::common
