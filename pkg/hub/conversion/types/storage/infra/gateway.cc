// Gateway <-> the stored v2 Gateway: only the name, the gateway type, the project id and the
// modification time travel.
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::hub::storage::infra {

Result<void> gatewayConvertor::To(infrapb::Gateway& hub, StorageGateway& w) {
  const infrav2::Gateway& s = *w.Object;
  auto& md = *hub.metadata.get();
  md.name = s.metadata.name;
  hub.spec.get()->gatewayType = s.spec.gatewayType;
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  return {};
}

Result<void> gatewayConvertor::From(const infrapb::Gateway& hub, StorageGateway& w) {
  w.Object->metadata.name = hub.metadata->name;
  w.Object->spec.gatewayType = hub.spec->gatewayType;
  return {};
}

}  // namespace tkctl::hub::storage::infra
