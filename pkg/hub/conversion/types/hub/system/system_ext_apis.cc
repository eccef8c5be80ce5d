// The sub-endpoints of the system group's kinds: the version listings of HOVU policies and
// rules and the assistant conversation's create, complete and feedback calls.
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/ext_table.h"

namespace tkctl::hub::system {
namespace {

// The name must equal the placeholder in the "/versions/{version}" suffix. The row gives no type
// or required flag, yet the built path item reports a required string.
const ExtParamRow kVersion{"version", "path", "Version name"};

// The table is built on the first call and shared by later ones. The schema column holds the bare
// kind name: "HOVUPolicy" comes out as "#/components/schemas/HOVUPolicy".
const std::vector<ExtRow>& PolicyRows() {
  static const std::vector<ExtRow> rows = {
      {"GetHOVUPolicyVersions", "GET", "/versions", "HOVUPolicy Version List", "HOVU Policy Version List YAML",
       "List of HOVU Policy Versions", "HOVUPolicy", {}},
      {"GetHOVUPolicyVersion", "GET", "/versions/{version}", "HOVUPolicy Get Version", "HOVUPolicy Get Version",
       "HOVU Policy Get Version", "HOVUPolicy", {kVersion}},
  };
  return rows;
}

// Both rows name the list kind as their response schema, unlike the policy's rows, which name the
// kind itself.
const std::vector<ExtRow>& RuleRows() {
  static const std::vector<ExtRow> rows = {
      {"GetHOVURuleVersions", "GET", "/versions", "HOVURule Version List", "HOVU Rule Version List YAML",
       "List of HOVU Rule Versions", "HOVURuleList", {}},
      {"GetHOVURuleVersion", "GET", "/versions/{version}", "HOVURule Get Version", "HOVURule Get Version",
       "HOVU Rule Get Version", "HOVURuleList", {kVersion}},
  };
  return rows;
}

// Null documentation columns make OpenAPI3Spec return null, so these calls have no path item.
const std::vector<ExtRow>& ConversationRows() {
  static const std::vector<ExtRow> rows = {
      {"CreateAIConversation", "POST", "/create", nullptr, nullptr, nullptr, nullptr, {}},
      {"CompleteAIConversation", "POST", "/complete", nullptr, nullptr, nullptr, nullptr, {}},
      {"MessageFeedbackAIConversation", "POST", "/message_feedback", nullptr, nullptr, nullptr, nullptr, {}},
  };
  return rows;
}

}  // namespace

// Each call hands the caller objects of its own, in the order of the table's rows.
std::vector<std::unique_ptr<ExtApi>> HOVUPolicyMixin::GetExtApis() { return ExtApisOf(PolicyRows()); }
std::vector<std::unique_ptr<ExtApi>> HOVURuleMixin::GetExtApis() { return ExtApisOf(RuleRows()); }
std::vector<std::unique_ptr<ExtApi>> AIConversationMixin::GetExtApis() { return ExtApisOf(ConversationRows()); }

}  // namespace tkctl::hub::system
