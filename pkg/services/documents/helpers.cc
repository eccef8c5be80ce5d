/*
 * Resolves file paths, parses and strips labels, adds query strings to list requests and prints
 * values. Paths that are joined to a directory end in Clean, which works on the text alone and
 * does not look at the disk. The label functions agree on one reserved prefix: ValidateLabel
 * refuses such keys, while the two output functions delete them from the caller's map before
 * writing the rest.
 */
#include "pkg/services/documents/helpers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "utils/home.h"
#include "utils/json/pretty.h"
#include "utils/yaml/yaml.h"
#include "utils/strings.h"

namespace tkctl::documents {

using namespace tkctl::utils;  // errors, YAML and JSON texts
namespace {

const char* const kTovikPrefix = "corvane/";

// Joined and cleaned the way paths are compared on this platform: "a/./b/../c" is "a/c".
std::string Clean(const std::filesystem::path& p) {
  // The normal form can keep a trailing slash, as a/b/.. gives a/, so the loop trims it; the size
  // test keeps the root / whole.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "." : s;
}

void RemoveTovikLabels(std::map<std::string, std::string>& labels) {
  std::erase_if(labels, [](const auto& kv) { return kv.first.starts_with(kTovikPrefix); });
}

}  // namespace

// With base /etc/app/c.yaml, ../v.yaml becomes /etc/v.yaml. A base without a directory part leaves
// the path relative.
std::string FullPath(const std::string& base_path, const std::string& path) {
  if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
  const std::filesystem::path dir = std::filesystem::path(base_path).parent_path();
  return Clean(dir.empty() ? std::filesystem::path(path) : dir / path);
}

std::string FullPaths(const std::string& base_path, const std::string& list) {
  if (list.find(',') == std::string::npos) return FullPath(base_path, list);
  std::string out;
  const auto parts = utils::SplitAt(list, ',');
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += ',';
    out += FullPath(base_path, parts[i]);
  }
  return out;
}

Result<std::string> ExpandFile(const std::string& path, const Environment& env) {
  if (path.starts_with("~")) {
    const std::string home = GetUserHome(env);
    if (home.empty()) return Fail("user: unable to determine the home directory");
    // relative_path drops the slash left after the tilde; joining an absolute path would replace
    // the home directory instead of extending it.
    return Clean(std::filesystem::path(home) / std::filesystem::path(path.substr(1)).relative_path());
  }
  std::error_code ec;
  const auto cwd = std::filesystem::current_path(ec);
  if (ec) return Fail(ec.message());
  // For an absolute path the join yields that path itself, so the working directory shapes the
  // result for relative ones only.
  return Clean(path.empty() ? cwd : cwd / path);
}

// The first entry that cannot be expanded or found ends the call, and the message names it as
// written, not as expanded. A non-empty result ends in a comma.
Result<std::string> ProcessValueFiles(const std::string& list, const Environment& env) {
  std::string out;
  for (const auto& entry : utils::SplitAt(list, ',')) {
    if (entry.empty()) continue;
    auto expanded = ExpandFile(entry, env);
    if (!expanded) return Failf("values file {} does not exist error {}", entry, expanded.error().Text());
    std::error_code ec;
    if (!std::filesystem::exists(*expanded, ec)) return Failf("values file {} does not exist", entry);
    out += *expanded + ",";
  }
  return out;
}

Result<std::map<std::string, std::string>> ValidateLabel(const std::string& text) {
  std::map<std::string, std::string> labels;
  for (const auto& pair : utils::SplitAt(text, ',')) {
    const size_t colon = pair.find(':');
    if (colon == std::string::npos) {
      return Fail("invalid label(s) format, please look the labels schema in exmaples");
    }
    const std::string key = pair.substr(0, colon);
    // The whole rest is the value: values such as URLs or times hold colons too.
    const std::string value = pair.substr(colon + 1);
    if (key.starts_with("kubernetes.io/") || key.starts_with("k8s.io/") || key.starts_with(kTovikPrefix)) {
      return Failf("cannot use {}, reserved for kubernetes and Tovik labels", key);
    }
    // A repeated key keeps its last value.
    labels[key] = value;
  }
  return labels;
}

std::string FilterTovikLabels(std::map<std::string, std::string>* labels) {
  if (labels == nullptr) return "";
  RemoveTovikLabels(*labels);
  json::Value obj = json::Value::object();
  for (const auto& [k, v] : *labels) obj[k] = v;
  // A failed encoding gives the empty string, the same result as a null map.
  auto text = json::Marshal(obj);
  return text ? *text : "";
}

std::string CustomLabelPrinter(std::map<std::string, std::string>* labels) {
  json::Value items = json::Value::object();
  // A null map still prints LABELS, with an empty mapping under it.
  if (labels != nullptr) {
    RemoveTovikLabels(*labels);
    for (const auto& [k, v] : *labels) items[k] = v;
  }
  json::Value doc = json::Value::object();
  doc["LABELS"] = std::move(items);
  return yaml::Marshal(doc);
}

std::string AddPagenationToRequest(const ListQuery& query, const std::string& path) {
  long long limit = query.Limit;
  const long long offset = query.Offset;
  // Limit 0 with offset 20 gives ?limit=10&offset=20, while limit 0 or 10 with offset 0 adds
  // nothing. The path must not hold a query yet, since a question mark is appended.
  if (limit == 0) limit = 10;
  if (limit == 10 && offset == 0) return path;
  return path + fmt::format("?limit={}&offset={}", limit, offset);
}

std::string AddListGlobalScope(const ListQuery& query, const std::string& path) {
  if (query.Global) return path + "?globalScope=true";
  return path;
}

bool StringsAreEqualCaseInsensitive(std::string_view a, std::string_view b) {
  return utils::EqualFold(a, b);
}

Result<std::string> FormatYamlMessage(const json::Value& value) { return yaml::Marshal(value); }

void PrettyPrint(std::string_view text, std::ostream& out) {
  auto pretty = json::Pretty(text);
  if (!pretty) {
    out << text << '\n';
    return;
  }
  out << *pretty << '\n';
  if (!pretty->empty() && (pretty->back() == '}' || pretty->back() == ']')) out << '\n';
}

void ShowDeprecatedMessageOutput(std::string_view message, std::string_view output_format, std::ostream& out) {
  if (output_format == "table") out << message << '\n';
}

}  // namespace tkctl::documents
