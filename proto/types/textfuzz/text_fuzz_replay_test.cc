// Replays the text-form fuzz corpus (testdata/) through the fuzz target's checks: nothing may
// crash, and what reads as JSON writes JSON that reads again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pkg/runtime/record/fuzz_replay.h"
#include "proto/types/textfuzz/text_fuzz_body.h"

namespace tkctl::types::textfuzz {
namespace {

using record::ReplayCorpus;

TEST(TextFuzzReplay, Corpus) { EXPECT_GE(ReplayCorpus(TK_TEXT_FUZZ_CORPUS, TextFuzzOne), 8u); }

std::string Seed(const char* name) {
  std::ifstream f(std::string(TK_TEXT_FUZZ_CORPUS) + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The seeds read in their forms, so that fuzzing starts from inputs that reach past the
// readers' first bytes.
TEST(TextFuzzReplay, SeedsRead) {
  types::hub::infrapb::Cluster c;
  ASSERT_TRUE(c.UnmarshalJSON(Seed("cluster_json")));
  EXPECT_EQ(c.GetMetadata()->name, "c1");
  types::hub::infrapb::Cluster y;
  ASSERT_TRUE(y.UnmarshalYAML(Seed("cluster_gke_yaml")));
  EXPECT_EQ(y.GetMetadata()->name, "gke-prod");
  types::config::Workload w;
  ASSERT_TRUE(w.UnmarshalJSON(Seed("workload_json")));
  EXPECT_EQ(w.spec.placement.fleets, std::vector<std::string>{"f"});
}

}  // namespace
}  // namespace tkctl::types::textfuzz
