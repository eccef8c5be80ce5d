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
// The older registry record names its fields otherwise, and holds the credentials of the
// provider it names (rows.h): the field test takes one case per provider of
// kRegistryProvidersTested, and a credential is renamed in its provider's case.
inline constexpr std::array<std::string_view, 4> kRegistryProvidersTested{"AWS ECR", "Azure ACR", "Microsoft MCR",
                                                                          "GCP GCR"};
TK_RENAMED(containerRegistryConvertor,
           {"metadata.name", "name"},
           {"metadata.id", "id"},
           {"metadata.projectID", "project_id"},
           {"spec.endpoint", "registry_host"},
           {"spec.aws.accessKeyID", "credential.aws_access_key_id", Way::kBoth, 0},
           {"spec.aws.accessSecretKey", "credential.aws_secret_access_key", Way::kBoth, 0},
           {"spec.azure.servicePrincipalID", "credential.service_principal_id", Way::kBoth, 1},
           {"spec.azure.servicePrincipalPassword", "credential.service_principal_password", Way::kBoth, 1},
           {"spec.userPass.username", "credential.username", Way::kBoth, 2},
           {"spec.userPass.password", "credential.password", Way::kBoth, 2},
           // The GCP key is only stored.
           {"spec.gcp.jsonKeyData", "credential.json_key_data", Way::kFromHub, 3});
TK_WRITTEN_OTHERWISE(containerRegistryConvertor,
                     // The provider goes by the table of display names ("ECR" <-> "AWS ECR"); the
                     // last change is the later of the stored times.
                     "spec.provider",
                     "metadata.modifiedAt",
                     // Left behind: the type header, the metadata the older record has no field
                     // for, the sealed secret file and the AWS region.
                     kUnstoredHubNames,
                     "metadata.annotations",
                     "metadata.description",
                     "metadata.displayName",
                     "metadata.labels",
                     "spec.secret",
                     "spec.aws.region");

// The registered convertors, in registration order.
using Registered = SpokeRows<secretSealerConvertor,
                              repositoryConvertor,
                              secretStoreConvertor,
                              secretProviderClassConvertor,
                              containerRegistryConvertor>;

}  // namespace tkctl::hub::storage::integrations
