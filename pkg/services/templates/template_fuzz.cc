// libFuzzer target: any byte string as a template, parsed and executed.
#include <cstdint>
#include <string_view>

#include "pkg/services/templates/template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::templates;
  static const Value dot = FromJson(nlohmann::ordered_json::parse(
      R"({"a": {"b": 1, "c": [1, "x", null]}, "list": [1, 2, 3], "m": {"k": "v"}, "s": "text"})"));
  auto t = Template::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
  if (t) (void)t->Execute(dot);
  return 0;
}
