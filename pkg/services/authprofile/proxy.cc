/*
 * Picks the proxy for a request URL from environment values read through a lookup function, where
 * an empty string counts as unset. Loopback hosts are settled first, then the variable for the
 * URL's scheme is read, and the exclusion list is consulted just when a proxy was found. Hosts are
 * compared as text or as literal addresses; no name is resolved here.
 */
#include "pkg/services/authprofile/proxy.h"
#include "utils/strings.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace tkctl::authprofile {
namespace {

std::string FirstSet(const EnvLookup& env, const char* upper, const char* lower) {
  std::string v = env(upper);
  return v.empty() ? env(lower) : v;
}

bool IsLoopback(const std::string& host) {
  if (utils::ToLowerAscii(host) == "localhost") return true;
  in_addr a4{};
  if (inet_pton(AF_INET, host.c_str(), &a4) == 1) return (ntohl(a4.s_addr) >> 24) == 127;
  in6_addr a6{};
  if (inet_pton(AF_INET6, host.c_str(), &a6) == 1) return IN6_IS_ADDR_LOOPBACK(&a6);
  return false;
}

bool InCidr(const std::string& host, std::string_view cidr) {
  size_t slash = cidr.find('/');
  std::string net(cidr.substr(0, slash));
  int bits = std::atoi(std::string(cidr.substr(slash + 1)).c_str());
  in_addr h{}, n{};
  if (inet_pton(AF_INET, host.c_str(), &h) == 1 && inet_pton(AF_INET, net.c_str(), &n) == 1) {
    // A zero prefix must return before the mask is built, since shifting a 32-bit value by 32 is
    // undefined.
    if (bits <= 0) return true;
    if (bits > 32) return false;
    // For /8, (1u << 24) - 1 is 0x00ffffff, and its complement 0xff000000 keeps the first octet.
    uint32_t mask = bits == 32 ? 0xffffffffu : ~((1u << (32 - bits)) - 1);
    return (ntohl(h.s_addr) & mask) == (ntohl(n.s_addr) & mask);
  }
  return false;
}

// True when an entry of the NO_PROXY list covers the host (and port).
bool Excluded(const utils::URL& url, const std::string& no_proxy) {
  std::string host = utils::ToLowerAscii(url.host);
  std::string port = url.EffectivePort();
  std::string_view list = no_proxy;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string entry = utils::ToLowerAscii(std::string(list.substr(0, comma)));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    entry.erase(0, entry.find_first_not_of(" \t"));
    entry.erase(entry.find_last_not_of(" \t") + 1);
    if (entry.empty()) continue;
    if (entry == "*") return true;
    if (entry.find('/') != std::string::npos) {
      if (InCidr(host, entry)) return true;
      continue;
    }
    std::string entry_port;
    size_t colon = entry.rfind(':');
    // A port is split off only at a sole colon, so "example.com:8080" is split while a bare IPv6
    // address such as "::1" stays whole.
    if (colon != std::string::npos && entry.find(']') == std::string::npos && entry.find(':') == colon) {
      entry_port = entry.substr(colon + 1);
      entry = entry.substr(0, colon);
    }
    if (!entry_port.empty() && entry_port != port) continue;
    if (entry.front() == '[' && entry.back() == ']') entry = entry.substr(1, entry.size() - 2);
    if (entry == host) return true;
    // "*.example.com" becomes ".example.com", which covers subdomains and example.com itself.
    if (entry.front() == '*') entry = entry.substr(1);
    if (entry.front() == '.') {
      if (host.size() > entry.size() && host.compare(host.size() - entry.size(), entry.size(), entry) == 0) return true;
      if (host == entry.substr(1)) return true;
    } else if (host.size() > entry.size() + 1 &&
               host.compare(host.size() - entry.size(), entry.size(), entry) == 0 &&
               host[host.size() - entry.size() - 1] == '.') {
      // The dot before the suffix is required: "example.com" covers "api.example.com" but not
      // "badexample.com".
      return true;
    }
  }
  return false;
}

}  // namespace

// The returned function keeps the raw pointer, so the environment must outlive it.
EnvLookup LookupIn(const utils::Environment* env) {
  return [env](const char* name) { return env != nullptr ? env->Get(name) : std::string(); };
}

std::string ProxyForURL(const utils::URL& url, const EnvLookup& env) {
  if (IsLoopback(url.host)) return {};
  std::string proxy = url.scheme == "https" ? FirstSet(env, "HTTPS_PROXY", "https_proxy")
                                            : FirstSet(env, "HTTP_PROXY", "http_proxy");
  if (proxy.empty()) return {};
  if (Excluded(url, FirstSet(env, "NO_PROXY", "no_proxy"))) return {};
  if (proxy.find("://") == std::string::npos) proxy = "http://" + proxy;
  return proxy;
}

}  // namespace tkctl::authprofile
