// Fuzz target of the YAML reader: any bytes as a stream. A stream that reads must write back
// as YAML that reads again (the writer never emits what the reader refuses). Its seeds are what
// the program reads as YAML, made where the resource kinds are (pkg/hub/codec/testing/yaml_seeds.cc).
#include <cstdint>
#include <string_view>

#include "utils/yaml/yaml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::utils;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool yaml11 : {true, false}) {
    yaml::LoadOptions options;
    options.yaml11_booleans = yaml11;
    auto docs = yaml::LoadAll(text, options);
    if (!docs) continue;
    for (const auto& doc : *docs) {
      if (!yaml::Load(yaml::Marshal(doc), options)) __builtin_trap();
    }
  }
  return 0;
}
