// The process-wide table of functions that templates call by name: arithmetic,
// sequence and per-key counters, text and path functions, environment access, a debug
// switch and IPv4/IPv6 address arithmetic. Many functions take their subject last, so
// that it can come from a pipeline: {{ .name | trim_ " " | upper }}.
//
// The counters and the debug switch live as long as the process: two renders in one
// process continue the same sequences.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/templates/value.h"
#include "utils/clock.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::funcmap {

// Every function of the table by name (88 names, aliases included); env and environment
// read the variables of `env`, now, started and pause the time of `clock`; both must outlive
// the table.
templates::FuncMap FuncMap(const utils::Environment& env, utils::Clock& clock);
// The table over an empty environment (env gives "" for every name) and a clock that stays at
// the Unix epoch: for parsing and checking templates, not for showing the time.
const templates::FuncMap& FuncMap();

// The debug switch.
bool Debugging();
bool DebugToggle();

// The sequence counter ("next") and the per-key counters ("keynext").
int64_t Next();
int64_t KeyNext(const std::string& key);

// The program's command line as "command_line" shows it. SetArgs records the
// arguments (main does it); without it the process's own are read where possible.
void SetArgs(std::vector<std::string> argv);
std::string CommandLine();

// Test seam: how "pause" sleeps.
void SetSleeper(std::function<void(std::chrono::milliseconds)> sleeper);

// The workings of the address functions, for direct use and tests.
std::vector<int64_t> IPInts(std::string_view address);
std::vector<std::string> IPSplit(std::string_view address);
utils::Result<std::string> IPMath(std::string_view expression, std::string_view address);
// Part arithmetic on one part of an address or a list of parts (m: 256 or 65536).
// step: +1 next, -1 prev; for add, the delta. A range is [low, low+size).
utils::Result<bool> PartStep(std::vector<int64_t>& parts, int64_t part, int64_t low, int64_t size,
                             int64_t step, int64_t m);
std::string IP4Join(const std::vector<int64_t>& parts);
std::string IP6Join(const std::vector<int64_t>& parts);

// Text and path helpers.
std::string Substr(int64_t start, int64_t end, const std::string& text);
templates::Value IIndex(int64_t position, const templates::Value& value);
std::string Basename(std::string_view path, const std::vector<std::string>& extensions);
std::string Dirname(std::string_view path);
std::string Ext(std::string_view path);
std::string CleanPath(std::string_view path);
std::string Title(std::string_view s);
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
std::string Replace(std::string_view s, std::string_view old_text, std::string_view new_text, int64_t count);
std::vector<std::string> Split(std::string_view s, std::string_view sep);
enum class TrimSide { kBoth, kLeft, kRight };
std::string Trim(std::string_view s, std::string_view cutset, TrimSide side);

}  // namespace tkctl::funcmap
