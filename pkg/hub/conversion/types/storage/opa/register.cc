// The registration rows of the OPA storage package.
#include "pkg/hub/conversion/types/hub/opa/opa.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"

namespace tkctl::hub::storage::opa {
namespace {

namespace hubopa = ::tkctl::hub::opa;

// One AddSpokesForHub call per kind, each under its stored (object) record, in this order:
// OPAConstraintTemplate, OPAConstraint, OPAPolicy, OPAProfile.
utils::Result<void> addKnownStorageSpokes(Scheme& scheme) {
  scheme.AddSpokesForHub(TypeOf<hubopa::OPAConstraintTemplate>(), {SpokeRow<constraintTemplateConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubopa::OPAConstraint>(),
                         {StoredSpokeRow<config::OPAConstraint, constraintConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubopa::OPAPolicy>(), {StoredSpokeRow<config::OPAPolicy, policyConvertor>()});
  scheme.AddSpokesForHub(TypeOf<hubopa::OPAProfile>(), {StoredSpokeRow<config::OPAProfile, profileConvertor>()});
  return {};
}

}  // namespace

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder({&addKnownStorageSpokes});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::storage::opa
