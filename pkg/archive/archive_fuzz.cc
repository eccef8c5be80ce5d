// libFuzzer target of the snapshot archive reader: any bytes either extract, and then no file
// name is absolute or has a ".." element, the files are sorted by ordinal and stay within the
// limits, or are refused.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/archive/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const tkctl::archive::Limits limits{64, 1 << 20};
  auto files = tkctl::archive::Extract(std::string_view(reinterpret_cast<const char*>(data), size), limits);
  if (!files) return 0;
  if (files->size() > limits.max_members) std::abort();
  uint64_t total = 0;
  for (size_t i = 0; i < files->size(); ++i) {
    const auto& f = (*files)[i];
    total += f.payload.size();
    if (!f.name.empty() && (f.name[0] == '/' || f.name[0] == '\\')) std::abort();
    for (size_t start = 0; start <= f.name.size();) {
      size_t end = std::min(f.name.find_first_of("/\\", start), f.name.size());
      if (f.name.compare(start, end - start, "..") == 0) std::abort();
      start = end + 1;
    }
    if (i > 0 && (*files)[i - 1].ordinal > f.ordinal) std::abort();
  }
  if (total > limits.max_inflated_bytes) std::abort();
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
#include <string>

#include "pkg/archive/archive_cases.h"
#include "pkg/archive/zip_testing.h"
#include "utils/testing/fuzzreplay/seeds.h"

namespace {

namespace testing = tkctl::archive::testing;
namespace config = tkctl::types::config;

// A seed's name of a case's words: "inflates beyond its size" -> "inflates_beyond_its_size".
std::string Named(std::string what) {
  for (char& c : what)
    if (c == ' ') c = '_';
  return what;
}

// A snapshot of a file of each type of the enumeration (config::FileType), stored and
// deflated, the metadata naming each with its type, ordinal and original path; a folder and a
// "metadata.json" that is not the root's among them.
std::string FileOfEachType() {
  std::vector<testing::Entry> entries = {{"dir/", "", 0}, {"dir/metadata.json", "{}"}};
  std::string meta = R"({"version":"v1","files":[)";
  const auto& types = config::FileType_table;
  for (uint16_t i = 0; i < types.value_count; ++i) {
    const std::string name = "dir/file" + std::to_string(i);
    entries.push_back({name, std::string("content of ") + types.values[i].name + "\n", static_cast<uint16_t>(i % 2 ? 0 : 8)});
    meta += std::string(i ? "," : "") + R"({"name":")" + name + R"(","fileType":")" + types.values[i].name +
            R"(","orginal":)" + std::to_string(types.value_count - i) + R"(,"originalPath":"path)" + std::to_string(i) +
            R"("})";
  }
  entries.push_back({"metadata.json", meta + "]}"});
  return testing::Zip(entries);
}

}  // namespace

// Archives of the project's zip writer (zip_testing.h): a file of each type, the small archives
// of a chart and of manifests, and every archive and metadata document of the reader's tests
// (archive_cases.h), refused or not under the target's limits.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  tkctl::fuzz::Seeds seeds;
  tkctl::fuzz::Add(seeds, "file_of_each_type", FileOfEachType());
  const std::string helm = testing::Zip(
      {{"chart.tgz", "\x1f\x8b" + std::string(64, 'c')},
       {"values.yaml", "replicas: 2\n"},
       {"metadata.json", R"({"version":"1","files":[{"name":"chart.tgz","fileType":"HelmChartFile","orginal":1},)"
                         R"({"name":"values.yaml","fileType":"HelmValuesFile","orginal":2,"originalPath":"charts/app"}]})"}});
  tkctl::fuzz::Add(seeds, "helm_deflated", helm);
  tkctl::fuzz::Add(seeds, "helm_truncated", helm.substr(0, helm.size() - 30));
  tkctl::fuzz::Add(seeds, "yaml_stored",
                   testing::Zip({{"dir/", "", 0}, {"dir/a.yaml", "kind: A\n", 0}, {"config/metadata.json", "{}", 0}}));
  tkctl::fuzz::Add(seeds, "empty", testing::Zip({}));
  for (size_t i = 0; i < std::size(testing::kMetadataErrors); ++i)
    tkctl::fuzz::Add(seeds, "metadata_error." + std::to_string(i),
                     testing::Zip({{"a", "x"}, {"metadata.json", testing::kMetadataErrors[i].meta}}));
  for (const auto& c : testing::HostileArchives()) tkctl::fuzz::Add(seeds, "hostile." + Named(c.what), c.bytes);
  return seeds;
}
#endif
