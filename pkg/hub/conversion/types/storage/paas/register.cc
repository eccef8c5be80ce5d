// The registration rows of the PaaS storage package.
#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"
#include "pkg/hub/conversion/types/storage/paas/paas.h"

namespace tkctl::hub::storage::paas {

// One row per kind, each with one spoke.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return AddSpokeRows<workspaceConvertor,
                      workspaceComputeInstanceConvertor,
                      computeInstanceConvertor,
                      serviceConvertor,
                      workspaceServiceConvertor,
                      warmpoolConvertor,
                      computeProfileConvertor,
                      serviceProfileConvertor,
                      workspaceCollaboratorConvertor,
                      workspaceAddCollaboratorsConvertor,
                      workspaceDeleteCollaboratorsConvertor,
                      paasUtilityConvertor>(scheme);
}

}  // namespace tkctl::hub::storage::paas
