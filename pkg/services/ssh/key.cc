#include "pkg/services/ssh/key.h"

#include <libssh/libssh.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "pkg/runtime/record/json.h"

namespace tkctl::ssh {
namespace {

// True when the key text says it is protected by a pass phrase: a PEM key with an
// encryption header, a PKCS#8 encrypted key, or an OpenSSH key whose cipher is not "none".
bool Encrypted(const std::string& text) {
  if (text.find("-----BEGIN ENCRYPTED PRIVATE KEY-----") != std::string::npos) return true;
  if (text.find("Proc-Type: 4,ENCRYPTED") != std::string::npos) return true;
  static constexpr std::string_view kBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
  auto b = text.find(kBegin);
  if (b == std::string::npos) return false;
  auto e = text.find("-----END", b + kBegin.size());
  std::string packed;
  for (char c : std::string_view(text).substr(b + kBegin.size(), e - b - kBegin.size())) {
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') packed += c;
  }
  std::string body = record::json::Unbase64(packed).value_or("");
  static constexpr std::string_view kMagic{"openssh-key-v1\0", 15};
  if (body.size() < kMagic.size() + 4 || body.compare(0, kMagic.size(), kMagic) != 0) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(body.data()) + kMagic.size();
  size_t n = (size_t{p[0]} << 24) | (size_t{p[1]} << 16) | (size_t{p[2]} << 8) | p[3];
  if (body.size() < kMagic.size() + 4 + n) return false;
  return body.compare(kMagic.size() + 4, n, "none") != 0;
}

}  // namespace

utils::Result<std::string> ReadPrivateKey(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return utils::Failf("open {}: {}", path, std::strerror(errno));
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return utils::Failf("read {}: {}", path, std::strerror(errno));
  return ss.str();
}

utils::Result<Key> ParsePrivateKey(const std::string& text) {
  if (Encrypted(text)) return utils::Fail("the key is encrypted with a pass phrase, which is not supported");
  ssh_key raw = nullptr;
  // No pass phrase and no prompt callback: libssh never asks for one.
  if (ssh_pki_import_privkey_base64(text.c_str(), nullptr, nullptr, nullptr, &raw) != SSH_OK || raw == nullptr) {
    return utils::Fail("no supported private key found in the text");
  }
  Key key;
  key.key_ = std::shared_ptr<ssh_key_struct>(raw, [](ssh_key k) { ssh_key_free(k); });
  return key;
}

}  // namespace tkctl::ssh
