// Current objects as a get prints them to their user: the JSON form with every field their
// schemas mark secret blanked, whatever the road that read them.
#pragma once

#include <span>
#include <string>

#include "pkg/hub/hub.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::hub {

// Blanks in `doc`, the JSON form of printed objects, every field their schemas mark secret, in
// the objects and the records they hold (log::RedactBySchema). `items` are the printed objects:
// one for a single object (`list` false), else the list's items in order, matched to the
// form's "items". True when anything was blanked.
bool BlankSecretFields(utils::json::Value& doc, std::span<Hub* const> items, bool list);

// The same over the encoded JSON text: the text comes back as it came when nothing was
// blanked, else written again.
utils::Result<std::string> ShownJSON(const std::string& encoded, std::span<Hub* const> items, bool list);

}  // namespace tkctl::hub
