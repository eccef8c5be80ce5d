#include "pkg/apps/delivery/v3road.h"

#include "pkg/hub/client/factory/factory.h"

namespace tkctl::delivery {

namespace factory = hub::client::factory;

utils::Result<void> ApplyV3(const context::Call& run, const hub::Hub& object, bool plain_context) {
  auto call = factory::Connect(factory::RunConnection(run, false, !plain_context), object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Apply(call->context, object, false);
}

utils::Result<void> DeleteV3(const context::Call& run, hub::Hub& object, const std::string& fallback_project) {
  if (auto* md = object.GetMetadata(); md != nullptr && md->project.empty()) md->project = fallback_project;
  auto call = factory::Connect(factory::RunConnection(run), object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Delete(call->context, object);
}

}  // namespace tkctl::delivery
