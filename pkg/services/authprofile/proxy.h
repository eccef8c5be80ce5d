// Choice of the proxy for one request from the usual environment variables, by the rules
// the platform's other clients follow: HTTPS_PROXY/https_proxy for https URLs,
// HTTP_PROXY/http_proxy for http ones (upper case first), NO_PROXY/no_proxy exclusions,
// and never a proxy for localhost or loopback addresses.
#pragma once

#include <functional>
#include <string>

#include "utils/environment.h"
#include "utils/url.h"

namespace tkctl::authprofile {

using EnvLookup = std::function<std::string(const char*)>;

// The proxy URL for a request URL, or empty for a direct connection. A proxy given
// without a scheme is taken as "http://".
std::string ProxyForURL(const utils::URL& url, const EnvLookup& env);

// The lookup of ProxyForURL over an environment (unset and empty are alike); no variable
// is set when env is null.
EnvLookup LookupIn(const utils::Environment* env);

}  // namespace tkctl::authprofile
