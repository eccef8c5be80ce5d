// The convertor classes of the integrations storage package, one per kind; each is defined in
// the kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/integrations/integrations.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"
#include "proto/types/hub/integrationspb/secret_provider_class.rec.h"
#include "proto/types/hub/integrationspb/secret_sealer.rec.h"
#include "proto/types/hub/integrationspb/secret_store.rec.h"

namespace tkctl::hub::storage::integrations {

namespace integrationspb = ::tkctl::types::hub::integrationspb;
namespace commonpb = ::tkctl::types::hub::commonpb;

class secretSealerConvertor final : public StorageConvertor<StorageSecretSealer, integrationspb::SecretSealer> {
 protected:
  Result<void> To(integrationspb::SecretSealer& hub, StorageSecretSealer& stored) override;
  Result<void> From(const integrationspb::SecretSealer& hub, StorageSecretSealer& stored) override;
};

class secretStoreConvertor final : public StorageConvertor<StorageSecretStore, integrationspb::SecretStore> {
 protected:
  Result<void> To(integrationspb::SecretStore& hub, StorageSecretStore& stored) override;
  Result<void> From(const integrationspb::SecretStore& hub, StorageSecretStore& stored) override;
};

class repositoryConvertor final : public StorageConvertor<StorageRepository, integrationspb::Repository> {
 protected:
  Result<void> To(integrationspb::Repository& hub, StorageRepository& stored) override;
  Result<void> From(const integrationspb::Repository& hub, StorageRepository& stored) override;
};

class secretProviderClassConvertor final
    : public StorageConvertor<StorageSecretProviderClass, integrationspb::SecretProviderClass> {
 protected:
  Result<void> To(integrationspb::SecretProviderClass& hub, StorageSecretProviderClass& stored) override;
  Result<void> From(const integrationspb::SecretProviderClass& hub, StorageSecretProviderClass& stored) override;
};

class containerRegistryConvertor final : public StorageConvertor<StorageContainerRegistry, integrationspb::ContainerRegistry>,
                                         public LogsTo {
 public:
  using LogsTo::LogsTo;

 protected:
  Result<void> To(integrationspb::ContainerRegistry& hub, StorageContainerRegistry& stored) override;
  Result<void> From(const integrationspb::ContainerRegistry& hub, StorageContainerRegistry& stored) override;
  void OnInit(StorageContainerRegistry& stored) override;
};

}  // namespace tkctl::hub::storage::integrations
