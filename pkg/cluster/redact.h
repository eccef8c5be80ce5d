// Debug dumps of cluster records with their secrets blanked: a cluster record carries the
// node credentials (`cert`, `passphrase`), its resource token and, in places, passwords and
// keys; none of them may reach a log line. The dump is the record's JSON with the value of
// every secret member (by key, at any depth) replaced by "[redacted]".
#pragma once

#include <string>
#include <string_view>

namespace tkctl::cluster {

// True for member names that hold secrets: cert, passphrase, token, password, secret,
// private keys, kubeconfigs, credentials and API keys (letter case ignored).
bool IsSecretKey(std::string_view key);

// The JSON text with secret values replaced (compact); a text that is not JSON comes back
// as "<n bytes, not JSON>" so that nothing of it is shown.
std::string RedactJSON(std::string_view json);

// The JSON dump of a record with its secrets blanked.
template <class T>
std::string Dump(const T& record) {
  auto text = record.MarshalJSON();
  return text ? RedactJSON(*text) : std::string("<record not encodable>");
}

}  // namespace tkctl::cluster
