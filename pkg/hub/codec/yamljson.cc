#include "pkg/hub/codec/yamljson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::hub::codec {
namespace {

using Json = utils::json::Value;

bool OneOf(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words) {
    if (s == w) return true;
  }
  return false;
}

std::string StripUnderscores(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != '_') out += c;
  }
  return out;
}

bool AllOf(std::string_view s, const char* set) {
  if (s.empty()) return false;
  for (char c : s) {
    if (std::strchr(set, c) == nullptr) return false;
  }
  return true;
}

// Parses digits in a base into a signed value; false on overflow or bad digits.
bool ParseInt(std::string_view digits, int base, bool negative, Json& out) {
  if (digits.empty()) return false;
  unsigned long long v = 0;
  for (char c : digits) {
    int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    if (d < 0 || d >= base) return false;
    if (v > (std::numeric_limits<unsigned long long>::max() - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) {
      return false;
    }
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  if (negative) {
    if (v > static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1) return false;
    out = Json(static_cast<long long>(0 - v));
  } else if (v <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
    out = Json(static_cast<long long>(v));
  } else {
    out = Json(v);
  }
  return true;
}

bool ResolveInt(const std::string& text, Json& out) {
  std::string_view s = text;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    std::string d = StripUnderscores(s.substr(2));
    return AllOf(s.substr(2), "0123456789abcdefABCDEF_") && ParseInt(d, 16, negative, out);
  }
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'b' || s[1] == 'B')) {
    return AllOf(s.substr(2), "01_") && ParseInt(StripUnderscores(s.substr(2)), 2, negative, out);
  }
  if (s.size() > 1 && s[0] == '0') {
    // YAML 1.1 octal: a leading zero.
    return AllOf(s.substr(1), "01234567_") && ParseInt(StripUnderscores(s.substr(1)), 8, negative, out);
  }
  if (s.find(':') != std::string_view::npos) {
    // Sexagesimal (base 60): 190:20:30.
    long long total = 0;
    std::size_t start = 0;
    bool first = true;
    while (start <= s.size()) {
      std::size_t colon = s.find(':', start);
      std::string_view part = s.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
      if (!AllOf(part, first ? "0123456789_" : "0123456789")) return false;
      long long v = std::atoll(StripUnderscores(part).c_str());
      if (!first && (part.size() > 2 || v > 59)) return false;
      if (total > std::numeric_limits<long long>::max() / 60) return false;
      total = total * 60 + v;
      first = false;
      if (colon == std::string_view::npos) break;
      start = colon + 1;
    }
    out = Json(negative ? -total : total);
    return true;
  }
  if (!AllOf(s, "0123456789_")) return false;
  if (ParseInt(StripUnderscores(s), 10, negative, out)) return true;
  // Beyond 64 bits: the number survives as a float.
  out = Json(std::strtod((negative ? "-" + StripUnderscores(s) : StripUnderscores(s)).c_str(), nullptr));
  return true;
}

bool ResolveFloat(const std::string& text, Json& out, bool& special) {
  special = false;
  std::string_view s = text;
  std::string_view body = s;
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) body.remove_prefix(1);
  if (OneOf(std::string(body), {".inf", ".Inf", ".INF"}) || OneOf(text, {".nan", ".NaN", ".NAN"})) {
    special = true;
    return true;
  }
  // [digits][.digits][e[+-]digits] with a dot or an exponent, underscores allowed.
  std::size_t i = 0;
  std::size_t int_digits = 0, frac_digits = 0;
  while (i < body.size() && (std::isdigit(static_cast<unsigned char>(body[i])) || body[i] == '_')) {
    if (body[i] != '_') ++int_digits;
    ++i;
  }
  bool dot = false, exp = false;
  if (i < body.size() && body[i] == '.') {
    dot = true;
    ++i;
    while (i < body.size() && (std::isdigit(static_cast<unsigned char>(body[i])) || body[i] == '_')) {
      if (body[i] != '_') ++frac_digits;
      ++i;
    }
  }
  if (int_digits + frac_digits == 0) return false;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    exp = true;
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    std::size_t start = i;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i;
    if (i == start) return false;
  }
  if (i != body.size() || (!dot && !exp)) return false;
  out = Json(std::strtod(StripUnderscores(s).c_str(), nullptr));
  return true;
}

// Scalars as the platform's own conversion resolves them: quoted and !!str scalars are
// texts, untagged plain scalars and those tagged with a core type follow YAML 1.1, other
// tags leave the text as it is. Infinities and NaN have no JSON form.
utils::Result<Json> ResolveScalar(const utils::yaml::ScalarNode& node) {
  const std::string_view tag = node.tag;
  if (tag == "!" || tag == "tag:yaml.org,2002:str" || (tag.empty() && !node.plain)) {
    return Json(std::string(node.text));
  }
  if (tag.empty() || tag == "tag:yaml.org,2002:int" || tag == "tag:yaml.org,2002:float" ||
      tag == "tag:yaml.org,2002:bool" || tag == "tag:yaml.org,2002:null") {
    Json v = ResolvePlainScalar(std::string(node.text));
    if (v.is_number_float() && !std::isfinite(v.get<double>())) {
      return utils::Failf("json: unsupported value: {}", node.text);
    }
    return v;
  }
  return Json(std::string(node.text));
}

// A key that is not a text becomes the text of its value.
std::string KeyText(const Json& key) {
  if (key.is_null()) return "null";
  return utils::json::ScalarText(key);
}

// Keys in sorted order at every level, as the platform's own conversion gives them:
// values kept as raw JSON text (an EKS cluster configuration) depend on it.
void SortKeys(Json& v) {
  if (v.is_array()) {
    for (auto& item : v) SortKeys(item);
    return;
  }
  if (!v.is_object()) return;
  auto& members = v.get_ref<Json::object_t&>();
  std::vector<std::pair<std::string, Json>> sorted;
  sorted.reserve(members.size());
  for (auto& [key, value] : members) {
    SortKeys(value);
    sorted.emplace_back(key, std::move(value));
  }
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Json out = Json::object();
  auto& out_members = out.get_ref<Json::object_t&>();
  out_members.reserve(sorted.size());
  for (auto& [key, value] : sorted) out_members.emplace_back(std::move(key), std::move(value));
  v = std::move(out);
}

}  // namespace

Json ResolvePlainScalar(const std::string& text) {
  if (OneOf(text, {"", "~", "null", "Null", "NULL"})) return Json(nullptr);
  if (OneOf(text, {"y", "Y", "yes", "Yes", "YES", "true", "True", "TRUE", "on", "On", "ON"})) return Json(true);
  if (OneOf(text, {"n", "N", "no", "No", "NO", "false", "False", "FALSE", "off", "Off", "OFF"})) return Json(false);
  Json out;
  if (ResolveInt(text, out)) return out;
  bool special = false;
  if (ResolveFloat(text, out, special)) {
    if (special) {
      std::string_view body = text;
      if (body[0] == '+' || body[0] == '-') body.remove_prefix(1);
      if (body[1] == 'n' || body[1] == 'N') return Json(std::numeric_limits<double>::quiet_NaN());
      return Json(text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    }
    return out;
  }
  return Json(text);
}

utils::Result<Json> YAMLToJSON(std::string_view yaml) {
  utils::yaml::LoadOptions options;
  options.scalars.resolve = ResolveScalar;
  options.scalars.key = KeyText;
  auto doc = utils::yaml::Load(yaml, options);
  if (!doc) return doc;
  SortKeys(*doc);
  return doc;
}

std::string JSONToYAML(const Json& value) {
  // The program's one YAML writer, in the layout resource documents have always had: keys in
  // byte order, texts never folded, quoted only in double quotes, and plain wherever this
  // codec's own reader takes them back as the same text.
  static const utils::yaml::EmitOptions options = [] {
    utils::yaml::EmitOptions o;
    o.byte_order = true;
    o.first_of_repeated_keys = true;
    o.width = 0;
    o.texts = utils::yaml::TextStyle::kDouble;
    o.resolve_plain = [](std::string_view text) { return ResolvePlainScalar(std::string(text)); };
    return o;
  }();
  return utils::yaml::Marshal(value, options);
}

}  // namespace tkctl::hub::codec
