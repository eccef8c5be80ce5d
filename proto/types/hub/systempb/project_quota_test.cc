// The Project kind's quota reader: every member as text or a JSON number, checked as a
// Kubernetes quantity in field-number order, stored as written (numbers as "%f" text).
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/systempb/project.rec.h"
#include "proto/types/hub/systempb/project_quota.h"

namespace tkctl::types::hub::systempb {
namespace {

TEST(ProjectQuota, Quantities) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"100m", true}, {"1Gi", true},  {"1e3", true},   {"1E-3", true}, {"+1.5", true}, {"-2", true},
      {".5", true},   {"5.", true},   {"2Ei", true},   {"3k", true},   {"", false},    {" 1Gi", false},
      {"1 Gi", false}, {"1GB", false}, {"1e", false},  {"e3", false},  {"1.2.3", false}, {"abc", false},
      {"1Kib", false}, {"1e3m", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsQuantity(c.text), c.ok) << "'" << c.text << "'";
}

TEST(ProjectQuota, ReaderTable) {
  struct Case {
    const char* json;
    const char* error;    // "" when the read succeeds
    const char* written;  // the quota written back
  };
  const Case cases[] = {
      {R"({"cpuRequests":"100m","memoryRequests":"1Gi","storageRequests":"1e3"})", "",
       R"({"cpuRequests":"100m","memoryRequests":"1Gi","storageRequests":"1e3"})"},
      {R"({"pods":10})", "", R"({"pods":"10.000000"})"},
      {R"({"pods":"10"})", "", R"({"pods":"10"})"},
      {R"({"configMaps":0.25,"secrets":-3,"services":0.0000001})", "",
       R"({"configMaps":"0.250000","secrets":"-3.000000","services":"0.000000"})"},
      {R"({"secrets":null})", "", "{}"},
      {R"({"CpuRequests":"1","cpu":"x"})", "", "{}"},
      {R"({"pods":"1","pods":"2"})", "", R"({"pods":"2"})"},
      {R"({"cpuLimits":""})", "invalid input value/unit provided for cpuLimits", "{}"},
      {R"({"memoryLimits":" 1Gi"})", "invalid input value/unit provided for memoryLimits", "{}"},
      {R"({"gpuLimits":true})", "invalid input value/unit provided for gpuLimits", "{}"},
      {R"({"gpuLimits":[1]})", "invalid input value/unit provided for gpuLimits", "{}"},
      {R"({"memoryRequests":"1Gb"})", "invalid input value/unit provided for memoryRequests", "{}"},
      // Checked in field-number order: the members before the bad one are kept.
      {R"({"pods":"bad","cpuRequests":"bad"})", "invalid input value/unit provided for cpuRequests", "{}"},
      {R"({"pods":"bad","cpuRequests":"1"})", "invalid input value/unit provided for pods", R"({"cpuRequests":"1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    ProjectResourceQuota q;
    auto read = q.UnmarshalJSON(c.json);
    if (*c.error) {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error().Text(), c.error);
    } else {
      EXPECT_TRUE(read) << read.error().Text();
    }
    EXPECT_EQ(q.MarshalJSON().value(), c.written);
  }
}

TEST(ProjectQuota, InsideTheProject) {
  // A null quota leaves it absent; a quota that is not an object is the JSON reader's error.
  ProjectSpec spec;
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"clusterResourceQuota":null,"defaultClusterNamespaceQuota":{}})"));
  EXPECT_FALSE(spec.clusterResourceQuota);
  EXPECT_TRUE(spec.defaultClusterNamespaceQuota);
  EXPECT_EQ(spec.MarshalJSON().value(), R"({"defaultClusterNamespaceQuota":{}})");
  ProjectSpec bad;
  auto read = bad.UnmarshalJSON(R"({"clusterResourceQuota":"1Gi"})");
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().Text().find("cannot unmarshal string"), std::string::npos) << read.error().Text();
  auto invalid = bad.UnmarshalJSON(R"({"clusterResourceQuota":{"pods":"x"}})");
  ASSERT_FALSE(invalid);
  EXPECT_NE(invalid.error().Text().find("invalid input value/unit provided for pods"), std::string::npos)
      << invalid.error().Text();
}

}  // namespace
}  // namespace tkctl::types::hub::systempb
