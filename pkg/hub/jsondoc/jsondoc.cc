#include "pkg/hub/jsondoc/jsondoc.h"

#include "utils/json/json.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace tkctl::hub::jsondoc {
namespace {

// Builds the DOM from SAX events, appending object members instead of assigning them
// so that repeated keys survive.
class KeepAllBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit KeepAllBuilder(Json& root) : root_(root) {}

  bool null() override { return Put(Json(nullptr)); }
  bool boolean(bool v) override { return Put(Json(v)); }
  bool number_integer(number_integer_t v) override { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
  bool string(string_t& v) override { return Put(Json(v)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override {
    Json* obj = Slot(Json(Json::value_t::object));
    stack_.push_back(obj);
    return true;
  }
  bool key(string_t& k) override {
    keys_.push_back(k);
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    Json* arr = Slot(Json(Json::value_t::array));
    stack_.push_back(arr);
    return true;
  }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    error_ = ex.what();
    position_ = position;
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  bool Put(Json v) {
    Slot(std::move(v));
    return true;
  }
  Json* Slot(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json* parent = stack_.back();
    if (parent->is_array()) {
      parent->push_back(std::move(v));
      return &parent->back();
    }
    auto& members = parent->get_ref<Json::object_t&>();
    std::string k = std::move(keys_.back());
    keys_.pop_back();
    members.std::vector<std::pair<const std::string, Json>>::emplace_back(std::move(k), std::move(v));
    return &members.std::vector<std::pair<const std::string, Json>>::back().second;
  }

  Json& root_;
  std::vector<Json*> stack_;
  std::vector<std::string> keys_;
  std::string error_;
  std::size_t position_ = 0;
};

}  // namespace

utils::Result<Json> Parse(std::string_view text) {
  Json root;
  KeepAllBuilder builder(root);
  bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
  if (!ok) {
    std::string msg = builder.error();
    // nlohmann's texts start with "[json.exception.parse_error.101] "; keep what follows.
    if (auto p = msg.find("] "); msg.rfind("[json.exception", 0) == 0 && p != std::string::npos) msg = msg.substr(p + 2);
    return utils::Fail(msg.empty() ? std::string("invalid JSON") : msg);
  }
  return root;
}

std::string Dump(const Json& doc) { return doc.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string TypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "number";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "array";
    case Json::value_t::object: return "object";
    default: return "value";
  }
}

bool EqualFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

int MatchField(std::string_view key, std::initializer_list<std::string_view> names) {
  int i = 0;
  for (auto n : names) {
    if (n == key) return i;
    ++i;
  }
  i = 0;
  for (auto n : names) {
    if (EqualFold(n, key)) return i;
    ++i;
  }
  return -1;
}

std::string ScalarText(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number_float()) return utils::json::FormatFloat32(static_cast<float>(v.get<double>()));
  return {};
}

utils::Error TypeError(const Json& value, std::string_view field, std::string_view want) {
  return utils::Error(fmt::format("json: cannot unmarshal {} into field {} of type {}", TypeName(value), field, want));
}

utils::Result<void> ReadString(const Json& value, std::string_view field, const ReadOptions& options, std::string& out) {
  if (value.is_null()) return {};
  if (value.is_string()) {
    out = value.get<std::string>();
    return {};
  }
  if (options.scalars_to_text && (value.is_boolean() || value.is_number())) {
    out = ScalarText(value);
    return {};
  }
  return std::unexpected(TypeError(value, field, "string"));
}

utils::Result<void> ReadBool(const Json& value, std::string_view field, bool& out) {
  if (value.is_null()) return {};
  if (!value.is_boolean()) return std::unexpected(TypeError(value, field, "bool"));
  out = value.get<bool>();
  return {};
}

namespace {
template <class T>
utils::Result<void> ReadWhole(const Json& value, std::string_view field, std::string_view want, T& out) {
  if (value.is_null()) return {};
  if (value.is_number_unsigned()) {
    unsigned long long v = value.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(std::numeric_limits<T>::max())) {
      return utils::Failf("json: cannot unmarshal number {} into field {} of type {}", v, field, want);
    }
    out = static_cast<T>(v);
    return {};
  }
  if (value.is_number_integer()) {
    long long v = value.get<long long>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
      return utils::Failf("json: cannot unmarshal number {} into field {} of type {}", v, field, want);
    }
    out = static_cast<T>(v);
    return {};
  }
  if (value.is_number_float()) {
    return utils::Failf("json: cannot unmarshal number {} into field {} of type {}", value.dump(), field, want);
  }
  return std::unexpected(TypeError(value, field, want));
}
}  // namespace

utils::Result<void> ReadInt64(const Json& value, std::string_view field, long long& out) {
  return ReadWhole<long long>(value, field, "int64", out);
}
utils::Result<void> ReadInt32(const Json& value, std::string_view field, int& out) {
  return ReadWhole<int>(value, field, "int32", out);
}

static const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(std::string_view in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
    out += kB64[v >> 18 & 63];
    out += kB64[v >> 12 & 63];
    out += kB64[v >> 6 & 63];
    out += kB64[v & 63];
  }
  if (i + 1 == in.size()) {
    unsigned v = (unsigned char)in[i] << 16;
    out += kB64[v >> 18 & 63];
    out += kB64[v >> 12 & 63];
    out += "==";
  } else if (i + 2 == in.size()) {
    unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
    out += kB64[v >> 18 & 63];
    out += kB64[v >> 12 & 63];
    out += kB64[v >> 6 & 63];
    out += '=';
  }
  return out;
}

utils::Result<std::string> Base64Decode(std::string_view text) {
  // Line breaks are skipped as the standard decoder does; the rest must be canonical.
  std::string s;
  for (char c : text) {
    if (c != '\n' && c != '\r') s += c;
  }
  if (s.size() % 4 != 0) return utils::Fail("illegal base64 data at input byte " + std::to_string(s.size() / 4 * 4));
  std::string out;
  for (std::size_t i = 0; i < s.size(); i += 4) {
    unsigned v = 0;
    int pad = 0;
    for (int j = 0; j < 4; ++j) {
      char c = s[i + j];
      int d;
      if (c == '=' && j >= 2 && i + 4 == s.size()) {
        d = 0;
        ++pad;
      } else {
        const char* p = c ? std::strchr(kB64, c) : nullptr;
        if (p == nullptr || pad > 0) return utils::Fail("illegal base64 data at input byte " + std::to_string(i + j));
        d = static_cast<int>(p - kB64);
      }
      v = v << 6 | static_cast<unsigned>(d);
    }
    out += static_cast<char>(v >> 16 & 255);
    if (pad < 2) out += static_cast<char>(v >> 8 & 255);
    if (pad < 1) out += static_cast<char>(v & 255);
  }
  return out;
}

utils::Result<void> ReadBytes(const Json& value, std::string_view field, std::string& out) {
  if (value.is_null()) return {};
  if (!value.is_string()) return std::unexpected(TypeError(value, field, "[]uint8"));
  auto d = Base64Decode(value.get_ref<const std::string&>());
  if (!d) return std::unexpected(d.error());
  out = std::move(*d);
  return {};
}

utils::Result<void> ExpectObject(const Json& value, std::string_view record) {
  if (!value.is_object()) {
    return utils::Failf("json: cannot unmarshal {} into value of type {}", TypeName(value), record);
  }
  return {};
}

}  // namespace tkctl::hub::jsondoc
