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

}  // namespace tkctl::hub::storage::infra::clusterconversion::doctesting
