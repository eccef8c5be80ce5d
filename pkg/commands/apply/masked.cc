#include "pkg/commands/apply/masked.h"

#include <utility>

#include "pkg/apps/agent/agent.h"
#include "pkg/apps/agent/v3.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/apps/repository/repository.h"
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/common.h"
#include "pkg/environment/environment.h"
#include "pkg/governance/governance.h"
#include "pkg/governance/secretstore.h"
#include "pkg/hub/client/road/masked.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands::apply {
namespace {

namespace road = hub::client::road;
using Value = utils::json::Value;

// The JSON form of a record of an older form as its get prints it (FormsOf).
template <class T>
std::optional<Value> OlderPrinted(const std::string& json) {
  T rec;
  if (!rec.UnmarshalJSON(json)) return std::nullopt;
  return FormsOf(rec).json;
}

// The older forms whose gets print their records whole, by their walk key.
road::PrintedForm OlderForm(std::string_view key) {
  static const std::pair<std::string_view, road::PrintedForm> forms[] = {
      {"Repositoryv2", OlderPrinted<models::Repository>},
      {"Triggerv2", OlderPrinted<models::Trigger>},
      {"Pipelinev2", OlderPrinted<models::Pipeline>},
      {"Agentv2", OlderPrinted<models::Agent>},
      {"InfraProvisionerv2", OlderPrinted<models::InfraProvisioner>},
  };
  for (const auto& [k, form] : forms)
    if (k == key) return form;
  return nullptr;
}

// The row of the current kind's get, by the walk key. Kinds whose gets print what the
// platform returns (cloud credentials, clusters, overrides, fleet plans) have none.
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
  const road::PrintedForm older = OlderForm(key);
  const road::KindRoad* current = older == nullptr ? CurrentForm(key) : nullptr;
  if (older == nullptr && (current == nullptr || current->unmasked)) return std::nullopt;
  auto doc = utils::yaml::Load(document);
  if (!doc || !doc->is_object()) return std::nullopt;
  return older != nullptr ? road::MaskedField(older, *doc) : road::MaskedField(*current, *doc);
}

std::string MaskedValueLine(const std::string& kind, const std::string& name, const std::string& field) {
  return kind + " " + name + ": " + field + " holds a masked value; give the secret itself";
}

}  // namespace tkctl::commands::apply
