// libFuzzer target: any byte string as a template, parsed and executed against the engine
// tests' data (with a few members of its own). Replayed over testdata/fuzz in CTest, whose
// generated/ folder holds the templates of the engine's test tables and a call of each
// built-in function (TkFuzzSeeds).
#include <cstdint>
#include <string_view>

#include "pkg/services/templates/template.h"
#include "pkg/services/templates/template_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::templates;
  static const Value dot = [] {
    auto j = nlohmann::ordered_json::parse(cases::kTemplateData);
    j.update(nlohmann::ordered_json::parse(
        R"({"a": {"b": 1, "c": [1, "x", null]}, "list": [1, 2, 3], "m": {"k": "v"}, "s": "text"})"));
    return FromJson(j);
  }();
  auto t = Template::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
  if (t) (void)t->Execute(dot);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
#include <span>
#include <string>

#include "utils/testing/fuzzreplay/seeds.h"

namespace {

void AddCases(tkctl::fuzz::Seeds& seeds, const char* table, std::span<const tkctl::templates::cases::Case> cases) {
  for (size_t i = 0; i < cases.size(); ++i)
    tkctl::fuzz::Add(seeds, std::string(table) + "." + std::to_string(i), cases[i].text);
}

}  // namespace

// The output budget's cases are left out: under the default budget (64 MB) each takes seconds
// to run out of it, and a mutation of one as long.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  namespace cases = tkctl::templates::cases;
  tkctl::fuzz::Seeds seeds;
  AddCases(seeds, "render", cases::kRenderCases);
  AddCases(seeds, "range_else", cases::kRangeElseCases);
  AddCases(seeds, "escapers", cases::kEscaperCases);
  AddCases(seeds, "parse_error", cases::kParseErrorCases);
  AddCases(seeds, "execution_error", cases::kExecutionErrorCases);
  // Each built-in function called with operands of several kinds and as a pipeline's last stage.
  for (const auto& [name, function] : tkctl::templates::Builtins())
    tkctl::fuzz::Add(seeds, "builtin." + name,
                     "{{ " + name + " .name .ports 1 }}{{ " + name + " }}{{ .labels | " + name + " \"x\" 1.5 }}");
  return seeds;
}
#endif
