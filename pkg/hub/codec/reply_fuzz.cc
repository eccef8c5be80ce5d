// Fuzz target of the typed client's reader of list replies: any bytes as a list reply, read one
// item at a time (DecodeListItems) as the dynamic client reads it and written so
// (WriteListItems). It must read and fail as the whole list reads (DecodeList): the same error,
// or the same text as EncodeList writes of the whole list's items, and as many items. Its seeds
// (testdata/replies/generated) hold a list reply of every registered kind (TkFuzzSeeds).
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#ifndef TKCTL_FUZZ_BUILD
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pkg/hub/codec/testing/kind_seeds.h"
#include "utils/testing/fuzzreplay/seeds.h"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl::hub;
  static const auto json = codec::NewJSONLCodec(types::AllScheme());
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto whole = json->DecodeList(text);
  auto listing = codec::DecodeListItems(types::AllScheme(), text);
  auto each = [](Hub&) { return tkctl::utils::Result<void>(); };
  auto written = listing ? codec::WriteListItems(*listing, listing->size(), each, false)
                         : tkctl::utils::Result<codec::ListText>(std::unexpected(listing.error()));
  if (!whole || !written) {
    if (whole || written || whole.error().Text() != written.error().Text()) __builtin_trap();
    return 0;
  }
  auto expected = json->EncodeList((*whole)->GetHubs(), {});
  if (!expected || listing->size() != (*whole)->GetHubs().size()) __builtin_trap();
  std::string joined = written->text;
  if (!written->items.empty()) {
    std::string items = "[";
    for (size_t i = 0; i < written->items.size(); ++i) items.append(i > 0 ? "," : "").append(written->items[i]);
    joined.replace(written->at, written->end - written->at, items + "]");
  }
  if (joined != *expected) __builtin_trap();
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
// A list reply of every registered kind as the platform writes one (the JSON codec's list): two
// objects of the kind with every field filled, holding different members of their oneofs where
// they have any (pkg/hub/codec/testing/kind_seeds.h).
tkctl::fuzz::Seeds TkFuzzSeeds() {
  using namespace tkctl::hub;
  const auto json = codec::NewJSONLCodec(types::AllScheme());
  tkctl::fuzz::Seeds seeds;
  for (const auto& kind : testing::FilledKinds(types::AllScheme())) {
    std::vector<Hub*> items;
    for (size_t k = 0; k < kind.objects.size() && k < 2; ++k) items.push_back(kind.objects[k].get());
    auto list = json->EncodeList(items, {});
    if (!list) {
      std::fprintf(stderr, "seeds: %s: %s\n", kind.name.c_str(), list.error().Text().c_str());
      std::abort();
    }
    tkctl::fuzz::Add(seeds, kind.name + "_list.json", std::move(*list));
  }
  return seeds;
}
#endif
