/*
 * Converts object metadata between its C++ record and strict JSON. Writing builds a fresh object
 * member by member, checking text and timestamp ranges on the way, and gives up the whole result
 * if one member fails. Reading dispatches on the exact member name to a typed helper that fills a
 * local record, which replaces the caller's record after the last member is accepted. The two
 * directions must stay in step: a member added to the writer's step list also needs a branch in
 * the reader, which refuses names it doesn't know.
 */
#include "pkg/hub/commonpb/metadata.h"

#include <set>

#include "pkg/hub/commonpb/timefmt.h"

namespace tkctl::hub::commonpb {
namespace {

using jsondoc::Json;

// The upper bound on seconds is exclusive while 999999999 is the last nanosecond accepted, so
// 1000000000 fails instead of carrying into the next second. The checks come first because the
// formatter's result is returned as it is.
utils::Result<std::string> TimeText(const WktTimestamp& t, std::string_view field) {
  if (t.seconds < kMinSeconds || t.seconds >= kMaxSecondsExclusive) {
    return utils::Failf("metadata: {}: timestamp seconds {} out of range", field, t.seconds);
  }
  if (t.nanos < 0 || t.nanos > 999999999) {
    return utils::Failf("metadata: {}: timestamp nanos {} out of range", field, t.nanos);
  }
  return FormatCanonical(t.seconds, t.nanos);
}

utils::Result<void> CheckText(std::string_view text, std::string_view field) {
  if (!ValidUTF8(text)) return utils::Failf("metadata: field {} contains invalid UTF-8", field);
  return {};
}

// Does no UTF-8 check itself; the caller must have run CheckText on both strings. A user with
// default fields yields an empty object, which keeps a present but blank user distinct from an
// absent one.
Json UserJson(const UserMeta& u) {
  Json j = Json::object();
  if (!u.id.empty()) j["id"] = u.id;
  if (u.isSSOUser) j["isSSOUser"] = true;
  if (!u.username.empty()) j["username"] = u.username;
  return j;
}

utils::Result<void> Str(const Json& v, std::string_view field, std::string& out) {
  if (v.is_null()) {
    out.clear();
    return {};
  }
  if (!v.is_string()) return utils::Failf("metadata: invalid value for string field {}: {}", field, jsondoc::Dump(v));
  out = v.get<std::string>();
  return {};
}

// Clears the target first, so a failure can leave it empty or partly filled. That does no harm
// here because MetadataFromJson passes maps of its local record.
utils::Result<void> StrMap(const Json& v, std::string_view field, std::map<std::string, std::string>& out) {
  out.clear();
  if (v.is_null()) return {};
  if (!v.is_object()) return utils::Failf("metadata: invalid value for map field {}: {}", field, jsondoc::Dump(v));
  for (const auto& [k, val] : v.items()) {
    // Needed because the assignment below would otherwise let a later entry silently replace an
    // earlier one.
    if (out.contains(k)) return utils::Failf("metadata: duplicate map key \"{}\" in field {}", k, field);
    if (!val.is_string()) {
      return utils::Failf("metadata: invalid value for string field {}[{}]: {}", field, k, jsondoc::Dump(val));
    }
    out[k] = val.get<std::string>();
  }
  return {};
}

utils::Result<void> Time(const Json& v, std::string_view field, std::optional<WktTimestamp>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  if (!v.is_string()) return utils::Failf("metadata: invalid value for timestamp field {}: {}", field, jsondoc::Dump(v));
  auto t = ParseRFC3339(v.get_ref<const std::string&>());
  if (!t) return utils::Failf("metadata: invalid {} value {}", field, jsondoc::Dump(v));
  // Applies the same second bounds as TimeText, so a time accepted here also passes the writer's
  // check on seconds.
  if (t->seconds < kMinSeconds || t->seconds >= kMaxSecondsExclusive) {
    return utils::Failf("metadata: {} value {} out of range", field, jsondoc::Dump(v));
  }
  out = WktTimestamp{t->seconds, t->nanos};
  return {};
}

utils::Result<void> User(const Json& v, std::string_view field, std::optional<UserMeta>& out) {
  if (v.is_null()) {
    out.reset();
    return {};
  }
  if (!v.is_object()) return utils::Failf("metadata: invalid value for message field {}: {}", field, jsondoc::Dump(v));
  // Collects into a local so a bad member leaves the target untouched. Members missing from the
  // object end up at their defaults, not at the target's previous values.
  UserMeta u;
  std::set<std::string> seen;
  for (const auto& [k, val] : v.items()) {
    if (!seen.insert(k).second) return utils::Failf("metadata: duplicate field \"{}\" in {}", k, field);
    if (k == "id") {
      if (auto r = Str(val, "id", u.id); !r) return r;
    } else if (k == "username") {
      if (auto r = Str(val, "username", u.username); !r) return r;
    } else if (k == "isSSOUser") {
      if (val.is_null()) {
        u.isSSOUser = false;
      } else if (val.is_boolean()) {
        u.isSSOUser = val.get<bool>();
      } else {
        return utils::Failf("metadata: invalid value for bool field isSSOUser: {}", jsondoc::Dump(val));
      }
    } else {
      return utils::Failf("metadata: unknown field \"{}\" in {}", k, field);
    }
  }
  out = std::move(u);
  return {};
}

}  // namespace

// Decodes each sequence to its code point and then judges the number. For bytes C3 A9, the lead
// gives n = 1 and cp = 3, and the continuation adds 0x29, making 0xE9. Empty text is valid.
bool ValidUTF8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int n;
    unsigned cp;
    if ((c >> 5) == 6) {
      n = 1;
      cp = c & 0x1f;
    } else if ((c >> 4) == 14) {
      n = 2;
      cp = c & 0x0f;
    } else if ((c >> 3) == 30) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + n, so that index must lie inside the text. A lone C3
    // gives 0 + 1 >= 1 and is refused before the loop can read past the end.
    if (i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) return false;
      cp = cp << 6 | (cc & 0x3f);
    }
    // Refuses overlong forms, values past the Unicode limit and surrogates. C0 80, for example,
    // decodes to 0, which fits in one byte, so the two-byte form fails.
    if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10ffff ||
        (cp >= 0xd800 && cp <= 0xdfff)) {
      return false;
    }
    i += static_cast<std::size_t>(n) + 1;
  }
  return true;
}

utils::Result<Json> MetadataToJson(const Metadata& m) {
  Json j = Json::object();
  auto text = [&](const char* key, const std::string& v) -> utils::Result<void> {
    if (v.empty()) return {};
    if (auto r = CheckText(v, key); !r) return r;
    j[key] = v;
    return {};
  };
  // Leaves out the member only when the whole map is empty; a label whose value is empty is still
  // written.
  auto map = [&](const char* key, const std::map<std::string, std::string>& v) -> utils::Result<void> {
    if (v.empty()) return {};
    Json o = Json::object();
    for (const auto& [k, val] : v) {
      if (auto r = CheckText(k, key); !r) return r;
      if (auto r = CheckText(val, key); !r) return r;
      o[k] = val;
    }
    j[key] = std::move(o);
    return {};
  };
  // Presence decides, not value: a timestamp of zero seconds and zero nanos is written as the
  // epoch.
  auto time = [&](const char* key, const std::optional<WktTimestamp>& t) -> utils::Result<void> {
    if (!t) return {};
    auto s = TimeText(*t, key);
    if (!s) return std::unexpected(s.error());
    j[key] = *s;
    return {};
  };
  auto user = [&](const char* key, const std::optional<UserMeta>& u) -> utils::Result<void> {
    if (!u) return {};
    if (auto r = CheckText(u->id, key); !r) return r;
    if (auto r = CheckText(u->username, key); !r) return r;
    j[key] = UserJson(*u);
    return {};
  };
  // The initializers run in order and all of them run, even after a failure. The loop below then
  // reports the first failed step in this order.
  utils::Result<void> steps[] = {text("name", m.name),
                                 text("description", m.description),
                                 map("labels", m.labels),
                                 map("annotations", m.annotations),
                                 text("project", m.project),
                                 text("id", m.id),
                                 time("modifiedAt", m.modifiedAt),
                                 text("projectID", m.projectID),
                                 time("createdAt", m.createdAt),
                                 text("displayName", m.displayName),
                                 user("createdBy", m.createdBy),
                                 user("modifiedBy", m.modifiedBy),
                                 text("workspace", m.workspace),
                                 text("workspaceID", m.workspaceID)};
  for (auto& r : steps) {
    if (!r) return std::unexpected(r.error());
  }
  return j;
}

utils::Result<void> MetadataFromJson(const Json& v, Metadata& out) {
  // Null succeeds and leaves the caller's record unchanged, whereas an empty object replaces it
  // with defaults.
  if (v.is_null()) return {};
  if (!v.is_object()) return utils::Failf("metadata: invalid value for message: {}", jsondoc::Dump(v));
  Metadata m;
  std::set<std::string> seen;
  for (const auto& [k, val] : v.items()) {
    if (!seen.insert(k).second) return utils::Failf("metadata: duplicate field \"{}\"", k);
    // Starts as success; the chosen branch overwrites it, and the single check after the chain
    // handles errors from every reader.
    utils::Result<void> r;
    if (k == "name") r = Str(val, k, m.name);
    else if (k == "description") r = Str(val, k, m.description);
    else if (k == "labels") r = StrMap(val, k, m.labels);
    else if (k == "annotations") r = StrMap(val, k, m.annotations);
    else if (k == "project") r = Str(val, k, m.project);
    else if (k == "id") r = Str(val, k, m.id);
    else if (k == "modifiedAt") r = Time(val, k, m.modifiedAt);
    else if (k == "projectID") r = Str(val, k, m.projectID);
    else if (k == "createdAt") r = Time(val, k, m.createdAt);
    else if (k == "displayName") r = Str(val, k, m.displayName);
    else if (k == "createdBy") r = User(val, k, m.createdBy);
    else if (k == "modifiedBy") r = User(val, k, m.modifiedBy);
    else if (k == "workspace") r = Str(val, k, m.workspace);
    else if (k == "workspaceID") r = Str(val, k, m.workspaceID);
    else return utils::Failf("metadata: unknown field \"{}\"", k);
    if (!r) return r;
  }
  out = std::move(m);
  return {};
}

}  // namespace tkctl::hub::commonpb
