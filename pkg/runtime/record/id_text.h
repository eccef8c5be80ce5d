// The hash-id texts (kIdV2 fields) as the JSON form writes them: between two double quotes as
// they stand, with no escaping, unless their file writes them as strings. A hash-id text holds
// only letters and digits, but the forms that read any bytes (the binary form, a JSON text's
// escapes, YAML, a codec's output) could hand over one holding a byte that JSON must escape,
// which would make the document no JSON, or let the text's bytes read as members of the
// record. Every reader of an id written as stored refuses such a text ("invalid id").
#pragma once

#include <string_view>

#include "pkg/runtime/record/table.h"

namespace tkctl::record {

// Whether the JSON form writes t's hash-id texts as stored (the file does not say
// kJsonIdTextsAsStrings).
inline bool IdTextsAsStored(const MessageTable& t) {
  return !(t.file() && (t.file()->flags & kJsonIdTextsAsStrings));
}

// Whether a hash-id text can stand between two double quotes as it is: it holds no double
// quote, no backslash and no control character.
inline bool IdTextFitsJson(std::string_view text) {
  for (unsigned char c : text)
    if (c == '"' || c == '\\' || c < 0x20) return false;
  return true;
}

}  // namespace tkctl::record
