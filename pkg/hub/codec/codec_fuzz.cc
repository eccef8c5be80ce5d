// Fuzz target of the resource codecs: any bytes as a JSON or YAML document of any registered
// kind (and as a list). What either reader accepts, both writers must write, and what a writer
// writes must read back into the object it was written from: written again, it gives the same
// text. Reading fills what a document leaves out with the kind's defaults (an empty metadata,
// an empty spec), so the object is compared with those filled in. Its seeds (testdata/fuzz/generated)
// hold a document of every registered kind in both forms and a list of each (TkFuzzSeeds).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/runtime/record/json.h"
#include "utils/json/json.h"
#ifndef TKCTL_FUZZ_BUILD
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pkg/hub/codec/testing/kind_seeds.h"
#include "utils/testing/fuzzreplay/seeds.h"
#endif

namespace {

using namespace tkctl::hub;

// The object as a document read back gives it: the top-level members it lacks taken from a
// new object of its kind (spliced into its JSON text, which stays as written). Null when the
// object needs none.
std::unique_ptr<Hub> WithDefaults(const codec::Codec& json, Hub& hub) {
  namespace rj = tkctl::record::json;
  auto text = json.Encode(hub, {});
  auto fresh = json.Decode(R"({"apiVersion":)" + tkctl::utils::json::Quote(hub.GetApiVersion()) +
                           R"(,"kind":)" + tkctl::utils::json::Quote(hub.GetKind()) + "}");
  if (!text) __builtin_trap();
  if (!fresh) return nullptr;  // a kind named in another spelling than the scheme's
  auto defaults_text = json.Encode(**fresh, {});
  if (!defaults_text) __builtin_trap();
  auto members = rj::Members(*text);
  auto defaults = rj::Members(*defaults_text);
  if (!members || !defaults) __builtin_trap();
  std::string filled = text->substr(0, text->size() - 1);
  for (const auto& [key, value] : *defaults) {
    bool held = false;
    for (const auto& m : *members) held = held || m.first == key;
    if (held) continue;
    filled += filled.size() > 1 ? "," : "";
    filled += tkctl::utils::json::Quote(key) + ":" + std::string(value);
  }
  if (filled.size() + 1 == text->size()) return nullptr;
  auto with = json.Decode(filled + "}");
  if (!with) __builtin_trap();
  return std::move(*with);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto json = codec::NewJSONLCodec(types::AllScheme());
  static const auto yaml = codec::NewYAMLCodec(types::AllScheme());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto* reader : {json.get(), yaml.get()}) {
    if (auto hub = reader->Decode(text)) {
      const auto filled = WithDefaults(*json, **hub);
      for (const auto* writer : {json.get(), yaml.get()}) {
        auto written = writer->Encode(**hub, {});
        if (!written) __builtin_trap();
        auto back = writer->Decode(*written);
        if (!back) __builtin_trap();
        auto again = writer->Encode(**back, {});
        if (!again) __builtin_trap();
        if (filled) {
          written = writer->Encode(*filled, {});
          if (!written) __builtin_trap();
        }
        if (*again != *written) __builtin_trap();
      }
    }
    (void)reader->DecodeList(text);
  }
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
// Every registered kind, its record's fields all filled and each member of its oneofs held in
// turn (pkg/hub/codec/testing/kind_seeds.h), as the JSON and the YAML codec write it, and a list
// of its first two objects as the JSON codec writes lists.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  const auto& scheme = types::AllScheme();
  const auto json = codec::NewJSONLCodec(scheme);
  const auto yaml = codec::NewYAMLCodec(scheme);
  auto text = [](const std::string& name, tkctl::utils::Result<std::string> written) {
    if (!written) {
      std::fprintf(stderr, "seeds: %s: %s\n", name.c_str(), written.error().Text().c_str());
      std::abort();
    }
    return std::move(*written);
  };
  tkctl::fuzz::Seeds seeds;
  for (const auto& kind : testing::FilledKinds(scheme)) {
    std::vector<Hub*> items;
    for (size_t k = 0; k < kind.objects.size(); ++k) {
      Hub& hub = *kind.objects[k];
      if (k < 2) items.push_back(&hub);
      const std::string name = kind.objects.size() == 1 ? kind.name : kind.name + "." + std::to_string(k);
      for (const auto& [writer, suffix] : {std::pair{json.get(), ".json"}, std::pair{yaml.get(), ".yaml"}}) {
        tkctl::fuzz::Add(seeds, name + suffix, text(name + suffix, writer->Encode(hub, {})));
      }
    }
    tkctl::fuzz::Add(seeds, kind.name + "_list.json", text(kind.name + "_list.json", json->EncodeList(items, {})));
  }
  return seeds;
}
#endif
