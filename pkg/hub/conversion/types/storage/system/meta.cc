// The metadata rules the package's kinds share.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

// The name and description by the same-named copy, the id under its other spelling; the times
// are not carried.
void toHubIdentity(const ::tkctl::types::common::TovikMetaV1& s, commonpb::Metadata& md) {
  CopySameNamed(s, md, {"createdAt", "modifiedAt"});
  md.id = s.ID;
}

void toSpokeIdentity(const commonpb::Metadata& md, ::tkctl::types::common::TovikMetaV1& s) {
  CopySameNamed(md, s, {"createdAt", "modifiedAt"});
  s.ID = md.id;
}

void toHubPairedMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md) {
  md.name = s.name;
  md.id = s.ID;
  // Given labels, even empty ones, carry the description; given annotations are copied.
  if (record::IsPresent(s, 6)) {
    md.labels = s.labels;
    md.description = ValueOf(s.annotations, kDescriptionKey);
  }
  if (record::IsPresent(s, 7)) md.annotations = s.annotations;
  md.modifiedAt = ModifiedTime(s.modifiedAt, s.createdAt);
}

void toSpokePairedMeta(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s) {
  MetaFromHub(md, s);
  s.ID = md.id;
}

namespace chargeback {

// The name, labels and annotations by the same-named copy; the display name is not read back and
// the modification time only ever moves forward.
void toHubMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md) {
  CopySameNamed(s, md, {"displayName", "createdAt", "modifiedAt"});
  md.id = s.ID;
  if (record::IsPresent(s, 7)) md.description = ValueOf(s.annotations, kDescriptionKey);
  md.projectID = ProjectIDText(s.requestMeta.projectID);
  KeepLater(md.modifiedAt, ModifiedTime(s.modifiedAt, s.createdAt));
}

void toSpokeMeta(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s, bool display_name) {
  MetaFromHub(md, s);
  if (display_name) s.displayName = md.displayName;
}

std::optional<int32_t> EnumNumber(const record::EnumTable& t, std::string_view text) {
  if (text.empty()) return 0;
  return record::EnumNumber(t, text);
}

}  // namespace chargeback
}  // namespace tkctl::hub::storage::system
