#include "pkg/apps/delivery/apply.h"

#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/kinds.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::delivery {
namespace {

utils::Result<void> FromFile(const hub::client::road::DecodeSpec& spec, const context::Call& run, const std::string& path, bool plain) {
  auto object = hub::client::road::DecodeV3File(spec, path);
  if (!object) return std::unexpected(object.error());
  return hub::client::road::ApplyV3(run, **object, plain);
}

// Fetches the named record in the configured project and applies it unchanged.
template <class Pick>
utils::Result<void> ByName(const context::Call& run, std::string_view api_version, const std::string& name, Pick pick) {
  if (name.empty()) return {};
  auto call = hub::client::factory::Connect(hub::client::factory::RunConnection(run), api_version);
  if (!call) return std::unexpected(call.error());
  auto kinds = pick(*call->client);
  auto got = kinds.Get(call->context, {.Name = name, .Project = run.Config.ProjectName});
  if (!got) return std::unexpected(got.error());
  return kinds.Apply(call->context, **got, {.FailOnExists = false});
}

}  // namespace

utils::Result<void> AddonV3Apply(const context::Call& run, const std::vector<std::string>& args, const std::string& path) {
  if (!path.empty()) return FromFile(kAddon, run, path, false);
  return ByName(run, "infra.plexora/v3", args.empty() ? "" : args[0],
                kinds::Addons);
}

utils::Result<void> BlueprintV3Apply(const context::Call& run, const std::vector<std::string>& args,
                                     const std::string& path) {
  if (!path.empty()) return FromFile(kBlueprint, run, path, false);
  return ByName(run, "infra.plexora/v3", args.empty() ? "" : args[0],
                kinds::Blueprints);
}

utils::Result<void> WorkloadtemplateV3Apply(const context::Call& run, const std::string& path) {
  return FromFile(kWorkloadTemplate, run, path, false);
}
utils::Result<void> CatalogV3Apply(const context::Call& run, const std::string& path) {
  return FromFile(kCatalog, run, path, true);
}
utils::Result<void> RepositoryV3Apply(const context::Call& run, const std::string& path) {
  return FromFile(kRepository, run, path, false);
}
utils::Result<void> ContainerRegistryV3Apply(const context::Call& run, const std::string& path) {
  return FromFile(kContainerRegistry, run, path, false);
}
utils::Result<void> ClusterOverrideV3Apply(const context::Call& run, const std::string& path) {
  auto object = hub::client::road::DecodeV3File(kClusterOverride, path);
  if (!object) return std::unexpected(object.error());
  return ApplyClusterOverrideV3(run, **object);
}

utils::Result<void> ApplyClusterOverrideV3(const context::Call& run, const hub::Hub& object) {
  auto applied = hub::client::road::ApplyV3(run, object, true);
  if (!applied && object.GetKind() == "ClusterQuotaOverride")
    run.Out << applied.error().Text() << "\n";
  return applied;
}

}  // namespace tkctl::delivery
