// libFuzzer target of the decoders of the environment engine's records (packages eaas.types.v1
// and engine.types.v1): the binary form, both JSON forms and the enumerations' text forms. The
// first byte picks the reader (its value modulo 4: binary, protocol-buffers JSON, plain JSON,
// text form), the second the record or enumeration, the rest is the input. What a reader takes
// goes through every writer; what the binary reader takes must write again in as many bytes as
// its size says, and read back to the same bytes. Replayed over its seeds by CTest
// (tk_eaas_records_fuzz), whose generated/ folder holds a filled record of each record table in
// each of the three forms and a text of each enumeration (TkFuzzSeeds).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "pkg/runtime/record/record.h"
#include "proto/eaas/types/v1/action.rec.h"
#include "proto/eaas/types/v1/agent.rec.h"
#include "proto/eaas/types/v1/approval.rec.h"
#include "proto/eaas/types/v1/artifactrepository.rec.h"
#include "proto/eaas/types/v1/configcontext.rec.h"
#include "proto/eaas/types/v1/driver.rec.h"
#include "proto/eaas/types/v1/entityoverrides.rec.h"
#include "proto/eaas/types/v1/environment.rec.h"
#include "proto/eaas/types/v1/environmentlabel.rec.h"
#include "proto/eaas/types/v1/environmentresources.rec.h"
#include "proto/eaas/types/v1/environmenttemplate.rec.h"
#include "proto/eaas/types/v1/event.rec.h"
#include "proto/eaas/types/v1/hook.rec.h"
#include "proto/eaas/types/v1/policy.rec.h"
#include "proto/eaas/types/v1/resource.rec.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"
#include "proto/eaas/types/v1/schedules.rec.h"
#include "proto/engine/types/v1/executioncontext.rec.h"
#include "proto/engine/types/v1/triggerevent.rec.h"
#include "proto/engine/types/v1/triggerschedule.rec.h"
#include "proto/engine/types/v1/workflowrun.rec.h"
#ifndef TKCTL_FUZZ_BUILD
#include "proto/common/types/v1/table_fuzz_seeds.h"
#endif

namespace {

namespace eaas = tkctl::eaas::types::v1;
namespace engine = tkctl::engine::types::v1;
namespace rec = tkctl::record;

const rec::FileTable* const kFiles[] = {
    &eaas::kFile_action,          &eaas::kFile_agent,
    &eaas::kFile_approval,        &eaas::kFile_artifactrepository,
    &eaas::kFile_configcontext,   &eaas::kFile_driver,
    &eaas::kFile_entityoverrides, &eaas::kFile_environment,
    &eaas::kFile_environmentlabel, &eaas::kFile_environmentresources,
    &eaas::kFile_environmenttemplate, &eaas::kFile_event,
    &eaas::kFile_hook,            &eaas::kFile_policy,
    &eaas::kFile_resource,        &eaas::kFile_resourcetemplate,
    &eaas::kFile_schedules,       &engine::kFile_executioncontext,
    &engine::kFile_triggerevent,  &engine::kFile_triggerschedule,
    &engine::kFile_workflowrun,
};

// The reader, the first byte's value modulo 4.
enum Reader : uint8_t { kBinary = 0, kJson = 1, kPlainJson = 2, kEnumText = 3 };

struct Tables {
  std::vector<const rec::MessageTable*> records;  // map entries are read inside their holders
  std::vector<const rec::EnumTable*> text_forms;
};

const Tables& AllTables() {
  static const Tables tables = [] {
    Tables t;
    for (const auto* f : kFiles) {
      for (uint16_t i = 0; i < f->message_count; ++i)
        if (!(f->messages[i]->flags & rec::kMapEntry)) t.records.push_back(f->messages[i]);
      for (uint16_t i = 0; i < f->enum_count; ++i)
        if (f->enums[i]->flags & rec::kEnumJsonTextForm) t.text_forms.push_back(f->enums[i]);
    }
    return t;
  }();
  return tables;
}

void ReadEnum(const rec::EnumTable& t, std::string_view in) {
  int32_t v = 0;
  if (rec::EnumTextUnmarshal(t, &v, in)) {
    // A word read back names a declared value: it is written again without fail.
    if (!rec::EnumTextMarshal(t, v)) std::abort();
    (void)rec::EnumToString(t, v);
  }
}

void ReadRecord(const rec::MessageTable& t, int form, std::string_view in) {
  void* msg = t.ops()->create();
  auto read = form == kBinary ? rec::Unmarshal(t, msg, in)
              : form == kJson ? rec::UnmarshalJSON(t, msg, in)
                              : rec::UnmarshalPlainJSON(t, msg, in);
  if (read) {
    (void)rec::MarshalJSON(t, msg);
    (void)rec::MarshalPlainJSON(t, msg);
    (void)rec::String(t, msg);
    auto bytes = rec::Marshal(t, msg);
    if (form == kBinary) {
      if (!bytes || bytes->size() != rec::Size(t, msg)) std::abort();
      void* again = t.ops()->create();
      if (!rec::Unmarshal(t, again, *bytes)) std::abort();
      auto bytes_again = rec::Marshal(t, again);
      if (!bytes_again || *bytes_again != *bytes) std::abort();
      t.ops()->destroy(again);
    }
  }
  t.ops()->destroy(msg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string_view in(reinterpret_cast<const char*>(data) + 2, size - 2);
  const Tables& t = AllTables();
  int form = data[0] % 4;
  if (form == kEnumText) ReadEnum(*t.text_forms[data[1] % t.text_forms.size()], in);
  else ReadRecord(*t.records[data[1] % t.records.size()], form, in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  const Tables& t = AllTables();
  rec::testutil::AddTwoByteHeaderSeeds(seeds, t.records, t.text_forms, {kBinary, kJson, kPlainJson, kEnumText});
  return seeds;
}
#endif
