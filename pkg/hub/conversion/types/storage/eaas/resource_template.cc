#include "pkg/hub/conversion/types/storage/eaas/resource_template.h"

#include <type_traits>

#include "pkg/hub/conversion/types/storage/eaas/driverconfig.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"
#include "pkg/hub/conversion/types/storage/eaas/hooks.h"
#include "pkg/hub/conversion/types/storage/eaas/schedules.h"

namespace tkctl::hub::storage::eaas {
namespace {

constexpr auto boolInto = sameNamedInto;  // the value

constexpr auto volumeInto = [](const auto& in, auto& out) {
  if constexpr (requires { in.usePVC; }) WhenPresent(in.usePVC, out.use_pvc, boolInto);
  else WhenPresent(in.use_pvc, out.usePVC, boolInto);
  TK_PAIR(mountPath, mount_path)
  TK_PAIR(pvcSizeGB, pvc_size_gb)
  TK_PAIR(pvcStorageClass, pvc_storage_class)
  TK_PAIR(enableBackupAndRestore, enable_backup_and_restore)
};

// The Terraform family (terraform, openTofu, hcpTerraform): the fields each record has.
// Everything but the volumes (spelled otherwise on each side) and the backend type (by name) goes
// by the same-named copy.
inline auto terraformInto(const record::EnumTable* backends) {
  return [backends](const auto& in, auto& out) {
    CopySameNamed(in, out, {"volumes", "backendType"});
    ListInto(in.volumes, out.volumes, volumeInto);
    if constexpr (requires { in.backendType; }) ByName(*backends, in.backendType, out.backendType);
  };
}

template <class Out, class In>
Out providerOptionsOf(std::string_view provider, const In& in) {
  Out out;
  if (provider == "terraform") {
    WhenPresent(in.terraform, out.terraform, terraformInto(&ev1::TerraformBackendType_table));
  } else if (provider == "opentofu") {
    WhenPresent(in.openTofu, out.openTofu, terraformInto(&ev1::OpenTofuBackendType_table));
  } else if (provider == "hcpterraform") {
    WhenPresent(in.hcpTerraform, out.hcpTerraform, terraformInto(nullptr));
  } else if (provider == "system") {
    WhenPresent(in.system, out.system,
                [](const auto& i, auto& o) { ByName(ev1::SystemProviderKindType_table, i.kind, o.kind); });
  } else if (provider == "custom") {
    WhenPresent(in.custom, out.custom, [](const auto& i, auto& o) {
      CopySameNamed(i, o, {"tasks"});
      hooksInto(i.tasks, o.tasks);
    });
  } else if (provider == "pulumi") {
    WhenPresent(in.pulumi, out.pulumi, [](const auto&, auto&) {});
  } else if (provider == "terragrunt") {
    WhenPresent(in.terragrunt, out.terragrunt, [](const auto&, auto&) {});
  }
  // Whatever the provider, the handler reference: the hub workflowHandler, else its driver, is
  // the stored driver, which comes back as the hub workflowHandler.
  if constexpr (std::is_same_v<In, eaaspb::ResourceTemplateProviderOptions>) {
    out.driver = toSpokeWorkflowHandlerCompoundRef(in.workflowHandler ? in.workflowHandler : in.driver);
  } else {
    out.workflowHandler = toHubWorkflowHandlerCompoundRef(in.driver);
  }
  return out;
}

// The version, repository, sharing and the agents' and agent pools' names and versions go by the
// same-named copy.
template <class Out, class In>
void resourceTemplateSpecInto(const In& in, Out& out) {
  CopySameNamed(in, out,
                {"provider", "providerOptions", "contexts", "variables", "hooks", "versionState", "artifactDriver",
                 "actions", "overrides", "agents.versionState", "agentPools.versionState"});
  ByName(ev1::ResourceProviderType_table, in.provider, out.provider);
  if constexpr (std::is_same_v<In, eaaspb::ResourceTemplateSpec>) {
    WhenPresent(in.providerOptions, out.providerOptions,
                [&](const auto& i, auto& o) { o = toSpokeProviderOptions(in.provider, i); });
  } else {
    WhenPresent(in.providerOptions, out.providerOptions,
                [&](const auto& i, auto& o) { o = toHubProviderOptions(out.provider, i); });
  }
  ListInto(in.variables, out.variables, variableInto());
  WhenPresent(in.hooks, out.hooks, [](const auto& i, auto& o) {
    hooksInto(i.onCompletion, o.onCompletion);
    hooksInto(i.onSuccess, o.onSuccess);
    hooksInto(i.onFailure, o.onFailure);
    hooksInto(i.onInit, o.onInit);
    WhenPresent(i.provider, o.provider, [](const auto& pi, auto& po) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(pi)>, ev1::ResourceTemplateProviderHooks>) po = toHubProviderHooks(pi);
      else po = toSpokeProviderHooks(pi);
    });
  });
  ListInto(in.contexts, out.contexts, contextRefInto);
  ByName(cv1::VersionState_table, in.versionState, out.versionState);
  if constexpr (std::is_same_v<In, eaaspb::ResourceTemplateSpec>) {
    out.artifactDriver = toSpokeWorkflowHandlerCompoundRef(in.artifactWorkflowHandler ? in.artifactWorkflowHandler : in.artifactDriver);
    out.actions = toSpokeActions(in.actions);
  } else {
    out.artifactWorkflowHandler = toHubWorkflowHandlerCompoundRef(in.artifactDriver);
    out.actions = ToHubActions(in.actions);
  }
  // Field overrides only when they name at least one path.
  if (in.overrides && !in.overrides->allowedPaths.empty()) out.overrides.emplace().allowedPaths = in.overrides->allowedPaths;
  else out.overrides.reset();
}

}  // namespace

eaaspb::ResourceTemplateProviderOptions toHubProviderOptions(std::string_view provider,
                                                              const ev1::ResourceTemplateProviderOptions& in) {
  return providerOptionsOf<eaaspb::ResourceTemplateProviderOptions>(provider, in);
}

ev1::ResourceTemplateProviderOptions toSpokeProviderOptions(std::string_view provider,
                                                             const eaaspb::ResourceTemplateProviderOptions& in) {
  return providerOptionsOf<ev1::ResourceTemplateProviderOptions>(provider, in);
}

void resourceTemplateSpecFieldsInto(const ev1::ResourceTemplateSpec& in, eaaspb::ResourceTemplateSpec& out) {
  resourceTemplateSpecInto(in, out);
}
void resourceTemplateSpecFieldsInto(const eaaspb::ResourceTemplateSpec& in, ev1::ResourceTemplateSpec& out) {
  resourceTemplateSpecInto(in, out);
}

record::Ptr<eaaspb::ResourceTemplateStatus> toResourceTemplateHubStatus(const record::Ptr<ev1::ResourceTemplateStatus>& in) {
  record::Ptr<eaaspb::ResourceTemplateStatus> out;
  WhenPresent(in, out, [](const ev1::ResourceTemplateStatus& i, eaaspb::ResourceTemplateStatus& o) {
    versionsInto(i.versions, o.versions);
    o.commonStatus = toHubStatus(i.commonStatus);
  });
  return out;
}

record::Ptr<ev1::ResourceTemplateStatus> toResourceTemplateSpokeStatus(const record::Ptr<eaaspb::ResourceTemplateStatus>& in) {
  record::Ptr<ev1::ResourceTemplateStatus> out;
  WhenPresent(in, out, [](const eaaspb::ResourceTemplateStatus& i, ev1::ResourceTemplateStatus& o) {
    versionsInto(i.versions, o.versions);
    o.commonStatus = toSpokeStatus(i.commonStatus);
  });
  return out;
}

Result<record::Ptr<eaaspb::ResourceTemplateSpec>> resourceTemplateConvertor::toHubSpec(
    const record::Ptr<ev1::ResourceTemplateSpec>& in) const {
  record::Ptr<eaaspb::ResourceTemplateSpec> out;
  WhenPresent(in, out, [](const ev1::ResourceTemplateSpec& i, eaaspb::ResourceTemplateSpec& o) {
    resourceTemplateSpecFieldsInto(i, o);
  });
  return out;
}

Result<void> resourceTemplateConvertor::To(eaaspb::ResourceTemplate& hub, StorageResourceTemplate& stored) {
  return convertToHub(hub, *stored.Object, Users::kWritten, [this](const auto& spec) { return toHubSpec(spec); },
                      toResourceTemplateHubStatus);
}

Result<void> resourceTemplateConvertor::From(const eaaspb::ResourceTemplate& hub, StorageResourceTemplate& stored) {
  convertToSpoke(
      hub, *stored.Object,
      [](const eaaspb::ResourceTemplateSpec& i, ev1::ResourceTemplateSpec& o) { resourceTemplateSpecFieldsInto(i, o); },
      toResourceTemplateSpokeStatus);
  return {};
}

}  // namespace tkctl::hub::storage::eaas
