// The decoders of the delivery kinds' documents on the typed road (road/decode.h): registry,
// catalog and override documents may hold credentials, and no decoder writes them anywhere.
#pragma once

#include <string>
#include <string_view>

#include "pkg/hub/client/road/road.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::delivery {

// The decoders of the delivery kinds: their rows (get_list.h).
extern const hub::client::road::KindRoad &kAddon, &kBlueprint, &kNamespace, &kWorkload, &kWorkloadTemplate,
    &kCatalog, &kClusterOverride, &kRepository, &kContainerRegistry;

inline auto DecodeV3WorkloadFromBinary(const std::string& name, std::string_view doc) {
  return hub::client::road::DecodeV3(kWorkload, name, doc);
}

}  // namespace tkctl::delivery
