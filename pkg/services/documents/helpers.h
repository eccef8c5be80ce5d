// Small helpers around resource files and list requests:
// paths named inside resource files, values files, labels, paging and scope query
// strings, and a few printing helpers.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utils/environment.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::documents {

using utils::Fail;
using utils::Result;
namespace json = utils::json;

// `path` as it is when empty or absolute, else joined to the directory of `base_path`.
std::string FullPath(const std::string& base_path, const std::string& path);
// FullPath of every entry of a comma-separated list.
std::string FullPaths(const std::string& base_path, const std::string& list);
// "~/x" below the user's home directory (read from `env` only then); any other path made
// absolute.
Result<std::string> ExpandFile(const std::string& path, const utils::Environment& env);
// The expanded values files of a comma-separated list, each followed by ",".
Result<std::string> ProcessValueFiles(const std::string& list, const utils::Environment& env);

// "k1:v1,k2:v2" as a map. Everything after a pair's first colon is its value.
Result<std::map<std::string, std::string>> ValidateLabel(const std::string& text);
// Removes the platform's own labels ("corvane/...") from the map and returns the rest
// as compact JSON; "" for no map.
std::string FilterTovikLabels(std::map<std::string, std::string>* labels);
// The same removal, and the rest as YAML under the key "LABELS".
std::string CustomLabelPrinter(std::map<std::string, std::string>* labels);

// The paging and scope of a list request, as a list command's "limit", "offset" and
// "global" flags give them (0, 0 and off when it has none).
struct ListQuery {
  long long Limit = 0;
  long long Offset = 0;
  bool Global = false;
};
// "?limit=%d&offset=%d" from the query's limit (0 counting as 10) and offset, unless they
// are the defaults (10 and 0).
std::string AddPagenationToRequest(const ListQuery& query, const std::string& path);
// "?globalScope=true" when the query is global.
std::string AddListGlobalScope(const ListQuery& query, const std::string& path);

constexpr int kListPageSize = 50;

// One page of an older list endpoint: its items and the list's total count.
template <class T>
struct ListPage {
  std::vector<T> items;
  long count = 0;
};

// Every item of an older list endpoint, fetched 50 at a time
// ("%s?&options.limit=%d&options.offset=%d"). The first page's total decides how
// many items there are; a total of 0 there means an empty list. Later pages step by
// the number of items that actually came back, what was gathered is kept whatever a
// later page reports as its total, and a page without items ends the listing.
template <class T>
Result<std::pair<std::vector<T>, long>> ListAllInstances(
    const std::string& path, const std::function<Result<ListPage<T>>(const std::string& url)>& fetch_page) {
  std::vector<T> items;
  long total = -1;
  long offset = 0;
  for (;;) {
    auto page = fetch_page(fmt::format("{}?&options.limit={}&options.offset={}", path, kListPageSize, offset));
    if (!page) return Fail(page.error());
    if (total < 0) {
      total = page->count;
      if (total == 0) return std::pair<std::vector<T>, long>{{}, 0};
    }
    const long got = static_cast<long>(page->items.size());
    for (auto& item : page->items) items.push_back(std::move(item));
    if (got == 0 || static_cast<long>(items.size()) >= total) break;
    offset += got;
  }
  const long n = static_cast<long>(items.size());
  return std::pair<std::vector<T>, long>{std::move(items), n};
}

bool StringsAreEqualCaseInsensitive(std::string_view a, std::string_view b);
// YAML of a value: sorted keys, two-blank indent, list items at the level of their key.
Result<std::string> FormatYamlMessage(const json::Value& value);
// Valid JSON pretty-printed (short lists on one line), then an empty line after an
// object or list; anything else printed as it is.
void PrettyPrint(std::string_view text, std::ostream& out);
// The message, only for table output (JSON and YAML output stays machine-readable).
void ShowDeprecatedMessageOutput(std::string_view message, std::string_view output_format, std::ostream& out);

}  // namespace tkctl::documents
