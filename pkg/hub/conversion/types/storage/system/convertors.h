// The convertor classes of the system storage package, in registration order; each is defined in
// its kind's own file.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "pkg/hub/conversion/types/storage/system/system.h"
#include "proto/types/hub/systempb/aiconversation.rec.h"
#include "proto/types/hub/systempb/breakglassaccess.rec.h"
#include "proto/types/hub/systempb/chargeback.rec.h"
#include "proto/types/hub/systempb/chargeback_common_services_policy.rec.h"
#include "proto/types/hub/systempb/chargebackreport.rec.h"
#include "proto/types/hub/systempb/chargebackshare.rec.h"
#include "proto/types/hub/systempb/customrole.rec.h"
#include "proto/types/hub/systempb/globalsettings.rec.h"
#include "proto/types/hub/systempb/hovupolicy.rec.h"
#include "proto/types/hub/systempb/hovurule.rec.h"
#include "proto/types/hub/systempb/organization.rec.h"
#include "proto/types/hub/systempb/partner.rec.h"
#include "proto/types/hub/systempb/project.rec.h"
#include "proto/types/hub/systempb/role.rec.h"
#include "pkg/hub/conversion/types/storage/paas/not_carried.h"
#include "pkg/hub/conversion/types/storage/rows.h"
#include "pkg/hub/conversion/types/storage/system/organization_alert_config.h"
#include "pkg/hub/conversion/types/storage/system/paasinventory.h"

namespace tkctl::hub::storage::system {

namespace systempb = ::tkctl::types::hub::systempb;

// ----- what the kinds share ------------------------------------------------------------------

// The name, id and description of the ostrel records' metadata, both ways.
void toHubIdentity(const ::tkctl::types::common::TovikMetaV1& s, commonpb::Metadata& md);
void toSpokeIdentity(const commonpb::Metadata& md, ::tkctl::types::common::TovikMetaV1& s);

// The object metadata of the kinds that pair the description with the labels: name and id; the
// labels, and the description from its annotation, only when the stored labels are present; the
// annotations (description key included) only when present; the modification time.
void toHubPairedMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md);
// Name, id, labels and annotations (empty maps for none), the description key only when the hub
// has annotations.
void toSpokePairedMeta(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s);

namespace chargeback {

// The hub metadata from the stored: name, id, labels, annotations (the description from its key
// when the stored annotations are present), the owning project's id text, and the modification
// time when the hub holds none or an earlier one.
void toHubMeta(const ::tkctl::types::common::TovikMeta& s, commonpb::Metadata& md);
// The stored metadata from the hub: name, labels, annotations with the description key when the
// hub has annotations, and the display name when asked.
void toSpokeMeta(const commonpb::Metadata& md, ::tkctl::types::common::TovikMeta& s, bool display_name);
// The number of the value whose name is exactly the text (letter case counts); an empty text is
// the name of 0. None when no value has that name.
std::optional<int32_t> EnumNumber(const record::EnumTable& t, std::string_view text);

}  // namespace chargeback

// The chargeback family: the wrapper's record (an error when it holds none) and the metadata both
// ways, then the kind's spec.
template <class W, class H>
class ChargebackConvertor : public StorageConvertor<W, H> {
 public:
  using Stored = std::remove_pointer_t<decltype(W::Object)>;

 protected:
  virtual Result<void> toHubSpec(H& hub, const Stored& s) = 0;
  virtual Result<void> toSpokeSpec(const H& hub, Stored& s) = 0;
  // The report's display name is stored too.
  virtual bool StoresDisplayName() const { return false; }

  Result<void> To(H& hub, W& w) final {
    auto obj = Need(w.Object, "storage object");
    if (!obj) return std::unexpected(obj.error());
    chargeback::toHubMeta((*obj)->metadata, *hub.metadata.get());
    return toHubSpec(hub, **obj);
  }
  Result<void> From(const H& hub, W& w) final {
    auto obj = Need(w.Object, "storage object");
    if (!obj) return std::unexpected(obj.error());
    chargeback::toSpokeMeta(*hub.metadata, (*obj)->metadata, StoresDisplayName());
    return toSpokeSpec(hub, **obj);
  }
};

// ----- the convertors, in registration order ------------------------------------------------

class partnerConvertor final : public RecordConvertor<ostrel::Partner, systempb::Partner> {
 protected:
  Result<void> To(systempb::Partner& hub, ostrel::Partner& stored) override;
  Result<void> From(const systempb::Partner& hub, ostrel::Partner& stored) override;
  // ConvertFrom without a bound record fills a new one of its own.
  std::unique_ptr<ostrel::Partner> NewUnbound() override { return std::make_unique<ostrel::Partner>(); }
};

class organizationConvertor final : public RecordConvertor<ostrel::Organization, systempb::Organization> {
 protected:
  Result<void> To(systempb::Organization& hub, ostrel::Organization& stored) override;
  Result<void> From(const systempb::Organization& hub, ostrel::Organization& stored) override;
};

class projectConvertor final : public RecordConvertor<ostrel::Project, systempb::Project> {
 protected:
  Result<void> To(systempb::Project& hub, ostrel::Project& stored) override;
  Result<void> From(const systempb::Project& hub, ostrel::Project& stored) override;
};

TK_STORAGE_CONVERTOR(roleConvertor, StorageRole, systempb::Role);

class chargebackgroupConvertor final : public ChargebackConvertor<StorageChargebackGroup, systempb::ChargebackGroup>,
                                       public LogsTo {
 public:
  using LogsTo::LogsTo;

 protected:
  Result<void> toHubSpec(systempb::ChargebackGroup& hub, const Stored& s) override;
  Result<void> toSpokeSpec(const systempb::ChargebackGroup& hub, Stored& s) override;
};

class chargebackGroupReportConvertor final : public ChargebackConvertor<StorageChargebackGroupReport, systempb::ChargebackGroupReport> {
 protected:
  bool SpecRequired() const override { return false; }
  bool StoresDisplayName() const override { return true; }
  Result<void> toHubSpec(systempb::ChargebackGroupReport& hub, const Stored& s) override;
  Result<void> toSpokeSpec(const systempb::ChargebackGroupReport& hub, Stored& s) override;
};

class chargebackShareConvertor final : public ChargebackConvertor<StorageChargebackShare, systempb::ChargebackShare> {
 protected:
  bool SpecRequired() const override { return false; }
  Result<void> toHubSpec(systempb::ChargebackShare& hub, const Stored& s) override;
  Result<void> toSpokeSpec(const systempb::ChargebackShare& hub, Stored& s) override;
};

// organizationAlertConfigConvertor: organization_alert_config.h.

TK_STORAGE_CONVERTOR(hovuRuleConvertor, StorageHOVURule, systempb::HOVURule);

// The object's version list as the hub status (an absent status gives an empty one).
systempb::HOVURuleStatus toHOVURuleHubStatus(const record::Ptr<ostrel::HOVURuleStatus>& status);

TK_STORAGE_CONVERTOR(hovuPolicyConvertor, StorageHOVUPolicy, systempb::HOVUPolicy);

systempb::HOVUPolicyStatus toHOVUPolicyHubStatus(const record::Ptr<ostrel::HOVUPolicyStatus>& status);

TK_STORAGE_CONVERTOR(customRoleConvertor, StorageCustomRole, systempb::CustomRole);

class chargebackCommonServicesPolicyConvertor final : public ChargebackConvertor<StorageChargebackCommonServicesPolicy, systempb::ChargebackCommonServicesPolicy> {
 protected:
  Result<void> toHubSpec(systempb::ChargebackCommonServicesPolicy& hub, const Stored& s) override;
  Result<void> toSpokeSpec(const systempb::ChargebackCommonServicesPolicy& hub, Stored& s) override;
};

class conversationConvertor final : public StorageConvertor<StorageConversation, systempb::AIConversation> {
 protected:
  bool SpecRequired() const override { return false; }
  Result<void> To(systempb::AIConversation& hub, StorageConversation& stored) override;
  Result<void> From(const systempb::AIConversation& hub, StorageConversation& stored) override;
};

TK_STORAGE_CONVERTOR(breakGlassAccessConvertor, StorageBreakGlassAccess, systempb::BreakGlassAccess);

namespace breakglass {

// The stored grants as hub grants; times as RFC 3339 texts at whole seconds in the zone they
// carry, an absent time as an empty text.
std::vector<systempb::GroupSpec> toGroupDetails(const std::vector<ostrel::GroupExpirySpec>& in);
// The hub grants as stored grants; a start time that does not parse fails the whole list with
// "invalid start time(<text>), <reason>".
Result<std::vector<ostrel::GroupExpirySpec>> fromGroupDetails(const std::vector<systempb::GroupSpec>& in);
// An RFC 3339 text (upper-case T and Z, optional fraction after a point) as the UTC instant;
// an empty text gives none.
Result<std::optional<record::Time>> getUTCTimeFromString(std::string_view text);

}  // namespace breakglass

// paasinventoryConvertor: paasinventory.h.

class globalSettingsConvertor final : public StorageConvertor<StorageGlobalSettings, systempb::GlobalSettings> {
 protected:
  bool SpecRequired() const override { return false; }
  bool MetadataRequiredFrom() const override { return false; }
  Result<void> To(systempb::GlobalSettings& hub, StorageGlobalSettings& stored) override;
  Result<void> From(const systempb::GlobalSettings& hub, StorageGlobalSettings& stored) override;
};

namespace globalsettings {

// One hub element as a new stored element.
ostrel::EnvData toSpokeEnvData(const ::tkctl::types::hub::eaaspb::EnvData& in);
ostrel::File toSpokeFile(const commonpb::File& in);
ostrel::Variable toSpokeVariable(const ::tkctl::types::hub::eaaspb::Variable& in);
// A hub value type as its stored text: the lower-cased name of the value type it names, letter
// case aside ("unspecified" when it names none).
std::string StoredValueType(std::string_view hub);

}  // namespace globalsettings


// The fields each convertor does not carry by the same-named copy (rows.h).
TK_NOT_CARRIED(partnerConvertor, "metadata.ID", "metadata.id", "spec.settings");
TK_NOT_CARRIED(organizationConvertor,
               "metadata.ID",
               "metadata.id",
               "spec.active",
               "spec.addressLine1",
               "spec.addressLine2",
               "spec.approved",
               "spec.areClustersShared",
               "spec.billingAddress",
               "spec.city",
               "spec.country",
               "spec.isPrivate",
               "spec.isTotpEnabled",
               "spec.phone",
               "spec.protectedResources",
               "spec.settings",
               "spec.state",
               "spec.type",
               "spec.zipcode");
TK_NOT_CARRIED(projectConvertor,
               "metadata.ID",
               "metadata.id",
               "metadata.modifiedAt",
               "spec.clusterResourceQuota",  // numbers on the stored side, texts on the hub
               "spec.defaultClusterNamespaceQuota",  // numbers on the stored side, texts on the hub
               "spec.driftWebhook",
               "spec.enableDriftWebhook",
               "spec.profileQuota",
               "status.conditionStatus",
               "status.conditionType",
               "status.extra",
               "status.reason");
TK_NOT_CARRIED(roleConvertor);
// A role is stored as its role record and its permission records (rows.h).
TK_RENAMED(roleConvertor,
           {"metadata.name", "Role.name"},
           {"metadata.id", "Role.ID"},
           {"metadata.description", "Role.description"},
           {"spec.permissions[0]", "Permissions[0].name"},
           {"spec.permissions[1]", "Permissions[1].name"});
// The role record holds its name, id and description only: the type header and the rest of the
// metadata are left behind.
TK_WRITTEN_OTHERWISE(roleConvertor,
                     kUnstoredHubNames,
                     "metadata.annotations",
                     "metadata.displayName",
                     "metadata.labels",
                     "metadata.modifiedAt",
                     "metadata.projectID");
TK_NOT_CARRIED(chargebackgroupConvertor,
               kHubMetaNames,
               "spec.exclusions.cluster",
               "spec.exclusions.clusterName",
               "spec.exclusions.project",
               "spec.exclusions.projectName",
               "spec.inclusions.cluster",
               "spec.inclusions.clusterName",
               "spec.inclusions.project",
               "spec.inclusions.projectName",
               "spec.type",
               "status",
               "status.extra");
TK_NOT_CARRIED(chargebackGroupReportConvertor,
               kHubMetaNames,
               "spec.endDate",
               "spec.startDate");
TK_NOT_CARRIED(chargebackShareConvertor,
               kHubMetaNames,
               "spec.shareType");
TK_NOT_CARRIED(organizationAlertConfigConvertor);
TK_NOT_CARRIED(hovuRuleConvertor,
               "metadata.ID",
               kHubMetaNames,
               "spec.clusterSelector",
               "spec.projectSelector",
               "spec.published",
               "spec.version",
               "status");
TK_VERSION_NOT_CARRIED(hovuRuleConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.artifactType",
                       "spec.clusterFilter",
                       "spec.clusterSelector",
                       "spec.extra.yaml",
                       "spec.projectSelector.matchNames",
                       "spec.projectSelector.project",
                       "spec.published",
                       "spec.repositoryProjectName",
                       "spec.ruleName",
                       "spec.version",
                       "status.published",
                       "status.versions");
TK_NOT_CARRIED(hovuPolicyConvertor,
               "metadata.ID",
               kHubMetaNames,
               "spec.hovuRuleList",
               "spec.version",
               "status");
TK_VERSION_NOT_CARRIED(hovuPolicyConvertor,
                       TK_VERSION_META_NAMES,
                       "spec.hovuPolicyRuleAssociationList",
                       "spec.hovuRuleList",
                       "spec.policyName",
                       "spec.version",
                       "status");
TK_NOT_CARRIED(customRoleConvertor,
               "metadata.ID",
               kHubMetaNames,
               "spec.abacPolicyList",
               "spec.baseRole",
               "spec.baseRoleName",
               "spec.hovuPolicies",
               "spec.hovuPolicyList",
               "spec.policies");
TK_NOT_CARRIED(chargebackCommonServicesPolicyConvertor,
               kHubMetaNames,
               "spec.selectionType");
TK_NOT_CARRIED(conversationConvertor,
               "metadata.annotations",
               "metadata.createdAt",
               "metadata.displayName",
               "metadata.labels",
               "metadata.modifiedAt",
               "status");
TK_NOT_CARRIED(breakGlassAccessConvertor,
               "metadata.ID",
               kHubMetaNames,
               "spec.groupSpec",
               "spec.groups",
               "spec.userDetail.username",
               "status",
               "status.groups");
TK_NOT_CARRIED(paasinventoryConvertor,
               TK_PAAS_META_NAMES,
               TK_PAAS_CREATED_AT_NAMES,
               "spec.provider",
               "spec.providerInfo",
               "spec.type",
               "status");
TK_NOT_CARRIED(globalSettingsConvertor,
               "metadata.id",
               "metadata.projectID",
               "metadata.requestMeta.projectID",
               "spec.variables.valueType");

// The registered convertors, in registration order.
using Registered = SpokeRows<partnerConvertor,
                              organizationConvertor,
                              projectConvertor,
                              roleConvertor,
                              chargebackgroupConvertor,
                              chargebackGroupReportConvertor,
                              chargebackShareConvertor,
                              organizationAlertConfigConvertor,
                              hovuRuleConvertor,
                              hovuPolicyConvertor,
                              customRoleConvertor,
                              chargebackCommonServicesPolicyConvertor,
                              conversationConvertor,
                              breakGlassAccessConvertor,
                              paasinventoryConvertor,
                              globalSettingsConvertor>;

}  // namespace tkctl::hub::storage::system
