// `get agent|pipeline|repository|infraprovisioner|trigger [name]`: one record by name or the
// first page of the project's records on the older road; with --v3 (where the kind has a
// current form) the current kind's get or list.
#include <ostream>
#include <string>
#include <vector>

#include "pkg/apps/agent/agent.h"
#include "pkg/apps/agent/v3.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/pipeline/pipeline.h"
#include "pkg/apps/pipeline/v3.h"
#include "pkg/apps/pipeline/views.h"
#include "pkg/apps/repository/repository.h"
#include "pkg/apps/repository/views.h"
#include "pkg/apps/trigger/trigger.h"
#include "pkg/commands/get_one_or_all.h"
#include "pkg/commands/gitops/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/infraprovisioner/infraprovisioner.h"
#include "pkg/infra/infraprovisioner/rest_views.h"

namespace tkctl::commands::gitops {
namespace {

// What the get of one kind of records differs in: the older road's get and page, its table,
// and the current kind's get and list (none where the kind has no current form).
template <class T>
struct RecordGetRow {
  utils::Result<T> (*get)(const config::Config& cfg, const std::string& name, const std::string& project);
  utils::Result<std::vector<T>> (*page)(const config::Config& cfg, const std::string& project);
  void (*table)(const std::vector<T>& records, std::ostream& out);
  const ::tkctl::hub::client::road::KindRoad* v3 = nullptr;
};

// The row declares the count (at most one name).
template <class T>
class GetRecordOptions : public FactoryOptions {
 public:
  GetRecordOptions(Factory& factory, const RecordGetRow<T>& row) : FactoryOptions(factory), row_(row) {}

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (row_.v3 != nullptr && V3Given(cmd)) return GetOneOrAll(factory_.Call(cmd), *row_.v3, args);
    const config::Config& cfg = factory_.Config();
    return GetOneOrPage(
        factory_, cmd, args, [&cfg, this](const std::string& name, const std::string& project) { return row_.get(cfg, name, project); },
        [&cfg, this](const std::string& project) { return row_.page(cfg, project); }, row_.table);
  }

 private:
  const RecordGetRow<T>& row_;
};

// The older road's lists show one page of this many records.
constexpr long long kRecordPage = 50;

// The first page of a kind's older listing.
template <auto List>
auto FirstRecordPage(const config::Config& cfg, const std::string& project) {
  return List(cfg, project, kRecordPage, 0);
}

constexpr RecordGetRow<models::Agent> kGetAgent{
    .get = ::tkctl::agent::GetAgent,
    .page = FirstRecordPage<::tkctl::agent::ListAgents>,
    .table = ::tkctl::agent::PrintAgentRecords,
    .v3 = &::tkctl::agent::kAgentRoad};

constexpr RecordGetRow<models::Pipeline> kGetPipeline{
    .get = ::tkctl::pipeline::GetPipeline,
    .page = FirstRecordPage<::tkctl::pipeline::ListPipelines>,
    .table = ::tkctl::pipeline::PrintPipelines,
    .v3 = &::tkctl::pipeline::kPipelineRoad};

constexpr RecordGetRow<models::Repository> kGetRepository{
    .get = ::tkctl::repository::GetRepository,
    .page = FirstRecordPage<::tkctl::repository::ListRepos>,
    .table = ::tkctl::repository::PrintRepos,
    .v3 = &::tkctl::delivery::kRepositoryRoad};

constexpr RecordGetRow<models::InfraProvisioner> kGetInfraProvisioner{
    .get = ::tkctl::infraprovisioner::GetInfraProvisioner,
    .page = [](const config::Config& cfg,
               const std::string& project) -> utils::Result<std::vector<models::InfraProvisioner>> {
      auto page = ::tkctl::infraprovisioner::ListInfraProvisioners(cfg, project, static_cast<int>(kRecordPage), 0);
      if (!page) return std::unexpected(page.error());
      return std::move(page->first);
    },
    .table = ::tkctl::infraprovisioner::PrintInfraProvisioners,
    .v3 = &::tkctl::infraprovisioner::kInfraProvisionerRoad};

// Triggers have no current form: --v3 changes nothing.
constexpr RecordGetRow<models::Trigger> kGetTrigger{
    .get = ::tkctl::trigger::GetTrigger,
    .page = FirstRecordPage<::tkctl::trigger::ListTriggers>,
    .table = ::tkctl::trigger::PrintTriggers};

using GetAgentOptions = OfKind<GetRecordOptions<models::Agent>, kGetAgent>;
using GetPipelineOptions = OfKind<GetRecordOptions<models::Pipeline>, kGetPipeline>;
using GetRepositoryOptions = OfKind<GetRecordOptions<models::Repository>, kGetRepository>;
using GetInfraProvisionerOptions = OfKind<GetRecordOptions<models::InfraProvisioner>, kGetInfraProvisioner>;
using GetTriggerOptions = OfKind<GetRecordOptions<models::Trigger>, kGetTrigger>;

TKCTL_REGISTER_OPTIONS(GetAgentOptions);
TKCTL_REGISTER_OPTIONS(GetPipelineOptions);
TKCTL_REGISTER_OPTIONS(GetRepositoryOptions);
TKCTL_REGISTER_OPTIONS(GetInfraProvisionerOptions);
TKCTL_REGISTER_OPTIONS(GetTriggerOptions);

}  // namespace
}  // namespace tkctl::commands::gitops
