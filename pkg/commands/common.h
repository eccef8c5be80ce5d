// What the commands of several families share: whether a flag was given on the command line,
// the texts of their usual refusals, the time cells of their tables, and records printed as
// JSON or YAML when the output flag was given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/runtime/log/redact.h"
#include "pkg/services/documents/masked.h"
#include "pkg/services/printer/printer.h"
#include "pkg/runtime/record/record.h"
#include "utils/error.h"
#include "utils/json/fields.h"
#include "utils/json/json.h"
#include "utils/strings.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands {

// Given on the command line, whatever its value (also the global v3 and output flags).
bool Given(const cli::Command& cmd, std::string_view flag);
// The text of a text flag ("" when it has none).
std::string FlagText(const cli::Command& cmd, std::string_view flag);
// The value of a boolean flag the command may not have (false then).
bool BoolFlag(const cli::Command& cmd, std::string_view flag);
// The hidden global `v3` flag was given, whatever its value: the current-kind road.
bool V3Given(const cli::Command& cmd);

// Success or the request's error, its reply dropped.
utils::Result<void> Discard(const auto& result) {
  if (!result) return std::unexpected(result.error());
  return {};
}

// "[a b c]": an argument list as the start and end log lines show it.
std::string ArgList(const std::vector<std::string>& args);

// The items with the separator between each two.
using utils::Join;

// The platform answered that the resource does not exist.
bool DoesNotExist(const utils::Error& err);

// "Mon Jan _2 15:04:05 MST 2006".
std::string TimeCell(const record::Time& t);
// The hash-id text of a numeric id ("" when it cannot be encoded).
std::string HashText(int64_t id);

// A record, or a list of records, in its two printed forms: its JSON form, and the YAML
// printout of its fields. The fields its schema marks secret (a repository's password, a
// trigger's webhook secret) are blanked in both, as for every record printed to its user (the
// older documents' roads refuse those blanks sent back, by the same blanking).
template <class T>
printer::RecordForms FormsOf(const T& rec) {
  printer::RecordForms forms;
  if (auto text = rec.MarshalJSON()) forms.json = utils::json::Parse(*text).value_or(utils::json::Value());
  forms.yaml = utils::yaml::Load(record::PrintYAML(rec)).value_or(utils::json::Value());
  documents::BlankOlderRecord(forms.json, T::kTable);
  log::RedactPrintoutBySchema(forms.yaml, T::kTable);
  return forms;
}
template <class T>
printer::RecordForms FormsOf(const std::vector<T>& recs) {
  printer::RecordForms forms{utils::json::Value::array(), utils::json::Value::array()};
  for (const auto& r : recs) {
    auto one = FormsOf(r);
    forms.json.push_back(std::move(one.json));
    forms.yaml.push_back(std::move(one.yaml));
  }
  return forms;
}

// Reading the documents of the config-file flags: the text of the value under a path of keys
// (utils::json::Find; "" when it is missing or not a text).
std::string Text(const utils::json::Value* v);
std::string Text(const utils::json::Value& doc, std::initializer_list<const char*> keys);

// The value as JSON or YAML on the call's output, as the output flag says; any other
// format prints nothing and fails with "output value must be json or yaml".
utils::Result<void> PrintJsonOrYaml(cli::Command& cmd, const printer::RecordForms& value, std::ostream& out);

}  // namespace tkctl::commands
