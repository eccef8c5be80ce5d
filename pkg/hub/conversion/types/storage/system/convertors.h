// The convertor classes of the system storage package, in registration order; each is defined in
// its kind's own file.
#pragma once

#include <memory>

#include "pkg/hub/conversion/types/storage/system/system.h"
#include "proto/types/hub/systempb/chargeback.rec.h"
#include "proto/types/hub/systempb/chargeback_common_services_policy.rec.h"
#include "proto/types/hub/systempb/chargebackreport.rec.h"
#include "proto/types/hub/systempb/chargebackshare.rec.h"
#include "proto/types/hub/systempb/customrole.rec.h"
#include "proto/types/hub/systempb/organization.rec.h"
#include "proto/types/hub/systempb/partner.rec.h"
#include "proto/types/hub/systempb/project.rec.h"
#include "proto/types/hub/systempb/role.rec.h"

namespace tkctl::hub::storage::system {

namespace systempb = ::tkctl::types::hub::systempb;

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

class roleConvertor final : public StorageConvertor<StorageRole, systempb::Role> {
 protected:
  Result<void> To(systempb::Role& hub, StorageRole& stored) override;
  Result<void> From(const systempb::Role& hub, StorageRole& stored) override;
};

class chargebackgroupConvertor final : public StorageConvertor<StorageChargebackGroup, systempb::ChargebackGroup> {
 protected:
  Result<void> To(systempb::ChargebackGroup& hub, StorageChargebackGroup& stored) override;
  Result<void> From(const systempb::ChargebackGroup& hub, StorageChargebackGroup& stored) override;
};

class chargebackGroupReportConvertor final
    : public StorageConvertor<StorageChargebackGroupReport, systempb::ChargebackGroupReport> {
 protected:
  bool SpecRequired() const override { return false; }
  Result<void> To(systempb::ChargebackGroupReport& hub, StorageChargebackGroupReport& stored) override;
  Result<void> From(const systempb::ChargebackGroupReport& hub, StorageChargebackGroupReport& stored) override;
};

class chargebackShareConvertor final : public StorageConvertor<StorageChargebackShare, systempb::ChargebackShare> {
 protected:
  bool SpecRequired() const override { return false; }
  Result<void> To(systempb::ChargebackShare& hub, StorageChargebackShare& stored) override;
  Result<void> From(const systempb::ChargebackShare& hub, StorageChargebackShare& stored) override;
};

// organizationAlertConfigConvertor (not written yet).

// hovuRuleConvertor (not written yet).

// hovuPolicyConvertor (not written yet).

class customRoleConvertor final : public StorageConvertor<StorageCustomRole, systempb::CustomRole> {
 protected:
  Result<void> To(systempb::CustomRole& hub, StorageCustomRole& stored) override;
  Result<void> From(const systempb::CustomRole& hub, StorageCustomRole& stored) override;
};

class chargebackCommonServicesPolicyConvertor final
    : public StorageConvertor<StorageChargebackCommonServicesPolicy, systempb::ChargebackCommonServicesPolicy> {
 protected:
  Result<void> To(systempb::ChargebackCommonServicesPolicy& hub, StorageChargebackCommonServicesPolicy& stored) override;
  Result<void> From(const systempb::ChargebackCommonServicesPolicy& hub,
                    StorageChargebackCommonServicesPolicy& stored) override;
};

// conversationConvertor (not written yet).

// breakGlassAccessConvertor (not written yet).

// paasinventoryConvertor (not written yet).

// globalSettingsConvertor (not written yet).

}  // namespace tkctl::hub::storage::system
