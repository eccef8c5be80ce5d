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

TK_STORAGE_CONVERTOR(secretSealerConvertor, StorageSecretSealer, integrationspb::SecretSealer);
TK_STORAGE_CONVERTOR(secretStoreConvertor, StorageSecretStore, integrationspb::SecretStore);
TK_STORAGE_CONVERTOR(repositoryConvertor, StorageRepository, integrationspb::Repository);
TK_STORAGE_CONVERTOR(secretProviderClassConvertor, StorageSecretProviderClass, integrationspb::SecretProviderClass);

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
