// Test helpers of the provider-document conversions: loggers that keep their lines or none,
// records from JSON, a stored v2 cluster holding a YAML text, and the document read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/clusterconversion/v2doc/v2doc.h"
#include "pkg/services/common/liblog.h"

namespace tkctl::hub::storage::infra::clusterconversion::doctesting {

// A logger that keeps its lines, for a conversion to write to.
struct LogCapture {
  std::vector<std::string> lines;
  common::liblog::Logger logger{common::liblog::Config{}, [this](std::string_view l) { lines.emplace_back(l); },
                                [] { return record::Time::Unix(0); }};
};

// A logger that keeps nothing, for the conversions whose lines a test does not look at.
inline common::liblog::Logger& Quiet() {
  static common::liblog::Logger quiet{{}, [](std::string_view) {}, [] { return record::Time{}; }};
  return quiet;
}

template <class R>
R FromJson(const char* json) {
  R rec;
  auto r = rec.UnmarshalJSON(json);
  EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().Text());
  return rec;
}

inline v2::Cluster WithYaml(v2::ClusterType type, std::string yaml) {
  v2::Cluster s;
  s.spec.clusterType = type;
  s.spec.config = std::move(yaml);
  record::SetPresent(s.spec, 2);  // given, even when empty
  return s;
}

// The document in the stored spec.config, read back as the conversion reads it.
template <class D>
D Document(const v2::Cluster& stored) {
  D d;
  auto r = UnmarshalDocument(d, stored.spec.config);
  EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().Text());
  return d;
}

// A stored document the conversion to the hub refuses: the error text starts with `error`, and
// the one log line holds `log` (no line at all when it is null).
struct ToHubFailure {
  std::string yaml;
  const char* error;
  const char* log;
};

// `convert` (a ConvertToHub) refuses each case's document of `type`, leaving a hub object that
// starts as `start` as it was; neither its log line nor its error shows `secret`.
template <class H, class Convert>
void ExpectToHubFailures(Convert convert, const H& start, v2::ClusterType type,
                         const std::vector<ToHubFailure>& cases, const char* secret) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaml);
    LogCapture log;
    H hub = start;
    const H before = hub;
    const v2::Cluster stored = WithYaml(type, c.yaml);
    auto r = convert(&hub, &stored, log.logger);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().Text().starts_with(c.error)) << r.error().Text();
    EXPECT_EQ(hub, before);
    if (c.log == nullptr) {
      EXPECT_TRUE(log.lines.empty());
    } else {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find(c.log), std::string::npos) << log.lines[0];
      EXPECT_EQ(log.lines[0].find(secret), std::string::npos) << log.lines[0];
      EXPECT_EQ(r.error().Text().find(secret), std::string::npos) << r.error().Text();
    }
  }
}

// `convert` (a ConvertToHub into an H) refuses a missing hub object or stored record, and a
// stored record of `type` without any document (as opposed to an empty one).
template <class H, class Convert>
void ExpectToHubRefusesWhatIsMissing(Convert convert, v2::ClusterType type) {
  const v2::Cluster stored = WithYaml(type, "spec: {}\n");
  EXPECT_EQ(convert(nullptr, &stored, Quiet()).error().Text(), "convertor invoked with nil pointers");
  H hub;
  EXPECT_EQ(convert(&hub, nullptr, Quiet()).error().Text(), "convertor invoked with nil pointers");
  v2::Cluster absent;
  absent.spec.clusterType = type;
  EXPECT_EQ(convert(&hub, &absent, Quiet()).error().Text(), "convertor invoked with nil config");
}

}  // namespace tkctl::hub::storage::infra::clusterconversion::doctesting
