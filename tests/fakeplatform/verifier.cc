/*
 * Checks the HMAC signature of a request against the configured key. VerifySignature reads the
 * Authorization parameters, checks the key headers, the body digest, the date, the nonce and the
 * host, then rebuilds the signed text and compares signatures. The first check that fails ends the
 * work, and its reason goes into the Verdict. The signature covers only header values; the body
 * enters through its Content-Md5.
 */
#include "tests/fakeplatform/verifier.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace tkctl::fakeplatform {
namespace {

std::string ToLower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Only the stored header names are lowered, so name must be passed in lower case. Returning all
// values lets the caller refuse repeated headers.
std::vector<std::string> Values(const SignedRequest& req, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& [k, v] : req.headers) {
    if (ToLower(k) == name) out.push_back(v);
  }
  return out;
}

// Text of nothing but white space gives an empty string, because the second loop stops at b.
std::string Strip(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Base64 through a BIO chain, deliberately not the block encoder the client uses.
std::string EncodeB64(const unsigned char* data, size_t len) {
  BIO* b64 = BIO_new(BIO_f_base64());
  BIO* mem = BIO_new(BIO_s_mem());
  // Without this flag the encoder adds line breaks, and the result would not equal the header's
  // value.
  BIO_set_flags(b64, BIO_FLAGS_BASE64_NO_NL);
  BIO_push(b64, mem);
  // The encoder holds back an incomplete last group; the flush after this writes it out with its
  // padding.
  BIO_write(b64, data, static_cast<int>(len));
  (void)BIO_flush(b64);
  BUF_MEM* buf = nullptr;
  BIO_get_mem_ptr(mem, &buf);
  // The buffer belongs to the memory BIO, so it is copied before the whole chain is freed.
  std::string out(buf->data, buf->length);
  BIO_free_all(b64);
  return out;
}

// Parses key="value" pairs separated by commas; backslash escapes a character in a value.
bool ParseParams(const std::string& text, std::map<std::string, std::string>& out) {
  // Each round reads one pair: from keyId="a",algorithm="b" the first takes keyId and a, steps
  // over the comma and leaves i at algorithm. A repeated key keeps its last value, and a comma at
  // the very end is accepted.
  size_t i = 0;
  while (i < text.size()) {
    size_t eq = text.find('=', i);
    if (eq == std::string::npos) return false;
    std::string key = Strip(text.substr(i, eq - i));
    i = eq + 1;
    // The quote must follow the equals sign directly, with no space between them.
    if (i >= text.size() || text[i] != '"') return false;
    ++i;
    std::string value;
    bool closed = false;
    while (i < text.size()) {
      char c = text[i++];
      if (c == '\\' && i < text.size()) {
        value += text[i++];
      } else if (c == '"') {
        closed = true;
        break;
      } else {
        value += c;
      }
    }
    // The text ended inside a value, which also happens when its last quote is escaped.
    if (!closed) return false;
    out[key] = value;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size()) {
      if (text[i] != ',') return false;
      ++i;
    }
  }
  return true;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

Verdict VerifySignature(const SignedRequest& req, const VerifierSettings& settings) {
  auto fail = [](std::string why) { return Verdict{false, std::move(why)}; };
  auto auth = Values(req, "authorization");
  if (auth.size() != 1) return fail("exactly one Authorization header expected");
  const std::string prefix = "Signature ";
  // With position 0, rfind tests only the start of the string.
  if (auth[0].rfind(prefix, 0) != 0) return fail("Authorization is not a signature");
  std::map<std::string, std::string> params;
  if (!ParseParams(auth[0].substr(prefix.size()), params)) return fail("malformed signature parameters");
  if (params["keyId"] != settings.api_key) return fail("unknown keyId");
  // A missing parameter reads as an empty string from the map, so it fails here as well.
  if (params["algorithm"] != "hmac-sha256") return fail("unsupported algorithm");
  // The list must match in content and order, because the signed text below is built from exactly
  // these four headers in this order.
  if (params["headers"] != "content-md5 date host nonce") return fail("unexpected signed header list");
  if (params["signature"].empty()) return fail("no signature");

  auto keyid = Values(req, "x-tovik-api-keyid");
  if (keyid.empty() || keyid[0] != settings.api_key) return fail("header x-tovik-api-keyid does not hold the key");
  // Key is set by the JSON and upload calls; when present it must name the same key.
  auto key_header = Values(req, "key");
  if (!key_header.empty() && key_header[0] != settings.api_key) return fail("header key does not hold the key");

  // Digest of the body as received.
  auto md5 = Values(req, "content-md5");
  if (md5.size() != 1) return fail("exactly one Content-Md5 header expected");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int dlen = 0;
  // A multipart request is digested as empty text, so its Content-Md5 has to be that of an empty
  // body.
  const std::string& digested = req.multipart ? std::string() : req.body;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  EVP_DigestUpdate(ctx, digested.data(), digested.size());
  EVP_DigestFinal_ex(ctx, digest, &dlen);
  EVP_MD_CTX_free(ctx);
  if (md5[0] != EncodeB64(digest, dlen)) return fail("Content-Md5 does not match the body");

  auto date = Values(req, "date");
  if (date.empty() || !AllDigits(date[0])) return fail("Date is not unix seconds");
  // A now of 0 turns the range check off. Both ends of the window are allowed: with now 1000 and
  // max_skew 300, dates from 700 to 1300 pass.
  if (settings.now != 0) {
    long long d = std::stoll(date[0]);
    if (d < settings.now - settings.max_skew || d > settings.now + settings.max_skew) return fail("Date out of range");
  }
  auto nonce = Values(req, "nonce");
  if (nonce.size() != 1 || !AllDigits(nonce[0])) return fail("Nonce missing or not a number");
  auto host = Values(req, "host");
  if (host.size() != 1) return fail("exactly one Host header expected");

  std::ostringstream signing;
  // The client must sign the same bytes: lower-case names, one space after the colon, and no line
  // break after the nonce.
  signing << "content-md5: " << Strip(md5[0]) << "\n"
          << "date: " << date[0] << "\n"
          << "host: " << host[0] << "\n"
          << "nonce: " << Strip(nonce[0]);
  std::string text = signing.str();
  // Without a secret the API key itself serves as the HMAC key.
  const std::string& key = settings.api_secret.empty() ? settings.api_key : settings.api_secret;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int mlen = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), mac, &mlen);
  std::string expected = EncodeB64(mac, mlen);
  const std::string& got = params["signature"];
  // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
  // sides; its running time does not depend on where they differ.
  if (got.size() != expected.size() || CRYPTO_memcmp(got.data(), expected.data(), got.size()) != 0) {
    return fail("signature mismatch");
  }
  return Verdict{true, ""};
}

}  // namespace tkctl::fakeplatform
