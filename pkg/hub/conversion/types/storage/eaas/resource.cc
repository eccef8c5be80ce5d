// Resource <-> the stored Resource: metadata, variables (with fewer option fields than the
// shared variable conversion), sharing and the common status.
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {
namespace {

// A resource's variables carry no schema and of the override only its type and values.
constexpr Carry kResourceVariable{.schema = false, .selectors = false, .key_values = false};

template <class Out, class In>
Out resourceSpecOf(const In& in) {
  Out out;
  ListInto(in.variables, out.variables, variableInto(kResourceVariable));
  WhenPresent(in.sharing, out.sharing, sharingInto);
  return out;
}

}  // namespace

Result<eaaspb::ResourceSpec> resourceConvertor::toHubSpec() const {
  if (Bound() == nullptr) return utils::Fail("convertor is not bound to a stored value");
  auto spec = Need(Bound()->Object->spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  return resourceSpecOf<eaaspb::ResourceSpec>(**spec);
}

Result<void> resourceConvertor::To(eaaspb::Resource& hub, StorageResource& stored) {
  const ev1::Resource& s = *stored.Object;
  auto md = Need(s.metadata, "metadata");
  if (!md) return std::unexpected(md.error());
  toHubMetadata(**md, *hub.metadata.get(), Users::kLeft);
  auto spec = toHubSpec();
  if (!spec) return std::unexpected(spec.error());
  hub.spec = std::move(*spec);
  hub.status = toHubStatus(s.status);
  return {};
}

Result<void> resourceConvertor::From(const eaaspb::Resource& hub, StorageResource& stored) {
  ev1::Resource& s = *stored.Object;
  s.metadata = toSpokeMetadata(*hub.metadata);
  s.spec = resourceSpecOf<ev1::ResourceSpec>(*hub.spec);
  s.status = toSpokeStatus(hub.status);
  return {};
}

}  // namespace tkctl::hub::storage::eaas
