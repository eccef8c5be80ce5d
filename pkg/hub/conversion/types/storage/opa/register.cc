// The registration rows of the OPA storage package.
#include "pkg/hub/conversion/types/hub/opa/opa.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"

namespace tkctl::hub::storage::opa {

// One row per kind, each under its stored (object) record, in this order:
// OPAConstraintTemplate, OPAConstraint, OPAPolicy, OPAProfile.
utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::opa
