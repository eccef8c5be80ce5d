// The companion operations of the GitOps group's kinds (gitops.plexora/v3), over the generated
// records with the Hub operations: project hydration, status, audit details of agent pools and
// the provisioner's sealed secret, files and secret variables. Their registration rows are
// generated; include gitops.h for the group.
#pragma once

#include <vector>

#include "pkg/hub/companions.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/gitopspb/agent.rec.h"
#include "proto/types/hub/gitopspb/agent_pool.rec.h"
#include "proto/types/hub/gitopspb/companions.h"

namespace tkctl::hub::gitops {

namespace gitopspb = ::tkctl::types::hub::gitopspb;

// An agent refuses a disabled sharing that lists projects; it has a status.
class Agent : public Kind<gitopspb::Agent>, public HydratePart<Agent, HydrationWalk::kSharingTested> {
 public:
  using Kind::Kind;
  ~Agent() override;
};

// A pool's status is the shared record inside its own; applies and deletes of pools are
// audited with the scope's name and project, its sub-endpoint calls are not.
class AgentPool : public Kind<gitopspb::AgentPool>, public HydratePart<AgentPool, HydrationWalk::kSharingTested> {
 public:
  using Kind::Kind;
  ~AgentPool() override;
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope& scope, const utils::Error* err);
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope& scope, const utils::Error* err);
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view, std::string_view, const AuditScope&,
                                                          const utils::Error*) {
    return {};
  }
  // Nothing happens inside the platform when a pool changes.
  void TriggerInternal() {}
};

// A provisioner resolves its own project only; its one file is its sealed secret, and its
// secure Terraform variables are its secret fields.
class InfraProvisioner : public Kind<gitopspb::InfraProvisioner>,
                         public HydratePart<InfraProvisioner, HydrationWalk::kOwnProject>,
                         public ArtifactPart<InfraProvisioner>,
                         public SealedSecretPart<InfraProvisioner>,
                         public SecretPart<InfraProvisioner> {
 public:
  using Kind::Kind;
  ~InfraProvisioner() override;
};

// A pipeline resolves the projects it is shared with even when sharing is disabled; it has a
// status, its sealed-secret file as its one file, and the secure variables of its Terraform
// stages as its secret fields.
class Pipeline : public Kind<gitopspb::Pipeline>,
                 public HydratePart<Pipeline, HydrationWalk::kSharing>,
                 public ArtifactPart<Pipeline>,
                 public SealedSecretPart<Pipeline>,
                 public SecretPart<Pipeline> {
 public:
  using Kind::Kind;
  ~Pipeline() override;
};

// A secret group resolves its own project only; it has a status, its sealed-secret file as its
// one file, and its secrets as its secret fields.
class SecretGroup : public Kind<gitopspb::SecretGroup>,
                    public HydratePart<SecretGroup, HydrationWalk::kOwnProject>,
                    public ArtifactPart<SecretGroup>,
                    public SealedSecretPart<SecretGroup>,
                    public SecretPart<SecretGroup> {
 public:
  using Kind::Kind;
  ~SecretGroup() override;
};

}  // namespace tkctl::hub::gitops
