// Request signing of the signed transport: the content digest, the nonce and the HTTP
// signature (HMAC-SHA256 over the headers content-md5, date, host and nonce) carried in
// the Authorization header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/authprofile/headers.h"
#include "utils/error.h"

namespace tkctl::authprofile {

// The signed header list, in signing order.
inline const std::vector<std::string> kSignedHeaders = {"content-md5", "date", "host", "nonce"};

// Standard base64 (padded).
std::string Base64(std::string_view bytes);
// Base64 of the MD5 digest of the body (of the empty input for a body-less request).
std::string ContentMd5(std::string_view body);
// Base64 of HMAC-SHA256(key, data).
std::string HmacSha256Base64(std::string_view key, std::string_view data);
// A non-negative 63-bit number from the cryptographic random source.
utils::Result<uint64_t> NewNonce();
// A text as a double-quoted string with backslash escapes for quotes, backslashes and
// control characters.
std::string Quote(std::string_view s);

// The text that is signed: one "name: value" line per listed header, joined by "\n". For
// "date" the first value, for "host" the given host[:port], for the others one line per
// value (trimmed), no line for an absent header.
std::string SigningString(const Headers& headers, std::string_view host, const std::vector<std::string>& names);

// The Authorization header's value:
// Signature keyId="K",algorithm="hmac-sha256",headers="content-md5 date host nonce",signature="S"
std::string AuthorizationValue(std::string_view key_id, const std::vector<std::string>& names,
                               std::string_view signature);

// Adds Date (unix seconds), Content-Md5, Nonce and X-Tovik-Api-Keyid, then signs with the
// secret (the key itself when the secret is empty) and sets Authorization.
utils::Result<void> SignRequest(Headers& headers, std::string_view host, std::string_view body,
                                std::string_view key, std::string_view secret, int64_t unix_seconds);

}  // namespace tkctl::authprofile
