// Checks of the values that leave the program in a request: the API key, secret and
// organisation go into request headers, the endpoints become the request's host. A
// value that would break a header apart or point the request somewhere unexpected is
// refused when the configuration is loaded, with the setting's name.
#include <cctype>
#include <string_view>

#include <fmt/format.h>

#include "pkg/services/authprofile/transfer.h"
#include "pkg/services/config/config.h"

namespace tkctl::config {
namespace {

enum class Use { kNone, kHeader, kHost, kEndpoint };

Use UseOf(std::string_view key) {
  if (key == "api_key" || key == "api_secret" || key == "organization_name") return Use::kHeader;
  if (key == "ops_endpoint") return Use::kHost;
  if (key == "rest_endpoint") return Use::kEndpoint;
  return Use::kNone;
}

bool HostChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c >= 0x80;
}

bool ValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// host, host:port, [v6] or [v6]:port.
bool ValidEndpoint(std::string_view e) {
  std::string_view host = e;
  std::string_view port;
  bool has_port = false;
  if (e.starts_with('[')) {
    size_t close = e.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : e.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    std::string_view rest = e.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      has_port = true;
      port = rest.substr(1);
    }
    return !has_port || ValidPort(port);
  }
  size_t colon = e.find(':');
  if (colon != std::string_view::npos) {
    host = e.substr(0, colon);
    port = e.substr(colon + 1);
    has_port = true;
  }
  if (host.empty()) return false;
  for (unsigned char c : host) {
    if (!HostChar(c)) return false;
  }
  return !has_port || ValidPort(port);
}

}  // namespace

utils::Result<void> CheckSetting(std::string_view key, std::string_view shown_name, std::string_view value) {
  Use use = UseOf(key);
  if (use == Use::kNone || value.empty()) return {};
  // The value itself is never repeated: it may be a secret.
  if (auto at = authprofile::FindControlCharacter(value)) {
    return utils::Failf("{}: control character 0x{:02X} at position {} is not allowed (the value is sent in a "
                        "request header)",
                        shown_name, static_cast<unsigned char>(value[*at]), *at + 1);
  }
  if (use == Use::kEndpoint && !ValidEndpoint(value)) {
    std::string hint = value.find("://") != std::string_view::npos ? ", without a scheme such as \"https://\"" : "";
    return utils::Failf("{}: \"{}\" is not of the form host[:port] (such as api.example.com or 127.0.0.1:8443{})",
                        shown_name, value, hint);
  }
  return {};
}

}  // namespace tkctl::config
