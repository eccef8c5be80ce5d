// The sub-endpoints of the PaaS kinds and their extra list parameters. The names, methods and
// path suffixes are the group client's rows (pkg/hub/paas_ext.h), so the calls the client sends
// and the descriptions the kinds give stay one table; here they get their OpenAPI 3 path items.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::paas {

// The descriptors of a kind with sub-endpoints ("ComputeInstance", "ComputeProfile",
// "PaasUtility", "Service", "ServiceProfile", "Workspace"), in the kind's order; a new list and
// new path items on every call.
std::vector<std::unique_ptr<ExtApi>> KindExtApis(std::string_view kind);

// Extra parameters for a kind's own calls, by HTTP method: path items without an operation
// holding one optional query parameter.
using ExtendedSchema = std::map<std::string, std::shared_ptr<OpenAPIPathItem>>;
// "GET": "filterStatus", the twelve deployment states.
ExtendedSchema StatusFilterSchema();
// "GET" and "POST", each its own item: "systemCatalog", "true" or "false", default "false".
ExtendedSchema SystemCatalogSchema();

}  // namespace tkctl::hub::paas
