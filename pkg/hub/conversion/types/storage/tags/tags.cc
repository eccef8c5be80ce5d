// TagGroup and ProjectTagsAssociation <-> their stored config records: the metadata (the maps as
// copies, the modification time by the tag rule) and the tag and association lists rebuilt
// element by element.
#include "pkg/hub/conversion/types/storage/tags/tags.h"

#include "pkg/hub/conversion/types/storage/copy.h"

namespace tkctl::hub::storage::tags {
namespace {

namespace common = ::tkctl::types::common;

// What the same-named copy leaves to the metadata: the renamed id, the project and the time.
void toHubMeta(const common::TovikMeta& s, commonpb::Metadata& md) {
  md.id = s.ID;
  md.projectID = ProjectIDText(s.requestMeta.projectID);
  // Without a modification the creation time replaces whatever the hub held; a modification only
  // ever moves the hub's time forward (a hub without one counts as the epoch).
  if (!s.modifiedAt) {
    md.modifiedAt = HubTime(s.createdAt);
    return;
  }
  const record::Timestamp t = HubTime(*s.modifiedAt);
  const record::Timestamp current = md.modifiedAt ? *md.modifiedAt : record::Timestamp();
  if (Earlier(current, t)) md.modifiedAt = t;
}

void toSpokeMeta(const commonpb::Metadata& md, common::TovikMeta& s) { s.ID = md.id; }

}  // namespace

// Everything but the metadata's id and times goes by the same-named copy, merged so that empty
// maps leave the target's: the name, the maps and the lists, whose elements carry their fields
// under the same names on both sides (the stored association's tagID has no hub field: it reads
// as 0 from the hub).

std::vector<config::TagConfig> tagGroupConvertor::FromTagConfigList(const tagspb::TagGroup* hub) {
  if (hub == nullptr || !hub->spec) return {};
  return CopyList<config::TagConfig>(hub->spec->tags);
}

Result<void> tagGroupConvertor::To(tagspb::TagGroup& hub, config::TagGroup& s) {
  MergeSameNamed(s, hub, NotCarried<tagGroupConvertor>());
  toHubMeta(s.metadata, *hub.metadata.get());
  return {};
}

Result<void> tagGroupConvertor::From(const tagspb::TagGroup& hub, config::TagGroup& s) {
  MergeSameNamed(hub, s, NotCarried<tagGroupConvertor>());
  toSpokeMeta(*hub.metadata, s.metadata);
  return {};
}

std::vector<config::TagAssociation> projectTagsAssociationConvertor::FromProjectTagAssocList(
    const tagspb::ProjectTagsAssociation* hub) {
  if (hub == nullptr || !hub->spec) return {};
  return CopyList<config::TagAssociation>(hub->spec->associations);
}

Result<void> projectTagsAssociationConvertor::To(tagspb::ProjectTagsAssociation& hub,
                                                 config::ProjectTagsAssociation& s) {
  MergeSameNamed(s, hub, NotCarried<projectTagsAssociationConvertor>());
  toHubMeta(s.metadata, *hub.metadata.get());
  return {};
}

Result<void> projectTagsAssociationConvertor::From(const tagspb::ProjectTagsAssociation& hub,
                                                   config::ProjectTagsAssociation& s) {
  MergeSameNamed(hub, s, NotCarried<projectTagsAssociationConvertor>());
  toSpokeMeta(*hub.metadata, s.metadata);
  return {};
}

}  // namespace tkctl::hub::storage::tags
