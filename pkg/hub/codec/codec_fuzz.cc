// Fuzz target of the resource codecs: any bytes as a JSON or YAML document of any registered
// kind (and as a list). A document that reads must write in both forms, and what is written
// must read again.
#include <cstdint>
#include <memory>
#include <string_view>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::hub;
  static const auto json = codec::NewJSONLCodec(types::AllScheme());
  static const auto yaml = codec::NewYAMLCodec(types::AllScheme());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto* reader : {json.get(), yaml.get()}) {
    if (auto hub = reader->Decode(text)) {
      for (const auto* writer : {json.get(), yaml.get()}) {
        auto written = writer->Encode(**hub, {});
        if (!written || !writer->Decode(*written)) __builtin_trap();
      }
    }
    (void)reader->DecodeList(text);
  }
  return 0;
}
