// The body of the delivery families' share requests (assign and unassign of projects): the
// share mode, and the project ids only when the mode is "CUSTOM" (else an empty list, never
// null).
#pragma once

#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

namespace tkctl::delivery {

inline nlohmann::ordered_json SharePayload(const std::string& share_mode, const std::vector<std::string>& projects) {
  nlohmann::ordered_json payload = {{"projects", nlohmann::ordered_json::array()}, {"shareMode", share_mode}};
  if (share_mode == "CUSTOM")
    for (const auto& p : projects) payload["projects"].push_back({{"project_id", p}});
  return payload;
}

}  // namespace tkctl::delivery
