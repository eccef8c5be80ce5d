/*
 * Validates object headers, stamps them on insert and update, and converts the first header form
 * into the second. The hooks go through Insert or Update into CheckAndStamp, which runs Validate
 * before it changes anything. Validate gathers the messages of the three name and label checks
 * into one error text. Templates let both header types share this path, so they must have the same
 * member names for the fields used here.
 */
#include "pkg/services/common/meta.h"

#include <fmt/format.h>
#include <re2/re2.h>

#include "pkg/services/common/ids.h"

namespace tkctl::common {

namespace {

constexpr const char* kDns1123Fmt = "[a-z0-9]([-a-z0-9]*[a-z0-9])?(\\.[a-z0-9]([-a-z0-9]*[a-z0-9])?)*";
constexpr const char* kDns1123Msg =
    "a lowercase RFC 1123 subdomain must consist of lower case alphanumeric characters, '-' or '.', and must "
    "start and end with an alphanumeric character";
constexpr const char* kQualifiedFmt = "([A-Za-z0-9][-A-Za-z0-9_.]*)?[A-Za-z0-9]";
constexpr const char* kQualifiedMsg =
    "must consist of alphanumeric characters, '-', '_' or '.', and must start and end with an alphanumeric "
    "character";
// The qualified name pattern wrapped in an optional group, which is what lets an empty label value
// pass.
constexpr const char* kLabelFmt = "(([A-Za-z0-9][-A-Za-z0-9_.]*)?[A-Za-z0-9])?";
constexpr const char* kLabelMsg =
    "a valid label must be an empty string or consist of alphanumeric characters, '-', '_' or '.', and must "
    "start and end with an alphanumeric character";

// The whole text must match; RE2 treats a final line break as text, as intended.
bool Matches(std::string_view value, const char* pattern) {
  static const RE2 dns(kDns1123Fmt), qualified(kQualifiedFmt), label(kLabelFmt);
  // Compares pointers, not text: callers must pass one of the constants above, and a pointer other
  // than the first two selects the label pattern.
  const RE2& re = pattern == kDns1123Fmt ? dns : pattern == kQualifiedFmt ? qualified : label;
  return RE2::FullMatch(re2::StringPiece(value.data(), value.size()), re);
}

std::string RegexError(const char* msg, const char* fmt_, std::vector<const char*> examples) {
  std::string out = std::string(msg) + " (e.g. ";
  for (size_t i = 0; i < examples.size(); ++i) {
    if (i > 0) out += " or ";
    // The comma follows each example, the last one included, so several examples read "'MyName',
    // or 'my.name', " with two spaces before "or". The tests compare this spacing exactly.
    out += "'" + std::string(examples[i]) + "', ";
  }
  return out + "regex used for validation is '" + fmt_ + "')";
}

std::string MaxLen(size_t n) { return fmt::format("must be no more than {} characters", n); }

template <class H>
utils::Result<void> Validate(const H& m) {
  // The order of the checks is the order of the messages: name, then labels, then annotations.
  std::vector<std::string> all = IsDNS1123Subdomain(m.name);
  for (const auto& [k, v] : m.labels) {
    for (auto& e : IsQualifiedName(k)) all.push_back(std::move(e));
    for (auto& e : IsValidLabelValue(v)) all.push_back(std::move(e));
  }
  // Only annotation keys are checked; their values may hold free text of any length.
  for (const auto& [k, v] : m.annotations)
    for (auto& e : IsQualifiedName(k)) all.push_back(std::move(e));
  if (all.empty()) return {};
  std::string text;
  // An empty text marks the first message, which works because none of the checks yields an empty
  // message.
  for (const auto& e : all) text += (text.empty() ? "" : ", ") + e;
  return utils::Fail(text);
}

// The checks of a write, the display name defaulted to the name, and the time of the write
// in the member that `stamp` picks (its creation or its change).
template <class H, class Stamp>
utils::Result<void> CheckAndStamp(H& m, const NowFn& now, Stamp stamp) {
  if (auto r = Validate(m); !r) return r;
  // Validation has already refused an empty name, so the display name is non-empty from here on.
  if (m.displayName.empty()) m.displayName = m.name;
  stamp(m) = now();
  return {};
}

template <class H>
utils::Result<void> Insert(H& m, const NowFn& now) {
  // The auto& return type matters: with plain auto the lambda would return a copy and the time
  // would be lost.
  return CheckAndStamp(m, now, [](H& h) -> auto& { return h.createdAt; });
}

template <class H>
utils::Result<void> Update(H& m, const NowFn& now) {
  // Picks modifiedAt alone, so an update leaves createdAt as it was.
  return CheckAndStamp(m, now, [](H& h) -> auto& { return h.modifiedAt; });
}

std::string IdText(int64_t n) {
  std::string s;
  (void)idv2::FromInt64(&s, n);  // a negative number cannot be encoded: stays empty
  return s;
}

}  // namespace

std::vector<std::string> IsDNS1123Subdomain(std::string_view value) {
  std::vector<std::string> errs;
  // Length and pattern are tested independently, so a value that breaks both rules gets two
  // messages, the length first. Sizes count bytes.
  if (value.size() > 253) errs.push_back(MaxLen(253));
  if (!Matches(value, kDns1123Fmt)) errs.push_back(RegexError(kDns1123Msg, kDns1123Fmt, {"example.com"}));
  return errs;
}

std::vector<std::string> IsQualifiedName(std::string_view value) {
  std::vector<std::string> errs;
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t slash = value.find('/', start);
    // Empty pieces are kept: "app/" gives "app" and "", "/app" gives "" and "app". That is how the
    // code below can tell a missing part from a name without a prefix.
    parts.push_back(value.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::string_view name;
  if (parts.size() == 1) {
    name = parts[0];
  } else if (parts.size() == 2) {
    std::string_view prefix = parts[0];
    name = parts[1];
    // An empty prefix gets this message alone, without the subdomain message that the pattern
    // would add.
    if (prefix.empty()) errs.push_back("prefix part must be non-empty");
    else
      for (const auto& e : IsDNS1123Subdomain(prefix)) errs.push_back("prefix part " + e);
  } else {
    errs.push_back("a qualified name " + RegexError(kQualifiedMsg, kQualifiedFmt, {"MyName", "my.name", "123-abc"}) +
                   " with an optional DNS subdomain prefix and '/' (e.g. 'example.com/MyName')");
    // With three or more parts it is unclear which one is the name, so the part checks are
    // skipped.
    return errs;
  }
  if (name.empty()) errs.push_back("name part must be non-empty");
  else if (name.size() > 63) errs.push_back("name part " + MaxLen(63));
  // Runs for an empty name too, since the pattern needs at least one character; "app/" therefore
  // reports two problems for its name part.
  if (!Matches(name, kQualifiedFmt))
    errs.push_back("name part " + RegexError(kQualifiedMsg, kQualifiedFmt, {"MyName", "my.name", "123-abc"}));
  return errs;
}

std::vector<std::string> IsValidLabelValue(std::string_view value) {
  std::vector<std::string> errs;
  if (value.size() > 63) errs.push_back(MaxLen(63));
  if (!Matches(value, kLabelFmt)) errs.push_back(RegexError(kLabelMsg, kLabelFmt, {"MyValue", "my_value", "12345"}));
  return errs;
}

utils::Result<void> ValidateMeta(const TovikMeta& m) { return Validate(m); }
utils::Result<void> ValidateV2Meta(const TovikMetaV2& m) { return Validate(m); }

utils::Result<void> BeforeInsert(TovikMeta& m, const NowFn& now) { return Insert(m, now); }
utils::Result<void> BeforeInsert(TovikMetaV2& m, const NowFn& now) { return Insert(m, now); }
utils::Result<void> BeforeUpdate(TovikMeta& m, const NowFn& now) { return Update(m, now); }
utils::Result<void> BeforeUpdate(TovikMetaV2& m, const NowFn& now) { return Update(m, now); }

// Copies member by member, so a field added to both headers reaches the result only once it is
// also listed here. The source stays unchanged, and nothing is validated or stamped.
TovikMetaV2 ToTovikMetaV2(const TovikMeta& m) {
  TovikMetaV2 v2;
  v2.name = m.name;
  v2.displayName = m.displayName;
  v2.createdAt = m.createdAt;
  v2.modifiedAt = m.modifiedAt;
  v2.deletedAt = m.deletedAt;
  v2.labels = m.labels;
  v2.annotations = m.annotations;
  v2.urlScope = m.urlScope;
  v2.ID = m.ID;
  const auto& r = m.requestMeta;
  auto& o = v2.requestMeta;
  o.organizationID = IdText(r.organizationID);
  o.partnerID = IdText(r.partnerID);
  o.projectID = IdText(r.projectID);
  // The account id is encoded by bareid::String, while the three ids above go through IdText.
  o.accountID = bareid::String(r.accountID);
  o.ignoreScopeDefault = r.ignoreScopeDefault;
  o.globalScope = r.globalScope;
  o.isSSOUser = r.isSSOUser;
  o.is_super_admin = r.is_super_admin;
  o.is_partner_admin = r.is_partner_admin;
  o.username = r.username;
  o.auth_type = r.auth_type;
  o.idp = r.idp;
  o.client_type = r.client_type;
  o.groups = r.groups;
  o.namespaces = r.namespaces;
  o.is_org_admin = r.is_org_admin;
  o.is_all_ns_access = r.is_all_ns_access;
  o.is_readonly_org_admin = r.is_readonly_org_admin;
  o.rego_query = r.rego_query;
  o.project = r.project;
  return v2;
}

}  // namespace tkctl::common
