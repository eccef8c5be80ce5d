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
#include <utility>
#include <vector>

#include "pkg/runtime/record/fuzz_body.h"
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
// Calls fn(table, record) on the record and on every record it holds, at every depth (map values
// too).
template <class Fn>
void EachRecord(const record::MessageTable& t, void* msg, Fn& fn) {
  fn(t, msg);
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const record::FieldInfo& f = t.fields()[i];
    if (f.kind != record::Kind::kMessage) continue;
    const record::MessageTable& ft = *record::FieldMessage(t, f);
    void* slot = static_cast<char*>(msg) + f.offset;
    switch (f.card) {
      case record::Card::kScalar: EachRecord(ft, slot, fn); break;
      case record::Card::kOptional:
        if (void* held = *static_cast<void**>(slot)) EachRecord(ft, held, fn);
        break;
      case record::Card::kRepeated:
        for (size_t k = 0; k < record::FieldList(t, f)->size(slot); ++k)
          EachRecord(ft, record::FieldList(t, f)->at(slot, k), fn);
        break;
      case record::Card::kMap: {
        const record::FieldInfo& vf = ft.fields()[1];
        if (vf.kind != record::Kind::kMessage) break;
        struct Visit {
          const record::MessageTable* table;
          Fn* fn;
        } visit{record::FieldMessage(ft, vf), &fn};
        // A map's value slot holds the record's pointer.
        record::FieldMap(t, f)->each(slot, &visit, [](void* ctx, const void*, const void* value) {
          auto* v = static_cast<Visit*>(ctx);
          if (void* held = *static_cast<void* const*>(value)) EachRecord(*v->table, held, *v->fn);
        });
        break;
      }
    }
  }
}

// A filled record of T that every writer takes, beyond what MakeWritable makes so: each point in
// time of the platform's own record (seconds and nanoseconds, filled with numbers no time has)
// holds a whole second of 2024, and each hash-id text (filled with a text that encodes no id), in
// a member or in the id record, the text of a number, as their JSON forms need.
template <class T>
T WritableRecord() {
  T r = record::testutil::FilledRecord<T>();
  auto fix = [](const record::MessageTable& t, void* msg) {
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
  };
  EachRecord(T::kTable, &r, fix);
  return r;
}

// The seed <full name>.bin or .json of a writable T. A seed that its own reader turns away would
// reach nothing past its first bytes: it stops the check instead.
template <class T>
void AddWritableSeed(fuzz::Seeds& seeds, bool json) {
  const std::string name = record::testutil::SeedName<T>(json ? "json" : "bin");
  const T r = WritableRecord<T>();
  auto bytes = json ? r.MarshalJSON() : r.Marshal();
  if (!bytes) record::testutil::SeedFailed(name, bytes.error().Text());
  T back;
  if (auto read = json ? back.UnmarshalJSON(*bytes) : back.Unmarshal(*bytes); !read)
    record::testutil::SeedFailed(name, "its own reader turns it away: " + read.error().Text());
  fuzz::Add(seeds, name, std::move(*bytes));
}

// A writable record of each type in the binary form, or in JSON.
template <class... T>
void AddWritableBinarySeeds(fuzz::Seeds& seeds, record::Records<T...>) {
  InstallIdsOnce();
  (AddWritableSeed<T>(seeds, false), ...);
}

template <class... T>
void AddWritableJsonSeeds(fuzz::Seeds& seeds, record::Records<T...>) {
  InstallIdsOnce();
  (AddWritableSeed<T>(seeds, true), ...);
}
#endif

}  // namespace tkctl::common::fuzzing
