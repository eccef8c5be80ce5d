// The choice JSON form (json_choice option): a discriminator text and one configuration member,
// written and read by the engine from the record's table.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/json.h"
#include "proto/tkctl/testdata/choice.rec.h"

namespace tkctl::record {
namespace {

using testdata::Disk;
using testdata::Shelf;
using testdata::Storage;
using testdata::Tape;

TEST(JsonChoice, Write) {
  struct Case {
    const char* name;
    Storage in;
    const char* want;  // "" : the write fails with `error`
    const char* error;
  };
  Storage disk;
  disk.kind = "disk";
  disk.disk = Disk{"root", 20};
  Storage other = disk;
  other.kind = "Tape";  // holds a disk, names a tape: the configuration is null
  Storage folded = disk;
  folded.kind = "DISK";  // compared exactly when writing
  Storage memory;
  memory.kind = "memory";
  Storage backed = disk;
  backed.backup = Tape{"b"};
  Storage unknown;
  unknown.kind = "floppy";
  const Case cases[] = {
      {"disk", disk, R"({"kind":"disk","spec":{"name":"root","size":20}})", ""},
      {"other member held", other, R"({"kind":"Tape","spec":null})", ""},
      {"other record field", backed, R"({"kind":"disk","backup":{"label":"b"},"spec":{"name":"root","size":20}})", ""},
      {"empty member", memory, R"({"kind":"memory","spec":null})", ""},
      {"folded text", folded, "", "invalid storage kind"},
      {"unknown", unknown, "", "invalid storage kind"},
      {"empty", Storage{}, "", "invalid storage kind"},
  };
  for (const auto& c : cases) {
    auto got = MarshalJSON(Storage::kTable, &c.in);
    if (*c.want) {
      ASSERT_TRUE(got) << c.name << ": " << got.error().Text();
      EXPECT_EQ(*got, c.want) << c.name;
    } else {
      ASSERT_FALSE(got) << c.name << ": " << *got;
      EXPECT_EQ(got.error().Text(), c.error) << c.name;
    }
  }
}

TEST(JsonChoice, Read) {
  struct Case {
    const char* name;
    const char* json;
    const char* error;  // "" : reads, giving kind and the member below
    const char* kind;
    const char* member;  // "disk", "tape", "memory" (none held) or "disk?" (disk held, empty)
  };
  const Case cases[] = {
      {"disk", R"({"kind":"disk","spec":{"name":"root","size":20}})", "", "disk", "disk"},
      {"folded key and text", R"({"KIND":"Disk","spec":{"name":"root","size":20}})", "", "Disk", "disk"},
      {"later key wins, null kept out", R"({"kind":"tape","kind":"disk","kind":null,"spec":{"name":"root","size":20}})",
       "", "disk", "disk"},
      {"null configuration", R"({"kind":"disk","spec":null})", "", "disk", "disk?"},
      {"bare member skips the configuration", R"({"kind":"memory","spec":7})", "", "memory", "memory"},
      {"tape", R"({"kind":"tape","spec":{"label":"x"}})", "", "tape", "tape"},
      {"missing configuration", R"({"kind":"disk"})", "unexpected end of JSON input", "", ""},
      {"configuration under a folded key", R"({"kind":"disk","SPEC":{}})", "unexpected end of JSON input", "", ""},
      {"unknown", R"({"kind":"floppy","spec":{}})", "unknown storage kind", "", ""},
      {"no kind", R"({"spec":{}})", "unknown storage kind", "", ""},
      {"kind not text", R"({"kind":3})",
       "failed to read storage: json: cannot unmarshal number into field storage.kind of type string", "", ""},
      {"not an object", R"([1])", "failed to read storage: json: cannot unmarshal array into value of type storage",
       "", ""},
      {"bad configuration", R"({"kind":"disk","spec":{"size":"x"}})", "?", "", ""},
  };
  for (const auto& c : cases) {
    Storage got;
    auto r = UnmarshalJSON(Storage::kTable, &got, c.json);
    if (*c.error) {
      ASSERT_FALSE(r) << c.name;
      if (std::string(c.error) != "?") {
        EXPECT_EQ(r.error().Text(), c.error) << c.name;
      }
      continue;
    }
    ASSERT_TRUE(r) << c.name << ": " << r.error().Text();
    EXPECT_EQ(got.kind, c.kind) << c.name;
    const std::string member = c.member;
    EXPECT_EQ(bool(got.disk), member.starts_with("disk")) << c.name;
    EXPECT_EQ(bool(got.tape), member == "tape") << c.name;
    EXPECT_FALSE(got.memory) << c.name;
    if (member == "disk") {
      EXPECT_EQ(got.disk->name, "root") << c.name;
    }
    if (member == "disk?") {
      EXPECT_EQ(got.disk->name, "") << c.name;
    }
    if (member == "tape") {
      EXPECT_EQ(got.tape->label, "x") << c.name;
    }
  }
}

// Reading replaces the member held before; a failed read leaves the members alone while the
// discriminator keeps the text it read.
TEST(JsonChoice, ReadReplacesOrKeeps) {
  Storage s;
  s.kind = "tape";
  s.tape = Tape{"old"};
  ASSERT_TRUE(UnmarshalJSON(Storage::kTable, &s, R"({"kind":"disk","spec":{"name":"d"}})"));
  EXPECT_FALSE(s.tape);
  ASSERT_TRUE(s.disk);
  ASSERT_TRUE(UnmarshalJSON(Storage::kTable, &s, R"({"kind":"memory"})"));
  EXPECT_FALSE(s.disk);
  s.tape = Tape{"kept"};
  EXPECT_FALSE(UnmarshalJSON(Storage::kTable, &s, R"({"kind":"floppy","Backup":{"label":"b"}})"));
  EXPECT_EQ(s.kind, "floppy");
  ASSERT_TRUE(s.tape);
  EXPECT_EQ(s.tape->label, "kept");
  ASSERT_TRUE(s.backup);
  EXPECT_EQ(s.backup->label, "b");
  // The other record field is replaced too: absent gives none.
  ASSERT_TRUE(UnmarshalJSON(Storage::kTable, &s, R"({"kind":"memory"})"));
  EXPECT_FALSE(s.backup);
  // A bad other field fails the whole read, which changes nothing.
  auto r = UnmarshalJSON(Storage::kTable, &s, R"({"kind":"disk","backup":[1],"spec":{}})");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("failed to read storage: ")) << r.error().Text();
  EXPECT_EQ(s.kind, "memory");
  EXPECT_FALSE(s.disk);
}

// Inside another record: the holder's field and list go through the same form both ways.
TEST(JsonChoice, AsFieldRoundTrip) {
  const std::string text =
      R"({"main":{"kind":"Tape","spec":{"label":"a"}},"spares":[{"kind":"memory","spec":null},)"
      R"({"kind":"disk","spec":{"name":"b","size":1}}]})";
  Shelf shelf;
  ASSERT_TRUE(UnmarshalJSON(Shelf::kTable, &shelf, text));
  ASSERT_EQ(shelf.spares.size(), 2u);
  auto back = MarshalJSON(Shelf::kTable, &shelf);
  ASSERT_TRUE(back) << back.error().Text();
  EXPECT_EQ(*back, text);
  Shelf bad;
  auto r = UnmarshalJSON(Shelf::kTable, &bad, R"({"spares":[{"kind":"disk"}]})");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unexpected end of JSON input");
}

}  // namespace
}  // namespace tkctl::record
