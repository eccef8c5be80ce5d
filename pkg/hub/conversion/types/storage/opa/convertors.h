// The convertor classes of the OPA storage package, one per kind; each is defined in the kind's
// own file.
#pragma once

#include "pkg/hub/conversion/types/storage/opa/opa.h"
#include "proto/types/hub/opapb/constraint.rec.h"
#include "proto/types/hub/opapb/constrainttemplate.rec.h"
#include "proto/types/hub/opapb/opa_profile.rec.h"
#include "proto/types/hub/opapb/policy.rec.h"
#include "pkg/hub/conversion/types/storage/rows.h"

namespace tkctl::hub::storage::opa {

namespace opapb = ::tkctl::types::hub::opapb;

// This convertor gets the stored record itself in To and From, whereas the constraint, policy and
// profile convertors get a wrapper and reach the record through Object and the version through
// Snapshot.
TK_STORAGE_CONVERTOR(constraintTemplateConvertor, ConstraintTemplateRecord, opapb::OPAConstraintTemplate);
TK_STORAGE_CONVERTOR(constraintConvertor, StorageConstraint, opapb::OPAConstraint);
TK_STORAGE_CONVERTOR(policyConvertor, StoragePolicy, opapb::OPAPolicy);

class profileConvertor final : public StorageConvertor<StorageProfile, opapb::OPAProfile> {
 public:
  // The hub installation parameters of the bound snapshot, or none when it has none.
  static std::optional<opapb::InstallationParams> toInstallationParam(const StorageProfile& stored);

 protected:
  // When ToHubVersioned returns a null version spec, To ends after the object's part, so the hub
  // keeps its earlier installation parameters, synced objects, excluded namespaces and OPA
  // version.
  Result<void> To(opapb::OPAProfile& hub, StorageProfile& stored) override;
  // The OPA version is stored exactly as the hub has it. A stored "current" goes out as "3.7.1"
  // and comes back as "3.7.1", so "current" does not survive a round trip.
  Result<void> From(const opapb::OPAProfile& hub, StorageProfile& stored) override;
};


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(constraintTemplateConvertor,
               kHubMetaNames,
               "spec.artifactType",
               "spec.extra.yaml");
// MergeSameNamed leaves the names in these lists alone, so the convertor's own code has to write
// them. A name added here without such code is silently dropped in the conversion.
TK_NOT_CARRIED(constraintConvertor,
               kHubMetaNames,
               "spec.opaConstraintTemplateName",
               "spec.published",
               "spec.templateName",
               "spec.version");
TK_VERSION_NOT_CARRIED(constraintConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.artifactType",
                       "spec.extra.yaml",
                       "spec.opaConstraintId",
                       "spec.opaConstraintName",
                       "spec.opaConstraintTemplateName",
                       "spec.published",
                       "spec.templateName",
                       "spec.version");
// The constraint list belongs to the version record, and the hub's sharing becomes a share mode
// and project list on the stored object, so neither can be merged by name.
TK_NOT_CARRIED(policyConvertor,
               kHubMetaNames,
               "spec.constraintList",
               "spec.shareMode",
               "spec.sharing",
               "spec.version");
TK_VERSION_NOT_CARRIED(policyConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.constraintList",
                       "spec.opaConstraintIdList",
                       "spec.policyName",
                       "spec.sharing",
                       "spec.version");
TK_NOT_CARRIED(profileConvertor,
               kHubMetaNames,
               "spec.excludedNamespaces",
               "spec.installationParams",
               "spec.opaVersion",  // "current" is shown as the release it stands for
               "spec.shareMode",
               "spec.sharing",
               "spec.syncObjects",
               "spec.version");
// The excluded namespaces are references on the hub and plain strings in the version, under
// different names. Their processes match on both sides and need no entry. The OPA version is
// listed because it is kept on the object.
TK_VERSION_NOT_CARRIED(profileConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.excludedNamespaces.excludedNamespaces",
                       "spec.excludedNamespaces.namespaces",
                       "spec.opaVersion",
                       "spec.sharing",
                       "spec.version");

// The registered convertors, in registration order.
using Registered = SpokeRows<constraintTemplateConvertor,
                              constraintConvertor,
                              policyConvertor,
                              profileConvertor>;

}  // namespace tkctl::hub::storage::opa
