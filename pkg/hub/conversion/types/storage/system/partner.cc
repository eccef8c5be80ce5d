// Partner <-> the stored ostrel Partner: the branding texts both ways, the settings as the JSON
// text of a structured value.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

Result<void> partnerConvertor::To(systempb::Partner& hub, ostrel::Partner& stored) {
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  toHubIdentity(stored.metadata, md);
  // The branding texts and flag share their names; the settings change form below.
  CopySameNamed(stored.spec, spec, {"settings"});
  auto& settings = spec.settings.emplace() = record::Struct();
  if (auto r = settings.UnmarshalJSON(stored.spec.settings); !r)
    return utils::Fail(r.error().Wrap("unable to unmarshal partner setting"));
  return {};
}

Result<void> partnerConvertor::From(const systempb::Partner& hub, ostrel::Partner& stored) {
  toSpokeIdentity(*hub.metadata, stored.metadata);
  CopySameNamed(*hub.spec, stored.spec, {"settings"});
  auto json = hub.spec->settings ? hub.spec->settings->MarshalJSON() : Result<std::string>("{}");
  if (!json) return utils::Fail(json.error().Wrap("unable to marshal partner setting"));
  stored.spec.settings = std::move(*json);
  return {};
}

}  // namespace tkctl::hub::storage::system
