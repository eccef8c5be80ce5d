// The integrations storage package: the storage wrappers of the kinds of
// integrations.plexora/v3 and the registration of their convertors (AddToScheme, run by the
// schemes right after the group's hub kinds). The older container registry record and the
// package logger are in registry.h.
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/conversion/types/storage/integrations/registry.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::hub::storage::integrations {

namespace config = ::tkctl::types::config;

// ----- storage wrappers, in registration order ----------------------------------------------

TK_OBJECT_WRAPPER(StorageSecretSealer, config::SecretSealer, "integrations", "storage object is nil")

TK_OBJECT_WRAPPER(StorageRepository, config::Repository, "integrations", "storage object is nil")

struct StorageSecretStore {
  config::SecretStore* Object = nullptr;
  // Per-cluster summaries the caller keeps beside the store; the convertor never touches them.
  config::SecretStoreSummaryViewList* Summary = nullptr;
  TK_STORAGE_WRAPPER(StorageSecretStore, "integrations", "storage object is nil", w.Object != nullptr)
};

TK_OBJECT_WRAPPER(StorageSecretProviderClass, config::SecretProviderClass, "integrations", "storage object is nil")

TK_OBJECT_WRAPPER(StorageContainerRegistry, V1ContainerRegistryObject, "integrations", "storage object is nil")

// ----- metadata steps of the kinds stored with a TovikMeta --------------------------------------

// The kit's ToHubObjectMeta, then "corvane/description" and "corvane/name" taken out of the hub
// labels. The modification time is the kind's own step.
void MetaToHub(const ::tkctl::types::common::TovikMeta& s, ::tkctl::types::hub::commonpb::Metadata& md);
// The kit's MetaFromHub; a description is also stored when the hub holds no annotation,
// since an empty annotation set is not told from none here (a hub that ConvertTo filled from a
// record whose only annotation was the description would otherwise lose it).
void MetaFromHub(const ::tkctl::types::hub::commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s);

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every wrapper above with the scheme, in order; the container
// registry's logs to `log`. The integrations hub kinds must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log);

}  // namespace tkctl::hub::storage::integrations
