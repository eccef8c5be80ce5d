// The IAM identity mappings of an EKS cluster on the edge service: create, delete and the
// listing (returned unparsed).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

#include "utils/error.h"

namespace tkctl::log {
class Logger;
}
namespace tkctl::config {
struct Config;
}

namespace tkctl::iamidentitymapping {

// Prints the body on `out` (in the generic form of GenericText) before sending it.
utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& arn, const std::string& username, const std::vector<std::string>& groups,
                           const std::string& account, std::ostream& out);
utils::Result<void> Delete(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& arn, const std::string& account, std::ostream& out);
// One mapping by its ARN, or all of them when the ARN is empty.
utils::Result<std::string> Get(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                               const std::string& arn);

// An object as "map[k1:v1 k2:v2]" with its keys in ascending order, a list as "[a b]",
// texts bare.
std::string GenericText(const nlohmann::ordered_json& value);

}  // namespace tkctl::iamidentitymapping
