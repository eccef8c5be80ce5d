// The registration rows of the integrations storage package.
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"
#include "pkg/hub/conversion/types/storage/integrations/integrations.h"

namespace tkctl::hub::storage::integrations {
namespace {

namespace hubint = ::tkctl::hub::integrations;

// One AddSpokesForHub call per kind: SecretSealer, Repository, SecretStore,
// SecretProviderClass, ContainerRegistry.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme, common::liblog::Logger& log) {
  scheme.AddSpokesForHub(TypeOf<hubint::SecretSealer>(), {SpokeRow<secretSealerConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubint::Repository>(), {SpokeRow<repositoryConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubint::SecretStore>(), {SpokeRow<secretStoreConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubint::SecretProviderClass>(), {SpokeRow<secretProviderClassConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubint::ContainerRegistry>(), {SpokeRow<containerRegistryConvertor>(log)});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme, common::liblog::Logger& log) { return addKnownStorageSpokes(scheme, log); }

}  // namespace tkctl::hub::storage::integrations
