// The registration rows of the service mesh storage package.
#include "pkg/hub/conversion/types/hub/servicemesh/servicemesh.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {

// One row per kind, each rule kind before its policy kind; the scheme knows each
// by its stored object record.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::servicemesh
