// Reading the replies of the identity REST API as records, the layout of its paged listings,
// and the organisation look-up every organisation-wide call starts from.
#include <fmt/format.h>

#include "pkg/governance/org/org.h"
#include "pkg/governance/organization.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/prefix/prefix.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "pkg/services/config/config.h"
#include "pkg/services/datecell/datecell.h"
#include "pkg/services/documents/older.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/json/kind.h"

namespace tkctl::org {

utils::Result<void> ForEachArrayElement(std::string_view body, const record::MessageTable& t,
                                        const std::function<utils::Result<void>(std::string_view)>& each) {
  // One scan checks the whole reply as every record reader does; the values inside it are then
  // read without scanning them again.
  record::json::Document doc;
  auto raw = doc.ScanWhole(body);
  if (!raw) return std::unexpected(raw.error());
  if (*raw == "null") return {};
  if (raw->front() != '[')
    return utils::Failf("json: cannot unmarshal {} into Go value of type []{}", utils::json::KindName(*raw),
                        t.error_name());
  record::json::DocumentScope scope(&doc);
  auto elements = record::json::Elements(*raw);
  if (!elements) return std::unexpected(elements.error());
  for (std::string_view e : *elements)
    if (auto read = each(e); !read) return read;
  return {};
}

utils::Result<std::map<std::string, std::string>> StringMapReply(std::string_view body) {
  record::json::Document doc;
  auto raw = doc.ScanWhole(body);
  if (!raw) return std::unexpected(raw.error());
  std::map<std::string, std::string> out;
  if (*raw == "null") return out;
  if (raw->front() != '{')
    return utils::Failf("json: cannot unmarshal {} into Go value of type map[string]string",
                        utils::json::KindName(*raw));
  record::json::DocumentScope scope(&doc);
  auto read = record::json::ForEachMember(*raw, [&](std::string_view key, std::string_view value) -> utils::Result<void> {
    if (value == "null") {
      out[std::string(key)];
      return {};
    }
    if (value.front() != '"')
      return utils::Failf("json: cannot unmarshal {} into Go value of type string", utils::json::KindName(value));
    auto text = record::json::Unquote(value);
    if (!text) return std::unexpected(text.error());
    out.insert_or_assign(std::string(key), std::move(*text));
    return {};
  });
  if (!read) return std::unexpected(read.error());
  return out;
}

utils::Error InternalCLIError(const utils::Error& err) {
  return exit::WithExit(err, 1, utils::gofmt::Sprintf("Internal CLI error. Error: %s", err.Text()));
}

utils::Result<Json> ObjectReply(std::string_view body, const char* go_type) {
  auto parsed = utils::json::Parse<Json>(body);
  if (!parsed) return std::unexpected(parsed.error());
  if (parsed->is_null()) return Json::object();
  if (!parsed->is_object())
    return utils::Failf("json: cannot unmarshal {} into Go value of type map[string]{}", utils::json::KindName(*parsed),
                        go_type);
  return parsed;
}

// The rows are the entries the page holds: a reply whose count runs past its page would
// otherwise print rows of blank cells for entries that are not there.
printer::ViewRow ResultsLayout(const printer::Value& reply, std::vector<printer::ViewColumn> columns,
                               log::Logger& logger) {
  int rows = 0;
  if (reply.is_object()) {
    auto results = reply.find("results");
    if (results != reply.end() && results->is_array()) rows = static_cast<int>(results->size());
  }
  logger.Debugf("count = %d", rows);
  return {.columns = std::move(columns), .base = "$.results[%d]", .count = rows};
}

std::string Paged(const std::string& path, const documents::ListQuery& query) {
  return documents::AddPagenationToRequest(query, path);
}

void PrintNamed(const std::string& name, const record::Time& created, const record::Time& modified,
                std::ostream& out) {
  out << prefix::LevelToPrefix(0) << utils::gofmt::Sprintf("Name: %s\n", name);
  out << prefix::LevelToPrefix(0) << utils::gofmt::Sprintf("Created-at: %s\n", datecell::RFC1123(created));
  out << prefix::LevelToPrefix(0) << utils::gofmt::Sprintf("Modified-at: %s\n", datecell::RFC1123(modified));
}

printer::ViewRow NameListLayout(const printer::Value& reply, log::Logger& logger) {
  return ResultsLayout(reply, {{"NAME", "name"}}, logger);
}

}  // namespace tkctl::org
