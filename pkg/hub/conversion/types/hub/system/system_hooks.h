// The hand-written hooks of the system group's kinds that have more than the Hub operations:
// the HOVU policy and rule (versions, the rule's uploaded YAML files, two version sub-endpoints
// each), the assistant conversation (status record of its own, three sub-endpoints) and the
// PaaS inventory (status record of its own). Include system.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/companions.h"
#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "proto/types/hub/systempb/aiconversation.rec.h"
#include "proto/types/hub/systempb/hovupolicy.rec.h"
#include "proto/types/hub/systempb/hovurule.rec.h"
#include "proto/types/hub/systempb/paasinventory.rec.h"

namespace tkctl::types::hub::systempb {

// The artifact operations see the files of the uploaded-YAML artifact alone.
inline commonpb::FileRefs ArtifactCandidates(HOVURule& r) {
  return commonpb::UploadedYAMLCandidates(r);
}

}  // namespace tkctl::types::hub::systempb

namespace tkctl::hub::system {

namespace systempb = ::tkctl::types::hub::systempb;

class HOVUPolicy : public Kind<systempb::HOVUPolicy>, public VersionPart<HOVUPolicy> {
 public:
  using Kind::Kind;
  // GetHOVUPolicyVersions, GetHOVUPolicyVersion.
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

class HOVURule : public Kind<systempb::HOVURule>, public VersionPart<HOVURule>, public ArtifactPart<HOVURule> {
 public:
  using Kind::Kind;
  // GetHOVURuleVersions, GetHOVURuleVersion.
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

class AIConversation : public Kind<systempb::AIConversation>, public OwnStatusPart<AIConversation> {
 public:
  using Kind::Kind;
  // CreateAIConversation, CompleteAIConversation, MessageFeedbackAIConversation (no path items).
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

class PaasInventory : public Kind<systempb::PaasInventory>, public OwnStatusPart<PaasInventory> {
 public:
  using Kind::Kind;
};

}  // namespace tkctl::hub::system
