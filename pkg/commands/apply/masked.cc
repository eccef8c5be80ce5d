#include "pkg/commands/apply/masked.h"

#include <utility>

#include "pkg/apps/agent/v3.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/environment/environment.h"
#include "pkg/governance/governance.h"
#include "pkg/governance/secretstore.h"
#include "pkg/hub/client/road/masked.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::apply {
namespace {

namespace road = hub::client::road;

// The row of the kind's get, by the walk key (the older forms' gets print records that name
// no kind, which a walk does not take as they are). Kinds whose gets print what the platform
// returns (cloud credentials, clusters, overrides, fleet plans) have none.
const road::KindRoad* CurrentForm(std::string_view key) {
  if (key == "SecretStore") return &::tkctl::governance::SecretStoreKind();
  if (const auto* kind = ::tkctl::governance::FindKind(key)) return kind;
  if (const auto* kind = ::tkctl::environment::FindKind(key)) return kind;
  static const std::pair<std::string_view, const road::KindRoad*> rows[] = {
      {"Blueprint", &::tkctl::delivery::kBlueprintRoad},
      {"Namespace", &::tkctl::delivery::kNamespaceRoad},
      {"Workload", &::tkctl::delivery::kWorkloadRoad},
      {"WorkloadTemplate", &::tkctl::delivery::kWorkloadTemplateRoad},
      {"Catalog", &::tkctl::delivery::kCatalogRoad},
      {"Repository", &::tkctl::delivery::kRepositoryRoad},
      {"ContainerRegistry", &::tkctl::delivery::kContainerRegistryRoad},
      {"Addon", &::tkctl::delivery::kAddonRoad},
      {"Pipeline", &::tkctl::pipeline::kPipelineRoad},
      {"Agent", &::tkctl::agent::kAgentRoad},
      {"AgentPool", &::tkctl::agent::kAgentPoolRoad},
      {"InfraProvisioner", &::tkctl::infraprovisioner::kInfraProvisionerRoad},
  };
  for (const auto& [k, row] : rows)
    if (k == key) return row;
  return nullptr;
}

}  // namespace

std::optional<std::string> MaskedFieldOf(std::string_view key, const std::string& document) {
  const road::KindRoad* current = CurrentForm(key);
  if (current == nullptr || current->unmasked) return std::nullopt;
  auto doc = utils::yaml::Load(document);
  if (!doc || !doc->is_object()) return std::nullopt;
  return road::MaskedField(*current, *doc);
}

std::string MaskedValueLine(const std::string& kind, const std::string& name, const std::string& field) {
  return kind + " " + name + ": " + field + " holds a masked value; give the secret itself";
}

}  // namespace tkctl::commands::apply
