// libFuzzer target of the PaaS stored packages' readers: the enumeration text forms and the
// binary, protocol-buffers JSON and plain JSON readers of every record. The first byte picks the
// reader, the second the enumeration or record, the rest is the input. What a record reader
// accepts is written again by every writer, and its binary form must read back to the same
// bytes. Replayed over its seeds by CTest (tk_paas_types_fuzz), whose generated/ folder holds a
// filled record of each record table in each of the three forms and a text of each enumeration
// (TkFuzzSeeds).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "proto/paas/schema_files_testing.h"
#ifndef TKCTL_FUZZ_BUILD
#include "proto/common/types/v1/table_fuzz_seeds.h"
#endif

namespace {

namespace rec = tkctl::record;
using tkctl::paas::testing::kSchemaFiles;

// The reader, the first byte's value modulo 4.
enum Reader : uint8_t { kEnumText = 0, kBinary = 1, kJson = 2, kPlainJson = 3 };

const std::vector<const rec::EnumTable*>& TextEnums() {
  static const std::vector<const rec::EnumTable*> out = [] {
    std::vector<const rec::EnumTable*> v;
    for (const auto& f : kSchemaFiles)
      for (uint16_t i = 0; i < f.file->enum_count; ++i)
        if (f.file->enums[i]->flags & rec::kEnumJsonTextForm) v.push_back(f.file->enums[i]);
    return v;
  }();
  return out;
}

const std::vector<const rec::MessageTable*>& Records() {
  static const std::vector<const rec::MessageTable*> out = [] {
    std::vector<const rec::MessageTable*> v;
    for (const auto& f : kSchemaFiles)
      for (uint16_t i = 0; i < f.file->message_count; ++i)
        if (!(f.file->messages[i]->flags & rec::kMapEntry)) v.push_back(f.file->messages[i]);
    return v;
  }();
  return out;
}

void ReadEnum(uint8_t pick, std::string_view in) {
  const rec::EnumTable& t = *TextEnums()[pick % TextEnums().size()];
  int32_t v = 0;
  if (rec::EnumTextUnmarshal(t, &v, in)) {
    // A word that was read names a declared value, which writes again.
    if (!rec::EnumTextMarshal(t, v)) std::abort();
    (void)rec::EnumToString(t, v);
  }
}

void ReadRecord(uint8_t form, uint8_t pick, std::string_view in) {
  const rec::MessageTable& t = *Records()[pick % Records().size()];
  void* msg = t.ops()->create();
  auto read = form == kBinary ? rec::Unmarshal(t, msg, in)
              : form == kJson ? rec::UnmarshalJSON(t, msg, in)
                              : rec::UnmarshalPlainJSON(t, msg, in);
  if (read) {
    auto bytes = rec::Marshal(t, msg);
    if (!bytes) std::abort();
    void* again = t.ops()->create();
    if (!rec::Unmarshal(t, again, *bytes)) std::abort();
    auto bytes_again = rec::Marshal(t, again);
    if (!bytes_again || *bytes_again != *bytes) std::abort();
    t.ops()->destroy(again);
    (void)rec::MarshalJSON(t, msg);
    (void)rec::MarshalPlainJSON(t, msg);
    (void)rec::String(t, msg);
  }
  t.ops()->destroy(msg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string_view in(reinterpret_cast<const char*>(data) + 2, size - 2);
  uint8_t form = data[0] % 4;
  if (form == kEnumText) ReadEnum(data[1], in);
  else ReadRecord(form, data[1], in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  rec::testutil::AddTwoByteHeaderSeeds(seeds, Records(), TextEnums(), {kBinary, kJson, kPlainJson, kEnumText});
  return seeds;
}
#endif
