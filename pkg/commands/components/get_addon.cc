// `get addon`: every add-on of the project (one row each), one add-on with its ownership,
// labels and versions, or the add-ons that carry every label of a list. With the output flag
// only JSON or YAML is printed.
#include <algorithm>
#include <future>

#include "pkg/apps/addon/listing.h"
#include "pkg/apps/addon/records.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/commands/common.h"
#include "pkg/commands/components/views.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/components/common.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/share/share.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

std::string TypeLabel(const models::AddonFullSpec& a) {
  if (a.Type == "Managed") return "System [" + a.Subtype + "]";
  if (a.Type != "System") return "";
  static const std::pair<const char*, const char*> labels[] = {
      {"HelmChart", "Helm 3"},
      {"NativeYAML", "k8s YAML"},
      {"HelmRepo", "Helm 3 - Helm Repo"},
      {"GitRepoWithNativeYAML", "k8s YAML - Git Repo"},
      {"GitRepoWithHelm", "Helm 3 - Git Repo"},
      {"HelmCatalogApp", "Helm 3 - Catalog"},
  };
  for (const auto& [subtype, label] : labels)
    if (a.Subtype == subtype) return label;
  return "Helm 2 (Deprecated)";
}

// Subtypes whose versions are workload snapshots; the others keep task-set snapshots.
bool WorkloadVersions(const std::string& subtype) {
  for (const char* s : {"HelmChart", "Helm", "HelmRepo", "GitRepoWithHelm", "GitRepoWithNativeYAML", "NativeYAML",
                        "HelmCatalogApp"})
    if (subtype == s) return true;
  return false;
}

class GetAddonOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&label_, "label", "L", "", "labels that are associated an addons");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The label view lists every add-on with the labels: a name beside it would be ignored.
    if (!label_.empty() && !args.empty() && !Given(cmd, "v3"))
      return utils::Fail(Sprintf("accepts %d arg(s) with --label, received %d", 0, args.size()));
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) return GetOneOrAll(factory_.Call(cmd), delivery::kAddonRoad, args);
    if (!label_.empty()) return LabelView(cmd);
    if (args.size() == 1) return OneView(cmd, args[0]);
    return AllView(cmd);
  }

 private:
  utils::Result<void> LabelView(cli::Command& cmd) {
    auto wanted = documents::ValidateLabel(label_);
    if (!wanted) return std::unexpected(wanted.error());
    auto& cfg = factory_.Config();
    auto all = addon::ListAllAddons(cfg, cfg.ProjectID);
    if (!all) return std::unexpected(all.error());
    printer::RecordRows rows;
    std::vector<std::string> seen;
    for (const auto& a : *all) {
      bool match = std::ranges::find(seen, a.AddonName) == seen.end();
      for (const auto& [k, v] : *wanted) {
        auto it = a.Labels.find(k);
        match = match && it != a.Labels.end() && it->second == v;
      }
      if (!match) continue;
      seen.push_back(a.AddonName);
      rows.Add(a);
    }
    rows.Print(kAddonLabelRow, factory_.Call(cmd).Out);
    return {};
  }

  utils::Result<void> OneView(cli::Command& cmd, const std::string& name) {
    auto& cfg = factory_.Config();
    const std::string project = cfg.ProjectID;
    const bool output = Given(cmd, "output");
    printer::RecordRows rows;
    // The versions shown, of whichever source answered.
    std::vector<models::WorkloadSnapshot> workload_versions;
    std::vector<models::TaskSetSnapshot> task_versions;
    auto managed = addon::GetManagedAddon(cfg, name, project);
    if (managed) {
      std::vector<share::ProjectID> shared;
      for (const auto& p : managed->ManagedAddonStatus.ProjectManagedAddonShare) shared.emplace_back(p.ProjectID);
      if (output) return PrintJsonOrYaml(cmd, FormsOf(*managed), factory_.Call(cmd).Out);
      auto owner = share::GetOwnershipDetails(factory_.Config(), project, managed->TovikMeta.RequestMeta.ProjectID,
                                              managed->ManagedAddonSpec.ShareMode, shared);
      share::PrintOwnershipDetails(owner.ownership, owner.details, factory_.Call(cmd).Out);
      for (const auto& ref : managed->ManagedAddonSpec.SnapshotRefs) rows.Add(ref);
    } else {
      factory_.Logger().Debugf("fetching addon version using managed addon api failed; err: %s", managed.error().Text());
      auto all = addon::ListAllAddons(cfg, project);
      if (!all) return std::unexpected(all.error());
      auto found = std::ranges::find_if(*all, [&](const auto& a) { return a.AddonName == name; });
      // An add-on that is not there is an error in every output form.
      if (found == all->end()) return utils::Fail(Sprintf("addon %s does not exist", name));
      factory_.Logger().Debugf("addon type; %s", found->Type);
      if (!output) {
        std::vector<share::ProjectID> shared;
        for (const auto& p : found->ProjectAddonShareList) shared.emplace_back(p.ProjectID);
        auto owner = share::GetOwnershipDetails(factory_.Config(), project, found->ProjectID, found->ShareMode, shared);
        share::PrintOwnershipDetails(owner.ownership, owner.details, factory_.Call(cmd).Out);
        factory_.Call(cmd).Out << documents::CustomLabelPrinter(&found->Labels);
        factory_.Call(cmd).Out.flush();
      }
      if (WorkloadVersions(found->Subtype)) {
        auto versions = addon::GetAddonVersionList(cfg, name, project);
        if (!versions) return std::unexpected(versions.error());
        if (output) return PrintJsonOrYaml(cmd, FormsOf(*versions), factory_.Call(cmd).Out);
        workload_versions = std::move(*versions);
        for (const auto& v : workload_versions) rows.Add(v);
      } else {
        auto versions = addon::GetAddonVersionTaskList(cfg, name, project);
        if (!versions) return std::unexpected(versions.error());
        if (output) return PrintJsonOrYaml(cmd, FormsOf(*versions), factory_.Call(cmd).Out);
        task_versions = std::move(*versions);
        for (const auto& v : task_versions) rows.Add(v);
      }
    }
    if (rows.Empty())
      return utils::Fail(Sprintf("missing addon versions for %s \ncreate addon version(s) using 'tkctl create addon "
                                 "version -f <path-to-addon-version-yaml>'",
                                 name));
    rows.Print(kAddonVersionRow, factory_.Call(cmd).Out);
    return {};
  }

  utils::Result<void> AllView(cli::Command& cmd) {
    auto& cfg = factory_.Config();
    const std::string project = cfg.ProjectID;
    auto task = std::async(std::launch::async, [&cfg, project] {
      auto all = addon::ListAllAddons(cfg, project);
      if (all)
        for (auto& a : *all) a.Type = TypeLabel(a);
      return all;
    });
    auto all = task.get();
    if (!all) return std::unexpected(all.error());
    if (Given(cmd, "output")) {
      printer::RecordForms both{utils::json::Value::array(), utils::json::Value::array()};
      auto summaries = all->empty() ? printer::RecordForms{} : FormsOf(*all);
      both.json.push_back(std::move(summaries.json));
      both.json.push_back(nullptr);
      both.yaml.push_back(std::move(summaries.yaml));
      both.yaml.push_back(nullptr);
      return PrintJsonOrYaml(cmd, both, factory_.Call(cmd).Out);
    }
    for (const auto& a : *all) factory_.Logger().Debug(a);
    std::ranges::sort(*all, [](const auto& x, const auto& y) { return x.AddonName < y.AddonName; });
    printer::RecordRows rows;
    for (const auto& a : *all) rows.Add(a, {{"ownership", share::GetOwnershipType(project, a.ProjectID)}});
    rows.Print(kAddonListRow, factory_.Call(cmd).Out);
    return {};
  }

  std::string label_;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(GetAddonOptions);

}  // namespace tkctl::commands
