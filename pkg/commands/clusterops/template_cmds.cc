// Cluster templates and their snapshots: `get|delete clustertemplate` and `get|delete
// clustertemplatesnapshot` (the apply of template documents is the apply command's).
#include <string>
#include <vector>

#include "pkg/infra/cluster/views.h"
#include "pkg/infra/clustertemplate/clustertemplate.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/view.h"
#include "pkg/runtime/record/record.h"
#include "proto/models/cluster.rec.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::clusterops {
namespace {

using utils::gofmt::Sprintf;

// The list reply in JSON or YAML, or a table of one row per result.
template <class List>
utils::Result<void> PrintList(const cli::Command& cmd, const List& list,
                              utils::gofmt::CheckedFormat<std::string> marshal_error, const printer::ViewRow& view) {
  auto& out = cmd.OutOrStdout();
  if (OutputGiven(cmd)) {
    auto json = list.MarshalJSON();
    if (!json) return std::unexpected(json.error());
    return PrintRecordJsonOrYaml(OutputFlag(cmd), {{*json, record::PrintYAML(list)}}, false, out);
  }
  printer::ViewTable table(view);
  for (const auto& r : list.Results) {
    auto json = r.MarshalJSON();
    if (!json) return utils::Fail(Sprintf(marshal_error, json.error().Text()));
    table.Add(utils::json::Parse(*json).value_or(utils::json::Value()));
  }
  table.Print(out);
  return {};
}

class GetClusterTemplateOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().IntVar(&limit_, "limit", "l", 10, "Set the pagenation limit");
    cmd.Flags().IntVar(&offset_, "offset", "e", 0, "Set the pagenation offset");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto list = clustertemplate::GetClusterTemplates(factory_.Config(), *project, args.empty() ? "" : args[0],
                                                     limit_, offset_);
    if (!list) return std::unexpected(list.error());
    if (list->Results.empty()) return utils::Fail("template not found");
    return PrintList(cmd, *list, "failed to marshal cluster template result: %s",
                     cluster::kClusterTemplateView);
  }

 private:
  int limit_ = 10, offset_ = 0;
};

class GetClusterTemplateSnapshotOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().IntVar(&limit_, "limit", "l", 10, "Set the pagenation limit");
    cmd.Flags().IntVar(&offset_, "offset", "e", 0, "Set the pagenation offset");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto list = clustertemplate::GetClusterTemplateSnapshots(factory_.Config(), *project, args[0],
                                                             args.size() == 2 ? args[1] : "", limit_, offset_);
    if (!list) return std::unexpected(list.error());
    if (list->Results.empty()) return utils::Fail("template snapshot not found");
    return PrintList(cmd, *list, "failed to marshal cluster template snpshot result: %s",
                     cluster::kClusterTemplateSnapshotView);
  }

 private:
  int limit_ = 10, offset_ = 0;
};

class DeleteClusterTemplateOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& cfg = factory_.Config();
    for (const auto& name : args) {
      if (auto gone = clustertemplate::DeleteClusterTemplate(cfg, cfg.ProjectID, name); !gone) return gone;
      factory_.Logger().Info(Sprintf("Deleted %s", name));
      cmd.OutOrStdout() << "Deleted " << name << "\n";
    }
    return {};
  }
};

class DeleteClusterTemplateSnapshotOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& cfg = factory_.Config();
    for (size_t i = 1; i < args.size(); ++i) {
      if (auto gone = clustertemplate::DeleteClusterTemplateSnapshot(cfg, cfg.ProjectID, args[0], args[i]); !gone)
        return gone;
      factory_.Logger().Info(Sprintf("Deleted %s", args[i]));
      cmd.OutOrStdout() << "Deleted " << args[i] << "\n";
    }
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(GetClusterTemplateOptions);
TKCTL_REGISTER_OPTIONS(GetClusterTemplateSnapshotOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterTemplateOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterTemplateSnapshotOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
