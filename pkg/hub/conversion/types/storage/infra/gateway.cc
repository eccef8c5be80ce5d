// Gateway <-> the stored v2 Gateway: only the name and the gateway type (by the same-named copy),
// the project id and the modification time travel.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::hub::storage::infra {

Result<void> gatewayConvertor::To(infrapb::Gateway& hub, StorageGateway& w) {
  const infrav2::Gateway& s = *w.Object;
  MergeSameNamed(s, hub, NotCarried<gatewayConvertor>());
  auto& md = *hub.metadata.get();
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  return {};
}

Result<void> gatewayConvertor::From(const infrapb::Gateway& hub, StorageGateway& w) {
  MergeSameNamed(hub, *w.Object, NotCarried<gatewayConvertor>());
  return {};
}

}  // namespace tkctl::hub::storage::infra
