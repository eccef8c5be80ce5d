// The binary reading of the cluster records by the standard wire rules: texts that must be
// valid UTF-8, fields under another wire type read as unknown ones, map entries read by wire
// type, unknown data skipped only when well formed, and tags of at most 32 bits. Each case is
// also given to protoc's decoder, which must agree on whether the bytes read.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/hub/infrapb/cluster.rec.h"

namespace tkctl::types::hub::infrapb {
namespace {

using record::testutil::Unhex;

struct WireCase {
  const char* what;
  std::string hex;
  // "error " and the text, or the record read: apiVersion, kind and the metadata's labels
  // ("apiVersion|kind|k=v,...").
  std::string outcome;
};

std::string Labels(const Cluster& c) {
  std::string out;
  if (!c.metadata) return out;
  for (const auto& [k, v] : c.metadata->labels) out += (out.empty() ? "" : ",") + k + "=" + v;
  return out;
}

std::string Outcome(const std::string& bytes) {
  Cluster c;
  auto read = c.Unmarshal(bytes);
  if (!read) return "error " + read.error().Text();
  return c.apiVersion + "|" + c.kind + "|" + Labels(c);
}

TEST(ClusterWireRules, StandardWireCases) {
  // Field 100 as a group: start 803 (a3 06), end 803+1 (a4 06); end of field 101: ac 06.
  const WireCase cases[] = {
      {"valid text", "0a 02 c3 a9 12 01 6b", "\xc3\xa9|k|"},
      {"text not UTF-8", "0a 01 ff", "error proto: invalid UTF-8 for field ApiVersion"},
      {"surrogate half", "12 03 ed a0 80", "error proto: invalid UTF-8 for field Kind"},
      {"over-long form", "12 02 c0 af", "error proto: invalid UTF-8 for field Kind"},
      {"map key not UTF-8", "1a 07 1a 05 0a 01 ff 12 00", "error proto: invalid UTF-8 for field Labels"},
      {"long ASCII then a bad byte", "0a 0a 61 62 63 64 65 66 67 68 69 fe",
       "error proto: invalid UTF-8 for field ApiVersion"},
      {"text under a varint", "08 05 12 01 6b", "|k|"},
      {"text under fixed32 and fixed64", "0d 01 02 03 04 09 01 02 03 04 05 06 07 08 12 01 6b", "|k|"},
      {"record under a varint", "1a 00 18 07 0a 01 61", "a||"},
      {"map under a varint", "1a 04 18 01 1a 00 12 01 6b", "|k|="},
      {"map key under a varint", "1a 07 1a 05 08 01 12 01 76", "||=v"},
      {"map value under a varint", "1a 07 1a 05 0a 01 6b 10 01", "||k="},
      {"map value under wire type 7", "1a 06 1a 04 0a 01 6b 17", "error proto: illegal wireType 7"},
      {"map value under wire type 6", "1a 06 1a 04 0a 01 6b 16", "error proto: illegal wireType 6"},
      {"field 0 in a map entry", "1a 07 1a 05 0a 01 6b 00 00", "error proto: LabelsEntry: illegal tag 0 (wire type 0)"},
      {"end group alone in a map entry", "1a 06 1a 04 0a 01 6b 0c",
       "error proto: LabelsEntry: wiretype end group for non-group"},
      {"well-formed group skipped", "a3 06 08 01 0b 10 02 0c a4 06 0a 01 61", "a||"},
      {"group closed by another number", "a3 06 08 01 ac 06", "error proto: Cluster: wiretype end group for non-group"},
      {"field 0 in a group", "a3 06 00 00 a4 06", "error proto: Cluster: illegal tag 0 (wire type 0)"},
      {"group never closed", "a3 06 08 01", "error unexpected EOF"},
      {"tag with bit 32 set", "8a 80 80 80 10 01 61", "error proto: Cluster: illegal tag 536870913 (wire type 2)"},
      {"field number 2^29", "80 80 80 80 10 00", "error proto: Cluster: illegal tag 536870912 (wire type 0)"},
      {"largest field number", "f8 ff ff ff 0f 00 0a 01 61", "a||"},
      {"over-long tag of a number in range", "8a 80 80 80 00 01 61", "a||"},
      {"length past the input", "0a 05 61", "error unexpected EOF"},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.hex);
    const std::string bytes = Unhex(c.hex);
    const std::string got = Outcome(bytes);
    EXPECT_EQ(got, c.outcome);
    // libprotobuf reads a tag's low 32 bits; the refusal of larger tags is this reader's own.
    if (std::string(c.what).starts_with("tag with bit 32") || std::string(c.what).starts_with("field number 2^29"))
      continue;
    auto protoc = record::testutil::RunProtocDecode("types/hub/infrapb/cluster.proto", "corvane.hub.types.infra.Cluster",
                                                    bytes);
    EXPECT_EQ(protoc.exit_code == 0, !got.starts_with("error ")) << protoc.out << protoc.err;
  }
}

// A text's validity does not hang on its length or on where its one bad byte or its one
// character of two bytes stands (the reader tests words of the text, not its bytes); and a
// text read over an earlier one of the same field, shorter or longer, is the later one whole.
TEST(ClusterWireRules, TextsOfEveryLengthAndPlace) {
  auto field = [](const std::string& text) { return std::string("\x0a") + static_cast<char>(text.size()) + text; };
  for (size_t n = 1; n <= 24; ++n) {
    for (size_t at = 0; at < n; ++at) {
      SCOPED_TRACE("length " + std::to_string(n) + ", at " + std::to_string(at));
      std::string bad(n, 'a');
      bad[at] = '\xff';
      EXPECT_EQ(Outcome(field(bad)), "error proto: invalid UTF-8 for field ApiVersion");
      std::string cut(n, 'a');
      cut[at] = '\xc3';  // the first byte of two, with an ASCII byte or the end after it
      EXPECT_EQ(Outcome(field(cut)), "error proto: invalid UTF-8 for field ApiVersion");
      if (at + 1 < n) {
        std::string good(n, 'a');
        good[at] = '\xc3';
        good[at + 1] = '\xa9';
        EXPECT_EQ(Outcome(field(good)), good + "||");
      }
    }
  }
  const std::string long_text(40, 'l');
  EXPECT_EQ(Outcome(field(long_text) + field("short")), "short||");
  EXPECT_EQ(Outcome(field("short") + field(long_text)), long_text + "||");
  EXPECT_EQ(Outcome(field("short") + field("") + Unhex("12 01 6b")), "|k|");
}

// The same for the texts of a map's entries and of a list: a key, a value or an element of any
// length with its one bad byte anywhere is refused, and a list keeps only the elements read
// before it.
TEST(ClusterWireRules, EntryAndElementTextsOfEveryLengthAndPlace) {
  auto len = [](const std::string& s) { return std::string(1, static_cast<char>(s.size())); };
  // metadata { labels { key: k, value: v } }
  auto label = [&](const std::string& k, const std::string& v) {
    const std::string entry = "\x0a" + len(k) + k + "\x12" + len(v) + v;
    const std::string labels = "\x1a" + len(entry) + entry;
    return "\x1a" + len(labels) + labels;
  };
  // AccessScope { type: "t", namespaces: "ok", namespaces: text }
  auto scope = [&](const std::string& text) { return std::string("\x0a\x01t\x12\x02ok\x12") + len(text) + text; };
  auto scope_outcome = [](const std::string& bytes) {
    AccessScope s;
    auto read = s.Unmarshal(bytes);
    std::string out = read ? "" : "error " + read.error().Text() + " ";
    for (const auto& n : s.namespaces) out += "[" + n + "]";
    return out;
  };
  for (size_t n = 1; n <= 20; ++n) {
    for (size_t at = 0; at < n; ++at) {
      SCOPED_TRACE("length " + std::to_string(n) + ", at " + std::to_string(at));
      std::string bad(n, 'a');
      bad[at] = '\xff';
      std::string good(n, 'a');
      good[at] = '\x7f';
      EXPECT_EQ(Outcome(label(bad, "v")), "error proto: invalid UTF-8 for field Labels");
      EXPECT_EQ(Outcome(label("k", bad)), "error proto: invalid UTF-8 for field Labels");
      EXPECT_EQ(Outcome(label(good, good)), "||" + good + "=" + good);
      EXPECT_EQ(scope_outcome(scope(bad)), "error proto: invalid UTF-8 for field Namespaces [ok]");
      EXPECT_EQ(scope_outcome(scope(good)), "[ok][" + good + "]");
    }
  }
}

// A wrong wire type inside a nested record (the metadata's time) is an unknown field of that
// record, and the fields after it are read.
TEST(ClusterWireRules, NestedRecordsReadByTheSameRules) {
  Cluster c;
  // metadata { modifiedAt { seconds under a length: "ab", nanos: 5 } }
  ASSERT_TRUE(c.Unmarshal(Unhex("1a 08 3a 06 0a 02 61 62 10 05"))) << "read";
  ASSERT_TRUE(c.metadata && c.metadata->modifiedAt);
  EXPECT_EQ(c.metadata->modifiedAt->seconds, 0);
  EXPECT_EQ(c.metadata->modifiedAt->nanos, 5);
}

// What the JSON form reads, the binary form writes and reads back: a byte that is not valid
// UTF-8 comes in as U+FFFD, in the cluster's texts and in its specification's records and maps
// alike (the metadata, in the canonical mapping, refuses it).
TEST(ClusterWireRules, TextsReadFromJsonReadBackFromTheBinaryForm) {
  Cluster c;
  auto read = c.UnmarshalJSON(
      "{\"apiVersion\":\"infra.plexora/v3\",\"kind\":\"\xff" "od\",\"metadata\":{\"name\":\"a\"},"
      "\"spec\":{\"type\":\"imported\",\"cloudCredentials\":\"c\xc0\x80\",\"config\":{\"location\":\"\xe2\x82\"},"
      "\"systemComponentsPlacement\":{\"nodeSelector\":{\"k\xfe\":\"v\xfe\"}}}}");
  ASSERT_TRUE(read) << read.error().Text();
  const std::string r = "\xef\xbf\xbd";
  EXPECT_EQ(c.kind, r + "od");
  ASSERT_TRUE(c.spec);
  EXPECT_EQ(c.spec->cloudCredentials, "c" + r + r);
  ASSERT_TRUE(c.spec->GetImported());
  EXPECT_EQ(c.spec->GetImported()->location, r + r);
  ASSERT_TRUE(c.spec->systemComponentsPlacement);
  EXPECT_EQ(c.spec->systemComponentsPlacement->nodeSelector.at("k" + r), "v" + r);
  auto bytes = c.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  Cluster back;
  auto again = back.Unmarshal(*bytes);
  ASSERT_TRUE(again) << again.error().Text();
  EXPECT_EQ(back.kind, c.kind);
  EXPECT_FALSE(back.UnmarshalJSON("{\"metadata\":{\"name\":\"\xff\"}}"));
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
