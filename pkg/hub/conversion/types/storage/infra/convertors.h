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

class namespaceConvertor final : public StorageConvertor<StorageNamespace, infrapb::Namespace> {
 protected:
  Result<void> To(infrapb::Namespace& hub, StorageNamespace& stored) override;
  Result<void> From(const infrapb::Namespace& hub, StorageNamespace& stored) override;
};

class credentialsConvertor final : public StorageConvertor<StorageCredentials, infrapb::Credentials> {
 protected:
  Result<void> To(infrapb::Credentials& hub, StorageCredentials& stored) override;
  Result<void> From(const infrapb::Credentials& hub, StorageCredentials& stored) override;
};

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

class gatewayConvertor final : public StorageConvertor<StorageGateway, infrapb::Gateway> {
 protected:
  Result<void> To(infrapb::Gateway& hub, StorageGateway& stored) override;
  Result<void> From(const infrapb::Gateway& hub, StorageGateway& stored) override;
};

class podIdentityConvertor final : public StorageConvertor<StoragePodIdentity, infrapb::EKSPodIdentity> {
 protected:
  Result<void> To(infrapb::EKSPodIdentity& hub, StoragePodIdentity& stored) override;
  Result<void> From(const infrapb::EKSPodIdentity& hub, StoragePodIdentity& stored) override;
};

class clusterQuotaOverrideConvertor final : public StorageConvertor<StorageClusterQuotaOverride, infrapb::ClusterQuotaOverride> {
 protected:
  Result<void> To(infrapb::ClusterQuotaOverride& hub, StorageClusterQuotaOverride& stored) override;
  Result<void> From(const infrapb::ClusterQuotaOverride& hub, StorageClusterQuotaOverride& stored) override;
};

}  // namespace tkctl::hub::storage::infra
