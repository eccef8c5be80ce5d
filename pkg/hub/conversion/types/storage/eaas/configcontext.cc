// ConfigContext <-> the stored ConfigContext: environment variables, files, variables, sharing
// and the common status.
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {
namespace {

constexpr auto configContextSpecInto = [](const auto& in, auto& out) {
  ListInto(in.envs, out.envs, envDataInto());
  ListInto(in.files, out.files, fileInto);
  ListInto(in.variables, out.variables, variableInto());
  WhenPresent(in.sharing, out.sharing, sharingInto);
};

}  // namespace

Result<void> configContextConvertor::To(eaaspb::ConfigContext& hub, StorageConfigContext& stored) {
  const ev1::ConfigContext& s = *stored.Object;
  auto md = Need(s.metadata, "metadata");
  if (!md) return std::unexpected(md.error());
  auto spec = Need(s.spec, "spec");
  if (!spec) return std::unexpected(spec.error());
  toHubMetadata(**md, *hub.metadata.get(), Users::kLeft);
  eaaspb::ConfigContextSpec h;
  configContextSpecInto(**spec, h);
  hub.spec = std::move(h);
  hub.status = toHubStatus(s.status);
  return {};
}

Result<void> configContextConvertor::From(const eaaspb::ConfigContext& hub, StorageConfigContext& stored) {
  ev1::ConfigContext& s = *stored.Object;
  s.metadata = toSpokeMetadata(*hub.metadata);
  ev1::ConfigContextSpec spec;
  configContextSpecInto(*hub.spec, spec);
  s.spec = std::move(spec);
  s.status = toSpokeStatus(hub.status);
  return {};
}

}  // namespace tkctl::hub::storage::eaas
