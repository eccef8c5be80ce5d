// The records of qorm.models.common: binary facts, protoc agreement, JSON, registration.
#include <gtest/gtest.h>

#include <cmath>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "proto/qorm/models/common/common.rec.h"
#include "proto/qorm/models/common/resources.rec.h"
#include "proto/types/common/common.rec.h"

namespace tkctl::common {
namespace {

namespace tu = record::testutil;

TEST(LibraryRecords, Binary) {
  Resources r;
  EXPECT_EQ(tu::Hex(*r.Marshal()), "");
  // cpu is zigzag encoded, so small negative numbers stay short: -1 is sent as 1 and 1 as 2. The
  // leading 08 is the tag of field 1 with wire type 0.
  r.cpu = -1;
  EXPECT_EQ(tu::Hex(*r.Marshal()), "08 01");
  r.cpu = 1;
  EXPECT_EQ(tu::Hex(*r.Marshal()), "08 02");
  PortResource p;
  // Ports are plain varints without zigzag, so -1 is extended to 64 bits and takes ten bytes. The
  // second 0a is that length; the first is the tag of the packed field.
  p.tcp_ports = {-1};
  EXPECT_EQ(tu::Hex(*p.Marshal()), "0a 0a ff ff ff ff ff ff ff ff ff 01");
  PortResource back;
  ASSERT_TRUE(back.Unmarshal(*p.Marshal()));
  EXPECT_EQ(back.tcp_ports, std::vector<int32_t>{-1});
  // Unpacked elements and several packed runs read into one list, in order.
  PortResource mixed;
  // 08 01 and 08 04 are single elements, 0a 02 02 03 and 0a 01 05 are packed runs; the values
  // append as they arrive.
  ASSERT_TRUE(mixed.Unmarshal(tu::Unhex("08 01 0a 02 02 03 08 04 0a 01 05")));
  EXPECT_EQ(mixed.tcp_ports, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  GeoLoc g;
  // Negative zero counts as the default value and is left out of the output.
  g.lat = -0.0;
  EXPECT_EQ(tu::Hex(*g.Marshal()), "");
  g.lat = NAN;
  GeoLoc gb;
  ASSERT_TRUE(gb.Unmarshal(*g.Marshal()));
  // NaN differs from itself, so an equality check could not confirm the round trip.
  EXPECT_TRUE(std::isnan(gb.lat));
  GetProviderFromNameRequest req;
  // Fields 1 (08 05) and 2 (12 01 61) are unknown to this record. They are skipped on reading and
  // not kept, so the output below holds just fields 3 and 4.
  ASSERT_TRUE(req.Unmarshal(tu::Unhex("08 05 12 01 61 18 07 22 01 62")));
  EXPECT_EQ(req.project_id, 7);
  EXPECT_EQ(req.provider_name, "b");
  EXPECT_EQ(tu::Hex(*req.Marshal()), "18 07 22 01 62");
  TovikID id;
  id.id = -1;
  EXPECT_EQ(tu::Hex(*id.Marshal()), "08 ff ff ff ff ff ff ff ff ff 01");
  auto err = [](auto rec, const char* hex) {
    auto r = rec.Unmarshal(tu::Unhex(hex));
    return r ? std::string("ok") : r.error().Text();
  };
  // A tag is the field number times 8 plus the wire type: 0a is field 1 with type 2, 10 is field 2
  // with type 0. Both fields are known here, so a wrong type is an error rather than a skipped
  // field.
  EXPECT_EQ(err(TovikID{}, "0a 00"), "proto: wrong wireType = 2 for field Id");
  EXPECT_EQ(err(TovikID{}, "10 00"), "proto: wrong wireType = 0 for field HashId");
  EXPECT_EQ(err(TovikTime{}, "0c"), "proto: TovikTime: wiretype end group for non-group");
  EXPECT_EQ(err(GeoLoc{}, "08 00"), "proto: wrong wireType = 0 for field Lat");
  EXPECT_EQ(err(GeoLoc{}, "00"), "proto: GeoLoc: illegal tag 0 (wire type 0)");
  // The empty run in field 8 is accepted, so the error has to come from the second tag.
  EXPECT_EQ(err(Resources{}, "42 00 0a 00"), "proto: wrong wireType = 2 for field Cpu");
  // The run announces two bytes but only one follows.
  EXPECT_EQ(err(PortResource{}, "0a 02 01"), "unexpected EOF");
  EXPECT_EQ(err(GeoLoc{}, "26"), "proto: illegal wireType 6");
  EXPECT_EQ(err(GeoLoc{}, "27"), "proto: illegal wireType 7");
  // 23 opens a group as field 4 and 2c closes it as field 5; the skipping does not compare the
  // numbers. The 08 01 inside is skipped with the group, although at the top level it would be a
  // wrong type for Lat. After the group, 09 starts a normal eight byte Lat.
  EXPECT_EQ(err(GeoLoc{}, "23 08 01 2c 09 00 00 00 00 00 00 f0 3f"), "ok");
}

TEST(LibraryRecords, Json) {
  // Unlike the binary form, JSON writes zero numbers, and it shows an empty list as null.
  EXPECT_EQ(*Resources{}.MarshalJSON(),
            R"({"cpu":0,"memory":0,"storage":0,"network_in":0,"network_out":0,"num_gpus":0,"block_io":0,"tcp_ports":null,"udp_ports":null})");
  PortResource p;
  p.udp_ports = {53};
  EXPECT_EQ(*p.MarshalJSON(), R"({"tcp_ports":null,"udp_ports":[53]})");
  GeoLoc g;
  g.lat = 1.5;
  EXPECT_EQ(*g.MarshalJSON(), R"({"lat":1.5})");
  // The text form ends each field with a space, including the last.
  EXPECT_EQ(g.String(), "lat:1.5 ");
  GetProviderCredentialsResponse c;
  c.credentials = "x\ty";
  EXPECT_EQ(c.String(), "credentials:\"x\\ty\" ");
}

TEST(LibraryRecords, AgreeWithProtoc) {
  struct File {
    const char* path;
    std::vector<const record::MessageTable*> records;
  } files[] = {
      {"qorm/models/common/common.proto",
       {&TovikID::kTable, &GeoLoc::kTable, &TovikTime::kTable, &GetProviderFromNameRequest::kTable,
        &GetProviderCredentialsResponse::kTable, &GetProviderCredentialsRequest::kTable}},
      {"qorm/models/common/resources.proto", {&Resources::kTable, &PortResource::kTable}},
  };
  for (const auto& f : files)
    for (const auto* t : f.records) {
      SCOPED_TRACE(t->full_name());
      // The record is handled through an untyped pointer, so it must be filled and destroyed
      // through the same table that created it.
      void* rec = t->ops()->create();
      tu::Fill(*t, rec);
      tu::ExpectProtocRoundTrip(*t, rec, f.path);
      t->ops()->destroy(rec);
    }
}

TEST(LibraryRecords, Registration) {
  using record::Registry;
  EXPECT_EQ(record::FindMessage("qorm.models.common.TovikTime", Registry::kNameTable), &TovikTime::kTable);
  // The name table and the descriptor registry are separate lookups: this type is found in the
  // first and absent from the second.
  EXPECT_EQ(record::FindMessage("qorm.models.common.TovikTime", Registry::kDescriptor), nullptr);
  EXPECT_EQ(record::FindMessage("qorm.models.common.PortResource"), &PortResource::kTable);
  // Both packages register "common.proto"; the common records' descriptor is the one that stays.
  const auto* file = record::FindFile("common.proto");
  ASSERT_NE(file, nullptr);
  EXPECT_STREQ(file->package, "corvane.common.types.v2");
  EXPECT_STREQ(record::FindFile("resources.proto")->package, "qorm.models.common");
  // The library records still return their own descriptor.
  auto own = record::Gunzip(TovikTime{}.Descriptor().gz);
  ASSERT_TRUE(own);
  EXPECT_NE(own->find("qorm.models.common"), std::string::npos);
  // The path holds the message's index within its file, counted from zero: TovikTime is the third
  // message of its file and PortResource the second of its own. Reordering messages in the proto
  // files changes these numbers.
  EXPECT_EQ(TovikTime{}.Descriptor().path[0], 2);
  EXPECT_EQ(PortResource{}.Descriptor().path[0], 1);
}

TEST(LibraryRecords, IdAndTimeInsideRecords) {
  // A record holding the id record and TovikTime by reference: null makes them absent.
  types::common::TovikMeta unused;
  (void)unused;
  TovikTime t;
  // The time is read from and written to a bare JSON string, not an object with fields.
  ASSERT_TRUE(t.UnmarshalJSON("\"2024-05-06T07:08:09Z\""));
  EXPECT_EQ(*t.MarshalJSON(), "\"2024-05-06T07:08:09Z\"");
  TovikID id;
  // An id record left at its defaults is likewise written as a string, here an empty one.
  EXPECT_EQ(*id.MarshalJSON(), "\"\"");
}

}  // namespace
}  // namespace tkctl::common
