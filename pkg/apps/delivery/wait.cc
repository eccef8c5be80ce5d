#include "pkg/apps/delivery/wait.h"

#include <functional>
#include <optional>

#include "utils/gofmt/gofmt.h"

namespace tkctl::delivery {
namespace {

using utils::gofmt::Sprintf;
namespace commonpb = hub::commonpb;

// What one status says: done (no error), a failure (the error), or not yet (nullopt).
using Verdict = std::function<std::optional<utils::Result<void>>(const commonpb::Status*)>;

utils::Result<void> Poll(const TypedCall& call, const hub::Hub& object, const WaitSettings& settings,
                         std::string_view what, const Verdict& verdict) {
  utils::Clock& clock = *settings.clock;
  const auto deadline = clock.Now() + settings.timeout;
  const std::string name = object.GetMetadata() != nullptr ? object.GetMetadata()->name : "";
  while (true) {
    clock.Sleep(settings.interval);
    auto reply = call.group->Dynamic()->Status(call.context, object);
    if (!reply) return std::unexpected(reply.error());
    const auto* status = dynamic_cast<const hub::HubStatus*>(reply->get());
    if (auto done = verdict(status != nullptr ? status->DigestedStatus() : nullptr)) return *done;
    if (clock.Now() >= deadline)
      return utils::Fail(Sprintf("timed out after %ds waiting for %s %s", settings.timeout.count(), what, name));
  }
}

}  // namespace

utils::Result<void> WaitForWorkload(const TypedCall& call, const hub::Hub& workload, const WaitSettings& settings) {
  const std::string name = workload.GetMetadata() != nullptr ? workload.GetMetadata()->name : "";
  return Poll(call, workload, settings, "workload", [&](const commonpb::Status* s) -> std::optional<utils::Result<void>> {
    if (s == nullptr) return std::nullopt;
    if (s->conditionType == "WorkloadReady") return utils::Result<void>{};
    if (s->conditionStatus == commonpb::ConditionStatus::StatusFailed)
      return utils::Fail(Sprintf("workload %s failed to deploy: %s", name, s->reason));
    return std::nullopt;
  });
}

utils::Result<void> WaitForNamespace(const TypedCall& call, const hub::Hub& ns, const WaitSettings& settings) {
  const std::string name = ns.GetMetadata() != nullptr ? ns.GetMetadata()->name : "";
  return Poll(call, ns, settings, "namespace", [&](const commonpb::Status* s) -> std::optional<utils::Result<void>> {
    if (s == nullptr) return std::nullopt;
    if (s->conditionStatus == commonpb::ConditionStatus::StatusOK) return utils::Result<void>{};
    if (s->conditionStatus == commonpb::ConditionStatus::StatusFailed)
      return utils::Fail(Sprintf("namespace %s failed to deploy: %s", name, s->reason));
    return std::nullopt;
  });
}

namespace {

using WaitFn = utils::Result<void> (*)(const TypedCall&, const hub::Hub&, const WaitSettings&);

utils::Result<void> ApplyAndWait(const hub::client::road::KindRoad& kind, const std::string& path, const context::Call& run, bool wait,
                                 const WaitSettings& settings, WaitFn wait_fn) {
  auto object = hub::client::road::DecodeV3File(kind, path);
  if (!object) return std::unexpected(object.error());
  auto call = hub::client::factory::Connect(hub::client::factory::RunConnection(run), (*object)->GetApiVersion());
  if (!call) return std::unexpected(call.error());
  if (auto applied = call->group->Dynamic()->Apply(call->context, **object, false); !applied) return applied;
  if (!wait) return {};
  return wait_fn(*call, **object, settings);
}

}  // namespace

utils::Result<void> WorkloadV3Apply(const std::string& path, const context::Call& run, bool wait,
                                    const WaitSettings& settings) {
  return ApplyAndWait(kWorkload, path, run, wait, settings, WaitForWorkload);
}

utils::Result<void> NamespaceV3Apply(const std::string& path, const context::Call& run, bool wait,
                                     const WaitSettings& settings) {
  return ApplyAndWait(kNamespace, path, run, wait, settings, WaitForNamespace);
}

}  // namespace tkctl::delivery
