// A test fixture of the cluster convertor: a wrapper with the v1 record bound, a convertor and a
// hub object made by the project scheme, and the package's log lines kept at debug level.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/conversion/types/storage/infra/cluster.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"

namespace tkctl::hub::storage::infra {

struct ClusterFixture : ConvertorFixture<StorageCluster, infrapb::Cluster> {
  std::vector<std::string> lines;
  common::liblog::Logger logger{common::liblog::Config{common::liblog::Level::kDebug},
                                [this](std::string_view l) { lines.emplace_back(l); },
                                [] { return record::Time::Unix(0); }};
  ClusterFixture() { EXPECT_TRUE(UseLogger(*conv, logger)); }
  bool Logged(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  clusterConvertor* Conv() { return dynamic_cast<clusterConvertor*>(conv.get()); }
};

}  // namespace tkctl::hub::storage::infra
