/*
 * Finishes the hub metadata after the same-named merge in VersionedConvertor::To, with the values
 * that are renamed, split or computed.
 */
#include "pkg/hub/conversion/types/storage/servicemesh/versioned.h"

namespace tkctl::hub::storage::servicemesh {

void toHubObjectMeta(const ::tkctl::types::common::TovikMeta& object, const ::tkctl::types::common::TovikMeta* version,
                     commonpb::Metadata& md) {
  md.id = object.ID;
  // An empty stored map leaves the hub's annotations and description alone; a nonempty one without
  // the key empties the description.
  if (!object.annotations.empty()) {
    md.annotations = Without(object.annotations, {kDescriptionKey});
    md.description = ValueOf(object.annotations, kDescriptionKey);
  }
  md.projectID = ProjectIDText(object.requestMeta.projectID);
  if (version != nullptr) md.modifiedAt = HubTime(version->createdAt);
  KeepLater(md.modifiedAt, ModifiedTime(object.modifiedAt, object.createdAt));
}

}  // namespace tkctl::hub::storage::servicemesh
