/*
 * Holds the process-wide state behind the template functions, the conversions between template
 * values and C++ types, and the assembly of the function table. Debug flag, counters, program
 * arguments and sleeper are shared by every table in the process, so two tables draw from the same
 * sequence. Each has its own mutex or is atomic, and no function here holds two of the locks at
 * once. The argument converters return errors as results, with the expected and the actual type in
 * the text.
 */
#include "pkg/services/funcmap/funcmap.h"

#include <atomic>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "pkg/services/funcmap/table.h"

namespace tkctl::funcmap {

using templates::Kind;

// ---------------------------------------------------------------- process-wide state

namespace {

std::shared_mutex debug_mu;
bool debug_on = false;
std::atomic<int64_t> sequence{0};
std::shared_mutex keys_mu;
std::map<std::string, int64_t> key_counters;
std::mutex args_mu;
std::vector<std::string> program_args;
std::mutex sleeper_mu;
std::function<void(std::chrono::milliseconds)> sleeper = [](std::chrono::milliseconds ms) {
  std::this_thread::sleep_for(ms);
};

}  // namespace

bool Debugging() {
  std::shared_lock lock(debug_mu);
  return debug_on;
}

// Reads and flips the flag under one exclusive lock, so concurrent toggles are not lost, and
// returns the new state.
bool DebugToggle() {
  std::unique_lock lock(debug_mu);
  debug_on = !debug_on;
  return debug_on;
}

// fetch_add gives the value before the addition, so adding 1 makes the first number 1.
int64_t Next() { return sequence.fetch_add(1) + 1; }

int64_t KeyNext(const std::string& key) {
  std::unique_lock lock(keys_mu);
  // A new key starts from a zero-initialized counter, so its first number is 1; keys count
  // independently of each other and of Next.
  return ++key_counters[key];
}

void SetArgs(std::vector<std::string> argv) {
  std::lock_guard lock(args_mu);
  program_args = std::move(argv);
}

// The function must be callable: Sleep invokes it without a check, and an empty std::function
// throws.
void SetSleeper(std::function<void(std::chrono::milliseconds)> s) {
  std::lock_guard lock(sleeper_mu);
  sleeper = std::move(s);
}

void Sleep(std::chrono::milliseconds ms) {
  std::function<void(std::chrono::milliseconds)> s;
  {
    std::lock_guard lock(sleeper_mu);
    // Copied under the lock and called outside it, so a long sleep does not block SetSleeper, and
    // a sleeper may itself replace the sleeper.
    s = sleeper;
  }
  s(ms);
}

namespace {

std::vector<std::string> ProgramArgs() {
  {
    std::lock_guard lock(args_mu);
    // Arguments given through SetArgs win; an empty list means none were set and falls through to
    // the system's record.
    if (!program_args.empty()) return program_args;
  }
  std::vector<std::string> out;
  // Linux keeps the arguments here, each ended by a zero byte. Empty arguments survive the split,
  // and where the file cannot be opened the list is empty.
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

// Joins the base name of the program and its arguments, quoting those that contain a space. The
// space after the name is written even when no arguments follow.
std::string CommandLine() {
  auto args = ProgramArgs();
  std::string out = args.empty() ? "" : Basename(args[0], {});
  out += ' ';
  for (size_t i = 1; i < args.size(); ++i) {
    if (i > 1) out += ' ';
    const std::string& a = args[i];
    if (a.find(' ') == std::string::npos) {
      out += a;
      continue;
    }
    size_t eq = a.find('=');
    // Without '=' eq is npos and first is the whole argument. Thus --name=a b becomes --name="a
    // b", and a lone a b becomes "a b".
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

std::string TypeOf(const Value& v) { return v.IsNull() ? "<nil>" : v.TypeName(); }

// Accepts integers and whole floats within lo and hi: 3.0 gives 3, while 3.5 is a wrong type. With
// bounds -128 and 127, 200 has the right type but fails as an overflow.
Result<int64_t> IntArg(const Value& v, const char* type, int64_t lo, int64_t hi) {
  int64_t i;
  if (v.IsInteger()) {
    i = v.AsInt();
  } else if (v.kind() == Kind::kFloat && v.AsFloat() == static_cast<double>(static_cast<int64_t>(v.AsFloat())) &&
             v.AsFloat() >= -9.2e18 && v.AsFloat() <= 9.2e18) {
    i = static_cast<int64_t>(v.AsFloat());
  } else {
    return utils::Failf("wrong type for value; expected {}; got {}", type, TypeOf(v));
  }
  if (i < lo || i > hi) return utils::Failf("{} overflows {}", i, type);
  return i;
}

Result<std::string> StrArg(const Value& v) {
  if (v.kind() != Kind::kString) return utils::Failf("wrong type for value; expected string; got {}", TypeOf(v));
  return v.AsString();
}

Result<ValueList*> ListArg(const Value& v, ListType type) {
  // The element type must match too. The pointer leads to the value's own list, not to a copy, so
  // it must not outlive that list.
  if (v.kind() == Kind::kList && v.list_type() == type) return &v.AsList();
  return utils::Failf("wrong type for value; expected {}; got {}",
                      type == ListType::kString ? "[]string" : "[]int64", TypeOf(v));
}

// Elements are read without a type check, so the list should first pass ListArg as kInt64.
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

Value NowValue(utils::Clock& clock) {
  const int64_t unix_nanos =
      std::chrono::duration_cast<std::chrono::nanoseconds>(clock.Now().time_since_epoch()).count();
  // Whole seconds serve only to look up the local offset and zone name; the value keeps the full
  // nanoseconds.
  time_t secs = static_cast<time_t>(unix_nanos / 1000000000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  return Value::TimeOf({.unix_nanos = unix_nanos,
                        .offset_seconds = static_cast<int>(tm.tm_gmtoff),
                        .zone = tm.tm_zone ? tm.tm_zone : ""});
}

void Add(templates::FuncMap& m, const std::vector<std::string>& names, int min_args, int max_args, Impl impl) {
  // Each name gets its own function around the same impl, and a name already in the table is
  // replaced.
  for (const auto& n : names) m[n] = templates::MakeFunction(n, min_args, max_args, impl);
}

templates::FuncMap FuncMap(const utils::Environment& env, utils::Clock& clock) {
  templates::FuncMap m;
  // Only this group receives the environment and the clock. The order matters if groups share a
  // name: the later one wins.
  AddSystemFunctions(m, env, clock);
  AddAddressFunctions(m);
  AddNumberFunctions(m);
  AddTextFunctions(m);
  AddPathAndListFunctions(m);
  return m;
}

const templates::FuncMap& FuncMap() {
  // The empty environment and fake clock are static and built before the table, so they outlive
  // any references its functions keep. The table is built once, on the first call.
  static const utils::MapEnvironment none;
  static utils::FakeClock epoch;
  static const templates::FuncMap table = FuncMap(none, epoch);
  return table;
}

}  // namespace tkctl::funcmap
