// The registration rows of the environment-manager storage package.
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"

namespace tkctl::hub::storage::eaas {

// One row per kind, one spoke each, in this order.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return AddSpokeRows<driverConvertor,
                      workflowHandlerConvertor,
                      configContextConvertor,
                      resourceConvertor,
                      resourceTemplateConvertor,
                      environmentTemplateConvertor,
                      environmentConvertor,
                      environmentUtilityConvertor>(scheme);
}

}  // namespace tkctl::hub::storage::eaas
