#include "pkg/services/authprofile/signer.h"
#include "utils/strings.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <pthread.h>

#include <cstring>
#include <memory>

#include <fmt/format.h>

namespace tkctl::authprofile {

std::string Base64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

namespace {

// Every request is signed, so the algorithms are looked up in the provider once, not per
// digest (the implicit look-up costs more than hashing a short text).
const EVP_MD* Md5() {
  static EVP_MD* const md = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return md;
}

EVP_MAC* Hmac() {
  static EVP_MAC* const mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  return mac;
}

struct MacCtxDeleter {
  void operator()(EVP_MAC_CTX* ctx) const { EVP_MAC_CTX_free(ctx); }
};
using MacCtx = std::unique_ptr<EVP_MAC_CTX, MacCtxDeleter>;

// The HMAC-SHA256 state keyed with the last key this thread signed with: a program signs
// with one secret, so its inner and outer pads are computed once and copied per request.
struct KeyedMac {
  std::string key;
  MacCtx ctx;
};

MacCtx NewKeyedMac(std::string_view key) {
  if (Hmac() == nullptr) return nullptr;
  MacCtx ctx(EVP_MAC_CTX_new(Hmac()));
  if (!ctx) return nullptr;
  char digest[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
  if (EVP_MAC_init(ctx.get(), reinterpret_cast<const unsigned char*>(key.data()), key.size(), params) != 1) {
    return nullptr;
  }
  return ctx;
}

// Random bytes drawn from the cryptographic source a batch at a time, each nonce taking
// its own eight: one draw per request costs more than the signature. A forked child drops
// the batch it inherited, so no two processes hand out the same bytes.
struct NonceBytes {
  unsigned char bytes[512];
  size_t used = sizeof bytes;
};

thread_local NonceBytes nonce_bytes;

void ForgetNonceBytes() { nonce_bytes.used = sizeof nonce_bytes.bytes; }

}  // namespace

std::string ContentMd5(std::string_view body) {
  static const std::string empty = [] {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest("", 0, digest, &len, EVP_md5(), nullptr);
    return Base64(std::string_view(reinterpret_cast<const char*>(digest), len));
  }();
  if (body.empty()) return empty;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(body.data(), body.size(), digest, &len, Md5() != nullptr ? Md5() : EVP_md5(), nullptr);
  return Base64(std::string_view(reinterpret_cast<const char*>(digest), len));
}

std::string HmacSha256Base64(std::string_view key, std::string_view data) {
  thread_local KeyedMac keyed;
  if (!keyed.ctx || keyed.key != key) {
    keyed.ctx = NewKeyedMac(key);
    keyed.key = keyed.ctx ? std::string(key) : std::string();
  }
  unsigned char mac[EVP_MAX_MD_SIZE];
  size_t len = 0;
  // Initialised again without a key, the state starts over from the pads of the key it holds:
  // one copy of the keyed inner state per request, where a copy of the whole state (inner,
  // outer and working digests) and its release cost twice that.
  EVP_MAC_CTX* ctx = keyed.ctx.get();
  if (ctx == nullptr || EVP_MAC_init(ctx, nullptr, 0, nullptr) != 1 ||
      EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1 ||
      EVP_MAC_final(ctx, mac, &len, sizeof mac) != 1) {
    len = 0;
  }
  return Base64(std::string_view(reinterpret_cast<const char*>(mac), len));
}

utils::Result<uint64_t> NewNonce() {
  static const bool registered = pthread_atfork(nullptr, nullptr, ForgetNonceBytes) == 0;
  (void)registered;
  NonceBytes& batch = nonce_bytes;
  constexpr size_t kNonceSize = 8;
  if (batch.used + kNonceSize > sizeof batch.bytes) {
    if (RAND_bytes(batch.bytes, sizeof batch.bytes) != 1) return utils::Fail("no random bytes for the request nonce");
    batch.used = 0;
  }
  unsigned char* bytes = batch.bytes + batch.used;
  batch.used += kNonceSize;
  uint64_t n = 0;
  for (size_t i = 0; i < kNonceSize; ++i) n = (n << 8) | bytes[i];
  std::memset(bytes, 0, kNonceSize);  // a number handed out is not kept
  return n & 0x7fffffffffffffffULL;
}

namespace {

// Appends s as Quote writes it.
void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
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
}

}  // namespace

std::string Quote(std::string_view s) {
  std::string out;
  AppendQuoted(out, s);
  return out;
}

// Both texts are built by appending to one string: every request is signed, and formatting
// each line into a string of its own, then joining them, cost more than the HMAC itself.
std::string SigningString(const Headers& headers, std::string_view host, const std::vector<std::string>& names) {
  std::string out;
  out.reserve(160);
  auto line = [&out](std::string_view name, std::string_view value) {
    if (!out.empty()) out += '\n';  // a line is never empty: it holds at least "name: "
    out.append(name).append(": ").append(value);
  };
  for (const auto& name : names) {
    if (name == "host") {
      line("host", host);
    } else if (name == "date") {
      line("date", headers.Get("date"));
    } else {
      const std::string key = CanonicalHeaderKey(name);
      for (const auto& [entry, value] : headers.Entries()) {
        if (entry == key) line(name, utils::Trim(value));
      }
    }
  }
  return out;
}

std::string AuthorizationValue(std::string_view key_id, const std::vector<std::string>& names,
                               std::string_view signature) {
  std::string out = "Signature keyId=";
  out.reserve(out.size() + key_id.size() + signature.size() + 96);
  AppendQuoted(out, key_id);
  out += ",algorithm=\"hmac-sha256\",";
  if (!(names.size() == 1 && names[0] == "date")) {
    std::string list;
    for (const auto& name : names) {
      if (!list.empty()) list += ' ';
      list += name;
    }
    out += "headers=";
    AppendQuoted(out, list);
    out += ',';
  }
  out += "signature=";
  AppendQuoted(out, signature);
  return out;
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
