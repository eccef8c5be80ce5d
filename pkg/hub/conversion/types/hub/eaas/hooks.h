// The companion operations of the environment-manager kinds (eaas.zenthal/v1), over the
// generated records with the Hub operations: project hydration, artifacts, audit details and
// the secret walks with their sealed store. Their registration rows are generated; include
// eaas.h for the group.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/companions.h"
#include "pkg/hub/conversion/types/hub/eaas/audit.h"
#include "pkg/hub/conversion/types/hub/eaas/ext_apis.h"
#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "pkg/hub/conversion/types/hub/eaas/walks.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/eaaspb/companions.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"

namespace tkctl::hub::eaas {

// The audit details of a kind without sub-endpoints: one detail for an apply or a delete (see
// audit.h), none for any sub-endpoint call. Self names its words in kAuditWords.
template <class Self>
class PlainAuditPart {
 public:
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* error) {
    return OutcomeDetails(Self::kAuditWords, AuditedOperation::kApply, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* error) {
    return OutcomeDetails(Self::kAuditWords, AuditedOperation::kDelete, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view, std::string_view, const AuditScope&,
                                                          const utils::Error*) {
    return {};
  }
};

// The secret walk of the kind's record and the sealed secret file of its spec.
template <class Self>
class SealedPart {
 public:
  utils::Result<void> VisitSecretField(const VisitFn& visit) { return eaas::VisitSecretField(&own(), visit); }
  utils::Result<void> SetSealedSecret(const std::string& name, const std::string& data) {
    return eaaspb::SetSealedSecret(own(), name, data);
  }
  std::string GetSealedSecret() const { return eaaspb::GetSealedSecret(static_cast<const Self*>(this)->Rec()); }

 private:
  auto& own() { return static_cast<Self*>(this)->Rec(); }
};

// A status the platform reports but no shared status to digest: DigestedStatus is always
// null, ResetStatus drops the whole status.
template <class Self>
class UndigestedStatusPart : public HubStatus {
 public:
  const commonpb::Status* DigestedStatus() const override { return nullptr; }
  void ResetStatus() override { static_cast<Self*>(this)->Rec().status.reset(); }
};

// Every kind of the group resolves its own project (sharing lists are left as written), has its
// sealed secret file as its one artifact and gives one audit detail per apply or delete.

// A config context has no sub-endpoints.
class ConfigContext : public Kind<eaaspb::ConfigContext>,
                      public HydratePart<ConfigContext, HydrationWalk::kOwnProject>,
                      public ArtifactPart<ConfigContext>,
                      public PlainAuditPart<ConfigContext>,
                      public SealedPart<ConfigContext> {
 public:
  using Kind::Kind;
  ~ConfigContext() override;
  static constexpr AuditWords kAuditWords{"configcontext", "Config Context"};
};

// A driver walks its configuration and inputs.
class Driver : public Kind<eaaspb::Driver>,
               public HydratePart<Driver, HydrationWalk::kOwnProject>,
               public ArtifactPart<Driver>,
               public PlainAuditPart<Driver>,
               public SealedPart<Driver>,
               public UndigestedStatusPart<Driver> {
 public:
  using Kind::Kind;
  ~Driver() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return BuildStdOutExtApis("Driver"); }
  static constexpr AuditWords kAuditWords{"driver", "Driver"};
};

// A workflow handler is a driver's equal under its own name.
class WorkflowHandler : public Kind<eaaspb::WorkflowHandler>,
                        public HydratePart<WorkflowHandler, HydrationWalk::kOwnProject>,
                        public ArtifactPart<WorkflowHandler>,
                        public PlainAuditPart<WorkflowHandler>,
                        public SealedPart<WorkflowHandler>,
                        public UndigestedStatusPart<WorkflowHandler> {
 public:
  using Kind::Kind;
  ~WorkflowHandler() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return BuildStdOutExtApis("WorkflowHandler"); }
  static constexpr AuditWords kAuditWords{"workflowhandler", "WorkflowHandler"};
};

}  // namespace tkctl::hub::eaas
