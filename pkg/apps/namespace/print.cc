/*
 * Turns namespace records and raw list replies into tables, detail lines and ids. One path decodes
 * JSON into a typed record, from which either two lines are written or the printer fills a table
 * through the cell functions that the rows in views.h point to. The other path keeps the reply as
 * parsed JSON, to look up an id or to build a layout of JSON paths, and treats members that are
 * absent or of another kind as no match or a zero count. Nothing is kept between calls.
 */
#include "pkg/apps/namespace/print.h"

#include <fmt/format.h>

#include "pkg/runtime/log/log.h"
#include "pkg/runtime/prefix/prefix.h"
#include "pkg/services/printer/printer.h"
#include "pkg/apps/namespace/views.h"
#include "pkg/services/printer/view.h"
#include "pkg/services/datecell/datecell.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::namespace_ {
namespace {

using utils::json::Value;

// Joins the names with ", ": clusters c1 and c2 give "c1, c2", and an empty list gives an empty
// cell.
std::string Names(const std::vector<models::ClusterMeta>& clusters) {
  std::string out;
  for (const auto& c : clusters) out += (out.empty() ? "" : ", ") + c.ClusterName;
  return out;
}

// The map iterates in key order, so the text is the same on every run. An empty map gives "[]",
// not an empty text.
std::string Pairs(const std::map<std::string, std::string>& m) {
  std::string out;
  for (const auto& [k, v] : m) out += (out.empty() ? "" : ", ") + k + ":" + v;
  return "[" + out + "]";
}

// The ids a look-up found: exactly one, and a text, is the result.
utils::Result<std::string> One(const std::vector<Value>& found) {
  // No match at all is refused here like two or more. Ref only logs this text and words its own
  // final error.
  if (found.size() != 1) return utils::Fail("Ref object matches more than one element");
  if (!found[0].is_string()) return utils::Fail("Ref id is not of a string type");
  return found[0].get<std::string>();
}

}  // namespace

namespace view_cells {

std::string Name(const models::Namespace& ns) { return ns.Metadata.Name; }
std::string Type(const models::Namespace& ns) { return ns.Spec.Type; }
std::string CreatedAt(const models::Namespace& ns) { return datecell::UnixDate(ns.Metadata.CreatedAt); }
std::string DeployedClusters(const models::Namespace& ns) { return Names(ns.Status.DeployedClusters); }
std::string UnmanagedSyncOnClusters(const models::Namespace& ns) { return Names(ns.Status.UnmanagedSyncOnClusters); }
std::string ID(const models::Namespace& ns) { return ns.Metadata.ID; }
std::string Labels(const models::Namespace& ns) { return Pairs(ns.Metadata.Labels); }
std::string Annotations(const models::Namespace& ns) { return Pairs(ns.Metadata.Annotations); }
std::string PublishPending(const models::Namespace& ns) { return ns.Status.PublishPending ? "true" : "false"; }
std::string AssignedClusters(const models::Namespace& ns) { return Names(ns.Status.AssignedClusters); }
std::string FailedClusters(const models::Namespace& ns) { return Names(ns.Status.FailedClusters); }

}  // namespace view_cells

// The row is chosen by the number of namespaces: exactly one takes the detail row, while none or
// several take the list row. An empty list still prints its heading.
void PrintNamespaces(const std::vector<models::Namespace>& namespaces, std::ostream& out) {
  std::vector<printer::RecordItem> items;
  items.reserve(namespaces.size());
  for (const auto& ns : namespaces) items.push_back(printer::RecordItem::Of(ns));
  // Labels and annotations are shown for a namespace alone.
  printer::PrintTable(namespaces.size() == 1 ? kNamespaceDetailRow : kNamespaceListRow, items, out);
}

utils::Result<models::Namespace> NewNamespace(std::string_view json) {
  models::Namespace ns;
  if (auto decoded = ns.UnmarshalJSON(json); !decoded) return std::unexpected(decoded.error());
  return ns;
}

// Decoding comes before the first write, so a bad JSON text leaves the stream untouched.
utils::Result<void> Print(std::string_view json, std::ostream& out) {
  auto ns = NewNamespace(json);
  if (!ns) return std::unexpected(ns.error());
  out << prefix::LevelToPrefix(0) << utils::gofmt::Sprintf("Name: %s\n", ns->Metadata.Name);
  out << prefix::LevelToPrefix(0) << utils::gofmt::Sprintf("Created-at: %s\n", datecell::RFC1123(ns->Metadata.CreatedAt));
  return {};
}

// The name decides first, and the ids in "results" are tried only when the names do not give
// exactly one text id. Two items named "twin" therefore send the search on to "results" before it
// fails.
utils::Result<std::string> Ref(log::Logger& logger, std::string_view reply, const std::string& reference) {
  auto doc = utils::json::Parse(reply);
  if (!doc) return std::unexpected(doc.error());
  // Gives an empty array when the member is absent or no array, so the loops below need no checks.
  // The array is returned by value, and the range-for keeps it alive while its items are read.
  auto members = [&](const char* key) {
    return doc->is_object() && doc->contains(key) && (*doc)[key].is_array() ? (*doc)[key] : Value::array();
  };
  std::vector<Value> by_name, by_id;
  for (const auto& item : members("items")) {
    if (!item.is_object() || !item.contains("metadata") || !item["metadata"].is_object()) continue;
    const auto& md = item["metadata"];
    // An item without an id is passed over and does not count as a match. A name that is not a
    // text never equals the reference.
    if (md.contains("name") && md["name"] == reference && md.contains("id")) by_name.push_back(md["id"]);
  }
  auto named = One(by_name);
  if (named) return named;
  logger.Debugf("Ref check failed %s", named.error().Text());
  // An id that equals the reference is itself a text, so in this pass One can fail only on the
  // number of matches.
  for (const auto& item : members("results"))
    if (item.is_object() && item.contains("id") && item["id"] == reference) by_id.push_back(item["id"]);
  auto id = One(by_id);
  if (id) return id;
  logger.Debugf("Ref check failed %s", id.error().Text());
  return utils::Fail(utils::gofmt::Sprintf("Failed to find a match with %s", reference));
}

// A count that is missing or not a number is logged and leaves zero rows; it is not an error for
// the caller.
printer::ViewRow NewNamespaceListSpec(log::Logger& logger, const Value& reply) {
  int count = 0;
  if (!reply.is_object() || !reply.contains("metadata") || !reply["metadata"].is_object() ||
      !reply["metadata"].contains("count")) {
    logger.Debugf("Failed to get 'count' from result %s", "unknown key count");
  } else if (!reply["metadata"]["count"].is_number()) {
    logger.Infof("Failed to convert 'count' into float64");
  } else {
    // The cast cuts the fraction off, so 2.9 becomes 2.
    count = static_cast<int>(reply["metadata"]["count"].get<double>());
  }
  logger.Debugf("count = %d", count);
  // The number of rows comes from the metadata, not from the length of "items".
  return {.columns = {{"NAME", "metadata.name"}, {"TYPE", "kind"}}, .base = "$.items[%d]", .count = count};
}

}  // namespace tkctl::namespace_
