/*
 * Turns filled sample records into fuzzing seeds, in binary or JSON form. AddFilledSeeds makes one
 * seed for each member position of the record's widest oneof, and adds it after the record's own
 * reader has accepted the bytes.
 */
#include <memory>
#include <string>
#include <utility>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"

namespace tkctl::record::testutil {

// The order matters: `fix` comes last and, through EachRecord, sees the values that the earlier
// steps settled on.
void FillRecord(const MessageTable& t, void* msg, int depth, size_t k, FixUp fix) {
  Fill(t, msg, depth, true);
  MakeWritable(t, msg);
  HoldMember(t, msg, k);
  if (fix) EachRecord(t, msg, fix);
}

void AddFilledSeeds(fuzz::Seeds& seeds, const MessageTable& t, SeedForm form, FixUp fix) {
  const bool binary = form == SeedForm::kBinary;
  const char* suffix = binary ? "bin" : "json";
  const auto record = [&t] {
    auto destroy = [&t](void* msg) { t.ops()->destroy(msg); };
    return std::unique_ptr<void, decltype(destroy)>(t.ops()->create(), destroy);
  };
  const size_t widest = WidestOneof(t);
  for (size_t k = 0; k < widest; ++k) {
    // Position 0 carries no number: a record p.A gives "p.A.bin", then "p.A.1.bin".
    const std::string name =
        std::string(t.full_name()) + "." + (k ? std::to_string(k) + "." + suffix : std::string(suffix));
    auto filled = record();
    FillRecord(t, filled.get(), 3, k, fix);
    auto bytes = binary ? Marshal(t, filled.get()) : MarshalJSON(t, filled.get());
    if (!bytes) SeedFailed(name, bytes.error().Text());
    auto back = record();
    if (auto r = binary ? Unmarshal(t, back.get(), *bytes) : UnmarshalJSON(t, back.get(), *bytes); !r)
      SeedFailed(name, "its own reader turns it away: " + r.error().Text());
    fuzz::Add(seeds, name, std::move(*bytes));
  }
}

}  // namespace tkctl::record::testutil
