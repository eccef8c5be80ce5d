// The hand-written hooks of the environment-manager kinds (eaas.zenthal/v1), as the mixins the
// generator composes their classes with (their hydration, artifact, version, status and audit
// settings are in their schemas): the secret walks with their sealed store, the status forms,
// the sub-endpoints and audit details of their own. Include eaas.h for the group.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/companions.h"
#include "pkg/hub/conversion/types/hub/eaas/audit.h"
#include "pkg/hub/conversion/types/hub/eaas/ext_apis.h"
#include "pkg/hub/conversion/types/hub/eaas/secrets.h"
#include "pkg/hub/conversion/types/hub/eaas/template_walks.h"
#include "pkg/hub/conversion/types/hub/eaas/walks.h"
#include "proto/types/hub/eaaspb/companions.h"
#include "proto/types/hub/eaaspb/configcontext.rec.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/environment.rec.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"
#include "proto/types/hub/eaaspb/resource.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"
#include "proto/types/hub/eaaspb/utility.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"

namespace tkctl::hub::eaas {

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
// null; each kind's ResetStatus drops its whole status. That one is defined beside the kinds'
// classes, not here: a virtual member of a template over the kind would be instantiated (by
// clang) in every source that sees the mixin, where the kind's class is still incomplete.
class UndigestedStatusPart : public HubStatus {
 public:
  const commonpb::Status* DigestedStatus() const override { return nullptr; }
};

// The audit details of a template kind: apply and delete as AuditPart, and the version
// sub-endpoint's apply and delete (see VersionDetails).
template <class Self>
class VersionedAuditPart : public AuditPart<Self> {
 public:
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view suffix, std::string_view method,
                                                          const AuditScope& scope, const utils::Error* error) {
    return VersionDetails(Self::kAuditWords, suffix, method, scope, error);
  }
};

// Hooks the platform's tooling asks every stored kind for and that have nothing to do here.
class PlatformMarkersPart {
 public:
  static void LineageFilter() {}
  static void TriggerInternal() {}
  // The kind's sensitive fields are compared by hash by the infrastructure-as-code tooling.
  static bool HashForTerraform() { return true; }
};

// Every kind of the group resolves its own project (sharing lists are left as written), has its
// sealed secret file as its one artifact and gives one audit detail per apply or delete: facts
// of the kinds' schemas, from which the generator composes each class with the mixin below.
// The mixins hold what is the group's own: the secret walks over its records with their sealed
// store, the status forms, the sub-endpoints and the platform's markers.
class ConfigContext;
class Driver;
class WorkflowHandler;
class Resource;
class ResourceTemplate;
class EnvironmentTemplate;
class Environment;

// A config context has no status operations (its status is only a field) and no sub-endpoints.
class ConfigContextMixin : public SealedPart<ConfigContext>, public PlatformMarkersPart {};

// A driver walks its configuration and inputs.
class DriverMixin : public SealedPart<Driver>, public UndigestedStatusPart, public PlatformMarkersPart {
 public:
  void ResetStatus() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return BuildStdOutExtApis("Driver"); }
};

// A workflow handler is a driver's equal under its own name.
class WorkflowHandlerMixin : public SealedPart<WorkflowHandler>,
                             public UndigestedStatusPart,
                             public PlatformMarkersPart {
 public:
  void ResetStatus() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return BuildStdOutExtApis("WorkflowHandler"); }
};

// A resource has no status operations and no sub-endpoints; it walks its variables.
class ResourceMixin : public SealedPart<Resource>, public PlatformMarkersPart {};

// A resource template: versions, the common status (schema settings), five sub-endpoints and
// the audit details of its version sub-endpoint.
class ResourceTemplateMixin : public VersionedAuditPart<ResourceTemplate>,
                              public SealedPart<ResourceTemplate>,
                              public PlatformMarkersPart {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return ResourceTemplateExtApis(); }
  static constexpr AuditWords kAuditWords{"resourcetemplate", "Resource Template"};
};

// An environment template: the resource template's equal, its walk redacting the override
// values of its members.
class EnvironmentTemplateMixin : public VersionedAuditPart<EnvironmentTemplate>,
                                 public SealedPart<EnvironmentTemplate>,
                                 public PlatformMarkersPart {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return EnvironmentTemplateExtApis(); }
  static constexpr AuditWords kAuditWords{"environmenttemplate", "Environment Template"};
};

// An environment: its status digests the shared status as digestedStatus; sixteen
// sub-endpoints with audit texts of their own.
class EnvironmentMixin : public SealedPart<Environment>, public PlatformMarkersPart, public HubStatus {
 public:
  const commonpb::Status* DigestedStatus() const override;
  void ResetStatus() override;
  void SetStatus(const commonpb::Status& s);
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return EnvironmentExtApis(); }
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* error) {
    return EnvironmentDetails(AuditedOperation::kApply, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* error) {
    return EnvironmentDetails(AuditedOperation::kDelete, scope, error);
  }
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view suffix, std::string_view,
                                                          const AuditScope& scope, const utils::Error* error) {
    return EnvironmentExtDetails(suffix, scope, error);
  }
};

// An environment utility stores nothing and exists for its four sub-endpoints.
class EnvironmentUtilityMixin {
 public:
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return EnvironmentUtilityExtApis(); }
  // Marks of a kind that exists only for its sub-endpoints.
  static void ExcludeName() {}
  static void UtilityAccessor() {}
};

}  // namespace tkctl::hub::eaas
