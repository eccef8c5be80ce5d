// The nesting limit shared by the program's JSON readers and writers, in a header of its own
// so that code which only counts levels need not include the JSON value type. Parse, Valid
// and Pretty (json.h, pretty.h) refuse deeper texts with "json: exceeded max depth", and
// Marshal refuses to write a deeper value with the same text.
#pragma once

namespace tkctl::utils::json {

// The deepest nesting of arrays and objects that every JSON reader of the program accepts
// (this one, the record reader, the YAML reader) and that every writer can always write back.
// Deeper texts are refused; a recursive consumer of an accepted value stays far from the end
// of the stack in any build, sanitizers included.
inline constexpr int kMaxNesting = 1000;

}  // namespace tkctl::utils::json
