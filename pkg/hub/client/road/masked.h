// Documents that hold what a get printed in place of a secret. A record printed whole shows
// its secrets masked; that printout sent again as it is would store the mask text as the new
// secret, so every road that sends a record of a kind on this road refuses it before any
// request (pkg/services/documents/masked.h says the rule and the line), the kind's mask sites
// read from its row: the steps its get takes to print the record whole.
#pragma once

#include "pkg/hub/client/road/road.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::hub::client::road {

// The refusal (documents::RefuseMasked) of a document of the kind, or of a decoded record,
// holding a mask text where a get of the kind prints one in place of the secret that field
// holds; nothing when the kind's get masks nothing, or when the document does not read as a
// record of a registered kind (its own decoder reports that).
utils::Result<void> RefuseMasked(const KindRoad& kind, const utils::json::Value& document);
utils::Result<void> RefuseMasked(const KindRoad& kind, const hub::Hub& object);

}  // namespace tkctl::hub::client::road
