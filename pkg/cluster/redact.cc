/*
 * Blanks secret values in JSON text so that it can be logged. RedactJSON parses the text, Walk
 * changes the tree in place and asks IsSecretKey about the object keys it meets, and the result is
 * encoded again. Text that does not parse, or a tree that does not encode, yields a short note
 * with none of the content.
 */
#include "pkg/cluster/redact.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "utils/json/json.h"

namespace tkctl::cluster {
namespace {

constexpr std::string_view kRedacted = "[redacted]";

// Whole names, after lower-casing and dropping "_" and "-".
constexpr std::string_view kSecretNames[] = {"cert",        "passphrase", "token",      "usercert", "userkey",
                                             "usercacert",  "privatekey", "kubeconfig", "apikey",   "apisecret",
                                             "credentials", "plaintext",  "proxyauth",  "sshkey",   "key"};
// Parts of names.
constexpr std::string_view kSecretParts[] = {"password", "secret", "passphrase", "privatekey", "token", "cert"};

void Walk(utils::json::Value& v) {
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Null, booleans and empty strings stay as they are; a number, object or array under a
      // secret key is replaced whole, so nothing below it is visited.
      if (IsSecretKey(it.key()) && !it.value().is_null() && !it.value().is_boolean() &&
          !(it.value().is_string() && it.value().get<std::string>().empty())) {
        it.value() = kRedacted;
      } else {
        Walk(it.value());
      }
    }
  } else if (v.is_array()) {
    for (auto& e : v) Walk(e);
  }
}

}  // namespace

bool IsSecretKey(std::string_view key) {
  std::string k;
  for (char c : key) {
    if (c == '_' || c == '-') continue;
    k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "user_key" becomes "userkey" and matches here; "monkey" does not, because "key" counts only as
  // a whole name.
  if (std::find(std::begin(kSecretNames), std::end(kSecretNames), k) != std::end(kSecretNames)) return true;
  return std::any_of(std::begin(kSecretParts), std::end(kSecretParts),
                     [&](std::string_view p) { return k.find(p) != std::string::npos; });
}

std::string RedactJSON(std::string_view json) {
  auto doc = utils::json::Parse(json);
  if (!doc) return fmt::format("<{} bytes, not JSON>", json.size());
  Walk(*doc);
  auto out = utils::json::Marshal(*doc);
  return out ? *out : std::string("<record not encodable>");
}

}  // namespace tkctl::cluster
