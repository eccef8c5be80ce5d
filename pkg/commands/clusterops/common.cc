#include "pkg/commands/clusterops/common.h"

#include <fmt/format.h>

#include "pkg/services/datecell/datecell.h"
#include "pkg/services/printer/printer.h"
#include "pkg/runtime/record/timefmt.h"
#include "utils/civil.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/append.h"

namespace tkctl::commands::clusterops {

std::string OutputFlag(const cli::Command& cmd) { return cmd.Flags().GetString("output").value_or("table"); }
bool OutputGiven(const cli::Command& cmd) { return cmd.Flags().Changed("output"); }
utils::Result<bool> WaitFlag(const cli::Command& cmd) { return cmd.Flags().GetBool("wait"); }

namespace {

// The YAML printout of one item as an entry of a YAML sequence: "- " before its first line,
// two blanks before the others.
std::string SequenceEntry(std::string_view yaml) {
  if (yaml.empty()) return "- {}\n";
  std::string out;
  out.reserve(yaml.size() + yaml.size() / 8 + 8);
  bool first = true;
  size_t pos = 0;
  while (pos < yaml.size()) {
    size_t end = yaml.find('\n', pos);
    if (end == std::string_view::npos) end = yaml.size();
    out += first ? "- " : "  ";
    out.append(yaml, pos, end - pos);
    out += '\n';
    first = false;
    pos = end + 1;
  }
  return out;
}

// A list printed as JSON with one blank of indent per level, as printer::PrintRecord prints the
// whole list, but one element at a time: each is written from its JSON text (as reading and
// writing it again would write it) before the next is made.
utils::Result<void> PrintJsonList(size_t count, const ItemJson& json, std::ostream& out) {
  if (count == 0) return printer::PrintRecord(printer::Form::kJson, utils::json::Value::array(), out).second;
  utils::json::WriteOptions options;
  options.indent = 1;
  std::string chunk = "[";
  for (size_t i = 0; i < count; ++i) {
    auto text = json(i);
    if (!text) return std::unexpected(text.error());
    chunk += i == 0 ? "\n " : ",\n ";
    if (auto written = utils::json::MarshalTextAppend(chunk, *text, options, 1); !written) return written;
    // Written in pieces of some size, so that the printout is never held whole.
    if (chunk.size() >= (64u << 10)) {
      out << chunk;
      chunk.clear();
    }
  }
  out << chunk << "\n]\n";
  return {};
}

}  // namespace

utils::Result<void> PrintItemsJsonOrYaml(std::string_view format, size_t count, const ItemJson& json,
                                         const ItemYaml& yaml, bool is_list, std::ostream& out) {
  if (format == "json") {
    if (is_list) return PrintJsonList(count, json, out);
    if (count == 0) return printer::PrintRecord(printer::Form::kJson, utils::json::Value(), out).second;
    auto text = json(0);
    if (!text) return std::unexpected(text.error());
    auto parsed = utils::json::Parse(*text);
    if (!parsed) return std::unexpected(parsed.error());
    return printer::PrintRecord(printer::Form::kJson, *parsed, out).second;
  }
  if (format == "yaml") {
    if (!is_list) {
      if (count == 0) return {};
      auto text = yaml(0);
      if (!text) return std::unexpected(text.error());
      out << *text;
      return {};
    }
    if (count == 0) out << "[]\n";
    for (size_t i = 0; i < count; ++i) {
      auto text = yaml(i);
      if (!text) return std::unexpected(text.error());
      out << SequenceEntry(*text);
    }
    return {};
  }
  return {};
}

utils::Result<void> PrintRecordJsonOrYaml(std::string_view format, const std::vector<Printable>& items, bool is_list,
                                          std::ostream& out) {
  return PrintItemsJsonOrYaml(
      format, items.size(), [&](size_t i) -> utils::Result<std::string> { return items[i].json; },
      [&](size_t i) -> utils::Result<std::string> { return items[i].yaml; }, is_list, out);
}

utils::Result<void> PrintValueJsonOrYaml(std::string_view format, const utils::json::Value& value, std::ostream& out) {
  // Another form prints nothing here, and is no failure.
  auto [handled, printed] = printer::PrintRecord(printer::ParseForm(format, printer::Dialect::kWords), value, out);
  return handled ? printed : utils::Result<void>();
}

std::string DefaultTimeText(std::string_view rfc3339) {
  auto t = record::ParseRFC3339(rfc3339);
  if (!t) return std::string(rfc3339);
  const auto c = utils::CivilFromSeconds(t->seconds + t->offset);
  std::string frac;
  if (t->nanos != 0) {
    frac = fmt::format(".{:09}", t->nanos);
    while (frac.back() == '0') frac.pop_back();
  }
  const int off = t->offset;
  const int abs_off = off < 0 ? -off : off;
  const std::string offset = fmt::format("{}{:02}{:02}", off < 0 ? '-' : '+', abs_off / 3600, abs_off % 3600 / 60);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}{} {} {}", c.year, c.month, c.day, c.hour, c.minute,
                     c.second, frac, offset, off == 0 ? std::string("UTC") : offset);
}

std::string UnixDateText(std::string_view rfc3339) {
  auto t = record::ParseRFC3339(rfc3339);
  if (!t) return std::string(rfc3339);
  return datecell::UnixDate(*t);
}

}  // namespace tkctl::commands::clusterops
