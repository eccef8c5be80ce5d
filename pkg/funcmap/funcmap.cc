/*
 * Builds the table of functions that templates can call, and holds the process-wide state some of
 * them use: a debug flag, counters, the program arguments and a replaceable sleeper. A template
 * call reaches a lambda stored by MakeTable, which checks and converts its arguments through
 * IntArg, StrArg or ListArg, does the work and wraps the outcome as a Value; a bad argument comes
 * back as an error Result. FuncMap builds the table on first use and then hands out that same
 * table. State set through SetArgs or SetSleeper is read at call time, so it takes effect even
 * after the table exists.
 */
#include "pkg/funcmap/funcmap.h"

#include "pkg/funcmap/arith.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <shared_mutex>
#include <thread>

#include <fmt/format.h>
#include <re2/re2.h>

#include "pkg/templates/format.h"

extern char** environ;

namespace tkctl::funcmap {

using templates::Args;
using templates::Kind;
using templates::ListType;
using templates::Value;
using templates::ValueList;
using utils::Result;

// ---------------------------------------------------------------- process-wide state

namespace {

// Each mutex guards the variable declared right after it; sequence is atomic and needs none.
std::shared_mutex debug_mu;
bool debug_on = false;
std::atomic<int64_t> sequence{0};
std::shared_mutex keys_mu;
std::map<std::string, int64_t> key_counters;
std::mutex args_mu;
std::vector<std::string> program_args;
std::mutex sleeper_mu;
// Really sleeps unless SetSleeper has put another function in its place, which lets a caller make
// pause return without waiting.
std::function<void(std::chrono::milliseconds)> sleeper = [](std::chrono::milliseconds ms) {
  std::this_thread::sleep_for(ms);
};

}  // namespace

bool Debugging() {
  std::shared_lock lock(debug_mu);
  return debug_on;
}

bool DebugToggle() {
  // Exclusive, unlike the shared lock in Debugging: the flip reads and writes the flag, and two
  // toggles at once must not collapse into one.
  std::unique_lock lock(debug_mu);
  debug_on = !debug_on;
  return debug_on;
}

// fetch_add returns the value before the addition, so the 1 makes the first call give 1, and
// concurrent callers get distinct numbers.
int64_t Next() { return sequence.fetch_add(1) + 1; }

int64_t KeyNext(const std::string& key) {
  std::unique_lock lock(keys_mu);
  // operator[] inserts a missing key with 0, so the first number of a key is 1. Keys are not
  // removed, so the map grows with the number of distinct keys.
  return ++key_counters[key];
}

void SetArgs(std::vector<std::string> argv) {
  std::lock_guard lock(args_mu);
  program_args = std::move(argv);
}

void SetSleeper(std::function<void(std::chrono::milliseconds)> s) {
  std::lock_guard lock(sleeper_mu);
  sleeper = std::move(s);
}

namespace {

// Prefers the arguments given to SetArgs; if none were set, or an empty list was, it reads the
// process's own from procfs. The result is empty when that file can't be read.
std::vector<std::string> ProgramArgs() {
  {
    // The inner block releases the lock before the file is read.
    std::lock_guard lock(args_mu);
    if (!program_args.empty()) return program_args;
  }
  std::vector<std::string> out;
  // The kernel ends each argument with a NUL byte, so splitting on it keeps spaces and even empty
  // arguments intact.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string arg;
  while (std::getline(in, arg, '\0')) out.push_back(arg);
  return out;
}

std::string EscapeQuotes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// Rebuilds a readable command line, with the program reduced to its base name. The space after the
// name is written even when no arguments follow.
std::string CommandLine() {
  auto args = ProgramArgs();
  std::string out = args.empty() ? "" : Basename(args[0], {});
  out += ' ';
  for (size_t i = 1; i < args.size(); ++i) {
    if (i > 1) out += ' ';
    const std::string& a = args[i];
    // Only an argument with a space is quoted; one without is copied as it is, including any
    // quotes inside it.
    if (a.find(' ') == std::string::npos) {
      out += a;
      continue;
    }
    // Splits at the first '=' so that just the value is quoted: --msg=say "hi" becomes --msg="say
    // \"hi\"". Without '=' eq is npos, first is the whole argument, and a b becomes "a b". A space
    // before the '=' gets the left side its own quotes.
    size_t eq = a.find('=');
    std::string first = a.substr(0, eq);
    if (first.find(' ') != std::string::npos) first = "\"" + EscapeQuotes(first) + "\"";
    if (eq != std::string::npos) {
      out += first + "=\"" + EscapeQuotes(a.substr(eq + 1)) + "\"";
    } else {
      out += first;
    }
  }
  return out;
}

// ---------------------------------------------------------------- argument conversion

namespace {

// Null is handled apart so that messages and the debug function show it as <nil>.
std::string TypeOf(const Value& v) { return v.IsNull() ? "<nil>" : v.TypeName(); }

// An integer argument within [lo, hi]; `type` names the parameter type in messages.
Result<int64_t> IntArg(const Value& v, const char* type, int64_t lo = INT64_MIN, int64_t hi = INT64_MAX) {
  int64_t i;
  if (v.IsInteger()) {
    i = v.AsInt();
  } else if (v.kind() == Kind::kFloat && v.AsFloat() == static_cast<double>(static_cast<int64_t>(v.AsFloat())) &&
             v.AsFloat() >= -9.2e18 && v.AsFloat() <= 9.2e18) {
    // A float passes only when it holds a whole number: 3.0 gives 3, while 3.5 ends in the type
    // error below.
    i = static_cast<int64_t>(v.AsFloat());
  } else {
    return utils::Failf("wrong type for value; expected {}; got {}", type, TypeOf(v));
  }
  // A separate message from the type error: 300 for a uint8 parameter is an integer, but reports
  // "300 overflows uint8".
  if (i < lo || i > hi) return utils::Failf("{} overflows {}", i, type);
  return i;
}

Result<std::string> StrArg(const Value& v) {
  if (v.kind() != Kind::kString) return utils::Failf("wrong type for value; expected string; got {}", TypeOf(v));
  return v.AsString();
}

// A typed list; generic lists are refused, as the parameter types demand.
Result<ValueList*> ListArg(const Value& v, ListType type) {
  // The pointer is borrowed from the argument and must not outlive it. It is not const, and the
  // _add functions write through it.
  if (v.kind() == Kind::kList && v.list_type() == type) return &v.AsList();
  return utils::Failf("wrong type for value; expected {}; got {}",
                      type == ListType::kString ? "[]string" : "[]int64", TypeOf(v));
}

// Reads every element as an integer without a check, so callers pass lists that ListArg has
// accepted as kInt64.
std::vector<int64_t> Ints(const ValueList& l) {
  std::vector<int64_t> out;
  out.reserve(l.size());
  for (const auto& v : l) out.push_back(v.AsInt());
  return out;
}

Value IntList(const std::vector<int64_t>& v) {
  ValueList l;
  l.reserve(v.size());
  for (int64_t i : v) l.push_back(Value::Int64(i));
  return Value::List(std::move(l), ListType::kInt64);
}

Value StringList(const std::vector<std::string>& v) {
  ValueList l;
  l.reserve(v.size());
  for (const auto& s : v) l.push_back(Value::String(s));
  return Value::List(std::move(l), ListType::kString);
}

// The nanoseconds count from the Unix epoch whatever the zone; the local offset and zone name
// travel beside them and don't shift the count.
Value NowValue() {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  time_t secs = ts.tv_sec;
  std::tm tm{};
  localtime_r(&secs, &tm);
  return Value::TimeOf({.unix_nanos = static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec,
                        .offset_seconds = static_cast<int>(tm.tm_gmtoff),
                        .zone = tm.tm_zone ? tm.tm_zone : ""});
}

// Unwraps a Result into a new variable or returns its error from the enclosing function, which
// must itself return a Result. It expands to several statements, so it can't be the unbraced body
// of an if, and each name can be used once per scope.
#define TRY(var, expr)                          \
  auto var##_r = (expr);                        \
  if (!var##_r) return std::unexpected(var##_r.error()); \
  auto var = std::move(*var##_r)

constexpr int64_t kU8 = 255, kU16 = 65535;

// Largest list IntSlice builds; bigger counts fail instead of exhausting memory.
constexpr int64_t kMaxIntSlice = 1 << 20;

// Deletes every match. The pattern may come from a template, so a bad one turns into an error that
// quotes it, and RE2's own logging is switched off.
Result<Value> RegexRemove(const std::string& pattern, const std::string& text) {
  RE2::Options opts;
  opts.set_log_errors(false);
  RE2 re(pattern, opts);
  if (!re.ok()) return utils::Failf("error parsing regexp: {}: `{}`", re.error(), pattern);
  std::string out = text;
  RE2::GlobalReplace(&out, re, "");
  return Value::String(out);
}

// inc/next/prev/add on an address text (IPv4 or IPv6 join).
Result<Value> StepAddress(Args a, size_t addr_at, int64_t part, int64_t low, int64_t size, int64_t step, bool v6) {
  // The position of the address differs by function: 2 for _inc, 3 for _next and _prev. The text
  // is split, stepped and joined again; PartStep's success value is not looked at, only its error.
  TRY(addr, StrArg(a[addr_at]));
  auto parts = IPInts(addr);
  TRY(ok, PartStep(parts, part, low, size, step, v6 ? 65536 : 256));
  (void)ok;
  return Value::String(v6 ? IP6Join(parts) : IP4Join(parts));
}

templates::FuncMap MakeTable() {
  templates::FuncMap m;
  // Registers one function under each of its names. min and max bound the argument count;
  // functions that read however many arguments they get pass -1 as max.
  auto add = [&](std::vector<std::string> names, int min, int max, std::function<Result<Value>(Args)> f) {
    for (const auto& n : names) m[n] = templates::MakeFunction(n, min, max, f);
  };

  // Writes each argument as its type and text, with single spaces between them.
  add({"debug"}, 0, -1, [](Args a) -> Result<Value> {
    std::string out;
    for (size_t i = 0; i < a.size(); ++i) {
      if (i > 0) out += ' ';
      out += TypeOf(a[i]) + " " + templates::ToText(a[i]);
    }
    return Value::String(out);
  });
  add({"debugging"}, 0, 0, [](Args) -> Result<Value> { return Value::Bool(Debugging()); });
  add({"debug_toggle", "debugToggle"}, 0, 0, [](Args) -> Result<Value> { return Value::Bool(DebugToggle()); });
  add({"pause"}, 1, 1, [](Args a) -> Result<Value> {
    TRY(ms, IntArg(a[0], "int64"));
    if (ms > 0) {
      // The sleeper is copied under the lock and called outside it; otherwise a long pause would
      // block SetSleeper and every other pause. Zero or negative times skip the sleep, and the
      // time returned is read after it.
      std::function<void(std::chrono::milliseconds)> s;
      {
        std::lock_guard lock(sleeper_mu);
        s = sleeper;
      }
      s(std::chrono::milliseconds(ms));
    }
    return NowValue();
  });
  add({"command_line", "commandLine"}, 0, 0, [](Args) -> Result<Value> { return Value::String(CommandLine()); });

  // ---- addresses
  add({"ip_math", "IPMath"}, 2, 2, [](Args a) -> Result<Value> {
    TRY(expr, StrArg(a[0]));
    TRY(addr, StrArg(a[1]));
    TRY(out, IPMath(expr, addr));
    return Value::String(out);
  });
  // Registers the ip4 and ip6 families from one body. IPv4 parts are 8 bits wide and IPv6 parts
  // 16, which sets the ranges and the type names shown in errors. The stored lambdas capture by
  // copy because these locals are gone by the time a template calls them.
  for (bool v6 : {false, true}) {
    int64_t dmin = v6 ? -32768 : -128, dmax = v6 ? 32767 : 127, rmax = v6 ? kU16 : kU8;
    const char* dtype = v6 ? "int16" : "int8";
    const char* rtype = v6 ? "uint16" : "uint8";
    std::string p = v6 ? "ip6" : "ip4", P = v6 ? "IP6" : "IP4";
    auto names = [&](const char* lower, const char* upper) {
      return std::vector<std::string>{p + lower, P + upper};
    };
    add(names("_inc", "Inc"), 3, 3, [=](Args a) -> Result<Value> {
      TRY(part, IntArg(a[0], "uint8", 0, kU8));
      TRY(delta, IntArg(a[1], dtype, dmin, dmax));
      return StepAddress(a, 2, part, 0, 0, delta, v6);
    });
    for (int step : {1, -1}) {
      // Next and prev are one function with a step of 1 or -1.
      add(step == 1 ? names("_next", "Next") : names("_prev", "Prev"), 4, 4, [=](Args a) -> Result<Value> {
        TRY(part, IntArg(a[0], "uint8", 0, kU8));
        TRY(low, IntArg(a[1], rtype, 0, rmax));
        TRY(size, IntArg(a[2], rtype, 0, rmax));
        return StepAddress(a, 3, part, low, size, step, v6);
      });
    }
    add(names("_add", "Add"), 5, 5, [=](Args a) -> Result<Value> {
      TRY(part, IntArg(a[0], "uint8", 0, kU8));
      TRY(low, IntArg(a[1], rtype, 0, rmax));
      TRY(size, IntArg(a[2], rtype, 0, rmax));
      TRY(delta, IntArg(a[3], dtype, dmin, dmax));
      TRY(list, ListArg(a[4], ListType::kInt64));
      auto parts = Ints(*list);
      TRY(ok, PartStep(parts, part, low, size, delta, v6 ? 65536 : 256));
      // Only the stepped part is written back, and only when PartStep gives a true value.
      if (ok) (*list)[part] = Value::Int64(parts[part]);
      return a[4];  // the same list, changed in place
    });
    add(names("_join", "Join"), 1, 1, [=](Args a) -> Result<Value> {
      TRY(list, ListArg(a[0], ListType::kInt64));
      return Value::String(v6 ? IP6Join(Ints(*list)) : IP4Join(Ints(*list)));
    });
  }
  add({"cidr_next", "CIDRNext"}, 5, 5, [](Args a) -> Result<Value> {
    TRY(part, IntArg(a[0], "uint8", 0, kU8));
    for (int i = 1; i <= 3; ++i) {
      TRY(x, IntArg(a[i], "int8", -128, 127));
      (void)x;
    }
    TRY(list, ListArg(a[4], ListType::kInt64));
    (void)part;
    (void)list;
    // Stepping a network block is not implemented; failing beats handing back the
    // same block, which would give two resources one address range.
    return utils::Fail("cidr_next is not supported");
  });
  add({"ip_ints", "IPInts"}, 1, 1, [](Args a) -> Result<Value> {
    TRY(addr, StrArg(a[0]));
    return IntList(IPInts(addr));
  });
  add({"ip_split", "IPSplit"}, 1, 1, [](Args a) -> Result<Value> {
    TRY(addr, StrArg(a[0]));
    return StringList(IPSplit(addr));
  });

  // ---- number lists
  auto to_int = [](int64_t base, const Value& v) -> Result<Value> {
    TRY(list, ListArg(v, ListType::kString));
    std::vector<int64_t> out;
    for (const auto& s : *list) {
      const std::string& t = s.AsString();
      int64_t n = 0;
      // Base 0 lets strtoll choose by prefix; other bases outside 2 to 36 are invalid for it.
      // Whitespace is refused here because strtoll would skip it at the front.
      bool ok = (base == 0 || (base >= 2 && base <= 36)) && !t.empty() && t.find_first_of(" \t\n\r\v\f") == std::string::npos;
      if (ok) {
        // strtoll sets errno on failure but never clears it, so an old ERANGE would spoil a good
        // number.
        errno = 0;
        char* end = nullptr;
        long long x = std::strtoll(t.c_str(), &end, static_cast<int>(base));
        // The whole text must be consumed and in range, else the entry stays 0 and the list keeps
        // its length: ["7", "x", "0x1f"] in base 16 gives 7, 0, 31.
        if (end == t.c_str() + t.size() && errno != ERANGE) n = x;
      }
      out.push_back(n);
    }
    return IntList(out);
  };
  add({"to_int", "ToInt"}, 2, 2, [=](Args a) -> Result<Value> {
    TRY(base, IntArg(a[0], "int64"));
    return to_int(base, a[1]);
  });
  add({"dec_to_int", "DecToInt"}, 1, 1, [=](Args a) -> Result<Value> { return to_int(10, a[0]); });
  add({"hex_to_int", "HexToInt"}, 1, 1, [=](Args a) -> Result<Value> { return to_int(16, a[0]); });
  add({"from_int", "FromInt"}, 2, 2, [](Args a) -> Result<Value> {
    TRY(format, StrArg(a[0]));
    TRY(list, ListArg(a[1], ListType::kInt64));
    std::vector<std::string> out;
    // The format is applied to each number on its own, so the result has as many texts as the list
    // has numbers.
    for (const auto& v : *list) out.push_back(templates::Sprintf(format, std::span<const Value>(&v, 1)));
    return StringList(out);
  });

  // ---- counters and arithmetic
  add({"next"}, 0, 0, [](Args) -> Result<Value> { return Value::Int64(Next()); });
  add({"keynext", "keyNext"}, 1, 1, [](Args a) -> Result<Value> {
    TRY(key, StrArg(a[0]));
    return Value::Int64(KeyNext(key));
  });
  add({"inc"}, 1, -1, [](Args a) -> Result<Value> {
    TRY(v, IntArg(a[0], "int64"));
    // Only the one-argument form adds 1: inc 5 starts from 5 and adds 1, while inc 5 2 3 adds 2
    // and then 3, with no extra 1.
    if (a.size() == 1) return Value::Int64(WrapAdd(v, 1));
    for (size_t i = 1; i < a.size(); ++i) {
      TRY(s, IntArg(a[i], "int64"));
      v = WrapAdd(v, s);
    }
    return Value::Int64(v);
  });
  auto binary = [&](std::string name, std::function<Result<int64_t>(int64_t, int64_t)> f) {
    add({name}, 2, 2, [f](Args a) -> Result<Value> {
      TRY(x, IntArg(a[0], "int64"));
      TRY(y, IntArg(a[1], "int64"));
      TRY(r, f(x, y));
      return Value::Int64(r);
    });
  };
  binary("add", [](int64_t a, int64_t b) -> Result<int64_t> { return WrapAdd(a, b); });
  // The operands are swapped so a piped value comes last as the one worked on: sub 3 10 calls
  // WrapSub(10, 3). div, div_ and mod follow the same order.
  binary("sub", [](int64_t a, int64_t b) -> Result<int64_t> { return WrapSub(b, a); });
  binary("mul", [](int64_t a, int64_t b) -> Result<int64_t> { return WrapMul(a, b); });
  // A zero divisor gives 0 here; div_ and mod report an error instead.
  binary("div", [](int64_t a, int64_t b) -> Result<int64_t> { return a == 0 ? 0 : WrapDiv(b, a); });
  binary("div_", [](int64_t a, int64_t b) -> Result<int64_t> {
    if (a == 0) return utils::Fail("integer divide by zero");
    return WrapDiv(b, a);
  });
  binary("mod", [](int64_t a, int64_t b) -> Result<int64_t> {
    if (a == 0) return utils::Fail("integer divide by zero");
    return WrapRem(b, a);
  });
  add({"rand"}, 0, 0, [](Args) -> Result<Value> {
    static std::mutex mu;
    static std::mt19937_64 rng{std::random_device{}()};
    std::lock_guard lock(mu);
    // Dropping one bit keeps the number from being negative. The generator is shared by all
    // callers, hence the lock.
    return Value::Int64(static_cast<int64_t>(rng() >> 1));
  });

  // ---- texts
  add({"identifier"}, 1, 1, [](Args a) -> Result<Value> {
    TRY(s, StrArg(a[0]));
    // The first branch strips leading characters that can't start an identifier, the second strips
    // the rest: 9a-b becomes ab. The classes are ASCII, so accented letters go too.
    return RegexRemove("^[^[:alpha:]_]+|[^[:alnum:]_]", s);
  });
  add({"cleanse"}, 1, 1, [](Args a) -> Result<Value> {
    TRY(s, StrArg(a[0]));
    return RegexRemove("[^[:alpha:]]", s);
  });
  add({"cleanser"}, 2, 2, [](Args a) -> Result<Value> {
    TRY(pattern, StrArg(a[0]));
    TRY(s, StrArg(a[1]));
    return RegexRemove(pattern, s);
  });
  add({"environment", "env"}, 1, 1, [](Args a) -> Result<Value> {
    TRY(name, StrArg(a[0]));
    const char* v = std::getenv(name.c_str());
    // An unset variable and an empty one look the same to the template.
    return Value::String(v ? v : "");
  });
  add({"now"}, 0, 0, [](Args) -> Result<Value> { return NowValue(); });
  add({"started"}, 0, 0, [](Args) -> Result<Value> {
    static const auto fn = templates::MakeFunction("started", 0, 0, [](Args) -> Result<Value> { return NowValue(); });
    return Value::Func(fn);
  });
  add({"iindex"}, 2, 2, [](Args a) -> Result<Value> {
    TRY(pos, IntArg(a[0], "int"));
    return IIndex(pos, a[1]);
  });
  add({"split"}, 2, 2, [](Args a) -> Result<Value> {
    TRY(sep, StrArg(a[0]));
    TRY(s, StrArg(a[1]));
    return StringList(Split(s, sep));
  });
  add({"join"}, 2, 2, [](Args a) -> Result<Value> {
    TRY(sep, StrArg(a[0]));
    TRY(list, ListArg(a[1], ListType::kString));
    std::string out;
    for (size_t i = 0; i < list->size(); ++i) {
      if (i > 0) out += sep;
      out += (*list)[i].AsString();
    }
    return Value::String(out);
  });
  add({"substr"}, 3, 3, [](Args a) -> Result<Value> {
    TRY(start, IntArg(a[0], "int"));
    TRY(end, IntArg(a[1], "int"));
    TRY(s, StrArg(a[2]));
    return Value::String(Substr(start, end, s));
  });
  // Takes a plain function pointer, so a lambda passed here, as for initcap, must capture nothing.
  auto unary = [&](std::vector<std::string> names, std::string (*f)(std::string_view)) {
    add(names, 1, 1, [f](Args a) -> Result<Value> {
      TRY(s, StrArg(a[0]));
      return Value::String(f(s));
    });
  };
  unary({"lower", "toLower"}, ToLower);
  unary({"upper", "toUpper"}, ToUpper);
  unary({"title"}, Title);
  unary({"initcap"}, [](std::string_view s) { return Title(ToLower(s)); });
  add({"replace"}, 4, 4, [](Args a) -> Result<Value> {
    TRY(s, StrArg(a[0]));
    TRY(o, StrArg(a[1]));
    TRY(n, StrArg(a[2]));
    TRY(count, IntArg(a[3], "int"));
    return Value::String(Replace(s, o, n, count));
  });
  // The same replacement as replace with the count first and the text last, so that the text can
  // be piped in.
  add({"replace_"}, 4, 4, [](Args a) -> Result<Value> {
    TRY(count, IntArg(a[0], "int"));
    TRY(o, StrArg(a[1]));
    TRY(n, StrArg(a[2]));
    TRY(s, StrArg(a[3]));
    return Value::String(Replace(s, o, n, count));
  });
  // Each trim is registered twice: the plain names take the text first, the names ending in an
  // underscore take it last.
  auto trims = [&](std::vector<std::string> text_first, std::vector<std::string> text_last, TrimSide side) {
    add(text_first, 2, 2, [side](Args a) -> Result<Value> {
      TRY(s, StrArg(a[0]));
      TRY(cut, StrArg(a[1]));
      return Value::String(Trim(s, cut, side));
    });
    add(text_last, 2, 2, [side](Args a) -> Result<Value> {
      TRY(cut, StrArg(a[0]));
      TRY(s, StrArg(a[1]));
      return Value::String(Trim(s, cut, side));
    });
  };
  trims({"trim"}, {"trim_"}, TrimSide::kBoth);
  trims({"trim_left", "trimLeft"}, {"trim_left_", "trimLeft_"}, TrimSide::kLeft);
  trims({"trim_right", "trimRight"}, {"trim_right_", "trimRight_"}, TrimSide::kRight);

  // ---- paths and lists
  add({"basename"}, 1, -1, [](Args a) -> Result<Value> {
    TRY(path, StrArg(a[0]));
    std::vector<std::string> exts;
    for (size_t i = 1; i < a.size(); ++i) {
      TRY(e, StrArg(a[i]));
      exts.push_back(e);
    }
    return Value::String(Basename(path, exts));
  });
  unary({"dirname"}, Dirname);
  unary({"ext"}, Ext);
  add({"IntSlice"}, 2, 2, [](Args a) -> Result<Value> {
    TRY(start, IntArg(a[0], "int64"));
    TRY(count, IntArg(a[1], "int64"));
    // Checked before the loop, so an oversized count builds nothing. A zero or negative count
    // gives an empty list; start 5 with count 3 gives 5, 6, 7.
    if (count > kMaxIntSlice) return utils::Failf("count {} exceeds the limit of {}", count, kMaxIntSlice);
    std::vector<int64_t> out;
    for (int64_t i = 0; i < count; ++i) out.push_back(WrapAdd(start, i));
    return IntList(out);
  });
  // No element type is given, unlike in IntList and StringList, and the elements may be of mixed
  // kinds.
  add({"list"}, 0, -1, [](Args a) -> Result<Value> { return Value::List(ValueList(a.begin(), a.end())); });
  return m;
}

#undef TRY

}  // namespace

const templates::FuncMap& FuncMap() {
  // A local static is built once, even when several threads make the first call, and the reference
  // stays valid until the program exits.
  static const templates::FuncMap table = MakeTable();
  return table;
}

}  // namespace tkctl::funcmap
