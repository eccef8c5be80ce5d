// Percent-encoding of names that go into request URLs. Every path segment and query
// value built from a name, a project or any other outside text passes through here, so
// that a "/", "?", "#", "%" or blank in it cannot change which resource a request reaches.
#pragma once

#include <string>
#include <string_view>

namespace tkctl::utils::url {

// One path segment: everything but the unreserved characters (A-Z a-z 0-9 - . _ ~) is
// percent-encoded, and the segments "." and ".." are encoded whole so they cannot climb
// the path.
std::string PathSegment(std::string_view s);

// A path of several segments joined by "/" (such as an apiVersion "infra.plexora/v3"):
// each segment is encoded with PathSegment, the slashes stay.
std::string PathSegments(std::string_view s);

// A query key or value: unreserved characters stay, a blank becomes "+", the rest is
// percent-encoded.
std::string QueryEscape(std::string_view s);

}  // namespace tkctl::utils::url
