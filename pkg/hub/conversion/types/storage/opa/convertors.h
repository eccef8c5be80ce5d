// The convertor classes of the OPA storage package, one per kind; each is defined in the kind's
// own file.
#pragma once

#include "pkg/hub/conversion/types/storage/opa/opa.h"
#include "proto/types/hub/opapb/constraint.rec.h"
#include "proto/types/hub/opapb/constrainttemplate.rec.h"
#include "proto/types/hub/opapb/opa_profile.rec.h"
#include "proto/types/hub/opapb/policy.rec.h"

namespace tkctl::hub::storage::opa {

namespace opapb = ::tkctl::types::hub::opapb;

TK_STORAGE_CONVERTOR(constraintTemplateConvertor, ConstraintTemplateRecord, opapb::OPAConstraintTemplate);
TK_STORAGE_CONVERTOR(constraintConvertor, StorageConstraint, opapb::OPAConstraint);
TK_STORAGE_CONVERTOR(policyConvertor, StoragePolicy, opapb::OPAPolicy);

class profileConvertor final : public StorageConvertor<StorageProfile, opapb::OPAProfile> {
 public:
  // The hub installation parameters of the bound snapshot, or none when it has none.
  static std::optional<opapb::InstallationParams> toInstallationParam(const StorageProfile& stored);

 protected:
  Result<void> To(opapb::OPAProfile& hub, StorageProfile& stored) override;
  Result<void> From(const opapb::OPAProfile& hub, StorageProfile& stored) override;
};

}  // namespace tkctl::hub::storage::opa
