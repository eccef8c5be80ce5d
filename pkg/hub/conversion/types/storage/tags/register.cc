// The registration rows of the tags storage package.
#include "pkg/hub/conversion/types/hub/tags/tags.h"
#include "pkg/hub/conversion/types/storage/tags/tags.h"

namespace tkctl::hub::storage::tags {

// One row per kind, each under its stored record: TagGroup, then
// ProjectTagsAssociation.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::tags
