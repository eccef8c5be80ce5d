// The hand-written hooks of the system group's kinds that have sub-endpoints of their own: the
// HOVU policy and rule (two version sub-endpoints each) and the assistant conversation (three
// sub-endpoints). The generator composes the kinds' classes from these mixins and their
// schemas' settings (versions, the rule's uploaded YAML files, the conversation's own status
// record); include system.h for the whole group.
#pragma once

#include <memory>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::system {

class HOVUPolicyMixin {
 public:
  // GetHOVUPolicyVersions, GetHOVUPolicyVersion.
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

class HOVURuleMixin {
 public:
  // GetHOVURuleVersions, GetHOVURuleVersion.
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
};

class AIConversationMixin {
 public:
  // CreateAIConversation, CompleteAIConversation, MessageFeedbackAIConversation (no path items).
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();
  // Marks the kind as left out of the platform's API description.
  static void ExcludeOpenAPI() {}
};

}  // namespace tkctl::hub::system
