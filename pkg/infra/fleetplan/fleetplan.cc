#include "pkg/infra/fleetplan/fleetplan.h"

#include "pkg/hub/client/road/rows.h"
#include "pkg/services/config/config.h"
#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/infra/fleetplan/views.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "proto/types/hub/infrapb/fleetplan.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::fleetplan {
namespace {

namespace infrapb = types::hub::infrapb;
namespace options = hub::client::options;
using utils::gofmt::Sprintf;
using Value = utils::json::Value;
using FleetPlanExt = hub::client::typed::FleetPlanExtClient;


const hub::codec::Codec& YAMLCodec() {
  static const auto codec = hub::codec::NewYAMLCodec(hub::types::AllScheme());
  return *codec;
}

const infrapb::FleetPlan* RecordOf(const hub::Hub* h) {
  const auto* backed = dynamic_cast<const hub::RecordBacked*>(h);
  if (backed == nullptr || &backed->RecordTable() != &infrapb::FleetPlan::kTable) return nullptr;
  return static_cast<const infrapb::FleetPlan*>(backed->RecordData());
}

// The typed client and request context of one operation, and the configuration's project.
struct Setup {
  options::Context ctx;
  std::unique_ptr<hub::client::typed::Client> client;
  std::string project;

  // One sub-endpoint call of the plan `name` (and the job `job`, when given) through the fleet
  // plan's sub-endpoint client.
  using Call = FleetPlanExt::Reply (FleetPlanExt::*)(const options::Context&, const options::ExtOptions&) const;
  utils::Result<options::ExtResponse> Ext(Call call, const std::string& name, const std::string& job = "") const {
    options::ExtOptions o{.Name = name, .Project = project};
    if (!job.empty()) o.UrlParams["job_name"] = job;
    return (client->InfraV3().FleetPlan().ExtApi().*call)(ctx, o);
  }
};

utils::Result<Setup> Connect(const context::Call& run) {
  auto made = hub::client::factory::Connect(hub::client::factory::RunConnection(run));
  if (!made) return std::unexpected(made.error());
  return Setup{std::move(made->context), std::move(made->client), run.Config.ProjectName};
}


// The items of a sub-endpoint's reply read as its record; a reply that does not read prints
// the headers alone.
template <class List>
void PrintReplyItems(const printer::ViewRow& view, std::string_view body, std::ostream& out) {
  List list;
  std::vector<printer::RecordItem> items;
  if (list.UnmarshalJSON(body)) {
    items.reserve(list.items.size());
    for (const auto& item : list.items) items.push_back(printer::RecordItem::Of(item));
  }
  printer::PrintTable(view, items, out);
}

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3FleetPlanFromBinary(const std::string& file_name,
                                                                     std::string_view document) {
  return hub::client::road::DecodeV3(kFleetPlanRoad, file_name, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3FleetPlan(const std::string& file_name) {
  return hub::client::road::DecodeV3File(kFleetPlanRoad, file_name);
}

utils::Result<void> FleetPlanV3Apply(const context::Call& run, const std::string& file_name, std::string_view document) {
  auto setup = Connect(run);
  if (!setup) return std::unexpected(setup.error());
  std::unique_ptr<hub::Hub> plan;
  if (!document.empty()) {
    // The document handed over is the one to apply: a resource file may hold several
    // documents, and its text on disk is the template before its values were filled in.
    auto decoded = YAMLCodec().Decode(document);
    if (!decoded) {
      run.Err << "unable to decode file";
      return std::unexpected(decoded.error());
    }
    if ((*decoded)->GetKind() != "FleetPlan") {
      run.Err << "FleetPlan not supported";
      return {};
    }
    plan = std::move(*decoded);
  } else if (!file_name.empty()) {
    auto decoded = DecodeV3FleetPlan(file_name);
    if (!decoded) return std::unexpected(decoded.error());
    plan = std::move(*decoded);
  } else {
    return utils::Fail("Unexpected inputs");
  }
  if (auto applied = setup->client->InfraV3().Dynamic()->Apply(setup->ctx, *plan, false); !applied) return applied;
  const infrapb::FleetPlan* rec = RecordOf(plan.get());
  run.Out << Sprintf("fleetplan/%s applied", rec != nullptr && rec->metadata ? rec->metadata->name : "");
  return {};
}


// A plan is printed whole as the codec writes it, and a form other than JSON or YAML prints
// nothing.
const hub::client::road::KindRoad kFleetPlanRoad{
    .facts = &hub::client::typed::FleetPlanFacts,
    .reads = hub::client::road::KindRoad::Reads::kByName,
    .decode = {"fleetplan"},
    .texts = {.get_error_cause = "failed to get fleetplan: %s, %s",
              .list_error_cause = "failed to get fleetplan list for project: %s err: %s"},
    .print = {.table = PrintV3FleetPlans, .get_any_format = true},
    .masks = hub::client::road::kUnmasked,
    .deletes = {.error_cause = "Failed to delete FleetPlan %s: %s"}};

utils::Result<void> FleetPlanV3Delete(const context::Call& run, const std::string& name) {
  return hub::client::road::Delete(run, kFleetPlanRoad, name, "");
}

utils::Result<void> FleetPlanV3Execute(const context::Call& run, const std::string& name) {
  auto setup = Connect(run);
  if (!setup) return std::unexpected(setup.error());
  auto reply = setup->Ext(&FleetPlanExt::ExecuteFleetPlan, name);
  if (!reply) return utils::Fail(Sprintf("failed to execute fleetplan: %s, %s", name, reply.error().Text()));
  run.Out << reply->Body;
  return {};
}

utils::Result<void> FleetPlanV3GetTargets(const context::Call& run, const std::vector<std::string>& args) {
  auto setup = Connect(run);
  if (!setup) return std::unexpected(setup.error());
  if (args.size() == 1 || args.size() == 2) {
    auto reply = args.size() == 1 ? setup->Ext(&FleetPlanExt::GetTargets, args[0])
                                  : setup->Ext(&FleetPlanExt::GetJobTargets, args[0], args[1]);
    if (!reply) return utils::Fail(Sprintf("failed to get fleetplan targets: %s, %s", args[0], reply.error().Text()));
    if (args.size() == 1) {
      PrintV3FleetPlanTargets(reply->Body, run.Out);
    } else {
      PrintV3FleetPlanJobTargets(reply->Body, run.Out);
    }
  }
  return {};
}

utils::Result<void> FleetPlanV3GetJobs(const context::Call& run, const std::vector<std::string>& args) {
  auto setup = Connect(run);
  if (!setup) return std::unexpected(setup.error());
  if (args.size() != 1) return utils::Fail("failed to get fleetplan jobs. Wrong number of arguments");
  auto reply = setup->Ext(&FleetPlanExt::GetJobs, args[0]);
  if (!reply) return utils::Fail(Sprintf("failed to get fleetplan jobs: %s, %s", args[0], reply.error().Text()));
  PrintV3FleetPlanJobs(reply->Body, run.Out);
  return {};
}

utils::Result<void> FleetPlanV3GetJobStatus(const context::Call& run, const std::vector<std::string>& args) {
  auto setup = Connect(run);
  if (!setup) return std::unexpected(setup.error());
  if (args.size() != 2) return utils::Fail("failed to get fleetplan job status. Wrong number of arguments");
  auto reply = setup->Ext(&FleetPlanExt::GetJobStatus, args[0], args[1]);
  if (!reply)
    return utils::Fail(Sprintf("failed to get fleetplan job status: %s, %s, %s", args[0], args[1], reply.error().Text()));
  run.Out << reply->Body;
  return {};
}

utils::Result<void> FleetPlanV3Cancel(const context::Call& run, const std::vector<std::string>& args) {
  auto setup = Connect(run);
  if (!setup) return std::unexpected(setup.error());
  if (args.size() != 2) return utils::Fail("failed to cancel fleetplan. Wrong number of arguments");
  auto reply = setup->Ext(&FleetPlanExt::CancelJob, args[0], args[1]);
  if (!reply)
    return utils::Fail(
        Sprintf("failed to cancel fleetplan: %s, job name: %s, %s", args[0], args[1], reply.error().Text()));
  run.Out << reply->Body;
  return {};
}

namespace view_cells {

std::string PlanName(const infrapb::FleetPlan& plan) { return plan.metadata ? plan.metadata->name : ""; }
std::string PlanFleetLabels(const infrapb::FleetPlan& plan) {
  if (!plan.spec || !plan.spec->fleet || plan.spec->fleet->labels.empty()) return "";
  Value obj = Value::object();
  for (const auto& [k, v] : plan.spec->fleet->labels) obj[k] = v;  // the map holds its keys sorted
  return utils::json::Marshal(obj, {.sort_keys = true}).value_or("");
}
std::string JobName(const infrapb::FleetPlanJob& job) { return job.metadata ? job.metadata->name : ""; }
std::string JobState(const infrapb::FleetPlanJob& job) { return job.state; }
std::string JobReason(const infrapb::FleetPlanJob& job) { return job.reason; }
std::string TargetName(const infrapb::Target& target) { return target.name; }
std::string TargetProject(const infrapb::Target& target) { return target.project; }
std::string JobTargetName(const infrapb::TargetStatusInfo& job_target) {
  return job_target.resource ? job_target.resource->name : "";
}
std::string JobTargetProject(const infrapb::TargetStatusInfo& job_target) {
  return job_target.resource ? job_target.resource->project : "";
}

}  // namespace view_cells

void PrintV3FleetPlans(const std::vector<const hub::Hub*>& plans, std::ostream& out) {
  // A plan that is not a fleet plan's record still has its (empty) row.
  std::vector<printer::RecordItem> items;
  for (const hub::Hub* h : plans) {
    const infrapb::FleetPlan* rec = RecordOf(h);
    items.push_back(rec != nullptr ? printer::RecordItem::Of(*rec) : printer::RecordItem{});
  }
  printer::PrintTable(kFleetPlanRow, items, out);
}

void PrintV3FleetPlanJobs(std::string_view body, std::ostream& out) {
  PrintReplyItems<infrapb::FleetPlanJobList>(kFleetPlanJobRow, body, out);
}

void PrintV3FleetPlanTargets(std::string_view body, std::ostream& out) {
  PrintReplyItems<infrapb::FleetPlanTargets>(kFleetPlanTargetRow, body, out);
}

void PrintV3FleetPlanJobTargets(std::string_view body, std::ostream& out) {
  PrintReplyItems<infrapb::TargetsStatusInfoList>(kFleetPlanJobTargetRow, body, out);
}

const hub::client::road::RowRegistration kFleetPlanRows{&kFleetPlanRoad};

}  // namespace tkctl::fleetplan
