/*
 * Parses JSON text into an ordered DOM and turns such values back into text. Parse feeds the
 * parser's events to KeepAllBuilder, which tracks the open containers on a stack and puts every
 * new value into the innermost one through Slot. TypeName and ScalarText look only at the value
 * they are given and keep no state.
 */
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
    // Slot takes the pending key before the object's own members arrive, so at most one key waits
    // at a time, even in nested objects.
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
  // Stores a value in the innermost open container, or as the root when none is open, and returns
  // its final address. An open container is the last element of its parent, which gets nothing
  // more until that container closes, so the addresses on the stack survive the growth of the
  // vectors.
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
    // Calls the std::vector base directly: the ordered map's own emplace looks the key up first
    // and would drop the second "x" of {"x":1,"x":2}.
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
  // The last argument demands the end of input after the value. On failure the partly filled root
  // is discarded.
  bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
  if (!ok) {
    // A number too large for a double also ends here, with an out_of_range prefix that is cut off
    // in the same way.
    std::string msg = builder.error();
    // nlohmann's texts start with "[json.exception.parse_error.101] "; keep what follows.
    if (auto p = msg.find("] "); msg.rfind("[json.exception", 0) == 0 && p != std::string::npos) msg = msg.substr(p + 2);
    return utils::Fail(msg.empty() ? std::string("invalid JSON") : msg);
  }
  return root;
}

// The text the platform's own conversion gives: a whole float is written as an integer (a YAML
// `3.0` reaches an integer field as 3), `<`, `>` and `&` escaped. Only a value JSON cannot carry
// (NaN, infinities) falls back to the DOM's own text, which readers then refuse.
std::string Dump(const Json& doc) {
  if (auto text = utils::json::Marshal(doc)) return std::move(*text);
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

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


std::string ScalarText(const Json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Unsigned comes first because is_number_integer also holds for unsigned values:
  // 18446744073709551615 read as a long long would print as -1.
  if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  // Narrowing to float first sets the precision: 1.123456789 becomes "1.1234568".
  if (v.is_number_float()) return utils::json::FormatFloat32(static_cast<float>(v.get<double>()));
  // Null, strings, arrays and objects give an empty text, not an error.
  return {};
}

}  // namespace tkctl::hub::jsondoc
