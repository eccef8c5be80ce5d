// Rendering resource files from templates and values files: the values are read,
// retyped and merged, every template is rendered against them (with the run's
// environment under a key of its own), and the joined output is what apply splits.
#pragma once

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utils/json/nlohmann.h"

#include "pkg/runtime/log/log.h"
#include "pkg/services/templates/template.h"
#include "pkg/services/templates/value.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::templates {

struct RetyperConfig {
  // A list with exactly one element is replaced by that element.
  bool retypeSingleElementSlice = false;
};

// Failure codes of rendering one template.
inline constexpr int kRenderOK = 0;
inline constexpr int kRenderOpenFailed = 1;
inline constexpr int kRenderReadFailed = 2;
inline constexpr int kRenderParseFailed = 4;
inline constexpr int kRenderExecFailed = 8;
inline constexpr int kRenderAborted = 15;

struct TemplateResult {
  int code = kRenderOK;
  std::string output;
};

struct TmplOptions {
  std::vector<std::string> Templates;  // rendered in order; "" is standard input
  std::vector<std::string> Values;     // values files (LoadValues reads them)
  ValueMap Config;                     // the merged values
  std::string Environment;             // key of the environment map; none when empty
  // The variables of the environment map, in their source's order; an empty map when null.
  const utils::Environment* Env = nullptr;
  std::string TimeFormat;              // layout of times in values texts ("20060102T150405")
  // The budget of the whole rendered text, shared by the templates in order; a template
  // that would go past it fails to execute.
  size_t MaxOutputBytes = kDefaultMaxOutputBytes;
  // The functions templates may call by name, given by the caller: the engine does not
  // know the program's function library, which is itself built on the engine's values.
  // None when null.
  const FuncMap* Functions = nullptr;

  // Renders every template; a failing one does not stop the others, but any failure
  // gives "failed to render from templates" and nothing is printed. On success the
  // output is printed to `out` as "\n " + output + "\n" and returned.
  utils::Result<std::string> Render(log::Logger& logger, std::ostream& out,
                                    std::istream& in) const;

  // Renders one template entry against the global context (warnings to the logger);
  // output_before bytes of the budget are taken by the templates before it.
  TemplateResult RenderTemplate(const std::string& entry, const Value& global, log::Logger& logger,
                                std::istream& in, size_t output_before = 0) const;

  // The map every template sees: the environment map under `Environment`, merged
  // with Config.
  Value GlobalContext() const;

  // Retypes a values map in place and returns it (see RetypeText for texts); warnings go
  // to the logger.
  ValueMap& Retyper(ValueMap& values, RetyperConfig config, log::Logger& logger) const;

  // Reads each values file in order as a YAML mapping, retypes it and merges it into
  // Config without overwriting, so the first file that sets a key wins. A file that
  // cannot be read or decoded fails the call.
  utils::Result<void> LoadValues(log::Logger& logger);
  // The step of LoadValues for one decoded document.
  utils::Result<void> AddValues(const std::string& path, const nlohmann::ordered_json& document,
                                log::Logger& logger);
};

// A values text as the value it spells: a 64-bit integer, a float, a boolean
// (true/True/TRUE/false/False/FALSE), or a time in `layout`. A text whose number form
// would not print back the same ("007", "1.10", "1e5", "nan") stays a text, and so
// do single letters ("T", "f"): retyping must not change what a template renders.
Value RetypeText(const std::string& text, std::string_view layout);

// Merges `src` into `dst` without overwriting: a key `dst` lacks (or holds null) takes
// the source's value, two maps merge by the same rule, anything else keeps `dst`'s.
void MergeValues(ValueMap& dst, const ValueMap& src);

// Reads `text` in a time layout written with the reference date (2006 01 02 15 04 05,
// also 06, Jan, .000 fractions, Z07:00 / -0700 zones); nullopt when it does not match.
std::optional<Time> ParseTimeLayout(std::string_view layout, std::string_view text);

}  // namespace tkctl::templates
