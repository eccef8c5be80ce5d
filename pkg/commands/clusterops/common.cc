/*
 * Reads the output and wait flags and turns results into JSON, YAML or time text. The three print
 * functions hand the format to the printer and treat a form it does not handle as success, so a
 * caller wanting a table must print it itself.
 */
#include "pkg/commands/clusterops/common.h"

#include <fmt/format.h>

#include "pkg/services/datecell/datecell.h"
#include "pkg/services/printer/printer.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/civil.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {

std::string OutputFlag(const cli::Command& cmd) { return cmd.Flags().GetString("output").value_or("table"); }
bool OutputGiven(const cli::Command& cmd) { return cmd.Flags().Changed("output"); }
utils::Result<bool> WaitFlag(const cli::Command& cmd) { return cmd.Flags().GetBool("wait"); }

utils::Result<void> PrintItemsJsonOrYaml(std::string_view format, size_t count, const ItemJson& json,
                                         const ItemYaml& yaml, bool is_list, std::ostream& out) {
  // Any other format prints nothing here, and is no failure.
  const auto form = printer::ParseForm(format, printer::Dialect::kWords);
  auto [handled, printed] = printer::PrintRecord(form, printer::RecordTexts{count, json, yaml, is_list}, out);
  return handled ? printed : utils::Result<void>();
}

utils::Result<void> PrintRecordJsonOrYaml(std::string_view format, const std::vector<Printable>& items, bool is_list,
                                          std::ostream& out) {
  // The lambdas refer to items without copying; they are used only during this call.
  return PrintItemsJsonOrYaml(
      format, items.size(), [&](size_t i) -> utils::Result<std::string> { return items[i].json; },
      [&](size_t i) -> utils::Result<std::string> { return items[i].yaml; }, is_list, out);
}

utils::Result<void> PrintValueJsonOrYaml(std::string_view format, const utils::json::Value& value, std::ostream& out) {
  // Another form prints nothing here, and is no failure.
  auto [handled, printed] = printer::PrintRecord(printer::ParseForm(format, printer::Dialect::kWords), value, out);
  return handled ? printed : utils::Result<void>();
}

// Adding the offset to the seconds gives the local clock reading. An offset of -12600 prints as
// -0330 twice, the second standing in for a zone name; offset 0 prints +0000 UTC.
std::string DefaultTimeText(const record::Time& t) {
  const auto c = utils::CivilFromSeconds(t.seconds + t.offset);
  std::string frac;
  if (t.nanos != 0) {
    // Padded to nine digits, then trimmed: 120000000 gives .12 and 5000 gives .000005. Since nanos
    // is not zero, the trimming stops at a digit.
    frac = fmt::format(".{:09}", t.nanos);
    while (frac.back() == '0') frac.pop_back();
  }
  const int off = t.offset;
  // The sign is split off first, so division and remainder work on a positive number.
  const int abs_off = off < 0 ? -off : off;
  const std::string offset = fmt::format("{}{:02}{:02}", off < 0 ? '-' : '+', abs_off / 3600, abs_off % 3600 / 60);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}{} {} {}", c.year, c.month, c.day, c.hour, c.minute,
                     c.second, frac, offset, off == 0 ? std::string("UTC") : offset);
}

}  // namespace tkctl::commands::clusterops
