// The convertor classes of the integrations storage package, one per kind; each is defined in
// the kind's own file.
#pragma once

#include "pkg/hub/conversion/types/storage/integrations/integrations.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"
#include "proto/types/hub/integrationspb/secret_provider_class.rec.h"
#include "proto/types/hub/integrationspb/secret_sealer.rec.h"
#include "proto/types/hub/integrationspb/secret_store.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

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


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(secretSealerConvertor,
               kHubMetaNames,
               "spec.shareMode",
               "spec.sharing",
               "spec.type",
               "spec.version");
TK_NOT_CARRIED(repositoryConvertor,
               kHubMetaNames,
               "spec.agentNames",
               "spec.agents",
               "spec.caCert",
               "spec.credentialType",
               "spec.credentials.userPass",
               "spec.enableLFS",
               "spec.enableSubmodules",
               "spec.insecure",
               "spec.internalNetworkAccessOnly",
               "spec.maxRetires",
               "spec.options",
               "spec.sharing",
               "spec.type",
               "spec.userPass",
               "status.agents",
               "status.projects",
               "status.webhookConfig");
TK_NOT_CARRIED(secretStoreConvertor,
               kHubMetaNames,
               "spec.config",
               "status");
TK_NOT_CARRIED(secretProviderClassConvertor,
               kHubMetaNames,
               "spec.SecretObject",
               "spec.artifactType",
               "spec.extra.yaml",
               "spec.provider",
               "spec.secretObject",
               "spec.sharing");
TK_NOT_CARRIED(containerRegistryConvertor);

// The registered convertors, in registration order.
using Registered = SpokeRows<secretSealerConvertor,
                              repositoryConvertor,
                              secretStoreConvertor,
                              secretProviderClassConvertor,
                              containerRegistryConvertor>;

}  // namespace tkctl::hub::storage::integrations
