// The data-protection policy and job commands: `create`, `update`, `delete` and
// `get dp-policy`; `create` and `get dp-job`.
#include "pkg/services/datecell/datecell.h"
#include "pkg/commands/dataprotection/common.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/dataprotection/dpjob/dpjob.h"
#include "pkg/dataprotection/dppolicy/dppolicy.h"

namespace tkctl::commands::dataprotection {
namespace {

constinit const printer::StaticViewRow kDPPolicyView{[] {
  return printer::ViewRow{{
      {"Name", "metadata.name"},
      {"Type", "dataProtectionPolicyType"},
      {"Created At", "", &datecell::CreatedAtCell},
  }};
}};

std::string JobStatusCell(const utils::json::Value& item) {
  const bool restore = item.value("type", "") == "Restore";
  auto it = item.find(restore ? "phase" : "backup_phase");
  return it != item.end() && it->is_string() ? it->get<std::string>() : "";
}

// A job's time in the older kinds' layout; a job that has none shows an empty cell.
std::string JobTimeCell(const utils::json::Value& item, const char* key) {
  auto it = item.find(key);
  return it != item.end() && it->is_string() ? datecell::UnixDateOfText(it->get<std::string>()) : "";
}
std::string JobStartedCell(const utils::json::Value& item) { return JobTimeCell(item, "created_at"); }
std::string JobCompletedCell(const utils::json::Value& item) { return JobTimeCell(item, "modified_at"); }

constinit const printer::StaticViewRow kDPJobView{[] {
  return printer::ViewRow{{
      {"Name", "name"},
      {"Type", "type"},
      {"Cluster", "cluster_name"},
      {"Status", "", &JobStatusCell},
      {"Started At", "", &JobStartedCell},
      {"Completed At", "", &JobCompletedCell},
  }};
}};

bool ValidPolicyType(const std::string& t) { return t == "backup" || t == "restore"; }

void AddPolicyFlags(cli::Command& cmd, dppolicy::PolicyArgs& a, const char* type_help) {
  cmd.Flags().StringVar(&a.policy_type, "type", "", "", type_help);
  cmd.Flags().StringVar(&a.storage_location, "location", "", "", "Location for the policy");
  cmd.Flags().StringVar(&a.snapshot_location, "snapshot-location", "", "", "Snapchat location for the policy");
  cmd.Flags().StringVar(&a.retention_period, "retention-period", "", "", "Retention period for the policy");
  cmd.Flags().StringSliceVar(&a.included_namespaces, "include-namespace", "", {}, "Include namespace for the policy");
  cmd.Flags().StringSliceVar(&a.excluded_namespaces, "exclude-namespace", "",
                             {"tovik-system", "tovik-infra", "openebs", "kube-system", "kube-node-lease", "kube-public"},
                             "Exclude namespace for the policy");
  cmd.Flags().StringVar(&a.label_selector, "label-selector", "", "", "Label selector for the policy");
  cmd.Flags().BoolVar(&a.restore_pvs, "restore-pvs", "", false, "Restore PVC's for the policy");
}

// `create dp-policy` (the type required) and `update dp-policy`.
template <bool Creates>
class DPPolicyOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddPolicyFlags(cmd, args_, Creates ? "Type of the policy (Backup/Restore)" : "Type for the policy (Backup/Restore)");
    if (Creates) (void)cmd.MarkFlagRequired("type");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (auto n = cli::ExactArgs(1)(cmd, args); !n) return n;
    if (Creates && args_.policy_type.empty()) return utils::Fail("Please provide the type for the policy (Backup/Restore");
    if (!ValidPolicyType(args_.policy_type)) return utils::Fail("Please provide a valid policy type");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    dppolicy::PolicyArgs a = args_;
    a.name = args[0];
    const context::Call run = factory_.Call(cmd);
    return Creates ? dppolicy::Create(run.Logger, run.Config, a, run.Out) : dppolicy::Update(run.Logger, run.Config, a, run.Out);
  }

 private:
  dppolicy::PolicyArgs args_;
};
using createDPPolicyOptions = DPPolicyOptions<true>;
TKCTL_REGISTER_OPTIONS(createDPPolicyOptions);
using updateDPPolicyOptions = DPPolicyOptions<false>;
TKCTL_REGISTER_OPTIONS(updateDPPolicyOptions);

class createDPJobOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&args_.policy, "policy", "", "", "Policy for the job");
    cmd.Flags().StringSliceVar(&args_.clusters, "cluster", "", {}, "Cluster for the job");
    cmd.Flags().StringVar(&args_.schedule, "schedule", "", "", "Schedule for the job");
    cmd.Flags().StringVar(&args_.source_cluster, "source-cluster", "", "", "Source cluster for the job");
    cmd.Flags().StringVar(&args_.restore_from_backup, "restore-from-backup", "", "", "Restore from backup for the job");
    cmd.Flags().StringVar(&args_.restore_type, "restoreType", "", "", "Restore type from backup, for the job");
    cmd.Flags().StringVar(&args_.backup_policy, "backupPolicy", "", "", "Backup policy name, for the job");
    (void)cmd.MarkFlagRequired("policy");
    (void)cmd.MarkFlagRequired("cluster");
  }
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override {
    if (args_.policy.empty()) return utils::Fail("Please provide the policy for the job");
    for (const auto& c : args_.clusters)
      if (!c.empty()) return {};
    return utils::Fail("Please provide the cluster for the job");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    const context::Call run = factory_.Call(cmd);
    return dpjob::Create(run.Logger, run.Config, args_, run.Out);
  }

 private:
  dpjob::JobArgs args_;
};
TKCTL_REGISTER_OPTIONS(createDPJobOptions);

class getDPJobOptions : public DPGetOptions {
 public:
  using DPGetOptions::DPGetOptions;
  // A name is accepted and not used: the jobs of the project are listed.
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    const context::Call run = factory_.Call(cmd);
    auto list = dpjob::ListDataProtectionJob(run.Config, limit_, offset_);
    if (!list) return std::unexpected(list.error());
    std::vector<printer::RecordForms> rows;
    for (const auto& j : list->first) rows.push_back(DPForms(j));
    return DPPrint(run.Globals.GivenOutput(), rows, false, kDPJobView, run.Out);
  }

};
TKCTL_REGISTER_OPTIONS(getDPJobOptions);

using deleteDPpolicyOptions = DPDeleteOptions<&dppolicy::Delete>;
TKCTL_REGISTER_OPTIONS(deleteDPpolicyOptions);

using getDPPolicyOptions =
    DPRecordGetOptions<&dppolicy::Get, &dppolicy::ListDataProtectionPolicy, kDPPolicyView,
                       &DPRow<models::DataProtectionPolicy>>;
TKCTL_REGISTER_OPTIONS(getDPPolicyOptions);

}  // namespace
}  // namespace tkctl::commands::dataprotection
