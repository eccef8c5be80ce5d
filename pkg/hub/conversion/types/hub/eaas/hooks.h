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
#include "pkg/hub/conversion/types/hub/eaas/template_walks.h"
#include "pkg/hub/conversion/types/hub/eaas/walks.h"
#include "pkg/hub/kind.h"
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
// null, ResetStatus drops the whole status.
template <class Self>
class UndigestedStatusPart : public HubStatus {
 public:
  const commonpb::Status* DigestedStatus() const override { return nullptr; }
  void ResetStatus() override { static_cast<Self*>(this)->Rec().status.reset(); }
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
// sealed secret file as its one artifact and gives one audit detail per apply or delete.

// A config context has no status operations (its status is only a field) and no sub-endpoints.
class ConfigContext : public Kind<eaaspb::ConfigContext>,
                      public HydratePart<ConfigContext, HydrationWalk::kOwnProject>,
                      public ArtifactPart<ConfigContext>,
                      public AuditPart<ConfigContext>,
                      public SealedPart<ConfigContext>,
                      public PlatformMarkersPart {
 public:
  using Kind::Kind;
  ~ConfigContext() override;
  static constexpr AuditWords kAuditWords{"configcontext", "Config Context"};
};

// A driver walks its configuration and inputs.
class Driver : public Kind<eaaspb::Driver>,
               public HydratePart<Driver, HydrationWalk::kOwnProject>,
               public ArtifactPart<Driver>,
               public AuditPart<Driver>,
               public SealedPart<Driver>,
               public UndigestedStatusPart<Driver>,
               public PlatformMarkersPart {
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
                        public AuditPart<WorkflowHandler>,
                        public SealedPart<WorkflowHandler>,
                        public UndigestedStatusPart<WorkflowHandler>,
                        public PlatformMarkersPart {
 public:
  using Kind::Kind;
  ~WorkflowHandler() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return BuildStdOutExtApis("WorkflowHandler"); }
  static constexpr AuditWords kAuditWords{"workflowhandler", "WorkflowHandler"};
};

// A resource has no status operations and no sub-endpoints; it walks its variables.
class Resource : public Kind<eaaspb::Resource>,
                 public HydratePart<Resource, HydrationWalk::kOwnProject>,
                 public ArtifactPart<Resource>,
                 public AuditPart<Resource>,
                 public SealedPart<Resource>,
                 public PlatformMarkersPart {
 public:
  using Kind::Kind;
  ~Resource() override;
  static constexpr AuditWords kAuditWords{"resource", "Resource"};
};

// A resource template: versions, the common status and five sub-endpoints.
class ResourceTemplate : public Kind<eaaspb::ResourceTemplate>,
                         public HydratePart<ResourceTemplate, HydrationWalk::kOwnProject>,
                         public ArtifactPart<ResourceTemplate>,
                         public VersionedAuditPart<ResourceTemplate>,
                         public SealedPart<ResourceTemplate>,
                         public VersionStatePart<ResourceTemplate>,
                         public OwnStatusPart<ResourceTemplate>,
                         public PlatformMarkersPart {
 public:
  using Kind::Kind;
  ~ResourceTemplate() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return ResourceTemplateExtApis(); }
  static constexpr AuditWords kAuditWords{"resourcetemplate", "Resource Template"};
};

// An environment template: the resource template's equal, its walk redacting the override
// values of its members.
class EnvironmentTemplate : public Kind<eaaspb::EnvironmentTemplate>,
                            public HydratePart<EnvironmentTemplate, HydrationWalk::kOwnProject>,
                            public ArtifactPart<EnvironmentTemplate>,
                            public VersionedAuditPart<EnvironmentTemplate>,
                            public SealedPart<EnvironmentTemplate>,
                            public VersionStatePart<EnvironmentTemplate>,
                            public OwnStatusPart<EnvironmentTemplate>,
                            public PlatformMarkersPart {
 public:
  using Kind::Kind;
  ~EnvironmentTemplate() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return EnvironmentTemplateExtApis(); }
  static constexpr AuditWords kAuditWords{"environmenttemplate", "Environment Template"};
};

// An environment: its status digests the shared status as digestedStatus; sixteen
// sub-endpoints with audit texts of their own.
class Environment : public Kind<eaaspb::Environment>,
                    public HydratePart<Environment, HydrationWalk::kOwnProject>,
                    public ArtifactPart<Environment>,
                    public SealedPart<Environment>,
                    public PlatformMarkersPart,
                    public HubStatus {
 public:
  using Kind::Kind;
  ~Environment() override;
  const commonpb::Status* DigestedStatus() const override { return status ? status->digestedStatus.get() : nullptr; }
  void ResetStatus() override { status.reset(); }
  void SetStatus(const commonpb::Status& s) {
    if (status) status.get()->digestedStatus = s;
  }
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
class EnvironmentUtility : public Kind<eaaspb::EnvironmentUtility> {
 public:
  using Kind::Kind;
  ~EnvironmentUtility() override;
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis() { return EnvironmentUtilityExtApis(); }
  // Marks of a kind that exists only for its sub-endpoints.
  static void ExcludeName() {}
  static void UtilityAccessor() {}
};

}  // namespace tkctl::hub::eaas
