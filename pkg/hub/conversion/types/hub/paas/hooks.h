// The hand-written hooks of the PaaS kinds (paas.zenthal/v1), as the mixins the generator
// composes their classes with (hydration of their own project and the status record's common
// status are in their schemas): sub-endpoints, audit details of their own, the secret walks of
// their specs (and of the profiles' status), the extra list parameters, the profiles' hydration
// and the status forms that depart from the common one. Include paas.h for the group.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/companions.h"
#include "pkg/hub/conversion/types/hub/eaas/hooks.h"
#include "pkg/hub/conversion/types/hub/paas/audit.h"
#include "pkg/hub/conversion/types/hub/paas/ext_apis.h"
#include "pkg/hub/conversion/types/hub/paas/walks.h"
#include "proto/types/hub/paaspb/compute_instance.rec.h"
#include "proto/types/hub/paaspb/computeprofile.rec.h"
#include "proto/types/hub/paaspb/service.rec.h"
#include "proto/types/hub/paaspb/serviceprofile.rec.h"
#include "proto/types/hub/paaspb/utility.rec.h"
#include "proto/types/hub/paaspb/warmpool.rec.h"
#include "proto/types/hub/paaspb/workspace.rec.h"
#include "proto/types/hub/paaspb/workspace_collaborator.rec.h"
#include "proto/types/hub/paaspb/workspace_compute_instance.rec.h"
#include "proto/types/hub/paaspb/workspace_service.rec.h"

namespace tkctl::hub::paas {

// No PaaS kind stores a sealed secret: nothing to read, and a new one changes nothing.
class NoSealedSecretPart {
 public:
  utils::Result<std::string> GetSealedSecret() const { return std::string(); }
  utils::Result<void> SetSealedSecret(const std::string&, const std::string&) { return {}; }
};

// The secret walk of a kind whose spec carries variables, environment variables and files.
template <class Self>
class SpecSecretsPart : public NoSealedSecretPart {
 public:
  utils::Result<void> VisitSecretField(const VisitFn& visit) {
    return VisitSpecSecrets(static_cast<Self*>(this)->Rec(), visit);
  }
};

// A profile's walk (its spec, then its status's override sets) and its hydration, which a
// project id of "-" (a profile of the system catalog) skips.
template <class Self>
class ProfilePart : public NoSealedSecretPart {
 public:
  utils::Result<void> VisitSecretField(const VisitFn& visit) {
    return VisitProfileSecrets(static_cast<Self*>(this)->Rec(), visit);
  }
  utils::Result<void> HydrateProject(const ProjectHydrator& hydrator) {
    auto& rec = static_cast<Self*>(this)->Rec();
    if (rec.metadata && rec.metadata->projectID == "-") return {};
    return commonpb::HydrateProject(rec.metadata, nullptr, commonpb::HydrationWalk::kOwnProject, hydrator);
  }
  static ExtendedSchema ExtendedOpenAPISchema() { return SystemCatalogSchema(); }
};

// A deployable kind: apply and delete details under its two words, its sub-endpoint calls by
// suffix.
template <AuditedKind K>
class DeployedAuditPart {
 public:
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* error) {
    return hub::OutcomeDetails(kWords, AuditedOperation::kApply, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* error) {
    return hub::OutcomeDetails(kWords, AuditedOperation::kDelete, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view suffix, std::string_view method,
                                                          const AuditScope& scope, const utils::Error* error) {
    return ExtDetails(K, suffix, method, scope, error);
  }

 private:
  // The apply and delete events spell the compute instance "computeInstance"; its sub-endpoint
  // events "computeinstance" (audit.cc).
  static constexpr AuditWords kWords = K == AuditedKind::kComputeInstance ? AuditWords{"computeInstance", "ComputeInstance"}
                                       : K == AuditedKind::kService       ? AuditWords{"service", "Service"}
                                                                          : AuditWords{"workspace", "Workspace"};
};

class ComputeInstance;
class ComputeProfile;
class Service;
class ServiceProfile;
class Warmpool;
class WorkspaceCollaborator;
class WorkspaceComputeInstance;
class WorkspaceService;

// A compute instance: four sub-endpoints, its audit details, the status filter and the walk of
// its spec.
class ComputeInstanceMixin : public DeployedAuditPart<AuditedKind::kComputeInstance>,
                             public SpecSecretsPart<ComputeInstance> {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return KindExtApis("ComputeInstance"); }
  static ExtendedSchema ExtendedOpenAPISchema() { return StatusFilterSchema(); }
};

// A service: the compute instance's equal with three sub-endpoints.
class ServiceMixin : public DeployedAuditPart<AuditedKind::kService>, public SpecSecretsPart<Service> {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return KindExtApis("Service"); }
  static ExtendedSchema ExtendedOpenAPISchema() { return StatusFilterSchema(); }
};

// A compute profile: two sub-endpoints whose calls are not audited; its delete texts write
// "Computeprofile".
class ComputeProfileMixin : public ProfilePart<ComputeProfile> {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return KindExtApis("ComputeProfile"); }
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* error) {
    return hub::OutcomeDetails(kApplyWords, AuditedOperation::kApply, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* error) {
    return hub::OutcomeDetails(kDeleteWords, AuditedOperation::kDelete, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view, std::string_view, const AuditScope&,
                                                          const utils::Error*) {
    return {};
  }

 private:
  static constexpr AuditWords kApplyWords{"computeprofile", "ComputeProfile"};
  static constexpr AuditWords kDeleteWords{"computeprofile", "Computeprofile"};
};

// A service profile: two unaudited sub-endpoints (its audit words are in its schema).
class ServiceProfileMixin : public ProfilePart<ServiceProfile> {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return KindExtApis("ServiceProfile"); }
};

// The utility stores nothing and exists for its one sub-endpoint.
class PaasUtilityMixin : public eaas::EnvironmentUtilityMixin {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return KindExtApis("PaasUtility"); }
};

// A warm pool reports a status but no common status to digest, and stores none.
class WarmpoolMixin : public eaas::UndigestedStatusPart {
 public:
  void ResetStatus() override;
  void SetStatus(const commonpb::Status&) {}
};

// A workspace: nineteen sub-endpoints and the audit details of thirteen of them; its delete
// texts write "workspace".
class WorkspaceMixin {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return KindExtApis("Workspace"); }
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* error) {
    return hub::OutcomeDetails(AuditWords{"workspace", "Workspace"}, AuditedOperation::kApply, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* error) {
    return hub::OutcomeDetails(AuditWords{"workspace", "workspace"}, AuditedOperation::kDelete, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view suffix, std::string_view method,
                                                          const AuditScope& scope, const utils::Error* error) {
    return ExtDetails(AuditedKind::kWorkspace, suffix, method, scope, error);
  }
};

// A collaborator's status is the shared status itself: SetStatus stores it, present or not.
class WorkspaceCollaboratorMixin {
 public:
  void SetStatus(const commonpb::Status& status);
};

// The workspace's compute instances and services: the status filter and the walk of their spec.
class WorkspaceComputeInstanceMixin : public SpecSecretsPart<WorkspaceComputeInstance> {
 public:
  static ExtendedSchema ExtendedOpenAPISchema() { return StatusFilterSchema(); }
};
class WorkspaceServiceMixin : public SpecSecretsPart<WorkspaceService> {
 public:
  static ExtendedSchema ExtendedOpenAPISchema() { return StatusFilterSchema(); }
};

}  // namespace tkctl::hub::paas
