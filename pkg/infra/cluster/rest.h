// What every client of the older REST road shares besides the signed transport of the
// configuration it is given: path segments and query values encoded by the one URL helper,
// and replies decoded into (and bodies encoded from) the REST records.
#pragma once

#include "utils/json/nlohmann.h"
#include <string>
#include <string_view>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/documents/older.h"
#include "utils/error.h"
#include "utils/url.h"

namespace tkctl::cluster {

// One path segment or query value built from a name, percent-encoded for its place.
inline std::string Seg(std::string_view s) { return utils::PathSegment(s); }
inline std::string Q(std::string_view s) { return utils::QueryEscape(s); }

// A request addressed by an id or a name that a reply of the platform gave: an empty one would
// address another resource (the collection above it), so the request is refused before it is
// built, with "the platform's reply names no <what>".
inline utils::Result<void> Addressable(std::string_view value, std::string_view what) {
  if (value.empty()) return utils::Fail("the platform's reply names no " + std::string(what));
  return {};
}

using documents::Decode;

// A record as a request body (its JSON form, keys in the record's order).
template <class T>
utils::Result<nlohmann::ordered_json> Body(const T& rec) {
  return documents::RecordBody(rec);
}

}  // namespace tkctl::cluster
