// The convertor classes of the infrastructure storage package, one per kind; each is defined in
// the kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "proto/types/hub/infrapb/addon_override.rec.h"
#include "proto/types/hub/infrapb/blueprint.rec.h"
#include "proto/types/hub/infrapb/clusterquota_override.rec.h"
#include "proto/types/hub/infrapb/namespace.rec.h"

namespace tkctl::hub::storage::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;

class blueprintConvertor final : public StorageConvertor<StorageBlueprint, infrapb::Blueprint> {
 protected:
  Result<void> To(infrapb::Blueprint& hub, StorageBlueprint& stored) override;
  Result<void> From(const infrapb::Blueprint& hub, StorageBlueprint& stored) override;
};

class namespaceConvertor final : public StorageConvertor<StorageNamespace, infrapb::Namespace> {
 protected:
  Result<void> To(infrapb::Namespace& hub, StorageNamespace& stored) override;
  Result<void> From(const infrapb::Namespace& hub, StorageNamespace& stored) override;
};

class addonOverrideConvertor final : public StorageConvertor<StorageAddonOverride, infrapb::AddonOverride> {
 protected:
  Result<void> To(infrapb::AddonOverride& hub, StorageAddonOverride& stored) override;
  Result<void> From(const infrapb::AddonOverride& hub, StorageAddonOverride& stored) override;
};

class clusterQuotaOverrideConvertor final : public StorageConvertor<StorageClusterQuotaOverride, infrapb::ClusterQuotaOverride> {
 protected:
  Result<void> To(infrapb::ClusterQuotaOverride& hub, StorageClusterQuotaOverride& stored) override;
  Result<void> From(const infrapb::ClusterQuotaOverride& hub, StorageClusterQuotaOverride& stored) override;
};

}  // namespace tkctl::hub::storage::infra
