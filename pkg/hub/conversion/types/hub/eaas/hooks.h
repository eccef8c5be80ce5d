// The companion operations of the environment-manager kinds (eaas.zenthal/v1), over the
// generated records with the Hub operations: project hydration, artifacts, audit details and
// the secret walks with their sealed store. Their registration rows are generated; include
// eaas.h for the group.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/companions.h"
#include "pkg/hub/conversion/types/hub/eaas/audit.h"
#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "pkg/hub/conversion/types/hub/eaas/walks.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/eaaspb/companions.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"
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

// A config context resolves its own project only (its sharing list is left as written); its
// one artifact is its sealed secret file; it has no sub-endpoints.
class ConfigContext : public Kind<eaaspb::ConfigContext>,
                      public HydratePart<ConfigContext, HydrationWalk::kOwnProject>,
                      public ArtifactPart<ConfigContext>,
                      public PlainAuditPart<ConfigContext> {
 public:
  using Kind::Kind;
  ~ConfigContext() override;

  utils::Result<void> VisitSecretField(const VisitFn& visit) { return eaas::VisitSecretField(&Rec(), visit); }
  utils::Result<void> SetSealedSecret(const std::string& name, const std::string& data) {
    return eaaspb::SetSealedSecret(Rec(), name, data);
  }
  std::string GetSealedSecret() const { return eaaspb::GetSealedSecret(Rec()); }
  static constexpr AuditWords kAuditWords{"configcontext", "Config Context"};
};

// A workflow handler resolves its own project; its one artifact is its sealed secret file; its
// status has no shared status to digest.
class WorkflowHandler : public Kind<eaaspb::WorkflowHandler>,
                        public HydratePart<WorkflowHandler, HydrationWalk::kOwnProject>,
                        public ArtifactPart<WorkflowHandler>,
                        public PlainAuditPart<WorkflowHandler>,
                        public HubStatus {
 public:
  using Kind::Kind;
  ~WorkflowHandler() override;

  const commonpb::Status* DigestedStatus() const override { return nullptr; }
  void ResetStatus() override { Rec().status.reset(); }

  utils::Result<void> VisitSecretField(const VisitFn& visit) { return eaas::VisitSecretField(&Rec(), visit); }
  utils::Result<void> SetSealedSecret(const std::string& name, const std::string& data) {
    return eaaspb::SetSealedSecret(Rec(), name, data);
  }
  std::string GetSealedSecret() const { return eaaspb::GetSealedSecret(Rec()); }
  static constexpr AuditWords kAuditWords{"workflowhandler", "WorkflowHandler"};
};

}  // namespace tkctl::hub::eaas
