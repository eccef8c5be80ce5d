// The managed alert manager's artifact: four component records, each one file of the hub
// artifact, told apart by their template names.
#include <array>

#include "pkg/hub/conversion/types/storage/artifactutil/artifact.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/types/hub/commonpb/ops.h"

namespace tkctl::hub::storage::artifactutil {
namespace {

constexpr std::string_view kAlertmanagerType = "Alertmanager";

using Member = record::Ptr<commonpb::File> commonpb::ManagedAlertManager::*;
struct Template {
  std::string_view name;
  Member member;
};
// In the order the members are written back.
constexpr std::array<Template, 4> kTemplates = {{
    {"alertmanager-configmap", &commonpb::ManagedAlertManager::configmap},
    {"alertmanager-secret", &commonpb::ManagedAlertManager::secret},
    {"alertmanager-configuration", &commonpb::ManagedAlertManager::configuration},
    {"alertmanager-statefulset", &commonpb::ManagedAlertManager::statefulset},
}};

}  // namespace

utils::Result<commonpb::ArtifactSpec> ManagedAddonArtifact::ToArtifactSpec(std::string_view name) const {
  if (Type != kAlertmanagerType) return std::unexpected(ErrInvalidType().WithDetail("invalid managed addon type " + Type));
  commonpb::ArtifactSpec spec;
  spec.type = "AlertManager";
  auto& am = spec.managedAlertManger.emplace();
  for (const auto& c : ManagedAddonComponents) {
    for (const auto& t : kTemplates) {
      if (c.templateName != t.name) continue;
      commonpb::File f;
      f.name = "file://" + JoinPath({name, c.metadata.displayName});
      f.data = c.content;
      am.*t.member = std::move(f);
    }
  }
  return spec;
}

utils::Result<void> ManagedAddonArtifact::FromArtifactSpec(const commonpb::ArtifactSpec* spec) {
  if (spec == nullptr) return utils::Fail("artifact details not provided in spec");
  if (!spec->managedAlertManger || spec->uploadedYAML || spec->uploadedHelm || spec->yamlInGitRepo ||
      spec->helmInGitRepo || spec->helmInHelmRepo)
    return std::unexpected(ErrInvalidType().WithDetail("invalid artifact type " + commonpb::ArtifactVariantName(*spec)));
  Type = kAlertmanagerType;
  for (const auto& t : kTemplates) {
    const auto& file = (*spec->managedAlertManger).*t.member;
    if (!file) continue;
    config::ManagedAddonComponent c;
    c.content = file->data;
    c.templateName = t.name;
    ManagedAddonComponents.push_back(std::move(c));
  }
  return {};
}

}  // namespace tkctl::hub::storage::artifactutil
