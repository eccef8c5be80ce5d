// The tables of the system group's governance kinds.
#include <map>
#include <vector>

#include "pkg/governance/views.h"
#include "utils/json/json.h"
#include "utils/jsonpath/jsonpath.h"

namespace tkctl::governance {
namespace {

// The groups of a break-glass access in one state: per user type, in the order the types first
// appear, "<type>: (<group>,<group>)", one line each, without a line break after the last.
// States are compared exactly.
Cell GroupsIn(std::string state) {
  return [state = std::move(state)](const Value& object) {
    auto groups = utils::jsonpath::Get(object, "status.groups");
    if (!groups || !groups->is_array()) return std::string();
    std::vector<std::string> order;
    std::map<std::string, std::string> by_type;
    for (const auto& g : *groups) {
      if (!g.is_object() || g.value("status", "") != state) continue;
      const std::string type = g.value("userType", "");
      auto [it, fresh] = by_type.try_emplace(type, g.value("group", ""));
      if (fresh) order.push_back(type);
      else it->second += "," + g.value("group", "");
    }
    std::string out;
    for (const auto& type : order) out += (out.empty() ? "" : "\n") + type + ": (" + by_type[type] + ")";
    return out;
  };
}

// A chargeback group's report count: the number "reportCount" of its status's extra data, 0
// when that holds no such number, blank without extra data.
std::string ReportCount(const Value& object) {
  auto data = utils::jsonpath::Get(object, "status.extra.data");
  if (!data || !data->is_object() || data->empty()) return "";
  auto it = data->find("reportCount");
  if (it == data->end() || !it->is_number()) return "0";
  if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
  return utils::json::FormatFloat64(it->get<double>());
}

std::string Flag(const Value& object, const char* member) {
  auto v = utils::jsonpath::Get(object, std::string("spec.") + member);
  return v && v->is_boolean() && v->get<bool>() ? "true" : "false";
}

// A share's type shows only when it shares something.
std::string ShareType(const Value& object) {
  if (Flag(object, "shareUnallocatedCost") == "false" && Flag(object, "shareCommonServicesCost") == "false" &&
      Flag(object, "shareControlPlaneCost") == "false")
    return "";
  return utils::jsonpath::ValueText(object, "spec.shareType");
}

}  // namespace

std::string AlertEmails(const Value& object) {
  auto emails = utils::jsonpath::Get(object, "spec.emails");
  std::string out;
  if (emails && emails->is_array())
    for (const auto& e : *emails) out += (e.is_string() ? e.get<std::string>() : e.dump()) + ", ";
  return out;
}

std::string AlertSwitches(const Value& object) {
  auto alerts = utils::jsonpath::Get(object, "spec.alerts");
  std::string out;
  if (!alerts || !alerts->is_object()) return out;
  for (const char* name : {"cluster", "pod", "pvc", "node", "agentHealth"}) {
    auto it = alerts->find(name);
    if (it != alerts->end() && it->is_boolean() && it->get<bool>()) out += (out.empty() ? "" : " ") + std::string(name) + ":true";
  }
  return out;
}

const printer::ViewRow kProjectView{{{"project name", "metadata.name"}}};

const printer::ViewRow kCustomRoleView{{{"Custom Role", "metadata.name"},
                                        {"Base Role", "spec.baseRole"},
                                        {"Abac Policy", "", EachLine("spec.abacPolicyList", "name")},
                                        {"Hovu Policy", "", EachLine("spec.hovuPolicyList", "name")}}};

// The platform spells the scheduled state "schedules"; the column reads that value.
const printer::ViewRow kBreakGlassAccessView{{{"Username", "metadata.name"},
                                              {"Active Groups", "", GroupsIn("active")},
                                              {"Expired Groups", "", GroupsIn("expired")},
                                              {"Scheduled Groups", "", GroupsIn("schedules")}}};

const printer::ViewRow kHOVUPolicyView{{{"HOVUPolicy name", "metadata.name"},
                                        {"Version", "spec.version"},
                                        {"Rules", "", EachLine("spec.hovuRuleList", "name")}}};

const printer::ViewRow kHOVURuleView{{{"HOVURule name", "metadata.name"},
                                      {"Version", "spec.version"},
                                      {"Artifact Type", "spec.artifact.type"},
                                      {"Artifact Files", "", ArtifactFiles},
                                      {"Repository", "", ArtifactRepository}}};

const printer::ViewRow kChargebackGroupView{
    {{"Group Name", "metadata.name"}, {"Report Type", "spec.type"}, {"Reports Generated", "", ReportCount}}};

// One cell per heading: the control-plane flag has no column of its own.
const printer::ViewRow kChargebackShareView{{{"Name", "metadata.name"},
                                             {"Share Unallocated Cost", "", [](const Value& o) { return Flag(o, "shareUnallocatedCost"); }},
                                             {"Share Common Services Cost", "",
                                              [](const Value& o) { return Flag(o, "shareCommonServicesCost"); }},
                                             {"Share Type", "", ShareType}}};

const printer::ViewRow kChargebackCommonServicesPolicyView{{{"Common Service Policy Name", "metadata.name"}}};

const printer::ViewRow kChargebackGroupReportView{{{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}}};

const printer::ViewRow kOrganizationAlertConfigurationView{
    {{"Subscribed alerts", "", AlertSwitches}, {"Emails subscribed", "", AlertEmails}}};

}  // namespace tkctl::governance
