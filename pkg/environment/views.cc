// The tables of the environment-manager kinds, as view rows over each object's typed record
// (typed paths and record columns: no JSON form is written and read back). No cell requires
// the object's `spec`: an object without one (or without the field a cell reads) shows empty
// cells, "0" resources, "-" sharing and an "unknown" status.
#include <cstdio>
#include <string>

#include "pkg/environment/environment.h"
#include "pkg/governance/views.h"
#include "pkg/runtime/record/json.h"
#include "proto/types/hub/eaaspb/driver.rec.h"
#include "proto/types/hub/eaaspb/environment.rec.h"
#include "proto/types/hub/eaaspb/environment_template.rec.h"
#include "proto/types/hub/eaaspb/resource_template.rec.h"
#include "proto/types/hub/eaaspb/workflow_handler.rec.h"
#include "utils/civil.h"

namespace tkctl::environment {
namespace {

using governance::Item;
using governance::NameColumn;
namespace eaaspb = ::tkctl::types::hub::eaaspb;
namespace commonpb = ::tkctl::types::hub::commonpb;

// "-", then ", <name>" for each shared project; "ALL PROJECTS" as soon as one is "*".
std::string SharingCell(const Item& item) {
  std::string cell = "-";
  const auto* sharing = printer::RecordAt<commonpb::SharingSpec>(item, {"spec", "sharing"});
  if (sharing == nullptr) return cell;
  for (const auto& project : sharing->projects) {
    if (project.name == "*") return "ALL PROJECTS";
    cell += ", " + project.name;
  }
  return cell;
}

// metadata.modifiedAt in UTC as "2006-01-02 15:04:05.999999999 +0000 UTC"; a missing time
// shows the Unix epoch.
std::string ModifiedCell(const Item& item) {
  const auto* metadata = printer::RecordAt<commonpb::Metadata>(item, {"metadata"});
  long long seconds = 0;
  std::string fraction;
  if (metadata != nullptr && metadata->modifiedAt) {
    seconds = metadata->modifiedAt->seconds;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09d", metadata->modifiedAt->nanos);
    fraction = digits;
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const utils::Civil c = utils::CivilFromSeconds(seconds);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year), c.month, c.day,
                c.hour, c.minute, c.second);
  return std::string(buf) + (fraction.empty() ? "" : "." + fraction) + " +0000 UTC";
}

// The spec's version when its state is exactly "active".
template <class R>
std::string ActiveVersionCell(const R& r) {
  return r.spec->versionState == "active" ? r.spec->version : "";
}

std::string ResourceCountCell(const eaaspb::EnvironmentTemplate& r) { return std::to_string(r.spec->resources.size()); }

// The section of spec.config that its type names, in the one-line text form of its record.
template <class Config>
std::string DetailsOf(const Config& config) {
  const std::string& type = config.type;
  if (type == "http") return config.http ? config.http->String() : "";
  if (type == "function") return config.function ? config.function->String() : "";
  if (type == "container") return config.container ? config.container->String() : "";
  return "";
}
std::string DriverDetails(const eaaspb::Driver& r) { return DetailsOf(*r.spec->config); }
std::string HandlerDetails(const eaaspb::WorkflowHandler& r) { return DetailsOf(*r.spec->config); }

// The condition of the digested status ("unknown" without one), by the name its JSON form
// gives it (the field's own writer), or Cancelled when the latest event's run was cancelled.
std::string StatusCell(const eaaspb::Environment& r) {
  if (!r.status || !r.status->digestedStatus) return "unknown";
  static constexpr const char* kNames[] = {"StatusNotSet", "StatusSubmitted", "StatusOK", "StatusFailed",
                                           "StatusPartiallyReady"};
  std::string cell = "StatusNotSet";
  static const std::vector<std::string> kCondition{"conditionStatus"};
  std::string raw;
  size_t used = 0;
  const commonpb::Status& digested = *r.status->digestedStatus;
  if (record::json::ValueAtPath(commonpb::Status::kTable, &digested, kCondition, &raw, &used) ==
          record::json::PathValue::kValue &&
      used == 1) {
    if (auto c = utils::json::Parse(raw)) {
      if (c->is_string()) {
        cell = c->get<std::string>();
      } else if (c->is_number_integer()) {
        const long long n = c->get<long long>();
        cell = n >= 0 && n < 5 ? kNames[n] : std::to_string(n);
      }
    }
  }
  const auto& events = r.status->latest_events;
  if (!events.empty() && events.front().workflowDetails->completedState == "cancelled") return "Cancelled";
  return cell;
}

template <auto Details>
std::vector<printer::ViewColumn> ExecutorColumns(const std::string& word) {
  return {NameColumn(word + " Name"), {word + " Type", "spec.config.type"}, printer::RecordColumn<Details>(word + " Details")};
}

}  // namespace

constinit const printer::StaticViewRow kDriverView{
    [] { return printer::ViewRow{ExecutorColumns<&DriverDetails>("Driver Handler")}; }};
constinit const printer::StaticViewRow kWorkflowHandlerView{
    [] { return printer::ViewRow{ExecutorColumns<&HandlerDetails>("Workflow Handler")}; }};
constinit const printer::StaticViewRow kConfigContextView{[] {
  return printer::ViewRow{{
      NameColumn("ConfigContext Name"),
      {"Modified At", "", nullptr, ModifiedCell},
      {"Sharing", "", nullptr, SharingCell},
  }};
}};
constinit const printer::StaticViewRow kEnvironmentTemplateView{[] {
  return printer::ViewRow{{
      NameColumn("Environment Template Name"),
      printer::RecordColumn<&ActiveVersionCell<eaaspb::EnvironmentTemplate>>("Latest Active Version"),
      printer::RecordColumn<&ResourceCountCell>("Resource Count"),
      {"Modified At", "", nullptr, ModifiedCell},
      {"Sharing", "", nullptr, SharingCell},
  }};
}};
constinit const printer::StaticViewRow kResourceTemplateView{[] {
  return printer::ViewRow{{
      NameColumn("Resource Template Name"),
      printer::RecordColumn<&ActiveVersionCell<eaaspb::ResourceTemplate>>("Latest Active Version"),
      {"Resource Type", "kind"},
      {"Modified At", "", nullptr, ModifiedCell},
      {"Sharing", "", nullptr, SharingCell},
  }};
}};
constinit const printer::StaticViewRow kEnvironmentView{[] {
  return printer::ViewRow{{
      NameColumn("Environment Name"),
      {"Environment Template", "spec.template.name"},
      {"Template Version", "spec.template.version"},
      printer::RecordColumn<&StatusCell>("Status"),
  }};
}};

}  // namespace tkctl::environment
