#include "pkg/hub/client/typed/infra_gateway_ext.h"

#include "proto/types/hub/infrapb/infra.clients.h"
#include "pkg/hub/client/typed/kind.h"

namespace tkctl::hub::client::typed {

utils::Result<options::ExtResponse> GatewayExtClient::Download(const options::Context& ctx,
                                                               const options::ExtOptions& o) const {
  return ExtCall(*dynamic_, ctx, std::string(InfraClient::kAPIVersion), "Gateway", "GET", "/download", o);
}

GatewayExtClient NewGatewayExtClient(std::shared_ptr<dynamic::Client> dynamic) {
  return GatewayExtClient(std::move(dynamic));
}

}  // namespace tkctl::hub::client::typed
