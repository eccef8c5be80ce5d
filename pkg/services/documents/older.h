// The one road of an older-form document of the REST families (pipelines, repositories,
// triggers, provisioners): the document is loaded, the project it names (by name) is looked
// up, else the caller's project is used; the family checks and converts the document, creates
// or updates its record, and the line of the outcome goes to messages. A document that fails
// before the request sends nothing and prints nothing.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "pkg/services/config/config.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::documents {

// The lines of a request's outcome, "%s" the document's name; a use without a line leaves
// it empty.
struct OutcomeLines {
  utils::gofmt::CheckedFormat<std::string> failed;
  utils::gofmt::CheckedFormat<std::string> succeeded;
};

// A loaded document with its metadata.name and the id of the project it goes to.
struct OlderDocument {
  utils::json::Value doc;
  std::string name;
  std::string project;
};

// Loads the document and resolves the project it names, else takes project_id.
utils::Result<OlderDocument> LoadOlderDocument(const config::Config& cfg, const std::string& project_id,
                                               std::string_view document);
// Prints the line of the outcome (nothing for an empty one) and passes the outcome on.
utils::Result<void> ReportOutcome(utils::Result<void> sent, const OutcomeLines& lines, const std::string& name,
                                  std::ostream& messages);

// The whole road: convert(doc) gives the family's record or the failure of its checks;
// send(name, project, record) creates or updates it.
template <class Convert, class Send>
utils::Result<void> SendOlderDocument(const config::Config& cfg, const std::string& project_id,
                                      std::string_view document, Convert&& convert, Send&& send,
                                      const OutcomeLines& lines, std::ostream& messages) {
  auto loaded = LoadOlderDocument(cfg, project_id, document);
  if (!loaded) return std::unexpected(loaded.error());
  auto converted = convert(loaded->doc);
  if (!converted) return std::unexpected(converted.error());
  return ReportOutcome(send(loaded->name, loaded->project, *converted), lines, loaded->name, messages);
}

// One page of a REST family's listing: a negative limit or offset is refused before any
// request; the page is read at path and query (a format of the limit and the offset), a read
// that fails is wrapped in `fetching`, and the reply read as a List gives its items (one that
// does not read fails with `undecodable`).
template <class List>
auto ListOlderPage(const config::Config& cfg, const std::string& path,
                   utils::gofmt::CheckedFormat<long long, long long> query, long long limit, long long offset,
                   const char* fetching, utils::Error undecodable) -> utils::Result<decltype(List{}.Items)> {
  using utils::gofmt::Sprintf;
  if (limit < 0 || offset < 0)
    return utils::Fail(Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path + Sprintf(query, limit, offset), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error().Wrap(fetching));
  List list;
  if (!list.UnmarshalJSON(*reply)) return std::unexpected(std::move(undecodable));
  return std::move(list.Items);
}

}  // namespace tkctl::documents
