// Cluster templates and their snapshots: `get|delete clustertemplate` and `get|delete
// clustertemplatesnapshot` (the apply of template documents is the apply command's).
#include <span>
#include <string>
#include <vector>

#include "pkg/infra/cluster/views.h"
#include "pkg/infra/clustertemplate/clustertemplate.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/paging_flags.h"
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
utils::Result<void> PrintList(const cli::Command& cmd, std::ostream& out, const List& list,
                              utils::gofmt::CheckedFormat<std::string> marshal_error, const printer::ViewRow& view) {
  // Here the reply is marshalled as a whole, whereas the table below marshals its results one by
  // one.
  if (OutputGiven(cmd)) {
    auto json = list.MarshalJSON();
    if (!json) return std::unexpected(json.error());
    return PrintRecordJsonOrYaml(OutputFlag(cmd), {{*json, record::PrintYAML(list)}}, false, out);
  }
  // Rows are built from the JSON of the results, which the view draws on, not from typed fields.
  // The table is printed after the loop, so a result that fails to marshal ends the command with
  // no partial table. A text that does not parse is added as an empty value instead of stopping
  // the loop.
  printer::ViewTable table(view);
  for (const auto& r : list.Results) {
    auto json = r.MarshalJSON();
    if (!json) return utils::Fail(Sprintf(marshal_error, json.error().Text()));
    table.Add(utils::json::Parse(*json).value_or(utils::json::Value()));
  }
  table.Print(out);
  return {};
}

// Both get commands: a page of the configured project's listing (the paging flags), refused
// when it is empty, printed by PrintList.
class GetTemplatePageOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  // The page size of 10 is repeated in the initialiser of limit_; keep the two equal.
  void AddFlags(cli::Command& cmd) override { AddPagingFlags(cmd, &limit_, 10, &offset_); }

 protected:
  // `fetch` reads the page of a project with limit_ and offset_.
  template <class Fetch>
  utils::Result<void> ShowPage(cli::Command& cmd, const Fetch& fetch, const char* not_found,
                               utils::gofmt::CheckedFormat<std::string> marshal_error, const printer::ViewRow& view) {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // The reading is left to the caller's function object, which runs within this call, so it may
    // capture the arguments by reference.
    auto list = fetch(factory_.Config(), *project);
    if (!list) return std::unexpected(list.error());
    // Tested before the output format, so an empty page gives the error even when JSON or YAML was
    // asked for. An offset past the end counts as well: with 12 templates and an offset of 20 the
    // answer is "not found".
    if (list->Results.empty()) return utils::Fail(not_found);
    return PrintList(cmd, factory_.Call(cmd).Out, *list, marshal_error, view);
  }

  int limit_ = 10, offset_ = 0;
};

// The name is optional and serves as a filter on the listing, not as an exact key, so asking for
// one name can print several rows.
class GetClusterTemplateOptions : public GetTemplatePageOptions {
 public:
  using GetTemplatePageOptions::GetTemplatePageOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto fetch = [&](const config::Config& cfg, const std::string& project) {
      return clustertemplate::GetClusterTemplates(cfg, project, args.empty() ? "" : args[0], limit_, offset_);
    };
    return ShowPage(cmd, fetch, "template not found", "failed to marshal cluster template result: %s",
                    cluster::kClusterTemplateView);
  }
};

class GetClusterTemplateSnapshotOptions : public GetTemplatePageOptions {
 public:
  using GetTemplatePageOptions::GetTemplatePageOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto fetch = [&](const config::Config& cfg, const std::string& project) {
      // The first argument names the template and must be present. A snapshot name is taken when
      // there are exactly two arguments; any other count lists without that filter.
      return clustertemplate::GetClusterTemplateSnapshots(cfg, project, args[0], args.size() == 2 ? args[1] : "",
                                                          limit_, offset_);
    };
    return ShowPage(cmd, fetch, "template snapshot not found", "failed to marshal cluster template snpshot result: %s",
                    cluster::kClusterTemplateSnapshotView);
  }
};

// Deletes the names in turn with `gone`, saying "Deleted <name>" after each; the first
// failure ends the command.
template <class Delete>
utils::Result<void> DeleteTemplatesNamed(Factory& factory, cli::Command& cmd, std::span<const std::string> names,
                                         const Delete& gone) {
  // With names a, b and c and a failure on b, a stays deleted and has been reported, and c is not
  // tried. An empty span is a success.
  for (const auto& name : names) {
    if (auto done = gone(name); !done) return done;
    factory.Logger().Info(Sprintf("Deleted %s", name));
    factory.Call(cmd).Out << "Deleted " << name << "\n";
  }
  return {};
}

// Acts on the configured project, while the get commands resolve theirs through
// GetProjectIdFromFlagAndConfig.
class DeleteClusterTemplateOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& cfg = factory_.Config();
    return DeleteTemplatesNamed(factory_, cmd, args, [&](const std::string& name) {
      return clustertemplate::DeleteClusterTemplate(cfg, cfg.ProjectID, name);
    });
  }
};

class DeleteClusterTemplateSnapshotOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& cfg = factory_.Config();
    // The first argument is the template and the rest are its snapshots: "t s1 s2" deletes s1 and
    // then s2 of t, and "t" alone deletes nothing and succeeds. At least one argument is a
    // precondition, since subspan(1) of an empty span is undefined.
    return DeleteTemplatesNamed(factory_, cmd, std::span(args).subspan(1), [&](const std::string& snapshot) {
      return clustertemplate::DeleteClusterTemplateSnapshot(cfg, cfg.ProjectID, args[0], snapshot);
    });
  }
};

TKCTL_REGISTER_OPTIONS(GetClusterTemplateOptions);
TKCTL_REGISTER_OPTIONS(GetClusterTemplateSnapshotOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterTemplateOptions);
TKCTL_REGISTER_OPTIONS(DeleteClusterTemplateSnapshotOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
