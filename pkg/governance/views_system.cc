// The tables of the system group's governance kinds.
#include <cmath>
#include <map>
#include <vector>

#include "pkg/governance/views.h"
#include "proto/types/hub/systempb/breakglassaccess.rec.h"
#include "proto/types/hub/systempb/chargeback.rec.h"
#include "proto/types/hub/systempb/chargebackshare.rec.h"
#include "utils/json/json.h"

namespace tkctl::governance {
namespace {

namespace systempb = types::hub::systempb;

// The groups of a break-glass access in one state: per user type, in the order the types first
// appear, "<type>: (<group>,<group>)", one line each, without a line break after the last.
// States are compared exactly.
template <const char* State>
std::string GroupsIn(const systempb::BreakGlassAccess& r) {
  std::vector<std::string> order;
  std::map<std::string, std::string> by_type;
  for (const auto& g : r.status->groups) {
    if (g.status != State) continue;
    auto [it, fresh] = by_type.try_emplace(g.userType, g.group);
    if (fresh) order.push_back(g.userType);
    else it->second += "," + g.group;
  }
  std::string out;
  for (const auto& type : order) out += (out.empty() ? "" : "\n") + type + ": (" + by_type[type] + ")";
  return out;
}
constexpr char kActive[] = "active", kExpired[] = "expired", kScheduled[] = "schedules";

// A chargeback group's report count: the number "reportCount" of its status's extra data, 0
// when that holds no such number, blank without extra data. The number is shown as the JSON
// form writes it, whole numbers as integers (a negative zero as 0); a value the JSON form
// cannot write (NaN, the infinities) shows 0.
std::string ReportCount(const systempb::ChargebackGroup& r) {
  const auto& data = r.status->extra->data;
  if (!data || data->fields.empty()) return "";
  auto it = data->fields.find("reportCount");
  if (it == data->fields.end() || !it->second || !it->second->number_value) return "0";
  const double number = *it->second->number_value;
  if (!std::isfinite(number) || number == 0) return "0";
  return utils::json::FormatFloat64(number);
}

std::string Flag(bool on) { return on ? "true" : "false"; }
std::string ShareUnallocated(const systempb::ChargebackShare& r) { return Flag(r.spec->shareUnallocatedCost); }
std::string ShareCommonServices(const systempb::ChargebackShare& r) { return Flag(r.spec->shareCommonServicesCost); }

// A share's type shows only when it shares something.
std::string ShareType(const systempb::ChargebackShare& r) {
  const auto& spec = *r.spec;
  if (!spec.shareUnallocatedCost && !spec.shareCommonServicesCost && !spec.shareControlPlaneCost) return "";
  return spec.shareType;
}

}  // namespace

constinit const printer::StaticViewRow kProjectView{[] { return printer::ViewRow{{NameColumn("project name")}}; }};

constinit const printer::StaticViewRow kCustomRoleView{[] {
  return printer::ViewRow{{NameColumn("Custom Role"),
                           {"Base Role", "spec.baseRole"},
                           {"Abac Policy", "", nullptr, EachName("spec.abacPolicyList")},
                           {"Hovu Policy", "", nullptr, EachName("spec.hovuPolicyList")}}};
}};

// The platform spells the scheduled state "schedules"; the column reads that value.
constinit const printer::StaticViewRow kBreakGlassAccessView{[] {
  return printer::ViewRow{{NameColumn("Username"),
                           printer::RecordColumn<&GroupsIn<kActive>>("Active Groups"),
                           printer::RecordColumn<&GroupsIn<kExpired>>("Expired Groups"),
                           printer::RecordColumn<&GroupsIn<kScheduled>>("Scheduled Groups")}};
}};

constinit const printer::StaticViewRow kHOVUPolicyView{[] {
  return printer::ViewRow{
      {NameColumn("HOVUPolicy name"), {"Version", "spec.version"}, {"Rules", "", nullptr, EachName("spec.hovuRuleList")}}};
}};

constinit const printer::StaticViewRow kHOVURuleView{[] {
  return printer::ViewRow{{NameColumn("HOVURule name"),
                           {"Version", "spec.version"},
                           {"Artifact Type", "", nullptr, ArtifactTypeCell},
                           {"Artifact Files", "", nullptr, ArtifactFiles},
                           {"Repository", "", nullptr, ArtifactRepository}}};
}};

constinit const printer::StaticViewRow kChargebackGroupView{[] {
  return printer::ViewRow{{NameColumn("Group Name"),
                           {"Report Type", "spec.type"},
                           printer::RecordColumn<&ReportCount>("Reports Generated")}};
}};

// One cell per heading: the control-plane flag has no column of its own.
constinit const printer::StaticViewRow kChargebackShareView{[] {
  return printer::ViewRow{{NameColumn("Name"),
                           printer::RecordColumn<&ShareUnallocated>("Share Unallocated Cost"),
                           printer::RecordColumn<&ShareCommonServices>("Share Common Services Cost"),
                           printer::RecordColumn<&ShareType>("Share Type")}};
}};

constinit const printer::StaticViewRow kChargebackCommonServicesPolicyView{[] {
  return printer::ViewRow{{NameColumn("Common Service Policy Name")}};
}};

constinit const printer::StaticViewRow kChargebackGroupReportView{[] {
  return printer::ViewRow{{NameColumn("Profile Name"), {"Version Name", "spec.version"}}};
}};

constinit const printer::StaticViewRow kOrganizationAlertConfigurationView{[] {
  return printer::ViewRow{{{"Subscribed alerts", "", nullptr, AlertSwitches}, {"Emails subscribed", "", nullptr, AlertEmails}}};
}};

}  // namespace tkctl::governance
