// The binary writer's sizes and bytes for lists of every kind, maps of several key kinds and
// nested records, checked against protoc and against the decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "pkg/runtime/record/record.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "pkg/runtime/record/wire.h"
#include "proto/tkctl/testdata/lists.rec.h"

namespace tkctl::record {
namespace {

using testdata::ListItem;
using testdata::Lists;
using testutil::Hex;

TEST(Wire, VarintSizeIsTheWrittenLength) {
  std::vector<uint64_t> values = {0, ~0ULL};
  for (int bits = 1; bits < 64; ++bits) {
    uint64_t edge = 1ULL << bits;
    values.insert(values.end(), {edge - 1, edge, edge + 1});
  }
  for (uint64_t v : values) {
    uint8_t buf[16];
    size_t written = static_cast<size_t>(wire::PutVarint(buf, v) - buf);
    EXPECT_EQ(wire::VarintSize(v), written) << v;
    size_t pos = 0;
    uint64_t back = 0;
    ASSERT_EQ(wire::ReadVarint(std::string_view(reinterpret_cast<char*>(buf), written), &pos, &back),
              wire::ReadStatus::kOk);
    EXPECT_EQ(back, v);
  }
}

ListItem Item(std::string name, std::vector<bool> on) {
  ListItem i;
  i.name = std::move(name);
  i.on = std::move(on);
  return i;
}

Lists Full() {
  Lists l;
  l.b = {true, false, true};
  l.i32 = {0, 1, -1, std::numeric_limits<int32_t>::min(), 300};
  l.i64 = {std::numeric_limits<int64_t>::min(), -2, 1LL << 40};
  l.s32 = {-1, 1, std::numeric_limits<int32_t>::max()};
  l.s64 = {std::numeric_limits<int64_t>::min(), 0, 63, -64};
  l.u32 = {0, 127, 128, ~0u};
  l.u64 = {~0ULL, 16384};
  l.f32 = {1, ~0u};
  l.f64 = {2, ~0ULL};
  l.sf32 = {-3};
  l.sf64 = {-4, 5};
  l.fl = {1.5f, -0.0f};
  l.db = {-2.25, 0};
  l.loose_b = {false, true};
  l.loose_i32 = {-7, 0};
  l.loose_s64 = {-9};
  l.loose_f32 = {10, 0};
  l.loose_db = {0.5};
  l.blobs = {"", std::string("\0\xff", 2), std::string(200, 'x')};
  l.items = {Item("a", {true}), Item("", {}), Item(std::string(130, 'n'), {false, false})};
  l.by_number = {{0, 0}, {1, -1}, {1u << 31, std::numeric_limits<int64_t>::min()}};
  l.by_flag = {{false, 0.0}, {true, -1.0}};
  l.by_name["set"] = Item("inner", {true, true});
  l.by_name["empty"].emplace();
  l.far = {-2, 2};
  l.lone_fl = 3.5f;
  return l;
}

TEST(Encode, SizesAndBytesOfEveryListKind) {
  Lists l = Full();
  auto bytes = l.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  EXPECT_EQ(bytes->size(), l.Size());

  std::string buf(bytes->size(), '\0');
  auto n = l.MarshalTo(reinterpret_cast<uint8_t*>(buf.data()), buf.size());
  ASSERT_TRUE(n) << n.error().Text();
  EXPECT_EQ(*n, bytes->size());
  EXPECT_EQ(Hex(buf), Hex(*bytes));
  auto small = l.MarshalTo(reinterpret_cast<uint8_t*>(buf.data()), buf.size() - 1);
  ASSERT_FALSE(small);
  EXPECT_EQ(small.error().Text(),
            "proto: buffer of " + std::to_string(buf.size() - 1) + " bytes too small for " +
                std::to_string(buf.size()) + " bytes");

  Lists back;
  ASSERT_TRUE(back.Unmarshal(*bytes)) << Hex(*bytes);
  EXPECT_EQ(back, l);
}

TEST(Encode, BytesAreWhatProtocWrites) {
  Lists l = Full();
  std::string bytes = *l.Marshal();
  std::string err;
  std::string text = testutil::ProtocDecode("tkctl/testdata/lists.proto", "tkctl.testdata.lists.Lists", bytes, &err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_NE(text.find("far: -2"), std::string::npos) << text;
  EXPECT_NE(text.find("loose_b: false"), std::string::npos) << text;
  EXPECT_NE(text.find("on: true"), std::string::npos) << text;
  // protoc writes its own reading of our bytes back byte for byte: same order, packing, sizes.
  std::string again = testutil::ProtocEncode("tkctl/testdata/lists.proto", "tkctl.testdata.lists.Lists", text, &err);
  ASSERT_TRUE(err.empty()) << err;
  EXPECT_EQ(Hex(again), Hex(bytes));
}

TEST(Encode, LargeRecordsBetweenSmallOnes) {
  // Enough nested records that the writer's record of sizes grows many times and is given back.
  std::string small = *Full().Marshal();
  Lists big;
  for (int i = 0; i < 100000; ++i) big.items.push_back(Item("i" + std::to_string(i), {i % 2 == 0}));
  big.by_name["k"] = Item("v", {});
  auto bytes = big.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  EXPECT_EQ(bytes->size(), big.Size());
  Lists back;
  ASSERT_TRUE(back.Unmarshal(*bytes));
  EXPECT_EQ(back, big);
  EXPECT_EQ(Hex(*Full().Marshal()), Hex(small));
}

// Random records of every list and map shape, nested, with values at the varint length edges:
// the size pass and the writer agree, MarshalTo writes the same bytes, and they read back.
TEST(Encode, RandomRecordsRoundTrip) {
  std::mt19937_64 rng(20261217);
  auto number = [&]() -> uint64_t {
    uint64_t v = rng();
    return v >> (rng() % 64);  // every length from one byte to ten
  };
  auto text = [&]() { return std::string(rng() % 3 == 0 ? 0 : number() % 300, static_cast<char>('a' + rng() % 26)); };
  auto count = [&]() { return static_cast<size_t>(rng() % 4 == 0 ? 0 : rng() % 6); };
  for (int round = 0; round < 300; ++round) {
    Lists l;
    for (size_t i = count(); i; --i) l.b.push_back(rng() & 1);
    for (size_t i = count(); i; --i) l.i32.push_back(static_cast<int32_t>(number()));
    for (size_t i = count(); i; --i) l.i64.push_back(static_cast<int64_t>(number()));
    for (size_t i = count(); i; --i) l.s32.push_back(static_cast<int32_t>(number()));
    for (size_t i = count(); i; --i) l.s64.push_back(static_cast<int64_t>(number()));
    for (size_t i = count(); i; --i) l.u32.push_back(static_cast<uint32_t>(number()));
    for (size_t i = count(); i; --i) l.u64.push_back(number());
    for (size_t i = count(); i; --i) l.f32.push_back(static_cast<uint32_t>(number()));
    for (size_t i = count(); i; --i) l.sf64.push_back(static_cast<int64_t>(number()));
    for (size_t i = count(); i; --i) l.db.push_back(static_cast<double>(number()));
    for (size_t i = count(); i; --i) l.loose_b.push_back(rng() & 1);
    for (size_t i = count(); i; --i) l.loose_s64.push_back(static_cast<int64_t>(number()));
    for (size_t i = count(); i; --i) l.blobs.push_back(text());
    for (size_t i = count(); i; --i) l.items.push_back(Item(text(), {true}));
    for (size_t i = count(); i; --i) l.by_number[static_cast<uint32_t>(number())] = static_cast<int64_t>(number());
    for (size_t i = count(); i; --i) l.by_flag[rng() & 1] = static_cast<double>(number());
    for (size_t i = count(); i; --i) {
      if (rng() & 1) l.by_name[text()] = Item(text(), {false});
      else l.by_name[text()];
    }
    for (size_t i = count(); i; --i) l.far.push_back(static_cast<int32_t>(number()));
    l.lone_fl = static_cast<float>(number() % 1000);

    auto bytes = l.Marshal();
    ASSERT_TRUE(bytes) << bytes.error().Text();
    ASSERT_EQ(bytes->size(), l.Size()) << round;
    std::string buf(bytes->size(), '\0');
    auto n = l.MarshalTo(reinterpret_cast<uint8_t*>(buf.data()), buf.size());
    ASSERT_TRUE(n);
    ASSERT_EQ(buf, *bytes) << round;
    Lists back;
    ASSERT_TRUE(back.Unmarshal(*bytes)) << round;
    ASSERT_EQ(back, l) << round;
  }
}

// The writer works from the back of a buffer that grows towards its start: records of every
// size, texts far longer than its first size, and growth in the middle of a nested record
// or a map entry all come out as the size pass counts them and as protoc reads and writes them.
TEST(Encode, RecordsOfEverySizeGrowTheBufferMidway) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{4000}, size_t{4096}, size_t{5000}, size_t{70000}, size_t{300000}}) {
    Lists l = Full();
    l.blobs.push_back(std::string(n, 'b'));
    l.items.push_back(Item(std::string(n, 'i'), {true}));
    l.by_name[std::string(n, 'k')] = Item(std::string(n / 2, 'v'), {false, true});
    for (int i = 0; i < 40; ++i) l.by_name["m" + std::to_string(i)] = Item(std::string(n / 40, 'w'), {true});
    auto bytes = l.Marshal();
    ASSERT_TRUE(bytes) << bytes.error().Text();
    EXPECT_EQ(bytes->size(), l.Size()) << n;
    std::string err;
    std::string text = testutil::ProtocDecode("tkctl/testdata/lists.proto", "tkctl.testdata.lists.Lists", *bytes, &err);
    ASSERT_TRUE(err.empty()) << err;
    std::string again = testutil::ProtocEncode("tkctl/testdata/lists.proto", "tkctl.testdata.lists.Lists", text, &err);
    ASSERT_TRUE(err.empty()) << err;
    Lists via_protoc;
    ASSERT_TRUE(via_protoc.Unmarshal(again)) << n;
    EXPECT_EQ(via_protoc, l) << n;
    Lists back;
    ASSERT_TRUE(back.Unmarshal(*bytes)) << n;
    EXPECT_EQ(back, l) << n;
  }
}

TEST(Encode, EmptyListsAndZerosWriteNothing) {
  Lists l;
  l.lone_fl = -0.0f;  // this dialect leaves a negative zero out
  l.by_name["absent"];  // an absent record value: the entry holds its key alone
  EXPECT_EQ(l.Size(), 11u);
  EXPECT_EQ(Hex(*l.Marshal()), "e2 02 08 0a 06 61 62 73 65 6e 74");
}

}  // namespace
}  // namespace tkctl::record
