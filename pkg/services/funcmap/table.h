// The pieces the families of the function table share: registering rows, reading
// arguments with the parameter types' messages, and building typed lists. Each family
// of functions (system, addresses, numbers, texts) registers its own rows.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pkg/services/templates/value.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::funcmap {

using templates::Args;
using templates::ListType;
using templates::Value;
using templates::ValueList;
using utils::Result;

using Impl = std::function<utils::Result<templates::Value>(templates::Args)>;

// Binds every name of `names` (a function and its aliases) to one function.
void Add(templates::FuncMap& m, const std::vector<std::string>& names, int min_args, int max_args, Impl impl);

// The environment functions read env and the time functions clock; both must outlive the table.
void AddSystemFunctions(templates::FuncMap& m, const utils::Environment& env, utils::Clock& clock);
void AddAddressFunctions(templates::FuncMap& m);
void AddNumberFunctions(templates::FuncMap& m);
void AddTextFunctions(templates::FuncMap& m);
void AddPathAndListFunctions(templates::FuncMap& m);

// The type name messages show for a value ("<nil>" for null).
std::string TypeOf(const templates::Value& v);
// An integer argument within [lo, hi]; `type` names the parameter type in messages.
utils::Result<int64_t> IntArg(const templates::Value& v, const char* type, int64_t lo = INT64_MIN,
                              int64_t hi = INT64_MAX);
utils::Result<std::string> StrArg(const templates::Value& v);
// A typed list; generic lists are refused, as the parameter types demand.
utils::Result<templates::ValueList*> ListArg(const templates::Value& v, templates::ListType type);

std::vector<int64_t> Ints(const templates::ValueList& l);
templates::Value IntList(const std::vector<int64_t>& v);
templates::Value StringList(const std::vector<std::string>& v);
// The clock's time in the local zone.
templates::Value NowValue(utils::Clock& clock);
// Sleeps through the test seam of SetSleeper.
void Sleep(std::chrono::milliseconds ms);

constexpr int64_t kU8 = 255, kU16 = 65535;

}  // namespace tkctl::funcmap

// Unwraps a Result into `var`, or returns its error from the enclosing function.
#define TK_TRY(var, expr)                                \
  auto var##_r = (expr);                                 \
  if (!var##_r) return std::unexpected(var##_r.error()); \
  auto var = std::move(*var##_r)
