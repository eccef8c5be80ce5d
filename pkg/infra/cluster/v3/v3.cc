#include "pkg/infra/cluster/v3/v3.h"

#include <chrono>
#include <optional>
#include <ostream>

#include <fmt/format.h>
#include "utils/json/nlohmann.h"

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/reply.h"
#include "pkg/infra/cluster/v3/views.h"
#include "pkg/services/config/config.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/client/road/rows.h"
#include "pkg/hub/client/typed/infra.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/record_of.h"
#include "pkg/services/printer/printer.h"
#include "pkg/runtime/record/json.h"
#include "pkg/services/share/share.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/infra_cluster_status.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::cluster {
namespace {

namespace infrapb = types::hub::infrapb;
using utils::gofmt::Sprintf;
using Options = hub::client::options::ExtOptions;

const hub::codec::Codec& JSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

const infrapb::Cluster* RecordOf(const hub::Hub* h) { return hub::RecordOf<infrapb::Cluster>(h); }

bool IsGke(const infrapb::Cluster& c) {
  return c.spec && record::json::EqualFold(c.spec->type, "gke");
}

// The cluster with its status (Status) or without (Get).
utils::Result<std::unique_ptr<hub::Hub>> getCluster(const context::Call& run, const std::string& project,
                                                     const std::string& name, bool with_status) {
  auto made = hub::client::factory::Connect(hub::client::factory::RunConnection(run));
  if (!made) return std::unexpected(made.error());
  auto& ctx = made->context;
  auto& client = made->client;
  auto kind = client->InfraV3().Cluster();
  if (with_status) {
    auto got = kind.Status(ctx, {.Name = name, .Project = project});
    if (!got) return std::unexpected(got.error());
    return std::unique_ptr<hub::Hub>(std::move(*got));
  }
  auto got = kind.Get(ctx, {.Name = name, .Project = project});
  if (!got) return std::unexpected(got.error());
  return std::unique_ptr<hub::Hub>(std::move(*got));
}

// One named sub-endpoint of the cluster; its reply.
template <class Call>
utils::Result<hub::client::options::ExtResponse> CallExt(const context::Call& run, const Options& opts, Call call) {
  auto made = hub::client::factory::Connect(hub::client::factory::RunConnection(run));
  if (!made) return std::unexpected(made.error());
  auto& ctx = made->context;
  auto& client = made->client;
  return call(client->InfraV3().Cluster().ExtApi(), ctx, opts);
}

utils::Result<void> PowerControl(const context::Call& run, const std::string& name, const std::string& project,
                                 const char* action) {
  Options opts{.Name = name, .Project = project, .UrlParams = {}, .QueryParams = {},
               .Body = nlohmann::json{{"action", action}}.dump()};
  auto reply = CallExt(run, opts, [](const auto& ext, const auto& ctx, const Options& o) {
    return ext.ClusterPowerControl(ctx, o);
  });
  if (!reply) return std::unexpected(reply.error());
  return {};
}

template <class Call>
utils::Result<void> CloudEvents(const context::Call& run, const std::string& name, const std::string& project,
                                std::map<std::string, std::string> url_params, Call call) {
  Options opts;
  opts.Name = name;
  opts.Project = project;
  opts.UrlParams = std::move(url_params);
  auto reply = CallExt(run, opts, call);
  if (!reply) return std::unexpected(reply.error());
  run.Out << reply->Body << "\n";
  return {};
}

// A record's JSON text written as the platform's texts are shown here: the record writer's
// escapes of `<>&` undone, every other byte as the writer gave it.
std::string AsWritten(const std::string& text) { return utils::json::ParseOrNull(text).dump(); }

// Steps after an apply (and of the task-set command): the status for GKE clusters, else the
// task sets (all of them, or only the latest).
utils::Result<void> PrintTasksets(const context::Call& run, std::ostream& out, const std::string& name,
                                  const std::string& project, bool latest_only, bool after_apply) {
  auto got = getCluster(run, project, name, true);
  if (!got) return std::unexpected(got.error());
  // Printed from the cluster's status record: its JSON, or that of its task sets.
  const auto* rec = RecordOf(got->get());
  const infrapb::ClusterStatus* status = rec != nullptr ? rec->status.get() : nullptr;
  if (rec != nullptr && IsGke(*rec)) {
    if (status == nullptr) {
      // The apply itself succeeded: a status the platform has not written yet is no failure.
      if (after_apply) return {};
      return utils::Fail(Sprintf("no status found for cluster: %s", name));
    }
    auto text = status->MarshalJSON();
    if (!text) return std::unexpected(text.error());
    return printV3Taskset(out, AsWritten(*text), name);
  }
  if (status != nullptr && !status->lastTasksets.empty()) {
    const auto& sets = status->lastTasksets;
    std::string text = latest_only ? "" : "[";
    for (size_t i = 0; i < (latest_only ? 1 : sets.size()); ++i) {
      auto set = sets[i].MarshalJSON();
      if (!set) return std::unexpected(set.error());
      if (i > 0) text += ',';
      text += *set;
    }
    if (!latest_only) text += ']';
    return printV3Taskset(out, AsWritten(text), name);
  }
  // The apply itself succeeded: task sets the platform has not started yet are no failure.
  if (after_apply) return {};
  return utils::Fail(Sprintf("no taskset found for cluster: %s", name));
}

}  // namespace

std::string V3ClusterName(const infrapb::Cluster& c) { return c.metadata ? c.metadata->name : ""; }

std::string V3ClusterCreatedAt(const infrapb::Cluster& c) {
  if (c.status && c.status->createdAt && c.status->createdAt->value)
    return FormatCreatedAt(c.status->createdAt->value->seconds, c.status->createdAt->value->nanos);
  return FormatCreatedAt(0, 0);
}

std::string V3ClusterType(const infrapb::Cluster& c) { return c.spec ? c.spec->type : ""; }

std::string getBlueprintName(const infrapb::Cluster& c) {
  if (!c.spec) return "";
  if (IsGke(c)) return c.spec->blueprint ? c.spec->blueprint->name : "";
  return c.spec->blueprintConfig ? c.spec->blueprintConfig->name : "";
}

std::string findClusterProvisionStatus(const infrapb::Cluster& c) {
  if (!c.status) return "";
  if (IsGke(c)) {
    if (!c.status->commonStatus) return "";
    const auto& common = *c.status->commonStatus;
    return common.conditionType + " : " + common.reason;
  }
  return c.status->provisionStatus;
}

std::string FormatCreatedAt(int64_t seconds, int32_t nanos) {
  using namespace std::chrono;
  seconds += nanos / 1000000000;
  nanos %= 1000000000;
  if (nanos < 0) {
    nanos += 1000000000;
    --seconds;
  }
  const sys_seconds at{std::chrono::seconds(seconds)};
  const auto day = floor<days>(at);
  const year_month_day ymd{day};
  const hh_mm_ss hms{at - day};
  std::string out = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                hms.hours().count(), hms.minutes().count(), hms.seconds().count());
  if (nanos != 0) {
    std::string frac = fmt::format("{:09}", nanos);
    while (frac.back() == '0') frac.pop_back();
    out += "." + frac;
  }
  return out + " +0000 UTC";
}

utils::Result<void> printV3Taskset(std::ostream& out, std::string_view text, const std::string& cluster) {
  // The typed road shows arrays one element per line.
  auto pretty = cluster::PrettyReply(text, /*short_arrays=*/false);
  if (!pretty) return utils::Fail(Sprintf("invalid json output found for generated taskset for cluster: %s", cluster));
  out << *pretty << "\n";
  return {};
}

namespace {

// A cluster's row before its look-ups: its name and project, and its cells.
struct ClusterRow {
  std::string name;
  std::string project;
  std::vector<std::string> cells;
};

ClusterRow RowOf(const infrapb::Cluster& c, const std::string& current_project) {
  ClusterRow row{V3ClusterName(c), c.metadata ? c.metadata->project : "", {}};
  const utils::json::Value beside{{"ownership", share::V3OwnershipOf(c, row.project, current_project)}};
  row.cells = kV3ClusterView->RecordCells(printer::RecordItem::Of(c, &beside));
  return row;
}

// A row's two look-ups, its project by name and then its REST record by name alone (a
// failed look-up is not followed by a search of the project's whole list): nothing when both
// are found, else the line that ends the table.
std::optional<std::string> LookUpRow(const ClusterRow& row, const config::Config& cfg) {
  auto project_id = config::GetProjectIdByNameInConfig(cfg, row.project);
  if (!project_id) {
    return Sprintf("error getting project id for project name %s: %v", row.project, project_id.error().Text());
  }
  if (auto rest = getClusterFast(cfg, row.name, *project_id, ""); !rest) {
    return Sprintf("error getting cluster %s: %v", row.name, rest.error().Text());
  }
  return std::nullopt;
}

// The first failing row's line, if any. The rows are looked up one after another on this
// thread and the first failure ends the look-ups: a platform may limit how many requests of
// one key it serves at once, and nothing is asked after a failure.
std::optional<std::string> LookUpRows(const std::vector<ClusterRow>& rows, const config::Config& cfg) {
  for (const ClusterRow& row : rows) {
    if (auto failed = LookUpRow(row, cfg)) return failed;
  }
  return std::nullopt;
}

// The table of the rows once every cluster's project and REST record are found: a cluster that
// cannot be looked up ends the table before it is printed; the line says which one, and the
// error makes the command fail instead of showing a partial list.
utils::Result<void> PrintClusterRows(std::vector<ClusterRow>& rows, const config::Config& cfg, std::ostream& out) {
  if (auto failed = LookUpRows(rows, cfg)) {
    out << *failed << "\n";
    return utils::Fail(*failed);
  }
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  // Every cluster type gets its row.
  for (ClusterRow& row : rows) cells.push_back(std::move(row.cells));
  printer::PrintTable(kV3ClusterView->Headings(), cells, out);
  return {};
}

// The rows of the clusters as they are read: a cluster's cells, name and project are kept, not
// the cluster, so that a long list is never held decoded whole while its rows are looked up.
class ClusterRows final : public hub::client::road::RowTable {
 public:
  ClusterRows(const config::Config& cfg, std::ostream& out, size_t count) : cfg_(cfg), out_(out) {
    rows_.reserve(count);
  }
  void Add(const hub::Hub& object) override {
    if (const infrapb::Cluster* c = RecordOf(&object)) rows_.push_back(RowOf(*c, cfg_.ProjectName));
  }
  utils::Result<void> Print() override { return PrintClusterRows(rows_, cfg_, out_); }

 private:
  const config::Config& cfg_;
  std::ostream& out_;
  std::vector<ClusterRow> rows_;
};

// A cluster got by name shows its ownership before its table.
void SayOwnership(const context::Call& run, const hub::Hub& object) {
  share::PrintV3Ownership(run.Config.ProjectName, RecordOf(&object), run.Out);
}

std::unique_ptr<hub::client::road::RowTable> ClusterTable(const context::Call& run, size_t count) {
  return std::make_unique<ClusterRows>(run.Config, run.Out, count);
}

// A cluster is read from its status path and printed whole as the codec writes it; its table
// (also for the output form "table") looks each row up before it is printed.
const hub::client::road::KindRoad kClusterRoad{
    .facts = &hub::client::typed::ClusterFacts,
    .reads = hub::client::road::KindRoad::Reads::kStatus,
    .print = {.call_rows = ClusterTable, .get_banner = SayOwnership, .table_format = true},
    .masks = hub::client::road::kUnmasked};

}  // namespace

const hub::client::road::RowRegistration kClusterRows{&kClusterRoad};

utils::Result<void> GetV3Cluster(const context::Call& run, const std::string& project, const std::string& name) {
  return hub::client::road::Get(run, kClusterRoad, name, project);
}

utils::Result<void> GetV3Clusters(const context::Call& run, const std::string& project) {
  auto listed = hub::client::road::List(hub::client::factory::RunConnection(run), kClusterRoad,
                                        {.Project = project, .Limit = 0, .Offset = 0, .Order = "", .OrderBy = ""},
                                        {run.Globals.GivenOutput(), run.Out, &run});
  if (!listed) return std::unexpected(listed.error());
  return {};
}

utils::Result<void> GetV3ClusterConfig(const context::Call& run, const std::string& project, const std::string& name) {
  auto got = getCluster(run, project, name, false);
  if (!got) return std::unexpected(got.error());
  if (run.Globals.OutputGiven) return utils::Fail("output flag is not supported");
  auto encoded = JSONCodec().Encode(**got, {});
  if (!encoded) return std::unexpected(encoded.error());
  auto object = utils::json::ParseOrNull(*encoded);
  if (object.is_object()) object.erase("status");
  auto [handled, printed] = printer::PrintObject(printer::Form::kYaml, object.dump(), run.Out);
  return printed;
}

utils::Result<void> StartCluster(const context::Call& run, const std::string& name, const std::string& project) {
  return PowerControl(run, name, project, "Running");
}

utils::Result<void> StopCluster(const context::Call& run, const std::string& name, const std::string& project) {
  return PowerControl(run, name, project, "Stopped");
}

utils::Result<void> GetClusterCloudEvents(const context::Call& run, const std::string& name, const std::string& project) {
  return CloudEvents(run, name, project, {},
                     [](const auto& ext, const auto& ctx, const Options& o) { return ext.ClusterCloudEvents(ctx, o); });
}

utils::Result<void> GetNodegroupCloudEvents(const context::Call& run, const std::string& nodegroup, const std::string& name,
                                            const std::string& project) {
  return CloudEvents(run, name, project, {{"ng_name", nodegroup}},
                     [](const auto& ext, const auto& ctx, const Options& o) { return ext.NodegroupCloudEvents(ctx, o); });
}

utils::Result<void> GetAddonCloudEvents(const context::Call& run, const std::string& addon, const std::string& name,
                                        const std::string& project) {
  return CloudEvents(run, name, project, {{"addon_name", addon}},
                     [](const auto& ext, const auto& ctx, const Options& o) { return ext.AddonCloudEvents(ctx, o); });
}

utils::Result<void> GetProvisionCloudEvents(const context::Call& run, const std::string& name, const std::string& project) {
  return CloudEvents(run, name, project, {}, [](const auto& ext, const auto& ctx, const Options& o) {
    return ext.ClusterProvisionCloudEvents(ctx, o);
  });
}

utils::Result<void> GetClusterTaskset(const context::Call& run, const std::string& name, const std::string& project) {
  return PrintTasksets(run, run.Out, name, project, true, false);
}

utils::Result<void> PrintAppliedClusterTasksets(const context::Call& run, std::ostream& out, const std::string& name,
                                                const std::string& project) {
  return PrintTasksets(run, out, name, project, false, true);
}

}  // namespace tkctl::cluster
