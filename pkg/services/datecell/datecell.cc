/*
 * Formats record times as table cells in the `date` and RFC 1123 layouts. Split does the shared
 * work, shifting to the time's own offset and working out weekday, month and zone; the two
 * formatters only lay out its parts. The text and item readers end in UnixDate, or give the text
 * back when it doesn't parse.
 */
#include "pkg/services/datecell/datecell.h"

#include <fmt/format.h>

#include "pkg/runtime/record/timefmt.h"
#include "utils/civil.h"

namespace tkctl::datecell {
namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Parts {
  utils::Civil civil;
  const char* weekday;
  const char* month;
  std::string zone;
};

Parts Split(const record::Time& t) {
  const int64_t local = t.seconds + t.offset;
  // Rounds down, where plain division would round toward zero and put times before 1970 on the
  // wrong day. With local -19800 it gives -(106199 / 86400) = -1, and the weekday below is (-1 + 7
  // + 4) % 7 = 3, "Wed".
  const int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
  // 1970-01-01 was a Thursday.
  const int64_t weekday = ((days % 7) + 7 + 4) % 7;
  Parts p{utils::CivilFromSeconds(local), kDays[weekday], "", ""};
  p.month = kMonths[p.civil.month - 1];
  if (t.offset == 0) {
    p.zone = "UTC";
  } else {
    // The sign is taken off first so that / and % work on a positive number: -19800 gives 5 and
    // 30, hence "-0530".
    const int off = t.offset < 0 ? -t.offset : t.offset;
    p.zone = fmt::format("{}{:02}{:02}", t.offset < 0 ? '-' : '+', off / 3600, off / 60 % 60);
  }
  return p;
}

}  // namespace

std::string UnixDate(const record::Time& t) {
  const Parts p = Split(t);
  // The year has at least four digits: the zero time of a record shows year 0001.
  return fmt::format("{} {} {:>2} {:02}:{:02}:{:02} {} {:04}", p.weekday, p.month, p.civil.day, p.civil.hour,
                     p.civil.minute, p.civil.second, p.zone, p.civil.year);
}

std::string UnixDateOfText(std::string_view rfc3339) {
  auto t = record::ParseRFC3339(rfc3339);
  return t ? UnixDate(*t) : std::string(rfc3339);
}

std::string CreatedAtCell(const utils::json::Value& item) {
  auto meta = item.find("metadata");
  if (meta == item.end() || !meta->is_object()) return UnixDateOfText("");
  auto created = meta->find("createdAt");
  return UnixDateOfText(created != meta->end() && created->is_string() ? created->get<std::string>() : "");
}

std::string RFC1123(const record::Time& t) {
  const Parts p = Split(t);
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} {}", p.weekday, p.civil.day, p.month, p.civil.year,
                     p.civil.hour, p.civil.minute, p.civil.second, p.zone);
}

}  // namespace tkctl::datecell
