#include "pkg/services/models/aws_regions.h"

#include <fmt/format.h>

namespace tkctl::models {

const std::map<std::string, std::string, std::less<>>& AWSRegions() {
  static const std::map<std::string, std::string, std::less<>> regions = {
      {"aws/us-east-1", "US East (N. Virginia)"},
      {"aws/us-east-2", "US East (Ohio)"},
      {"aws/us-west-1", "US West (N. California)"},
      {"aws/us-west-2", "US West (Oregon)"},
      {"aws/ca-central-1", "Canada (Central)"},
      {"aws/ca-west-1", "Canada West (Calgary)"},
      {"aws/eu-central-1", "EU (Frankfurt)"},
      {"aws/eu-west-1", "EU (Ireland)"},
      {"aws/eu-west-2", "EU (London)"},
      {"aws/eu-south-1", "EU (Milan)"},
      {"aws/eu-west-3", "EU (Paris)"},
      {"aws/eu-north-1", "EU (Stockholm)"},
      {"aws/ap-east-1", "Asia Pacific (Hong Kong)"},
      {"aws/ap-northeast-1", "Asia Pacific (Tokyo)"},
      {"aws/ap-northeast-2", "Asia Pacific (Seoul)"},
      {"aws/ap-northeast-3", "Asia Pacific (Osaka-Local)"},
      {"aws/ap-southeast-1", "Asia Pacific (Singapore)"},
      {"aws/ap-southeast-2", "Asia Pacific (Sydney)"},
      {"aws/ap-south-1", "Asia Pacific (Mumbai)"},
      {"aws/sa-east-1", "South America (S\u00e3o Paulo)"},
      {"aws/me-south-1", "Middle East (Bahrain)"},
  };
  return regions;
}

utils::Result<std::string> AWSRegionName(std::string_view key) {
  const auto& regions = AWSRegions();
  auto it = regions.find(key);
  if (it == regions.end()) return utils::Failf("region {} does not exist", key);
  return it->second;
}

}  // namespace tkctl::models
