// Partner <-> the stored ostrel Partner: the branding texts both ways, the settings as the JSON
// text of a structured value.
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {
namespace {

// The texts and flag both records hold under the same names.
template <class From, class To>
void CopySpec(const From& f, To& t) {
  t.host = f.host;
  t.domain = f.domain;
  t.tosLink = f.tosLink;
  t.logoLink = f.logoLink;
  t.notificationEmail = f.notificationEmail;
  t.helpdeskEmail = f.helpdeskEmail;
  t.productName = f.productName;
  t.supportTeamName = f.supportTeamName;
  t.opsHost = f.opsHost;
  t.favIconLink = f.favIconLink;
  t.isTOTPEnabled = f.isTOTPEnabled;
}

}  // namespace

Result<void> partnerConvertor::To(systempb::Partner& hub, ostrel::Partner& stored) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  toHubIdentity(stored.metadata, md);
  CopySpec(stored.spec, spec);
  auto& settings = spec.settings.emplace() = record::Struct();
  if (auto r = settings.UnmarshalJSON(stored.spec.settings); !r)
    return utils::Fail(r.error().Wrap("unable to unmarshal partner setting"));
  return {};
}

Result<void> partnerConvertor::From(const systempb::Partner& hub, ostrel::Partner& stored) {
  toSpokeIdentity(*hub.metadata, stored.metadata);
  CopySpec(*hub.spec, stored.spec);
  auto json = hub.spec->settings ? hub.spec->settings->MarshalJSON() : Result<std::string>("{}");
  if (!json) return utils::Fail(json.error().Wrap("unable to marshal partner setting"));
  stored.spec.settings = std::move(*json);
  return {};
}

}  // namespace tkctl::hub::storage::system
