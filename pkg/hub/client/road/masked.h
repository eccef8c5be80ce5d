// Documents that hold what a get printed in place of a secret. A record printed whole shows
// its secrets masked; that printout applied again as it is would store the mask text as the
// new secret, so an apply refuses it before any request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pkg/hub/client/road/road.h"
#include "utils/json/json.h"

namespace tkctl::hub::client::road {

// The first field of the document (in document order) whose value is the very text a get
// of the kind prints in place of the secret that field holds: the field's dotted path in the
// document ("spec.credentials.password"; an item of a list by its position,
// "spec.config.inputVars.0.value"). Only the fields the kind's printing masks count, each
// for the text it prints there. None when no field is so, or when the document does not read
// as a record of a registered kind (its own decoder reports that).
std::optional<std::string> MaskedField(const KindRoad& kind, const utils::json::Value& document);

}  // namespace tkctl::hub::client::road
