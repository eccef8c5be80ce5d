// What the day-two cluster commands share: the global flags they read (output, wait, v3) and
// the JSON or YAML printout of REST records.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/common.h"
#include "pkg/commands/factory.h"
#include "pkg/runtime/record/record.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::commands::clusterops {

// The global `output` flag's value ("table" when it cannot be read), and whether the flag
// was given on the command line.
std::string OutputFlag(const cli::Command& cmd);
bool OutputGiven(const cli::Command& cmd);
// The global `wait` switch.
utils::Result<bool> WaitFlag(const cli::Command& cmd);

// Prints a record (its JSON text and its YAML printout) as "json" (one blank of indent per
// level) or "yaml"; any other format prints nothing. A list is given as one entry per item
// with `is_list`.
struct Printable {
  std::string json;  // JSON text
  std::string yaml;  // YAML printout
};
utils::Result<void> PrintRecordJsonOrYaml(std::string_view format, const std::vector<Printable>& items, bool is_list,
                                          std::ostream& out);

// The same of `count` items whose forms are made on demand, item by item, as they are printed:
// only the form asked for is built, and a long list is never held whole in either form. The
// first item that cannot be made (read or written) ends the printout with its error.
using ItemJson = std::function<utils::Result<std::string>(size_t index)>;
using ItemYaml = std::function<utils::Result<std::string>(size_t index)>;
utils::Result<void> PrintItemsJsonOrYaml(std::string_view format, size_t count, const ItemJson& json,
                                         const ItemYaml& yaml, bool is_list, std::ostream& out);

// Records (of the generated record types) printed so.
template <class Record>
utils::Result<void> PrintRecordsJsonOrYaml(std::string_view format, std::span<const Record> items, bool is_list,
                                           std::ostream& out) {
  return PrintItemsJsonOrYaml(
      format, items.size(), [&](size_t i) { return items[i].MarshalJSON(); },
      [&](size_t i) { return record::PrintYAML(items[i]); }, is_list, out);
}
// The same for a JSON document held as a value: YAML of the value itself.
utils::Result<void> PrintValueJsonOrYaml(std::string_view format, const utils::json::Value& value, std::ostream& out);


// Go's default text of a time: "2006-01-02 15:04:05.999999999 -0700 MST" (zone "UTC" at
// offset zero, else the offset itself).
std::string DefaultTimeText(const record::Time& t);

}  // namespace tkctl::commands::clusterops
