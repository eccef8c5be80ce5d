// Reading the replies of the identity REST API, the layout of its paged listings, and the
// organisation look-up every organisation-wide call starts from.
#include <fmt/format.h>

#include "pkg/services/datecell/datecell.h"
#include "pkg/governance/org/org.h"
#include "pkg/governance/organization.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/prefix/prefix.h"
#include "pkg/runtime/record/timefmt.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::org {

utils::Result<Json> ParseReply(const std::string& body) { return utils::json::Parse<Json>(body); }

std::string TextOf(const Json& object, const char* key) {
  if (!object.is_object()) return "";
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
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

// The first entry of a {count, results} look-up reply, or `missing` when it holds none.
utils::Result<Json> FirstResult(const std::string& body, const char* missing) {
  auto parsed = ParseReply(body);
  if (!parsed) return std::unexpected(parsed.error());
  if (!parsed->is_object()) return utils::Fail(missing);
  auto count = parsed->find("count");
  auto results = parsed->find("results");
  const bool counted = count != parsed->end() && count->is_number() && count->get<double>() != 0;
  if (!counted || results == parsed->end() || !results->is_array() || results->empty()) return utils::Fail(missing);
  return results->front();
}

std::string Paged(const std::string& path, const documents::ListQuery& query) {
  return documents::AddPagenationToRequest(query, path);
}

std::string RFC1123Of(const Json& time) {
  if (!time.is_string()) return "";
  auto t = record::ParseRFC3339(time.get<std::string>());
  return t ? datecell::RFC1123(*t) : "";
}

utils::Result<Json> FoundByName(const utils::Result<std::string>& body, const char* missing, const char* noun,
                                const std::string& name) {
  auto found = body ? FirstResult(*body, missing) : utils::Result<Json>(std::unexpected(body.error()));
  if (!found) return utils::Fail(utils::gofmt::Sprintf("%s %s does not exist", noun, name));
  return found;
}

utils::Result<void> PrintNamedResult(const std::string& body, const char* missing, std::ostream& out) {
  auto record = FirstResult(body, missing);
  if (!record) return std::unexpected(record.error());
  out << prefix::LevelToPrefix(0) << utils::gofmt::Sprintf("Name: %s\n", TextOf(*record, "name"));
  out << prefix::LevelToPrefix(0)
      << utils::gofmt::Sprintf("Created-at: %s\n", RFC1123Of(record->value("created_at", Json())));
  out << prefix::LevelToPrefix(0)
      << utils::gofmt::Sprintf("Modified-at: %s\n", RFC1123Of(record->value("modified_at", Json())));
  return {};
}

printer::ViewRow NameListLayout(const printer::Value& reply, log::Logger& logger) {
  return ResultsLayout(reply, {{"NAME", "name"}}, logger);
}

utils::Result<std::string> GetOrganizationId(const Cfg& cfg) {
  return governance::GetOrganizationId(cfg.GetAppAuthProfile());
}

}  // namespace tkctl::org
