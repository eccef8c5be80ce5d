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

constinit const printer::StaticViewRow kProjectView{[] {
  return printer::ViewRow{{{"project name", "metadata.name"}}};
}};

constinit const printer::StaticViewRow kCustomRoleView{[] {
  return printer::ViewRow{{{"Custom Role", "metadata.name"},
                           {"Base Role", "spec.baseRole"},
                           {"Abac Policy", "", EachLine("spec.abacPolicyList", "name")},
                           {"Hovu Policy", "", EachLine("spec.hovuPolicyList", "name")}}};
}};

// The platform spells the scheduled state "schedules"; the column reads that value.
constinit const printer::StaticViewRow kBreakGlassAccessView{[] {
  return printer::ViewRow{{{"Username", "metadata.name"},
                           {"Active Groups", "", GroupsIn("active")},
                           {"Expired Groups", "", GroupsIn("expired")},
                           {"Scheduled Groups", "", GroupsIn("schedules")}}};
}};

constinit const printer::StaticViewRow kHOVUPolicyView{[] {
  return printer::ViewRow{{{"HOVUPolicy name", "metadata.name"},
                           {"Version", "spec.version"},
                           {"Rules", "", EachLine("spec.hovuRuleList", "name")}}};
}};

constinit const printer::StaticViewRow kHOVURuleView{[] {
  return printer::ViewRow{{{"HOVURule name", "metadata.name"},
                           {"Version", "spec.version"},
                           {"Artifact Type", "spec.artifact.type"},
                           {"Artifact Files", "", ArtifactFiles},
                           {"Repository", "", ArtifactRepository}}};
}};

constinit const printer::StaticViewRow kChargebackGroupView{[] {
  return printer::ViewRow{
      {{"Group Name", "metadata.name"}, {"Report Type", "spec.type"}, {"Reports Generated", "", ReportCount}}};
}};

// One cell per heading: the control-plane flag has no column of its own.
constinit const printer::StaticViewRow kChargebackShareView{[] {
  return printer::ViewRow{
      {{"Name", "metadata.name"},
       {"Share Unallocated Cost", "", [](const Value& o) { return Flag(o, "shareUnallocatedCost"); }},
       {"Share Common Services Cost", "", [](const Value& o) { return Flag(o, "shareCommonServicesCost"); }},
       {"Share Type", "", ShareType}}};
}};

constinit const printer::StaticViewRow kChargebackCommonServicesPolicyView{[] {
  return printer::ViewRow{{{"Common Service Policy Name", "metadata.name"}}};
}};

constinit const printer::StaticViewRow kChargebackGroupReportView{[] {
  return printer::ViewRow{{{"Profile Name", "metadata.name"}, {"Version Name", "spec.version"}}};
}};

constinit const printer::StaticViewRow kOrganizationAlertConfigurationView{[] {
  return printer::ViewRow{{{"Subscribed alerts", "", AlertSwitches}, {"Emails subscribed", "", AlertEmails}}};
}};

}  // namespace tkctl::governance
