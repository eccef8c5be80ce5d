// What the fuzz targets over records of the platform's families share: the platform's id codec,
// without which no record that holds an id reads or writes JSON, and seeds of filled records that
// every writer takes, with the platform's own id and time records made so too (what
// pkg/runtime/record/testing/fuzz_seeds.h fills they hold texts and numbers that no id or time
// has).
#pragma once

#include "pkg/services/common/ids.h"
#ifndef TKCTL_FUZZ_BUILD
#include <optional>
#include <string>
#include <vector>

#include "pkg/runtime/record/records_list.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "proto/qorm/models/common/common.rec.h"
#include "utils/testing/fuzzreplay/seeds.h"
#endif

namespace tkctl::common::fuzzing {

// The platform's id texts, installed once for the life of the program.
inline void InstallIdsOnce() {
  static const bool installed = (InstallPlatformIds(), true);
  (void)installed;
}

#ifndef TKCTL_FUZZ_BUILD
// What a filled record needs of the platform's own records to be written (FilledRecord's FixUp):
// each point in time of the time record (seconds and nanoseconds, filled with numbers no time
// has) holds a whole second of 2024, and each hash-id text (filled with a text that encodes no
// id), in a member or in the id record, the text of a number, as their JSON forms need.
inline void FixPlatformRecords(const record::MessageTable& t, void* msg) {
  if (&t == &TovikTime::kTable) {
    auto* time = static_cast<TovikTime*>(msg);
    time->seconds = 1714558830;
    time->nanos = 0;
    return;
  }
  if (&t == &TovikID::kTable) {
    auto* id = static_cast<TovikID*>(msg);
    id->id = 1001;
    (void)idv2::FromInt64(&id->hash_id, id->id);
    return;
  }
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const record::FieldInfo& f = t.fields()[i];
    if (!(f.flags & record::kIdV2) || f.kind != record::Kind::kString) continue;
    void* slot = static_cast<char*>(msg) + f.offset;
    auto id = [&](std::string* text) { (void)idv2::FromInt64(text, f.number); };
    switch (f.card) {
      case record::Card::kScalar: id(static_cast<std::string*>(slot)); break;
      case record::Card::kOptional:
        if (auto& held = *static_cast<std::optional<std::string>*>(slot)) id(&*held);
        break;
      case record::Card::kRepeated:
        for (auto& text : *static_cast<std::vector<std::string>*>(slot)) id(&text);
        break;
      case record::Card::kMap: break;
    }
  }
}

// A writable record of each type in the binary form, or in JSON.
template <class... T>
void AddWritableBinarySeeds(fuzz::Seeds& seeds, record::Records<T...> types) {
  InstallIdsOnce();
  record::testutil::AddBinarySeeds(seeds, types, FixPlatformRecords);
}

template <class... T>
void AddWritableJsonSeeds(fuzz::Seeds& seeds, record::Records<T...> types) {
  InstallIdsOnce();
  record::testutil::AddJsonSeeds(seeds, types, FixPlatformRecords);
}
#endif

}  // namespace tkctl::common::fuzzing
