// Replays the text-form fuzz corpus (testdata/) through the fuzz target's checks: nothing may
// crash, and what reads as JSON writes JSON that reads again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pkg/record/textfuzz/text_fuzz_body.h"

namespace tkctl::record {
namespace {

TEST(TextFuzzReplay, Corpus) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TK_TEXT_FUZZ_CORPUS)) {
    std::ifstream f(entry.path(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string data = ss.str();
    TextFuzzOne(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    ++n;
  }
  EXPECT_GE(n, 4u);
}

// The corpus's cluster reads in both forms, so the replay reaches past the readers' first byte.
TEST(TextFuzzReplay, CorpusClusterReads) {
  std::ifstream f(std::string(TK_TEXT_FUZZ_CORPUS) + "/cluster_json");
  std::stringstream ss;
  ss << f.rdbuf();
  types::hub::infrapb::Cluster c;
  ASSERT_TRUE(c.UnmarshalJSON(ss.str())) << ss.str();
  EXPECT_EQ(c.GetMetadata()->name, "c1");
}

}  // namespace
}  // namespace tkctl::record
