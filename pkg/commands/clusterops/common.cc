#include "pkg/commands/clusterops/common.h"

#include <istream>

#include <fmt/format.h>

#include "pkg/namespace/print.h"
#include "pkg/printer/printer.h"
#include "pkg/record/timefmt.h"
#include "utils/civil.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {

using utils::gofmt::Sprintf;

bool Confirm(Factory& factory) {
  auto io = factory.Streams();
  io.out << "Are you sure you want to perform this operation? (y/n): " << std::flush;
  std::string answer;
  std::getline(io.in, answer);
  return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

std::string OutputFlag(const cli::Command& cmd) { return cmd.Flags().GetString("output").value_or("table"); }
bool OutputGiven(const cli::Command& cmd) { return cmd.Flags().Changed("output"); }
utils::Result<bool> WaitFlag(const cli::Command& cmd) { return cmd.Flags().GetBool("wait"); }
bool V3Given(const cli::Command& cmd) { return cmd.Flags().Changed("v3"); }

namespace {

// The YAML printout of one item as an entry of a YAML sequence.
std::string SequenceEntry(const std::string& yaml) {
  std::string out;
  bool first = true;
  size_t pos = 0;
  while (pos < yaml.size()) {
    size_t end = yaml.find('\n', pos);
    if (end == std::string::npos) end = yaml.size();
    out += first ? "- " : "  ";
    out.append(yaml, pos, end - pos);
    out += '\n';
    first = false;
    pos = end + 1;
  }
  if (first) out = "- {}\n";
  return out;
}

}  // namespace

utils::Result<void> PrintRecordJsonOrYaml(std::string_view format, const std::vector<Printable>& items, bool is_list,
                                          std::ostream& out) {
  if (format == "json") {
    utils::json::Value list = utils::json::Value::array();
    for (const auto& item : items) {
      auto parsed = utils::json::Parse(item.json);
      if (!parsed) return std::unexpected(parsed.error());
      if (!is_list) return printer::PrintJson(*parsed, out);
      list.push_back(std::move(*parsed));
    }
    if (!is_list) return printer::PrintJson(utils::json::Value(), out);
    return printer::PrintJson(list, out);
  }
  if (format == "yaml") {
    if (!is_list) {
      if (!items.empty()) out << items.front().yaml;
      return {};
    }
    if (items.empty()) out << "[]\n";
    for (const auto& item : items) out << SequenceEntry(item.yaml);
    return {};
  }
  return {};
}

utils::Result<void> PrintValueJsonOrYaml(std::string_view format, const utils::json::Value& value, std::ostream& out) {
  if (format == "json") return printer::PrintJson(value, out);
  if (format == "yaml") return printer::PrintYaml(value, out);
  return {};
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
  return namespace_::UnixDate(*t);
}

}  // namespace tkctl::commands::clusterops
