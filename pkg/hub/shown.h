// Current objects as a get prints them to their user: the JSON form with every field their
// schemas mark secret blanked, whatever the road that read them.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A list's form in parts (a list written one item at a time: its text, whose "items" value at
// [at, end) stands for the items' texts), as ShownJSON gives the whole form. ShownItem: one
// item's encoded text, its secrets blanked (*blanked says whether any was; an item of a record
// that holds no field marked secret is not read again). ShownAgain then, when any item was
// blanked: the form written again member by member, as ShownJSON writes a blanked list.
utils::Result<std::string> ShownItem(std::string encoded, const Hub& item, bool* blanked);
utils::Result<void> ShownAgain(std::string& text, size_t& at, size_t& end, std::vector<std::string_view>& items,
                               std::deque<std::string>& own, const std::vector<bool>& blanked);

}  // namespace tkctl::hub
