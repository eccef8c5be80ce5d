// The table's number functions: lists of numbers read from and written to texts,
// the counters, wrapping arithmetic and random numbers.
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <random>

#include "pkg/services/funcmap/arith.h"
#include "pkg/services/funcmap/funcmap.h"
#include "pkg/services/funcmap/table.h"
#include "pkg/services/templates/format.h"

namespace tkctl::funcmap {

namespace {

// Largest list IntSlice builds; bigger counts fail instead of exhausting memory.
constexpr int64_t kMaxIntSlice = 1 << 20;

// A typed list of texts read as integers in the base (0: by prefix); a text that is
// not a number gives 0.
Result<Value> ToInt(int64_t base, const Value& v) {
  TK_TRY(list, ListArg(v, ListType::kString));
  std::vector<int64_t> out;
  for (const auto& s : *list) {
    const std::string& t = s.AsString();
    int64_t n = 0;
    bool ok = (base == 0 || (base >= 2 && base <= 36)) && !t.empty() && t.find_first_of(" \t\n\r\v\f") == std::string::npos;
    // Only base 0 reads a prefix: in base 16 "0x1f" is not a number (strtoll would take it).
    if (ok && base == 16) {
      std::string_view digits(t);
      if (digits[0] == '+' || digits[0] == '-') digits.remove_prefix(1);
      ok = !(digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
    }
    if (ok) {
      errno = 0;
      char* end = nullptr;
      long long x = std::strtoll(t.c_str(), &end, static_cast<int>(base));
      if (end == t.c_str() + t.size() && errno != ERANGE) n = x;
    }
    out.push_back(n);
  }
  return IntList(out);
}

void AddNumberListFunctions(templates::FuncMap& m) {
  Add(m, {"to_int", "ToInt"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(base, IntArg(a[0], "int64"));
    return ToInt(base, a[1]);
  });
  Add(m, {"dec_to_int", "DecToInt"}, 1, 1, [](Args a) -> Result<Value> { return ToInt(10, a[0]); });
  Add(m, {"hex_to_int", "HexToInt"}, 1, 1, [](Args a) -> Result<Value> { return ToInt(16, a[0]); });
  Add(m, {"from_int", "FromInt"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(format, StrArg(a[0]));
    TK_TRY(list, ListArg(a[1], ListType::kInt64));
    std::vector<std::string> out;
    for (const auto& v : *list) out.push_back(templates::Sprintf(format, std::span<const Value>(&v, 1)));
    return StringList(out);
  });
  Add(m, {"IntSlice"}, 2, 2, [](Args a) -> Result<Value> {
    TK_TRY(start, IntArg(a[0], "int64"));
    TK_TRY(count, IntArg(a[1], "int64"));
    if (count > kMaxIntSlice) return utils::Failf("count {} exceeds the limit of {}", count, kMaxIntSlice);
    std::vector<int64_t> out;
    for (int64_t i = 0; i < count; ++i) out.push_back(WrapAdd(start, i));
    return IntList(out);
  });
}

// A function of two integers; the subject comes last, so "sub 3 10" is 10 - 3.
void AddBinary(templates::FuncMap& m, std::string name, std::function<Result<int64_t>(int64_t, int64_t)> f) {
  Add(m, {name}, 2, 2, [f](Args a) -> Result<Value> {
    TK_TRY(x, IntArg(a[0], "int64"));
    TK_TRY(y, IntArg(a[1], "int64"));
    TK_TRY(r, f(x, y));
    return Value::Int64(r);
  });
}

void AddArithmetic(templates::FuncMap& m) {
  Add(m, {"inc"}, 1, -1, [](Args a) -> Result<Value> {
    TK_TRY(v, IntArg(a[0], "int64"));
    if (a.size() == 1) return Value::Int64(WrapAdd(v, 1));
    for (size_t i = 1; i < a.size(); ++i) {
      TK_TRY(s, IntArg(a[i], "int64"));
      v = WrapAdd(v, s);
    }
    return Value::Int64(v);
  });
  AddBinary(m, "add", [](int64_t a, int64_t b) -> Result<int64_t> { return WrapAdd(a, b); });
  AddBinary(m, "sub", [](int64_t a, int64_t b) -> Result<int64_t> { return WrapSub(b, a); });
  AddBinary(m, "mul", [](int64_t a, int64_t b) -> Result<int64_t> { return WrapMul(a, b); });
  AddBinary(m, "div", [](int64_t a, int64_t b) -> Result<int64_t> { return a == 0 ? 0 : WrapDiv(b, a); });
  AddBinary(m, "div_", [](int64_t a, int64_t b) -> Result<int64_t> {
    if (a == 0) return utils::Fail("integer divide by zero");
    return WrapDiv(b, a);
  });
  AddBinary(m, "mod", [](int64_t a, int64_t b) -> Result<int64_t> {
    if (a == 0) return utils::Fail("integer divide by zero");
    return WrapRem(b, a);
  });
}

}  // namespace

void AddNumberFunctions(templates::FuncMap& m) {
  AddNumberListFunctions(m);
  Add(m, {"next"}, 0, 0, [](Args) -> Result<Value> { return Value::Int64(Next()); });
  Add(m, {"keynext", "keyNext"}, 1, 1, [](Args a) -> Result<Value> {
    TK_TRY(key, StrArg(a[0]));
    return Value::Int64(KeyNext(key));
  });
  AddArithmetic(m);
  Add(m, {"rand"}, 0, 0, [](Args) -> Result<Value> {
    static std::mutex mu;
    static std::mt19937_64 rng{std::random_device{}()};
    std::lock_guard lock(mu);
    return Value::Int64(static_cast<int64_t>(rng() >> 1));
  });
}

}  // namespace tkctl::funcmap
