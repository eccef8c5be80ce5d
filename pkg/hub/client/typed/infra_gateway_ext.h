// The sub-endpoint client of the Gateway kind (infra.plexora/v3): Download, a GET below the
// gateway's object path whose reply (a GatewayDownload as JSON) is returned raw.
#pragma once

#include <memory>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/dynamic/options.h"

namespace tkctl::hub::client::typed {

class GatewayExtClient {
 public:
  explicit GatewayExtClient(std::shared_ptr<dynamic::Client> dynamic) : dynamic_(std::move(dynamic)) {}

  utils::Result<options::ExtResponse> Download(const options::Context& ctx, const options::ExtOptions& o) const;

 private:
  std::shared_ptr<dynamic::Client> dynamic_;
};

GatewayExtClient NewGatewayExtClient(std::shared_ptr<dynamic::Client> dynamic);

}  // namespace tkctl::hub::client::typed
