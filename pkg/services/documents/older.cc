/*
 * Turns the text of an older document into its parsed form, name and target project, then handles
 * what surrounds its request: the outcome line and the JSON body. Loading stops at the first
 * failure, and the mask check comes before the project look-up.
 */
#include "pkg/services/documents/older.h"

#include "pkg/services/config/config.h"
#include "pkg/services/documents/masked.h"
#include "utils/json/fields.h"
#include "utils/yaml/yaml.h"

namespace tkctl::documents {

utils::Result<OlderDocument> LoadOlderDocument(const config::Config& cfg, const std::string& project_id,
                                               std::string_view document, const record::MessageTable& printed) {
  auto doc = utils::yaml::Load(document);
  if (!doc) return std::unexpected(doc.error());
  if (auto refused = RefuseMaskedOlder(*doc, printed); !refused) return std::unexpected(refused.error());
  // The parsed value is moved here, so everything below reads out.doc; doc is left moved-from.
  OlderDocument out{std::move(*doc), {}, project_id};
  // The project the document names is looked up before the family reads the rest of it.
  if (const std::string named = utils::json::TextField(utils::json::At(out.doc, {"metadata", "project"}));
      !named.empty()) {
    auto id = config::GetProjectIdByNameInConfig(cfg, named);
    if (!id) return std::unexpected(id.error());
    out.project = std::move(*id);
  }
  // Names no failure of its own: whatever TextField gives for metadata.name is passed on.
  out.name = utils::json::TextField(utils::json::At(out.doc, {"metadata", "name"}));
  return out;
}

utils::Result<void> ReportOutcome(utils::Result<void> sent, const OutcomeLines& lines, const std::string& name,
                                  std::ostream& messages) {
  // The outcome only selects the line; the result itself, error included, is returned unchanged.
  const auto& line = sent ? lines.succeeded : lines.failed;
  if (!line.text.empty()) messages << utils::gofmt::Sprintf(line, name);
  return sent;
}

utils::Result<utils::json::Value> RecordBodyOfJSON(const utils::Result<std::string>& text, const char* unencodable) {
  if (!text) return std::unexpected(text.error());
  auto parsed = utils::json::Parse(*text);
  // The parser's own error is dropped in favour of the caller's text, while a failure to write the
  // record above keeps its error.
  if (!parsed) return utils::Fail(unencodable);
  return parsed;
}

}  // namespace tkctl::documents
