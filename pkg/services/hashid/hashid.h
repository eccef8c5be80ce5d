// The platform's short textual ids (a project id, for instance) turned back into the
// 64-bit numbers they encode. The salt is a build setting (TKCTL_HASHID_SALT) and must
// equal the one the platform's servers issue ids with.
#pragma once

#include <cstdint>
#include <string>

#include "pkg/services/hashid/hashids.h"
#include "utils/error.h"

namespace tkctl::hashid {

inline constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyz1234567890";
inline constexpr int kMinLength = 7;

// The process-wide encoder with the platform's settings.
const Hashids& Encoder();

// The first number the text encodes; -1 with the decoder's error, or with "No IDs could
// be constructed from string <text>" when it encodes none.
utils::Result<int64_t> IDFromString(const std::string& text);

}  // namespace tkctl::hashid
