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

TK_OBJECT_WRAPPER(StorageDriver, ev1::Driver, "eaas", "storage driver object is nil")

// The same stored record as StorageDriver, but a wrapper type of its own.
TK_OBJECT_WRAPPER(StorageWorkflowHandler, ev1::Driver, "eaas", "storage workflowHandler object is nil")

TK_OBJECT_WRAPPER(StorageConfigContext, ev1::ConfigContext, "eaas", "storage config context object is nil")

TK_OBJECT_WRAPPER(StorageResource, ev1::Resource, "eaas", "storage resource object is nil")

TK_OBJECT_WRAPPER(StorageResourceTemplate, ev1::ResourceTemplate, "eaas", "storage resource template object is nil")

TK_OBJECT_WRAPPER(StorageEnvironmentTemplate, ev1::EnvironmentTemplate, "eaas",
                  "storage environment template object is nil")

TK_OBJECT_WRAPPER(StorageEnvironment, ev1::Environment, "eaas", "storage environment object is nil")

// The utility kind has no stored form: its wrapper holds nothing.
struct StorageEnvironmentUtility {
  TK_STORAGE_TYPE(StorageEnvironmentUtility, "eaas")
};

// ----- registration -------------------------------------------------------------------------

// Registers the convertor of every wrapper above with the scheme, in order. The eaas hub kinds
// must be registered before.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::storage::eaas
