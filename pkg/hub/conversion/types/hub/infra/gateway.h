// The hand-written hooks of the Gateway kind of infra.plexora/v3: its one sub-endpoint,
// Download, whose description is the kind's own. The generator composes the kind's class from
// this mixin; include infra.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::infra {

// A gateway has one sub-endpoint, Download, and no other companion operation.
class GatewayMixin {
 public:
  // The Download descriptor, whatever the gateway holds (the context is not used).
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

}  // namespace tkctl::hub::infra
