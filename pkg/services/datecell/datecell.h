// The time cells of the older tables and detail lines: a record time in the forms of the
// Unix `date` command and of RFC 1123, each in the time's own offset.
#pragma once

#include <string>
#include <string_view>

#include "pkg/runtime/record/record.h"
#include "utils/json/json.h"

namespace tkctl::datecell {

// "Mon Jan _2 15:04:05 MST 2006" and "Mon, 02 Jan 2006 15:04:05 MST" of a time in its own
// offset ("UTC" for UTC, otherwise the offset as "+hhmm").
std::string UnixDate(const record::Time& t);
// The first form of an RFC 3339 text; a text that is no time as it is.
std::string UnixDateOfText(std::string_view rfc3339);
// That form of an item's metadata.createdAt: the creation cell of the older kinds' tables.
std::string CreatedAtCell(const utils::json::Value& item);
std::string RFC1123(const record::Time& t);

}  // namespace tkctl::datecell
