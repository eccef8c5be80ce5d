// The IAM service accounts of an EKS cluster on the edge service: create, update, delete and
// the listing (returned unparsed). An update carries the whole stored entry: it is read from
// the cluster's configuration, the values given replace the stored ones, and the members not
// given keep their stored values.
#pragma once

#include <map>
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

namespace tkctl::iamserviceaccount {

using Json = nlohmann::ordered_json;
using StringMap = std::map<std::string, std::string>;

// `policy_document`: an object of any JSON values (empty: none).
utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& ns, const std::vector<std::string>& policy_arns,
                           const Json& policy_document, const std::string& permissions_boundary,
                           const StringMap& labels, const StringMap& annotations, const StringMap& tags,
                           bool role_only, std::ostream& out);
utils::Result<void> Update(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& ns, const std::vector<std::string>& policy_arns,
                           const Json& policy_document, const std::string& permissions_boundary,
                           const StringMap& tags, std::ostream& out);
utils::Result<void> Delete(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                           const std::string& name, const std::string& ns, std::ostream& out);
// Name and namespace may be empty (a name alone is looked for in "default"); with_status
// asks for the accounts' status too.
utils::Result<std::string> Get(log::Logger& logger, const config::Config& cfg, const std::string& cluster,
                               const std::string& name, const std::string& ns, bool with_status);

// The update body, a list of one entry: the stored entry of the cluster's configuration
// (its second YAML document's iam.serviceAccounts) with the values given in place.
utils::Result<Json> computeUpdateServiceAccountPayload(const config::Config& cfg, const std::string& cluster,
                                                       const std::string& project_id, const std::string& name,
                                                       const std::string& ns, const Json& policy_document,
                                                       const std::vector<std::string>& policy_arns,
                                                       const std::string& permissions_boundary, const StringMap& tags);

}  // namespace tkctl::iamserviceaccount
