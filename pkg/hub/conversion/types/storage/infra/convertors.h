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

}  // namespace tkctl::hub::storage::infra
