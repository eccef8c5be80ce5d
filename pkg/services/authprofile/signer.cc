#include "pkg/services/authprofile/signer.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/md5.h>
#include <openssl/rand.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace tkctl::authprofile {

std::string Base64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string ContentMd5(std::string_view body) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(body.data(), body.size(), digest, &len, EVP_md5(), nullptr);
  return Base64(std::string_view(reinterpret_cast<const char*>(digest), len));
}

std::string HmacSha256Base64(std::string_view key, std::string_view data) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), mac, &len);
  return Base64(std::string_view(reinterpret_cast<const char*>(mac), len));
}

utils::Result<uint64_t> NewNonce() {
  unsigned char bytes[8];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return utils::Fail("no random bytes for the request nonce");
  uint64_t n = 0;
  for (unsigned char b : bytes) n = (n << 8) | b;
  return n & 0x7fffffffffffffffULL;
}

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += fmt::format("\\x{:02x}", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

namespace {

std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::string SigningString(const Headers& headers, std::string_view host, const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  for (const auto& name : names) {
    if (name == "host") {
      lines.push_back(fmt::format("host: {}", host));
    } else if (name == "date") {
      lines.push_back(fmt::format("date: {}", headers.Get("date")));
    } else {
      for (const auto& v : headers.Values(name)) lines.push_back(fmt::format("{}: {}", name, Trim(v)));
    }
  }
  return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string AuthorizationValue(std::string_view key_id, const std::vector<std::string>& names,
                               std::string_view signature) {
  std::string list;
  if (!(names.size() == 1 && names[0] == "date")) {
    list = fmt::format("headers={},", Quote(fmt::format("{}", fmt::join(names, " "))));
  }
  return fmt::format("Signature keyId={},algorithm={},{}signature={}", Quote(key_id), Quote("hmac-sha256"), list,
                     Quote(signature));
}

utils::Result<void> SignRequest(Headers& headers, std::string_view host, std::string_view body,
                                std::string_view key, std::string_view secret, int64_t unix_seconds) {
  auto nonce = NewNonce();
  if (!nonce) return std::unexpected(nonce.error());
  headers.Add("date", std::to_string(unix_seconds));
  headers.Add("content-md5", ContentMd5(body));
  headers.Add("nonce", std::to_string(*nonce));
  headers.Add("X-TOVIK-API-KEYID", std::string(key));
  std::string_view signing_key = secret.empty() ? key : secret;
  std::string signature = HmacSha256Base64(signing_key, SigningString(headers, host, kSignedHeaders));
  headers.Set("Authorization", AuthorizationValue(key, kSignedHeaders, signature));
  return {};
}

}  // namespace tkctl::authprofile
