// libFuzzer target of the enumeration text-form reader and of the plain and protocol-buffers
// JSON readers of the engine's common records; every writer then runs over what was read. The
// first byte picks the reader and the table (for records: its low bit the form, the rest the
// record), the rest is the input. Replayed over its seeds by
// CTest (tk_common_v1_fuzz).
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
  // Records only: map entries are read as part of their holders.
  static const std::vector<const rec::MessageTable*> records = [] {
    std::vector<const rec::MessageTable*> out;
    for (const auto* f : kFiles)
      for (uint16_t i = 0; i < f->message_count; ++i)
        if (!(f->messages[i]->flags & rec::kMapEntry)) out.push_back(f->messages[i]);
    return out;
  }();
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
  if (pick < 32) ReadEnum(pick, in);
  else ReadRecord(static_cast<uint8_t>(pick - 32), in);
  return 0;
}
