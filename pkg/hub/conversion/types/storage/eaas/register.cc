// The registration rows of the environment-manager storage package.
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {
namespace {

namespace hubeaas = ::tkctl::hub::eaas;

// One AddSpokesForHub call per kind, one spoke each, in this order.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubeaas::Driver>(), {SpokeRow<driverConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubeaas::WorkflowHandler>(), {SpokeRow<workflowHandlerConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubeaas::ConfigContext>(), {SpokeRow<configContextConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubeaas::Resource>(), {SpokeRow<resourceConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubeaas::ResourceTemplate>(), {SpokeRow<resourceTemplateConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubeaas::EnvironmentTemplate>(), {SpokeRow<environmentTemplateConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubeaas::Environment>(), {SpokeRow<environmentConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubeaas::EnvironmentUtility>(), {SpokeRow<environmentUtilityConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::eaas
