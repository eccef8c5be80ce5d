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
#include <vector>

#include "pkg/runtime/rerror/rerror.h"
#include "pkg/services/config/config.h"
#include "utils/error.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::record {
struct MessageTable;
}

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

// Loads the document and resolves the project it names, else takes project_id. `printed` is the
// table of the records the family's get prints: a document holding a mask text where that get
// prints one is refused first (RefuseMaskedOlder), before any request.
utils::Result<OlderDocument> LoadOlderDocument(const config::Config& cfg, const std::string& project_id,
                                               std::string_view document, const record::MessageTable& printed);
// Prints the line of the outcome (nothing for an empty one) and passes the outcome on.
utils::Result<void> ReportOutcome(utils::Result<void> sent, const OutcomeLines& lines, const std::string& name,
                                  std::ostream& messages);

// The whole road: `printed` is the table of the records the family's get prints (where it
// masks), convert(doc) gives the family's record or the failure of its checks;
// send(name, project, record) creates or updates it.
template <class Convert, class Send>
utils::Result<void> SendOlderDocument(const config::Config& cfg, const std::string& project_id,
                                      std::string_view document, const record::MessageTable& printed,
                                      Convert&& convert, Send&& send, const OutcomeLines& lines,
                                      std::ostream& messages) {
  auto loaded = LoadOlderDocument(cfg, project_id, document, printed);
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

// A record as a request body: its JSON form, keys in the record's order; unencodable is the
// failure of a form that does not read back as JSON.
// RecordBodyOfJSON: the same from the record's JSON form (or the error of writing it).
utils::Result<utils::json::Value> RecordBodyOfJSON(const utils::Result<std::string>& text,
                                                   const char* unencodable = "cannot encode request body");
template <class Rec>
utils::Result<utils::json::Value> RecordBody(const Rec& rec, const char* unencodable = "cannot encode request body") {
  return RecordBodyOfJSON(rec.MarshalJSON(), unencodable);
}

// A reply read as a record; one that does not read fails as "could not marshal response: ...".
template <class Rec>
utils::Result<Rec> ReadReply(std::string_view text) {
  Rec rec;
  if (auto read = rec.UnmarshalJSON(text); !read)
    return utils::Fail(utils::gofmt::Sprintf("could not marshal response: %s", read.error().Text()));
  return rec;
}

// A create or update of a REST family: the record goes as the body and the reply is read back
// as one (and dropped), so a reply that does not read is an error even though the platform
// took the request.
template <class Rec>
utils::Result<void> SendReadBack(const config::Config& cfg, const std::string& path, const std::string& method,
                                 const Rec& rec, const char* unencodable = "cannot encode request body") {
  auto body = RecordBody(rec, unencodable);
  if (!body) return std::unexpected(body.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, method, *body);
  if (!reply) return std::unexpected(reply.error());
  if (auto back = ReadReply<Rec>(*reply); !back) return std::unexpected(back.error());
  return {};
}

// A reply decoded into a record by the record's reader; the error is the reader's.
template <class Rec>
utils::Result<Rec> Decode(std::string_view text) {
  Rec rec;
  if (auto read = rec.UnmarshalJSON(text); !read) return std::unexpected(read.error());
  return rec;
}

// The record read at path; a failed read or a reply that does not decode passes its error on.
template <class Rec>
utils::Result<Rec> GetRecord(const config::Config& cfg, const std::string& path) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return Decode<Rec>(*reply);
}

// Deletes the record found by name at the path of its own name (path_of(name)); a failed
// look-up sends nothing and passes its failure on.
template <class Rec, class PathOf>
utils::Result<void> DeleteFound(const config::Config& cfg, const utils::Result<Rec>& found, PathOf&& path_of) {
  if (!found) return std::unexpected(found.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path_of(found->TovikMeta.Name), "DELETE", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

// The record of a listing whose name is name, else the kind's "not found"; a listing that
// failed passes its failure on.
template <class Rec>
utils::Result<Rec> FindNamed(utils::Result<std::vector<Rec>> all, const char* kind, const std::string& name) {
  if (!all) return std::unexpected(all.error());
  for (auto& rec : *all)
    if (rec.TovikMeta.Name == name) return std::move(rec);
  return std::unexpected(utils::Error(rerror::ResourceNotFound{kind, name}));
}

}  // namespace tkctl::documents
