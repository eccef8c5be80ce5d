// The infrastructure gateway agents of a project on the v2 infrastructure API: created by
// name and type, deleted, listed, found by exact name, their agent configuration downloaded
// and their health read. Gateways are the v2 infrastructure records, read by their reader.
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "proto/types/common/common.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}
namespace tkctl::log {
class Logger;
}

namespace tkctl::infragateway {

using Gateway = types::infra::v2::Gateway;

// Each prints its line on out on success: "Request submitted successfully to create gateway
// agent." and "Request submitted successfully to delete infra gateway ." respectively.
utils::Result<void> Create(log::Logger& logger, const config::Config& cfg, const std::string& name,
                           const std::string& gateway_type, std::ostream& out);
utils::Result<void> Delete(log::Logger& logger, const config::Config& cfg, const std::string& name, std::ostream& out);
// The gateway of that exact name; ResourceNotFound of type "gateway".
utils::Result<Gateway> Get(log::Logger& logger, const config::Config& cfg, const std::string& name);
utils::Result<types::common::HttpBody> DownloadGatewayConfig(const std::string& name, const config::Config& cfg);
// One page of the configuration's project (the process configuration signs the request); a
// reply that does not read as a GatewayList is the list's CrudErr.
utils::Result<std::pair<std::vector<Gateway>, int>> ListInfraGateway(const config::Config& cfg, int limit,
                                                                     int offset);
// Every gateway of the project, read page_size at a time until a page comes back short
// (one request while the project has fewer).
utils::Result<std::vector<Gateway>> ListAllInfraGateways(const config::Config& cfg, int page_size = 10000);
// The reply text, unparsed.
utils::Result<std::string> Health(const config::Config& cfg, const std::string& name);

}  // namespace tkctl::infragateway
