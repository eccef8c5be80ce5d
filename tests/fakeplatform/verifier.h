// The fake platform's own check of signed requests, written from the wire format alone
// (it shares no code with the client's signer): it parses the Authorization header,
// rebuilds the signing string from the headers as received, recomputes the HMAC and
// checks the body digest, the key headers and the date.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tkctl::fakeplatform {

struct SignedRequest {
  std::string method;
  std::vector<std::pair<std::string, std::string>> headers;  // as received (any case)
  std::string body;       // raw body ("" for a multipart upload, whose digest covers nothing)
  bool multipart = false;
};

struct Verdict {
  bool ok = false;
  std::string reason;  // why it was refused
};

struct VerifierSettings {
  std::string api_key;
  std::string api_secret;  // empty: the key signs
  int64_t now = 0;         // unix seconds; 0 skips the clock-skew check
  int64_t max_skew = 300;
};

Verdict VerifySignature(const SignedRequest& req, const VerifierSettings& settings);

}  // namespace tkctl::fakeplatform
