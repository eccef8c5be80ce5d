// The snapshot archive: archives written here (stored and deflated members), the metadata
// rules, and hostile archives refused with their errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/archive/archive.h"
#include "pkg/archive/zip_testing.h"

namespace tkctl::archive {
namespace {

namespace config = ::tkctl::types::config;
using testing::Entry;
using testing::Zip;

std::vector<std::string> Names(const std::vector<config::File>& files) {
  std::vector<std::string> out;
  for (const auto& f : files) out.push_back(f.name);
  return out;
}

std::string ErrorOf(const std::string& bytes, const Limits& limits = {}) {
  auto r = Extract(bytes, limits);
  return r ? "no error" : r.error().Text();
}

TEST(Archive, MembersWithoutMetadata) {
  std::string big(100000, 'a');
  auto files = Extract(Zip({{"b.yaml", "kind: B\n", 0}, {"dir/", "", 0}, {"a.yaml", big, 8}, {"empty", "", 8}}));
  ASSERT_TRUE(files) << files.error().Text();
  EXPECT_EQ(Names(*files), (std::vector<std::string>{"b.yaml", "dir/", "a.yaml", "empty"}));
  EXPECT_EQ((*files)[0].payload, "kind: B\n");
  EXPECT_EQ((*files)[2].payload, big);
  for (const auto& f : *files) {
    EXPECT_EQ(f.fileType, config::FileType::FileTypeNotSet);
    EXPECT_EQ(f.ordinal, 0);
    EXPECT_EQ(f.original_path, "");
  }
  // An empty archive is no error.
  auto none = Extract(Zip({}));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

TEST(Archive, MetadataGivesTypesOrdinalsAndPaths) {
  const std::string meta = R"({"version":"v1","extra":true,"files":[
    {"name":"chart.tgz","fileType":"HelmChartFile","orginal":2,"originalPath":"charts"},
    {"name":"values.yaml","fileType":"HelmValuesFile","orginal":0},
    {"name":"b.yaml","fileType":"NoSuchType","ORGINAL":1,"originalpath":"x"},
    {"name":"missing.yaml","orginal":9},
    {"name":"twice.yaml","orginal":5,"fileType":"JSONFile"},
    {"name":"twice.yaml","orginal":3},
    null,
    {"name":"dup","orginal":4}
  ]})";
  auto files = Extract(Zip({{"chart.tgz", "c"},
                            {"u1", "1"},
                            {"metadata.json", meta},
                            {"b.yaml", "b", 0},
                            {"config/metadata.json", "{}"},
                            {"values.yaml", "v"},
                            {"twice.yaml", "t"},
                            {"dup", "d1"},
                            {"dup", "d2"}}));
  ASSERT_TRUE(files) << files.error().Text();
  // Ordinal 0 first in archive order (unnamed files among them), then by ordinal.
  EXPECT_EQ(Names(*files), (std::vector<std::string>{"u1", "config/metadata.json", "values.yaml", "b.yaml", "chart.tgz",
                                                     "twice.yaml", "dup", "dup"}));
  const auto& f = *files;
  EXPECT_EQ(f[2].fileType, config::FileType::HelmValuesFile);
  EXPECT_EQ(f[3].fileType, config::FileType::FileTypeNotSet);  // a name not defined
  EXPECT_EQ(f[3].ordinal, 1);                                   // keys match ignoring case
  EXPECT_EQ(f[3].original_path, "x");
  EXPECT_EQ(f[4].fileType, config::FileType::HelmChartFile);
  EXPECT_EQ(f[4].original_path, "charts");
  EXPECT_EQ(f[4].payload, "c");
  EXPECT_EQ(f[5].ordinal, 3);  // the later entry wins, its absent type included
  EXPECT_EQ(f[5].fileType, config::FileType::FileTypeNotSet);
  EXPECT_EQ(f[6].payload, "d1");  // both members of one name take the entry
  EXPECT_EQ(f[7].ordinal, 4);
}

// An archive of another zip writer (Python's zipfile, as testdata/make_seeds.py writes the
// seed_helm_deflated fuzz seed): deflated members, the metadata last.
TEST(Archive, ReadsAnotherWritersArchive) {
  const std::string hex =
      "504b0304140000000800d85e935dd256517107000000420000000900000063686172742e74677a93ef4ea6100000504b0304"
      "140000000800d85e935d145c677c0e0000000c0000000b00000076616c7565732e79616d6c2b4a2dc8c94c4e2cb65230e202"
      "00504b0304140000000800d85e935d5908edec72000000b00000000d0000006d657461646174612e6a736f6eab562a4b2d2a"
      "cecccf53b2523254d2514acbcc492d56b28aae56ca4bcc4d050a2667241695e895a4574125432a0b40c21ea939b9ce202937"
      "a018502abf283d332f3147c9cab05607aeb72c31a734b558af3231370753771858125dbb11889d09e604249664c01c50ac9f"
      "5850a0541b5b0b00504b01021403140000000800d85e935dd256517107000000420000000900000000000000000000008001"
      "0000000063686172742e74677a504b01021403140000000800d85e935d145c677c0e0000000c0000000b0000000000000000"
      "00000080012e00000076616c7565732e79616d6c504b01021403140000000800d85e935d5908edec72000000b00000000d00"
      "000000000000000000008001650000006d657461646174612e6a736f6e504b05060000000003000300ab0000000201000000"
      "00";
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  auto files = Extract(bytes);
  ASSERT_TRUE(files) << files.error().Text();
  EXPECT_EQ(Names(*files), (std::vector<std::string>{"chart.tgz", "values.yaml"}));
  EXPECT_EQ((*files)[0].payload, "\x1f\x8b" + std::string(64, 'c'));
  EXPECT_EQ((*files)[0].fileType, config::FileType::HelmChartFile);
  EXPECT_EQ((*files)[1].payload, "replicas: 2\n");
  EXPECT_EQ((*files)[1].ordinal, 2);
  EXPECT_EQ((*files)[1].original_path, "charts/app");
}

TEST(Archive, MetadataErrorsAreTheJsonReaders) {
  struct Case {
    const char* meta;
    const char* want;
  };
  const Case cases[] = {
      {R"({"files":[{"name":"a","orginal":"3"}]})",
       "json: cannot unmarshal string into Go struct field File.files.orginal of type int64"},
      {R"({"files":[{"name":"a","orginal":1.5}]})",
       "json: cannot unmarshal number 1.5 into Go struct field File.files.orginal of type int64"},
      {R"({"files":[{"name":"a","orginal":9223372036854775808}]})",
       "json: cannot unmarshal number 9223372036854775808 into Go struct field File.files.orginal of type int64"},
      {R"({"files":{"name":"a"}})", "json: cannot unmarshal object into Go struct field Metadata.files of type []archive.File"},
      {R"({"files":["a"]})", "json: cannot unmarshal string into Go struct field Metadata.files of type archive.File"},
      {R"({"version":2})", "json: cannot unmarshal number 2 into Go struct field Metadata.version of type string"},
      {R"([])", "json: cannot unmarshal array into Go struct field Metadata of type archive.Metadata"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(Zip({{"a", "x"}, {"metadata.json", c.meta}})), c.want) << c.meta;
  // Text that is no JSON at all fails with the reader's own message.
  auto bad = Extract(Zip({{"metadata.json", "{not json"}}));
  ASSERT_FALSE(bad);
  EXPECT_FALSE(bad.error().Text().empty());
  // A null document, or null "orginal", is no error.
  EXPECT_EQ(ErrorOf(Zip({{"metadata.json", "null"}})), "no error");
  EXPECT_EQ(ErrorOf(Zip({{"a", ""}, {"metadata.json", R"({"files":[{"name":"a","orginal":null}]})"}})), "no error");
}

TEST(Archive, HostileArchivesAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* want;
  };
  std::string good = Zip({{"a.yaml", "kind: A\n"}});
  std::string bomb_data(200000, '\0');
  std::vector<Case> cases = {
      {"not a zip", "PK\x03\x04 this is no archive", "zip: not a valid zip file"},
      {"nothing", "", "zip: not a valid zip file"},
      {"cut short", good.substr(0, good.size() - 5), "zip: not a valid zip file"},
      {"data cut out", good.substr(0, 30) + good.substr(40), "zip: not a valid zip file"},
      {"absolute", Zip({{"/etc/passwd", "x"}}), "zip: insecure file path"},
      {"backslash absolute", Zip({{"\\windows\\x", "x"}}), "zip: insecure file path"},
      {"drive", Zip({{"C:x", "x"}}), "zip: insecure file path"},
      {"parent", Zip({{"../x", "x"}}), "zip: insecure file path"},
      {"inner parent", Zip({{"a/../../x", "x"}}), "zip: insecure file path"},
      {"backslash parent", Zip({{"a\\..\\..\\x", "x"}}), "zip: insecure file path"},
      {"bare parent", Zip({{"..", "x"}}), "zip: insecure file path"},
      {"nul in name", Zip({{std::string("a\0b", 3), "x"}}), "zip: insecure file path"},
      {"method", Zip({{"a", "x", 0, {}, {}, 12}}), "zip: unsupported compression algorithm"},
      {"encrypted", Zip({{"a", "x", 0, {}, {}, {}, 1}}), "zip: encrypted members are not supported"},
      {"checksum", Zip({{"a", "data", 8, {}, 12345u}}), "zip: checksum error"},
      {"inflates beyond its size", Zip({{"a", bomb_data, 8, 1000u}}), "zip: not a valid zip file"},
      {"inflates short of its size", Zip({{"a", "abc", 8, 4u}}), "zip: not a valid zip file"},
      {"stored size lies", Zip({{"a", "abc", 0, 2u}}), "zip: not a valid zip file"},
      {"deflate data is garbage", Zip({{"a", "\xff\xff\xff\xff", 0, 100u, {}, 8}}), "zip: not a valid zip file"},
      {"too many members", Zip({{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}}), "zip: more than 3 members"},
      {"inflated total", Zip({{"a", std::string(600, 'x')}, {"b", std::string(600, 'y')}}),
       "zip: members inflate to more than 1000 bytes"},
      {"declared size", Zip({{"a", bomb_data}}), "zip: members inflate to more than 1000 bytes"},
  };
  // Zip64 markers and a directory that claims more than it holds.
  std::string zip64 = good;
  zip64[zip64.size() - 12] = zip64[zip64.size() - 11] = zip64[zip64.size() - 10] = zip64[zip64.size() - 9] = '\xff';
  cases.push_back({"zip64", zip64, "zip: zip64 archives are not supported"});
  std::string claims = good;
  claims[claims.size() - 8] = '\x7f';  // directory size far past the end
  cases.push_back({"directory size", claims, "zip: not a valid zip file"});
  const Limits small{3, 1000};
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.bytes, small), c.want) << c.what;

  // Names that only look like parents are data.
  auto ok = Extract(Zip({{"a..b/..c", "1"}, {"...", "2"}, {"a/./b", "3"}}), small);
  ASSERT_TRUE(ok) << ok.error().Text();
  EXPECT_EQ(Names(*ok), (std::vector<std::string>{"a..b/..c", "...", "a/./b"}));
  // The default limits: a member that says it inflates to 300 MB is refused before inflating.
  EXPECT_EQ(ErrorOf(Zip({{"bomb", "x", 0, uint32_t{300} << 20}})), "zip: members inflate to more than 268435456 bytes");
}

}  // namespace
}  // namespace tkctl::archive
