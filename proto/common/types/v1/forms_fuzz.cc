// libFuzzer target of the enumeration text-form reader and of the plain and protocol-buffers
// JSON readers of the engine's common records; every writer then runs over what was read. The
// first byte picks the reader and the table (for records: its low bit the form, the rest the
// record), the rest is the input. Replayed over its seeds by CTest (tk_common_v1_fuzz), whose
// generated/ folder holds a filled record of each record table in both JSON forms and a text of
// each enumeration (TkFuzzSeeds).
#include <cstdint>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "proto/common/types/v1/common.rec.h"
#include "proto/common/types/v1/context_data.rec.h"
#include "proto/common/types/v1/datatypes.rec.h"
#include "proto/common/types/v1/driver.rec.h"
#include "proto/common/types/v1/options.rec.h"
#include "proto/common/types/v1/provider_options.rec.h"
#include "proto/common/types/v1/resource.rec.h"
#include "proto/common/types/v1/retry.rec.h"
#include "proto/common/types/v1/sharing.rec.h"
#include "proto/common/types/v1/timestamp.rec.h"
#include "proto/common/types/v1/variable.rec.h"
#include "proto/tkctl/testdata/textform.rec.h"
#ifndef TKCTL_FUZZ_BUILD
#include <string>

#include "proto/common/types/v1/table_fuzz_seeds.h"
#endif

namespace {

namespace v1 = tkctl::common::types::v1;
namespace rec = tkctl::record;

const rec::FileTable* const kFiles[] = {
    &v1::kFile_common,  &v1::kFile_context_data, &v1::kFile_datatypes, &v1::kFile_driver,
    &v1::kFile_options, &v1::kFile_provider_options, &v1::kFile_resource, &v1::kFile_retry,
    &v1::kFile_sharing, &v1::kFile_timestamp,    &v1::kFile_variable,
};

// The strict and case-blind settings, besides the package's own (all of the default setting).
const rec::EnumTable* const kOtherEnums[] = {
    &tkctl::testdata::textform::Instance_Status_table,
    &tkctl::testdata::textform::Instance_Condition_table,
};

// A first byte below this picks an enumeration, from this on a record.
constexpr uint8_t kFirstRecordPick = 32;

// Records only: map entries are read within their holders.
const std::vector<const rec::MessageTable*>& Records() {
  static const std::vector<const rec::MessageTable*> records = [] {
    std::vector<const rec::MessageTable*> out;
    for (const auto* f : kFiles)
      for (uint16_t i = 0; i < f->message_count; ++i)
        if (!(f->messages[i]->flags & rec::kMapEntry)) out.push_back(f->messages[i]);
    return out;
  }();
  return records;
}

void ReadEnum(uint8_t pick, std::string_view in) {
  const rec::EnumTable* t = nullptr;
  unsigned n = pick;
  for (const auto* f : kFiles) {
    if (n < f->enum_count) {
      t = f->enums[n];
      break;
    }
    n -= f->enum_count;
  }
  if (!t) t = kOtherEnums[n % 2];
  int32_t v = 0;
  if (rec::EnumTextUnmarshal(*t, &v, in)) {
    (void)rec::EnumTextMarshal(*t, v);
    (void)rec::EnumToString(*t, v);
  }
}

void ReadRecord(uint8_t pick, std::string_view in) {
  const std::vector<const rec::MessageTable*>& records = Records();
  const rec::MessageTable* t = records[(pick >> 1) % records.size()];
  void* msg = t->ops()->create();
  auto plain = (pick & 1) ? rec::UnmarshalPlainJSON(*t, msg, in) : rec::UnmarshalJSON(*t, msg, in);
  if (plain) {
    (void)rec::MarshalPlainJSON(*t, msg);
    (void)rec::MarshalJSON(*t, msg);
    if (auto bytes = rec::Marshal(*t, msg)) (void)rec::Unmarshal(*t, msg, *bytes);
    (void)rec::String(*t, msg);
  }
  t->ops()->destroy(msg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  uint8_t pick = data[0];
  if (pick < kFirstRecordPick) ReadEnum(pick, in);
  else ReadRecord(static_cast<uint8_t>(pick - kFirstRecordPick), in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() {
  namespace tu = rec::testutil;
  tkctl::fuzz::Seeds seeds;
  // A record's byte: its place times two, plus one for the plain form, after the enumerations'.
  tu::AddTableSeeds(seeds, Records(), {tu::TableForm::kJson, tu::TableForm::kPlainJson},
                    [](tu::TableForm form, size_t place) -> std::optional<std::string> {
                      const size_t pick = kFirstRecordPick + place * 2 + (form == tu::TableForm::kPlainJson ? 1 : 0);
                      if (pick > 255) return std::nullopt;
                      return std::string(1, static_cast<char>(pick));
                    });
  // The enumerations in the order the first byte counts them: the files', then the others.
  std::vector<const rec::EnumTable*> enums;
  for (const auto* f : kFiles) enums.insert(enums.end(), f->enums, f->enums + f->enum_count);
  enums.insert(enums.end(), std::begin(kOtherEnums), std::end(kOtherEnums));
  tu::AddEnumTextSeeds(seeds, enums, [](size_t place) -> std::optional<std::string> {
    if (place >= kFirstRecordPick) return std::nullopt;
    return std::string(1, static_cast<char>(place));
  });
  return seeds;
}
#endif
