// The snapshot archive: archives written here (stored and deflated members), the metadata
// rules, and hostile archives refused with their errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/archive/archive.h"
#include "pkg/archive/archive_cases.h"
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

// An archive of another zip writer (Python's zipfile, which wrote the seed_helm_deflated fuzz
// seed): deflated members, the metadata last.
TEST(Archive, ReadsAnotherWritersArchive) {
  const std::string hex =
      "504b030414000000080000002150d256517107000000420000000900000063686172742e74677a93ef4ea6100000504b0304"
      "14000000080000002150145c677c0e0000000c0000000b00000076616c7565732e79616d6c2b4a2dc8c94c4e2cb65230e202"
      "00504b0304140000000800000021505908edec72000000b00000000d0000006d657461646174612e6a736f6eab562a4b2d2a"
      "cecccf53b2523254d2514acbcc492d56b28aae56ca4bcc4d050a2667241695e895a4574125432a0b40c21ea939b9ce202937"
      "a018502abf283d332f3147c9cab05607aeb72c31a734b558af3231370753771858125dbb11889d09e604249664c01c50ac9f"
      "5850a0541b5b0b00504b0102140314000000080000002150d256517107000000420000000900000000000000000000008001"
      "0000000063686172742e74677a504b0102140314000000080000002150145c677c0e0000000c0000000b0000000000000000"
      "00000080012e00000076616c7565732e79616d6c504b01021403140000000800000021505908edec72000000b00000000d00"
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
  for (const auto& c : testing::kMetadataErrors) EXPECT_EQ(ErrorOf(Zip({{"a", "x"}, {"metadata.json", c.meta}})), c.want) << c.meta;
  // Text that is no JSON at all fails with the reader's own message.
  auto bad = Extract(Zip({{"metadata.json", "{not json"}}));
  ASSERT_FALSE(bad);
  EXPECT_FALSE(bad.error().Text().empty());
  // A null document, or null "orginal", is no error.
  EXPECT_EQ(ErrorOf(Zip({{"metadata.json", "null"}})), "no error");
  EXPECT_EQ(ErrorOf(Zip({{"a", ""}, {"metadata.json", R"({"files":[{"name":"a","orginal":null}]})"}})), "no error");
}

TEST(Archive, HostileArchivesAreRefused) {
  const Limits small = testing::kSmallLimits;
  for (const auto& c : testing::HostileArchives()) EXPECT_EQ(ErrorOf(c.bytes, small), c.want) << c.what;

  // Names that only look like parents are data.
  auto ok = Extract(Zip({{"a..b/..c", "1"}, {"...", "2"}, {"a/./b", "3"}}), small);
  ASSERT_TRUE(ok) << ok.error().Text();
  EXPECT_EQ(Names(*ok), (std::vector<std::string>{"a..b/..c", "...", "a/./b"}));
  // The default limits: a member that says it inflates to 300 MB is refused before inflating.
  EXPECT_EQ(ErrorOf(Zip({{"bomb", "x", 0, uint32_t{300} << 20}})), "zip: members inflate to more than 268435456 bytes");
}

}  // namespace
}  // namespace tkctl::archive
