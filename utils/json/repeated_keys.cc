// The reading of JSON texts that keeps every object member as written (ParseOptions::
// keep_repeated_keys), and the text and key helpers of such documents.
#include <string>
#include <string_view>
#include <vector>

#include "utils/json/repeated_keys.h"

#include "utils/json/limits.h"

namespace tkctl::utils::json {
namespace {

// Builds the DOM from SAX events, appending object members instead of assigning them
// so that repeated keys survive.
class KeepAllBuilder : public nlohmann::json_sax<Value> {
 public:
  KeepAllBuilder(Value& root, std::string_view text) : root_(root), text_(text) {}

  bool null() override { return Put(Value(nullptr)); }
  bool boolean(bool v) override { return Put(Value(v)); }
  bool number_integer(number_integer_t v) override { return Put(Value(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Put(Value(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Put(Value(v)); }
  bool string(string_t& v) override { return Put(Value(v)); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return Open(Value::value_t::object); }
  // A key waits here only until the event of its value, which takes it in Slot. An object opened
  // as that value takes the key before its own members arrive, so at most one key is pending.
  bool key(string_t& k) override {
    keys_.push_back(k);
    return true;
  }
  bool end_object() override {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Open(Value::value_t::array); }
  bool end_array() override {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    error_ = ParserMessage(ex.what(), text_, position);
    return false;
  }

  const std::string& error() const { return error_; }
  bool too_deep() const { return too_deep_; }

 private:
  bool Open(Value::value_t kind) {
    // Counts the containers already open, so kMaxNesting levels are accepted and one more is
    // refused. Returning false ends the parse without a parse_error call, hence the flag by which
    // Parse tells this case from a syntax error.
    if (stack_.size() >= static_cast<size_t>(kMaxNesting)) {
      too_deep_ = true;
      return false;
    }
    stack_.push_back(Slot(Value(kind)));
    return true;
  }
  bool Put(Value v) {
    Slot(std::move(v));
    return true;
  }
  // Places a value in the innermost open container, or as the root when none is open, and returns
  // its address for Open to stack. The stacked pointers hold because a list or object grows only
  // while it is the innermost one: a child is popped before its parent gets another element that
  // could move it.
  Value* Slot(Value v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Value* parent = stack_.back();
    if (parent->is_array()) {
      parent->push_back(std::move(v));
      return &parent->back();
    }
    auto& members = parent->get_ref<Value::object_t&>();
    std::string k = std::move(keys_.back());
    keys_.pop_back();
    // The append goes straight to the vector base, with no lookup of the key, so {"a":1,"a":2}
    // becomes two members.
    members.std::vector<std::pair<const std::string, Value>>::emplace_back(std::move(k), std::move(v));
    return &members.std::vector<std::pair<const std::string, Value>>::back().second;
  }

  Value& root_;
  std::string_view text_;
  std::vector<Value*> stack_;
  std::vector<std::string> keys_;
  std::string error_;
  bool too_deep_ = false;
};

}  // namespace

Result<Value> Parse(std::string_view text, const ParseOptions& options) {
  if (!options.keep_repeated_keys) return Parse(text);
  // A NUL byte would end the text for the reader underneath: refused with the plain reader's
  // reason (without its prefix, as this reader gives syntax errors).
  if (text.find('\0') != std::string_view::npos) {
    auto plain = Parse(text);
    std::string msg = plain ? std::string("invalid JSON") : plain.error().Text();
    if (msg.rfind("json: ", 0) == 0) msg.erase(0, 6);
    return Fail(std::move(msg));
  }
  Value root;
  KeepAllBuilder builder(root, text);
  // The last argument makes text after the value an error, so {"a":1} x fails.
  bool ok = Value::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true);
  if (!ok) {
    // Tested first because the builder has no message in this case.
    if (builder.too_deep()) return Fail("json: exceeded max depth");
    std::string msg = builder.error();
    // nlohmann's texts start with "[json.exception.parse_error.101] "; keep what follows.
    if (auto p = msg.find("] "); msg.rfind("[json.exception", 0) == 0 && p != std::string::npos) msg = msg.substr(p + 2);
    return Fail(msg.empty() ? std::string("invalid JSON") : msg);
  }
  return root;
}

std::string Dump(const Value& value) {
  if (auto text = Marshal(value)) return std::move(*text);
  // The replace handler puts U+FFFD for invalid UTF-8, where the default handler would throw.
  return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::string ScalarText(const Value& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Unsigned comes first because is_number_integer also holds for unsigned values, and
  // 18446744073709551615 does not fit a long long.
  if (v.is_number_unsigned()) return std::to_string(v.get<unsigned long long>());
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number_float()) return FormatFloat32(static_cast<float>(v.get<double>()));
  return {};
}

}  // namespace tkctl::utils::json
