// The convertor classes of the infrastructure storage package, one per kind; each is defined in
// the kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "proto/types/hub/infrapb/addon.rec.h"
#include "proto/types/hub/infrapb/addon_override.rec.h"
#include "proto/types/hub/infrapb/blueprint.rec.h"
#include "proto/types/hub/infrapb/clusterquota_override.rec.h"
#include "proto/types/hub/infrapb/credentials.rec.h"
#include "proto/types/hub/infrapb/eks_pod_identity.rec.h"
#include "proto/types/hub/infrapb/fleetplan.rec.h"
#include "proto/types/hub/infrapb/gateway.rec.h"
#include "proto/types/hub/infrapb/namespace.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"
#include "pkg/hub/conversion/types/storage/infra/cluster.h"

namespace tkctl::hub::storage::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;

class blueprintConvertor final : public StorageConvertor<StorageBlueprint, infrapb::Blueprint>, public LogsTo {
 public:
  using LogsTo::LogsTo;

 protected:
  Result<void> To(infrapb::Blueprint& hub, StorageBlueprint& stored) override;
  Result<void> From(const infrapb::Blueprint& hub, StorageBlueprint& stored) override;
};

class addonConvertor final : public StorageConvertor<StorageAddon, infrapb::Addon> {
 protected:
  Result<void> To(infrapb::Addon& hub, StorageAddon& stored) override;
  Result<void> From(const infrapb::Addon& hub, StorageAddon& stored) override;

 private:
  Result<void> convertToForManagedAddon(infrapb::Addon& hub, const config::ManagedAddon& s);
  Result<void> convertToForWorkload(infrapb::Addon& hub, const config::Workload& s, const config::WorkloadSnapshot* snap);
  Result<void> convertFromForManagedAddon(const infrapb::Addon& hub, config::ManagedAddon& s);
  Result<void> convertFromForWorkload(const infrapb::Addon& hub, config::Workload& s);
};

TK_STORAGE_CONVERTOR(namespaceConvertor, StorageNamespace, infrapb::Namespace);
TK_STORAGE_CONVERTOR(credentialsConvertor, StorageCredentials, infrapb::Credentials);

class fleetPlanConvertor final : public StorageConvertor<StorageFleetPlan, infrapb::FleetPlan>, public LogsTo {
 public:
  using LogsTo::LogsTo;

 protected:
  Result<void> To(infrapb::FleetPlan& hub, StorageFleetPlan& stored) override;
  Result<void> From(const infrapb::FleetPlan& hub, StorageFleetPlan& stored) override;
};

class addonOverrideConvertor final : public StorageConvertor<StorageAddonOverride, infrapb::AddonOverride>, public LogsTo {
 public:
  using LogsTo::LogsTo;

 protected:
  Result<void> To(infrapb::AddonOverride& hub, StorageAddonOverride& stored) override;
  Result<void> From(const infrapb::AddonOverride& hub, StorageAddonOverride& stored) override;
};

TK_STORAGE_CONVERTOR(gatewayConvertor, StorageGateway, infrapb::Gateway);
TK_STORAGE_CONVERTOR(podIdentityConvertor, StoragePodIdentity, infrapb::EKSPodIdentity);
TK_STORAGE_CONVERTOR(clusterQuotaOverrideConvertor, StorageClusterQuotaOverride, infrapb::ClusterQuotaOverride);


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(blueprintConvertor,
               "metadata.displayName",
               "metadata.id",
               "metadata.modifiedAt",
               "spec.base",
               "spec.componentsCriticality.publishedGeneration",
               "spec.costProfile",
               "spec.defaultAddons",
               "spec.drift",
               "spec.driftWebhook",
               "spec.namespaceConfig",
               "spec.networkPolicy",
               "spec.opaPolicy",
               "spec.placement.fleetValues",
               "spec.privateKubeAPIProxies",
               "spec.serviceMesh",
               "spec.sharing",
               "spec.type",
               "spec.version",
               "spec.versionState");
TK_VERSION_NOT_CARRIED(blueprintConvertor,
                       kVersionNotWritten,
                       "metadata.displayName",
                       "metadata.id",
                       "metadata.modifiedAt",
                       "metadata.name",
                       "spec.base",
                       "spec.componentsCriticality",
                       "spec.costProfile",
                       "spec.defaultAddons",
                       "spec.drift",
                       "spec.driftWebhook",
                       "spec.namespaceConfig",
                       "spec.networkPolicy",
                       "spec.opaPolicy",
                       "spec.placement",
                       "spec.privateKubeAPIProxies",
                       "spec.serviceMesh",
                       "spec.sharing",
                       "spec.type",
                       "spec.version");
// A blueprint's ConvertFrom writes its stored spec by hand: renamed from the hub's base, placement
// fleet values, proxies, custom add-ons, policy and profile references, namespace configuration,
// drift webhook and default add-ons (the CSI driver's settings); computed, the share mode from
// the sharing, the labels (the PSP label alone: hub labels are not carried) and the annotations
// (the description and the lineage alone); and a criticality's component type, which the stored
// side keeps its own (the criticality copy leaves it out by name).
TK_WRITTEN_FROM_HUB(blueprintConvertor,
                    "spec.baseSystemBlueprint",
                    "spec.baseSystemBlueprintVersion",
                    "spec.placement.fleets",
                    "spec.relayNetworkNames",
                    "spec.customComponents",
                    "spec.costProfileRef",
                    "spec.meshRef",
                    "spec.networkPolicyRef",
                    "spec.opaPolicyRef",
                    "spec.nsConfig",
                    "spec.validatingWebhookConfig",
                    "spec.secretStoreCSIDriverCustomization",
                    "spec.shareMode",
                    "metadata.labels",
                    "metadata.annotations",
                    "spec.componentsCriticality.componentType");
TK_NOT_CARRIED(addonConvertor,
               "metadata.annotations",
               "metadata.displayName",
               "metadata.labels",
               "spec.artifactType",
               "spec.extra.yaml",
               "spec.shareMode");
TK_VERSION_NOT_CARRIED(addonConvertor,
                       kVersionNotWritten);
// A published add-on shows its version's namespace, name (the version's display name) and state,
// its id from the stored ID, the later of its changes, and the sharing its share mode and
// projects give; the version's metadata is its own.
TK_WRITTEN_WHEN_PUBLISHED(addonConvertor,
                          "metadata.id",
                          "metadata.modifiedAt",
                          "spec.namespace",
                          "spec.sharing",
                          "spec.version",
                          "spec.versionState");
TK_VERSION_WRITTEN_WHEN_PUBLISHED(addonConvertor,
                                  "metadata.displayName",
                                  "metadata.id",
                                  "metadata.modifiedAt",
                                  "metadata.name",
                                  "spec.sharing",
                                  "spec.version");
TK_NOT_CARRIED(namespaceConvertor,
               kHubMetaNames,
               "metadata.labels",
               "spec.drift",
               "spec.limitRange.container",
               "spec.limitRange.containerLimits",
               "spec.limitRange.pod",
               "spec.limitRange.podLimits",
               "spec.namespaceMeshPolicyParams.namespaceMeshPolicyAssociation",
               "spec.namespaceMeshPolicyParams.policies",
               "spec.placement.clusterLabels",
               "spec.placement.clusterSelector",
               "spec.placement.environment",
               "spec.placement.labels",
               "spec.placement.placementType",
               "spec.repoArtifactMeta",
               "spec.repoRef",
               "spec.resourceQuota",
               "spec.resourceQuotas",
               "spec.type",
               "status.conditionStatus",
               "status.conditionType",
               "status.lastUpdated",
               "status.reason");
TK_NOT_CARRIED(clusterConvertor,
               kHubMetaNames,
               "status");
TK_NOT_CARRIED(credentialsConvertor,
               "metadata.description",
               "metadata.displayName",
               "metadata.id",
               "metadata.modifiedAt",
               "spec.awsRole",
               "spec.credentials",
               "spec.credentialsVType",
               "spec.description",
               "spec.shareMode",
               "spec.sharing");
TK_NOT_CARRIED(fleetPlanConvertor,
               "metadata.ID",
               "metadata.annotations",
               "metadata.displayName",
               "metadata.labels",
               "metadata.modifiedAt",
               "metadata.name");
TK_NOT_CARRIED(addonOverrideConvertor,
               kHubMetaNames,
               "spec.clusterPlacement",
               "spec.overrideValues",
               "spec.placement",
               "spec.repoArtifactMeta",
               "spec.repositoryRef",
               "spec.resource",
               "spec.resourceSelector",
               "spec.shareMode",
               "spec.sharing",
               "spec.type",
               "spec.valuesPath");
TK_NOT_CARRIED(gatewayConvertor,
               "metadata.annotations",
               "metadata.displayName",
               "metadata.labels",
               "metadata.modifiedAt");
TK_NOT_CARRIED(podIdentityConvertor,
               "metadata.annotations",
               "metadata.displayName",
               "metadata.labels",
               "metadata.modifiedAt",
               "metadata.project");
TK_NOT_CARRIED(clusterQuotaOverrideConvertor,
               kHubMetaNames,
               "spec.artifactType",
               "spec.clusterPlacement",
               "spec.overrideValues",
               "spec.placement",
               "spec.repoArtifactMeta",
               "spec.repositoryRef",
               "spec.resource",
               "spec.resourceSelector",
               "spec.type",
               "spec.valuesPath");

// The registered convertors, in registration order.
using Registered = SpokeRows<blueprintConvertor,
                              addonConvertor,
                              namespaceConvertor,
                              clusterConvertor,
                              credentialsConvertor,
                              fleetPlanConvertor,
                              addonOverrideConvertor,
                              gatewayConvertor,
                              podIdentityConvertor,
                              clusterQuotaOverrideConvertor>;

}  // namespace tkctl::hub::storage::infra
