// The environment-manager storage package: the storage wrappers of the kinds of eaas.zenthal/v1
// (each holds the environment engine's stored record as Object) and the registration of their
// convertors (AddToScheme, run by the schemes right after the group's hub kinds).
#pragma once

#include "pkg/hub/conversion/types/storage/convertor.h"
#include "proto/eaas/types/v1/configcontext.rec.h"
#include "proto/eaas/types/v1/driver.rec.h"
#include "proto/eaas/types/v1/environment.rec.h"
#include "proto/eaas/types/v1/environmenttemplate.rec.h"
#include "proto/eaas/types/v1/resource.rec.h"
#include "proto/eaas/types/v1/resourcetemplate.rec.h"

namespace tkctl::hub::storage::eaas {

namespace ev1 = ::tkctl::eaas::types::v1;

// ----- storage wrappers, in registration order ----------------------------------------------

struct StorageDriver {
  ev1::Driver* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageDriver, "eaas", "storage driver object is nil", w.Object != nullptr)
};

// The same stored record as StorageDriver, but a wrapper type of its own.
struct StorageWorkflowHandler {
  ev1::Driver* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageWorkflowHandler, "eaas", "storage workflowHandler object is nil", w.Object != nullptr)
};

struct StorageConfigContext {
  ev1::ConfigContext* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageConfigContext, "eaas", "storage config context object is nil", w.Object != nullptr)
};

struct StorageResource {
  ev1::Resource* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageResource, "eaas", "storage resource object is nil", w.Object != nullptr)
};

struct StorageResourceTemplate {
  ev1::ResourceTemplate* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageResourceTemplate, "eaas", "storage resource template object is nil", w.Object != nullptr)
};

struct StorageEnvironmentTemplate {
  ev1::EnvironmentTemplate* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageEnvironmentTemplate, "eaas", "storage environment template object is nil",
                     w.Object != nullptr)
};

struct StorageEnvironment {
  ev1::Environment* Object = nullptr;
  TK_STORAGE_WRAPPER(StorageEnvironment, "eaas", "storage environment object is nil", w.Object != nullptr)
};

// The utility kind has no stored form: its wrapper holds nothing.
struct StorageEnvironmentUtility {
  TK_STORAGE_TYPE(StorageEnvironmentUtility, "eaas")
};

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every wrapper above with the scheme, in order. The eaas hub kinds
// must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::eaas
