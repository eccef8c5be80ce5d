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

#ifndef TKCTL_FUZZ_BUILD
#include <cstdio>
#include <cstdlib>

#include "utils/testing/fuzzreplay/seeds.h"

namespace {

// A record in both file forms, and masked as `config show` prints it.
void AddForms(tkctl::fuzz::Seeds& seeds, const std::string& stem, const tkctl::config::Config& c) {
  tkctl::fuzz::Add(seeds, stem + ".json", c.Write());
  tkctl::fuzz::Add(seeds, stem + ".readable.json", c.WriteReadable());
  tkctl::fuzz::Add(seeds, stem + ".masked.json", c.Masked().Write());
}

}  // namespace

// The built-in profiles' records (not "opdev", whose endpoint is this machine's name), and a
// file of every key the reader knows.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  namespace config = tkctl::config;
  tkctl::fuzz::Seeds seeds;
  for (const char* profile : {"prod", "staging", "dev"})
    AddForms(seeds, std::string("profile.") + profile, *config::NewDefaultConfig(profile));
  nlohmann::ordered_json every = nlohmann::ordered_json::object();
  int n = 0;
  for (const auto key : config::ConfigKeys())
    every[std::string(key)] = key == "skip_server_cert_check" ? std::string("true") : "v" + std::to_string(++n);
  auto c = config::Config::FromJSON(every);
  if (!c) {
    std::fprintf(stderr, "seeds: every_key: %s\n", c.error().Text().c_str());
    std::abort();
  }
  AddForms(seeds, "every_key", *c);
  return seeds;
}
#endif
