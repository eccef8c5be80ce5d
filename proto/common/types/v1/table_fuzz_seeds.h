// Seeds of the fuzz targets that pick a record or an enumeration by its place in a list of tables
// (a header of a byte or two, then the input): a filled record of each table in each form the
// target reads, and a text of each enumeration, written through the tables, so that a record or
// an enumeration added to a schema file joins the corpus. Used in the targets' seed code only
// (outside the libFuzzer build); a record target that names its types uses
// pkg/runtime/record/testing/fuzz_seeds.h instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/fuzz_seeds.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "utils/testing/fuzzreplay/seeds.h"

namespace tkctl::record::testutil {

// The record forms such a target reads.
enum class TableForm { kBinary, kJson, kPlainJson };

inline const char* TableFormName(TableForm form) {
  switch (form) {
    case TableForm::kBinary: return "bin";
    case TableForm::kJson: return "json";
    case TableForm::kPlainJson: return "plain.json";
  }
  return "";
}

// A record made and destroyed through its table.
class TableRecord {
 public:
  explicit TableRecord(const MessageTable& t) : t_(t), msg_(t.ops()->create()) {}
  ~TableRecord() { t_.ops()->destroy(msg_); }
  TableRecord(const TableRecord&) = delete;
  TableRecord& operator=(const TableRecord&) = delete;
  void* get() const { return msg_; }

 private:
  const MessageTable& t_;
  void* msg_;
};

inline Result<std::string> WriteTableForm(const MessageTable& t, const void* msg, TableForm form) {
  switch (form) {
    case TableForm::kBinary: return Marshal(t, msg);
    case TableForm::kJson: return MarshalJSON(t, msg);
    case TableForm::kPlainJson: return MarshalPlainJSON(t, msg);
  }
  return Marshal(t, msg);
}

inline Result<void> ReadTableForm(const MessageTable& t, void* msg, TableForm form, std::string_view in) {
  switch (form) {
    case TableForm::kBinary: return Unmarshal(t, msg, in);
    case TableForm::kJson: return UnmarshalJSON(t, msg, in);
    case TableForm::kPlainJson: return UnmarshalPlainJSON(t, msg, in);
  }
  return Unmarshal(t, msg, in);
}

// The form of a record of the table with every field filled (as FilledRecord fills one), nested
// records filled `depth` levels down. A seed that the same reader turns away would reach nothing
// past its first bytes: it stops the check.
inline std::string FilledTableForm(const MessageTable& t, TableForm form, int depth, const std::string& name) {
  TableRecord r(t);
  Fill(t, r.get(), depth, true);
  MakeWritable(t, r.get());
  auto out = WriteTableForm(t, r.get(), form);
  if (!out) SeedFailed(name, out.error().Text());
  TableRecord back(t);
  if (auto read = ReadTableForm(t, back.get(), form, *out); !read)
    SeedFailed(name, "its own reader turns it away: " + read.error().Text());
  return std::move(*out);
}

// A seed is a test fixture, kept to a KB or two: a record whose form filled three levels down is
// larger is filled less deep. The records it holds are seeds of their own (the targets read every
// table), filled deeper there.
inline constexpr size_t kTableSeedBytes = 1536;

// The seed <full name>.<form> of the table: the header that picks the table and the form, then
// the filled record in that form, nested records filled as deep as the size allows.
inline void AddTableSeed(fuzz::Seeds& seeds, std::string header, const MessageTable& t, TableForm form) {
  std::string name = std::string(t.full_name()) + "." + TableFormName(form);
  std::string bytes = FilledTableForm(t, form, 3, name);
  for (int depth = 2; depth >= 0 && bytes.size() > kTableSeedBytes; --depth)
    bytes = FilledTableForm(t, form, depth, name);
  fuzz::Add(seeds, std::move(name), std::move(header) + bytes);
}

// The seed <full name>.text of an enumeration: the header that picks it, then the text form of
// its last declared value (the first is often the zero value, which some forms take as null).
inline void AddEnumTextSeed(fuzz::Seeds& seeds, std::string header, const EnumTable& t) {
  std::string name = std::string(t.full_name) + ".text";
  if (t.value_count == 0) SeedFailed(name, "the enumeration declares no value");
  auto text = EnumTextMarshal(t, t.values[t.value_count - 1].number);
  if (!text) SeedFailed(name, text.error().Text());
  int32_t back = 0;
  if (auto read = EnumTextUnmarshal(t, &back, *text); !read)
    SeedFailed(name, "its own reader turns it away: " + read.error().Text());
  fuzz::Add(seeds, std::move(name), std::move(header) + *text);
}

// What picks a table in a target whose first byte picks the reader and whose second picks the
// table by its place in the list, modulo the count: nothing for a place past the byte's range,
// which no input picks.
inline std::optional<std::string> TwoByteHeader(uint8_t reader, size_t place) {
  if (place > 255) return std::nullopt;
  return std::string{static_cast<char>(reader), static_cast<char>(place)};
}

// A seed of each record table in each of the forms, behind header(form, place): the bytes that
// pick the table at that place of the list and that reader, or nothing when no input picks it,
// which stops the check rather than leave the table unseeded.
template <class Header>
void AddTableSeeds(fuzz::Seeds& seeds, std::span<const MessageTable* const> records,
                   std::initializer_list<TableForm> forms, Header header) {
  for (size_t i = 0; i < records.size(); ++i)
    for (TableForm form : forms) {
      std::optional<std::string> picks = header(form, i);
      if (!picks) SeedFailed(records[i]->full_name(), "no header picks its place " + std::to_string(i));
      AddTableSeed(seeds, std::move(*picks), *records[i], form);
    }
}

// A text of each enumeration, behind header(place), as above.
template <class Header>
void AddEnumTextSeeds(fuzz::Seeds& seeds, std::span<const EnumTable* const> enums, Header header) {
  for (size_t i = 0; i < enums.size(); ++i) {
    std::optional<std::string> picks = header(i);
    if (!picks) SeedFailed(enums[i]->full_name, "no header picks its place " + std::to_string(i));
    AddEnumTextSeed(seeds, std::move(*picks), *enums[i]);
  }
}

// The first byte of each reader in a target whose second byte picks the table by its place.
struct TwoByteReaders {
  uint8_t binary;
  uint8_t json;
  uint8_t plain_json;
  uint8_t enum_text;
};

// Every record table in the three forms and every enumeration's text, behind the two bytes that
// pick each.
inline void AddTwoByteHeaderSeeds(fuzz::Seeds& seeds, std::span<const MessageTable* const> records,
                                  std::span<const EnumTable* const> enums, TwoByteReaders readers) {
  AddTableSeeds(seeds, records, {TableForm::kBinary, TableForm::kJson, TableForm::kPlainJson},
                [&](TableForm form, size_t place) {
                  const uint8_t reader = form == TableForm::kBinary ? readers.binary
                                         : form == TableForm::kJson ? readers.json
                                                                    : readers.plain_json;
                  return TwoByteHeader(reader, place);
                });
  AddEnumTextSeeds(seeds, enums, [&](size_t place) { return TwoByteHeader(readers.enum_text, place); });
}

}  // namespace tkctl::record::testutil
