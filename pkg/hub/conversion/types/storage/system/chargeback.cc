/*
 * Copies shared metadata between stored and hub objects and turns enum texts into numbers; the
 * description is stored as an annotation under kDescriptionKey.
 */
#include "pkg/hub/conversion/types/storage/system/chargeback.h"

namespace tkctl::hub::storage::system::chargeback {
namespace {

bool Before(const record::Timestamp& a, const record::Timestamp& b) {
  return a.seconds < b.seconds || (a.seconds == b.seconds && a.nanos < b.nanos);
}

}  // namespace

void toHubMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md) {
  md.name = s.name;
  md.id = s.ID;
  md.labels = s.labels;
  if (!s.annotations.empty()) md.description = ValueOf(s.annotations, kDescriptionKey);
  md.annotations = s.annotations;
  md.projectID = ProjectIDText(s.requestMeta.projectID);
  auto t = ModifiedTime(s.modifiedAt, s.createdAt);
  // The time only moves forward: a hub already at 50 s ignores a stored 40 s.
  if (!md.modifiedAt || Before(*md.modifiedAt, t)) md.modifiedAt = t;
}

void toSpokeMeta(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s, bool display_name) {
  s.name = md.name;
  if (display_name) s.displayName = md.displayName;
  s.labels = md.labels;
  s.annotations = md.annotations;
  // Without hub annotations the description is not stored at all.
  if (!md.annotations.empty()) s.annotations[std::string(kDescriptionKey)] = md.description;
}

std::optional<int32_t> EnumNumber(const record::EnumTable& t, std::string_view text) {
  // Empty text gives 0 without consulting the table.
  if (text.empty()) return 0;
  return record::EnumNumber(t, text);
}

}  // namespace tkctl::hub::storage::system::chargeback
