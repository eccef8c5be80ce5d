// Fuzz target of the configuration file's reader: any bytes as the file's text. What it takes,
// both file forms write, and the reader takes what they wrote back as the same record; the
// redacted and masked forms are written for it too.
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/services/config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tkctl::config::Config;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto config = Config::Read(text);
  if (!config) return 0;
  for (const std::string& written : {config->Write(), config->WriteReadable()}) {
    auto back = Config::Read(written);
    if (!back || !(*back == *config)) __builtin_trap();
  }
  (void)config->Redacted();
  (void)config->Masked().Write();
  return 0;
}
