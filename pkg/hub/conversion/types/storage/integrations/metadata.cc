/*
 * Metadata steps that run the storage kit's conversion and adjust what it does with reserved keys.
 */
#include "pkg/hub/conversion/types/storage/integrations/integrations.h"

namespace tkctl::hub::storage::integrations {

void MetaToHub(const ::tkctl::types::common::TovikMeta& s, ::tkctl::types::hub::commonpb::Metadata& md) {
  ToHubObjectMeta(s, md, /*strip_label_keys=*/true);
}

void MetaFromHub(const ::tkctl::types::hub::commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s) {
  storage::MetaFromHub(md, s);
  // Must follow the kit's copy: description "d" with no hub annotations stores one entry under the
  // key.
  if (md.annotations.empty() && !md.description.empty()) s.annotations[std::string(kDescriptionKey)] = md.description;
}

}  // namespace tkctl::hub::storage::integrations
