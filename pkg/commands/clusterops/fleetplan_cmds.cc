// Fleet plans on the typed road (`execute|cancel|status|getjobs|gettargets|get|delete
// fleetplan`): the options objects check the arguments and hand over to the fleet-plan
// client, which prints the results itself.
#include <string>
#include <vector>

#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/registry.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/infra/fleetplan/fleetplan.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

// One client call per command; the rows fix the argument counts.
using Call = utils::Result<void> (*)(const context::Call&, const std::vector<std::string>&);

template <Call kCall>
class FleetPlanCallOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    return kCall(factory_.Call(cmd), args);
  }
};

utils::Result<void> Execute(const context::Call& run, const std::vector<std::string>& a) {
  return fleetplan::FleetPlanV3Execute(run, a[0]);
}

class ExecuteFleetPlanOptions : public FleetPlanCallOptions<Execute> {
  using FleetPlanCallOptions::FleetPlanCallOptions;
};
class CancelFleetPlanOptions : public FleetPlanCallOptions<fleetplan::FleetPlanV3Cancel> {
  using FleetPlanCallOptions::FleetPlanCallOptions;
};
class FleetPlanStatusOptions : public FleetPlanCallOptions<fleetplan::FleetPlanV3GetJobStatus> {
  using FleetPlanCallOptions::FleetPlanCallOptions;
};
class GetJobsFleetPlanOptions : public FleetPlanCallOptions<fleetplan::FleetPlanV3GetJobs> {
  using FleetPlanCallOptions::FleetPlanCallOptions;
};
class GetTargetsFleetPlanOptions : public FleetPlanCallOptions<fleetplan::FleetPlanV3GetTargets> {
  using FleetPlanCallOptions::FleetPlanCallOptions;
};

class GetFleetPlanOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().IntVar(&limit_, "limit", "", 0, "limit");
    cmd.PersistentFlags().IntVar(&offset_, "offset", "", 0, "offset");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (!args.empty()) return hub::client::road::Get(factory_.Call(cmd), fleetplan::kFleetPlanRoad, args[0]);
    auto listed =
        hub::client::road::List(factory_.Call(cmd), fleetplan::kFleetPlanRoad, {.limit = limit_, .offset = offset_});
    if (!listed) return std::unexpected(listed.error());
    return {};
  }

 private:
  int limit_ = 0, offset_ = 0;
};

class DeleteFleetPlanOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  // Every plan named is deleted, in order, up to the first failure: a second name is never
  // passed over in silence.
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    factory_.Logger().Debug(Sprintf("Start [%s %s]", cmd.CommandPath(), args[0]));
    for (const auto& name : args)
      if (auto gone = fleetplan::FleetPlanV3Delete(factory_.Call(cmd), name); !gone) return gone;
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(ExecuteFleetPlanOptions);
TKCTL_REGISTER_OPTIONS(CancelFleetPlanOptions);
TKCTL_REGISTER_OPTIONS(FleetPlanStatusOptions);
TKCTL_REGISTER_OPTIONS(GetJobsFleetPlanOptions);
TKCTL_REGISTER_OPTIONS(GetTargetsFleetPlanOptions);
TKCTL_REGISTER_OPTIONS(GetFleetPlanOptions);
TKCTL_REGISTER_OPTIONS(DeleteFleetPlanOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
