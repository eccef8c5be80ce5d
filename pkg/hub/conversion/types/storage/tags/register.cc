// The registration rows of the tags storage package.
#include "pkg/hub/conversion/types/hub/tags/tags.h"
#include "pkg/hub/conversion/types/storage/tags/tags.h"

namespace tkctl::hub::storage::tags {
namespace {

namespace hubtags = ::tkctl::hub::tags;

// One AddSpokesForHub call per kind, each under its stored record: TagGroup, then
// ProjectTagsAssociation.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubtags::TagGroup>(), {SpokeRow<tagGroupConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubtags::ProjectTagsAssociation>(), {SpokeRow<projectTagsAssociationConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::tags
