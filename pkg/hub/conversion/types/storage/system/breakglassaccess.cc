// BreakGlassAccess <-> the stored ostrel TemporaryGroupAccountObject: a user's temporary
// memberships in groups, each with a start time, a duration in hours and a time zone. The hub
// shows grant times as RFC 3339 texts; the store keeps UTC instants.
#include "pkg/runtime/record/timefmt.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {
namespace breakglass {
namespace {

// A grant time as text at whole seconds in the zone the time carries. A grant without the time
// (ConvertFrom never stores an expiry time, nor a start time for an empty text) shows an empty
// text.
std::string bgTimeText(const std::optional<record::Time>& t) {
  if (!t) return "";
  if (auto s = record::FormatRFC3339Seconds(*t)) return *s;
  record::Time whole = *t;
  whole.nanos = 0;
  return record::FormatRFC3339AnyYear(whole);
}

}  // namespace

std::vector<systempb::GroupSpec> toGroupDetails(const std::vector<ostrel::GroupExpirySpec>& in) {
  return MapList<systempb::GroupSpec>(in, [](const ostrel::GroupExpirySpec& g) {
    // The user type and each grant's expiry and time zone by the same-named copy; the group by
    // its name, the times as texts.
    systempb::GroupSpec out;
    CopySameNamed(g, out);
    for (size_t i = 0; i < g.groupExpiry.size(); ++i) {
      const ostrel::GroupExpiry& e = g.groupExpiry[i];
      systempb::GroupExpiryDetails& d = out.groupExpiry[i];
      d.name = e.groupName;
      d.startTime = bgTimeText(e.startTime);
      d.expiryTime = bgTimeText(e.expiryTime);
    }
    return out;
  });
}

Result<std::optional<record::Time>> getUTCTimeFromString(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The form is strict where the general reader is lenient: the separator and the zone letter
  // are upper case, and a fraction follows a point.
  if (text.find_first_of("tz,") != std::string_view::npos) {
    return utils::Failf("parsing time \"{}\" as \"2006-01-02T15:04:05Z07:00\": cannot parse", text);
  }
  auto t = record::ParseRFC3339(text);
  if (!t) return std::unexpected(t.error());
  t->offset = 0;
  return std::optional<record::Time>(*t);
}

Result<std::vector<ostrel::GroupExpirySpec>> fromGroupDetails(const std::vector<systempb::GroupSpec>& in) {
  std::vector<ostrel::GroupExpirySpec> out;
  out.reserve(in.size());
  for (const auto& g : in) {
    ostrel::GroupExpirySpec s;
    CopySameNamed(g, s);  // the user type and each grant's expiry and time zone
    for (size_t i = 0; i < g.groupExpiry.size(); ++i) {
      const systempb::GroupExpiryDetails& d = g.groupExpiry[i];
      auto start = getUTCTimeFromString(d.startTime);
      if (!start) return utils::Failf("invalid start time({}), {}", d.startTime, start.error().Text());
      s.groupExpiry[i].groupName = d.name;
      s.groupExpiry[i].startTime = *start;
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace breakglass

Result<void> breakGlassAccessConvertor::To(systempb::BreakGlassAccess& hub, StorageBreakGlassAccess& stored) {
  const auto& o = *stored.Object;
  auto& md = *hub.metadata.get();
  toHubPairedMeta(o.metadata, md);
  if (!o.spec.userDetail.username.empty()) md.name = o.spec.userDetail.username;
  hub.spec.get()->groups = breakglass::toGroupDetails(o.spec.groupSpec);
  systempb::BreakGlassAccessStatus status;
  if (o.status) {
    status.groups = CopyList<systempb::GroupStatus>(o.status->groupStatus);
  }
  hub.status = std::move(status);
  return {};
}

Result<void> breakGlassAccessConvertor::From(const systempb::BreakGlassAccess& hub, StorageBreakGlassAccess& stored) {
  const auto& md = *hub.metadata;
  auto& o = *stored.Object;
  toSpokePairedMeta(md, o.metadata);
  o.spec.userDetail = ostrel::UserDetail{};
  o.spec.userDetail.username = md.name;
  // The list is stored before its error is looked at: a failure leaves it empty.
  auto groups = breakglass::fromGroupDetails(hub.spec->groups);
  o.spec.groupSpec = groups ? std::move(*groups) : std::vector<ostrel::GroupExpirySpec>{};
  if (!groups) return std::unexpected(groups.error());
  return {};
}

}  // namespace tkctl::hub::storage::system
