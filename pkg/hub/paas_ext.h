// The sub-endpoints of the PaaS group's kinds (paas.zenthal/v1) as rows: name, HTTP method and
// path suffix per kind, in the order each kind declares them. A kind's GetExtApis is built on
// them, and the PaaS kind clients' ExtApi sends that kind's GetExtApis, so the client's calls
// and the kind's descriptions stay one table.
#pragma once

#include <string_view>
#include <vector>

#include "pkg/hub/ext_table.h"

namespace tkctl::hub {

// The rows of one PaaS kind ("ComputeInstance", "ComputeProfile", "PaasUtility", "Service",
// "ServiceProfile", "Workspace"); empty for a kind without sub-endpoints.
const std::vector<ExtRow>& PaasExtRows(std::string_view kind);

}  // namespace tkctl::hub
