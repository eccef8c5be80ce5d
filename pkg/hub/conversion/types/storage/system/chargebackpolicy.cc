// ChargebackCommonServicesPolicy <-> the stored config record: which clusters and namespaces count
// as common services. Lists are appended to what the target already holds.
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {
namespace {

// Labels are rebuilt key by key because the hub and the stored side use different record types.
// New entries go behind those already in the target, without a check for a key that is there
// already.
template <class To, class From>
void AppendLabels(const std::vector<From>& from, std::vector<To>& to) {
  for (const auto& l : from) {
    To out;
    out.key = l.key;
    out.value = l.value;
    to.push_back(std::move(out));
  }
}

// The two vectors must be different objects, as inserting a vector's own range into itself is
// undefined.
void AppendTexts(const std::vector<std::string>& from, std::vector<std::string>& to) {
  to.insert(to.end(), from.begin(), from.end());
}

// The four lists of the two specs, which have the same names.
template <class From, class To>
void AppendLists(const From& f, To& t) {
  AppendTexts(f.clusters, t.clusters);
  AppendLabels(f.clusterLabels, t.clusterLabels);
  AppendTexts(f.commonServicesNamespaces, t.commonServicesNamespaces);
  AppendLabels(f.commonServicesNamespaceLabels, t.commonServicesNamespaceLabels);
}

}  // namespace

// The existing hub spec is filled in place, not replaced: converting c1 and c2 twice into one hub
// object gives c1, c2, c1, c2. A caller that wants only the stored entries has to pass an empty
// spec.
Result<void> chargebackCommonServicesPolicyConvertor::toHubSpec(systempb::ChargebackCommonServicesPolicy& hub,
                                                                const Stored& s) {
  auto& spec = *hub.spec.get();
  spec.selectionType = EnumText(config::ChargebackClusterFilterType_table, static_cast<int32_t>(s.spec.selectionType));
  spec.policyProject = s.spec.policyProject;
  AppendLists(s.spec, spec);
  return {};
}

Result<void> chargebackCommonServicesPolicyConvertor::toSpokeSpec(const systempb::ChargebackCommonServicesPolicy& hub,
                                                                  Stored& s) {
  const auto& spec = *hub.spec;
  auto type = chargeback::EnumNumber(config::ChargebackClusterFilterType_table, spec.selectionType);
  // This must stay ahead of the appends, which could not be taken back after an error.
  if (!type) return utils::Fail("chargeback common services selection type not supported");
  // Single values are overwritten, even by an empty text; only the lists grow.
  s.spec.policyProject = spec.policyProject;
  AppendLists(spec, s.spec);
  s.spec.selectionType = static_cast<config::ChargebackClusterFilterType>(*type);
  return {};
}

}  // namespace tkctl::hub::storage::system
