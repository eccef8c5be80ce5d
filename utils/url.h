// URL helpers: percent-encoding of path segments and query values built from names,
// query encoding with sorted keys, and splitting a URL into its parts. Every path segment
// and query value built from outside text passes through here, so that a separator in
// it cannot change which resource a request reaches.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::utils {

// One path segment built from a name (from a file, the command line or a reply):
// everything but the unreserved characters (A-Z a-z 0-9 - . _ ~) is percent-encoded, so
// "/", "?", "#", "%" and blanks never survive, and the segments "." and ".." are encoded
// whole ("%2E", "%2E%2E") so that they cannot climb the path.
std::string PathSegment(std::string_view s);

// Refuses a resource name or project that cannot stand as one path segment: one holding "/"
// or one that is "." or "..". Encoded, such a name would still reach another object on a
// server that decodes the segment before it looks the name up; `what` names the value in the
// error: `invalid project "..": a name may not hold "/" or be "." or ".."`.
utils::Result<void> CheckPathName(std::string_view what, std::string_view value);

// Refuses a request path (its query, if any, is not looked at) one of whose segments,
// escapes undone, is "." or "..": the encoded "%2E%2E" of a name "..", which a server that
// decodes the segment first takes as a step up the path. The error is CheckPathName's (the
// value named a "name"). A "/" inside a segment stays encoded ("a%2Fb"): values such as
// cloud resource names hold it. Every request of the signed transport passes here, whichever
// road built its path.
utils::Result<void> CheckPathSegments(std::string_view path);

// A path of several segments joined by "/" (such as an apiVersion "infra.plexora/v3"):
// each segment is encoded with PathSegment, the slashes stay.
std::string PathSegments(std::string_view s);

// Escapes a text for use as a query key or value: blanks become "+", everything but the
// unreserved characters is percent-encoded.
std::string QueryEscape(std::string_view s);

// "k1=v1&k2=v2" with keys in sorted order, each key and value query-escaped.
std::string EncodeQuery(const std::multimap<std::string, std::string>& values);

// Splits a query text into keys and values (undoing the escapes); pairs that do not
// decode are skipped.
std::multimap<std::string, std::string> ParseQuery(std::string_view query);

struct URL {
  std::string scheme;    // lower case: "http", "https"
  std::string host;      // host name or address, without brackets for IPv6
  std::string port;      // empty when the URL names none
  std::string path;      // as written, may be empty
  std::string query;     // after "?", without it
  bool force_query = false;  // the URL ends in "?" with nothing after it: kept as written
  bool bracketed = false;  // host was written in [ ] (IPv6)

  // host[:port], as the URL writes it (the form of the Host header).
  std::string HostPort() const;
  // scheme://host[:port]
  std::string Origin() const;
  // The port, or the scheme's default one.
  std::string EffectivePort() const;
};

// Parses an absolute http(s) URL. Fragment is dropped.
Result<URL> ParseURL(std::string_view text);

// Resolves a redirect target (absolute, scheme-relative, absolute-path or relative) against
// the URL it came from.
Result<URL> ResolveReference(const URL& base, std::string_view ref);

// The URL back as text.
std::string FormatURL(const URL& url);

}  // namespace tkctl::utils
