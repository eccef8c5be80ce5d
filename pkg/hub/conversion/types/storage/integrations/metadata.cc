#include "pkg/hub/conversion/types/storage/integrations/integrations.h"

namespace tkctl::hub::storage::integrations {

void MetaToHub(const ::tkctl::types::common::TovikMeta& s, ::tkctl::types::hub::commonpb::Metadata& md) {
  StoredMetaToHub(s, md);
  md.labels.erase(std::string(kDescriptionKey));
  md.labels.erase(std::string(kNameKey));
}

void MetaFromHub(const ::tkctl::types::hub::commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s) {
  HubMetaToStored(md, s);
  if (md.annotations.empty() && !md.description.empty()) s.annotations[std::string(kDescriptionKey)] = md.description;
}

}  // namespace tkctl::hub::storage::integrations
