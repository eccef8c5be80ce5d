// The blueprint commands other than `create blueprint version`: create, get, delete,
// publish, set blueprintversion, share and status (the fleet-publish jobs). Create, get and
// delete take the typed road when the global v3 flag is given; the others work over REST.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/commands/components/delivery_common.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/components/share_options.h"
#include "pkg/commands/components/views.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/delete.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/services/documents/documents.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/printer/printer.h"
#include "pkg/apps/share/share.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

class CreateBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&type_, "type", "t", "custom",
                          "provide the type of blueprint you want to create - \"custom\" or \"golden\"");
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to create a blueprint using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return FileOrWords(cmd, args, cli::ExactArgs(1), SeeExamples(cmd.Example));
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (auto ok = blueprint::ValidateType(type_); !ok) return ok;
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    if (Given(cmd, "v3")) return delivery::BlueprintV3Apply(factory_.Call(cmd), args, YamlConfigPath);
    auto& cfg = factory_.Config();
    std::string project_id = cfg.ProjectID;
    if (!Given(cmd, "config-file")) return blueprint::CreateBlueprint(cfg, args[0], project_id, type_);
    auto content = documents::ReadYAMLFileContents(factory_.Logger(), YamlConfigPath);
    if (!content) return std::unexpected(content.error());
    auto doc = utils::yaml::Load(*content);
    if (!doc) return std::unexpected(doc.error());
    const std::string project = Text(*doc, {"metadata", "project"});
    if (!project.empty()) {
      auto id = config::GetProjectIdByNameInConfig(cfg, project);
      if (!id) return std::unexpected(id.error());
      project_id = *id;
    }
    return blueprint::CreateBlueprint(cfg, Text(*doc, {"metadata", "name"}), project_id, type_);
  }

  std::string YamlConfigPath;

 private:
  std::string type_;
};

std::string FleetValues(const models::Blueprint& bp) {
  const auto& placement = bp.BlueprintSpec.Placement;
  if (!placement || placement->PlacementType != "ClusterFleet") return "N/A";
  return Join(placement->Fleets, ", ");
}

class GetBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;


  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) return args.size() == 1 ? delivery::BlueprintV3Get(factory_.Call(cmd), args[0]) : delivery::BlueprintV3List(factory_.Call(cmd));
    auto project = commands::GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    auto& cfg = factory_.Config();
    if (args.empty()) return Summary(cmd, cfg, *project);

    auto bp = blueprint::GetBlueprint(cfg, args[0], *project);
    if (!bp) return std::unexpected(bp.error());
    std::vector<share::ProjectID> shared;
    for (const auto& p : bp->BlueprintStatus.BlueprintProjectShareList) shared.emplace_back(HashText(p.ProjectID.ID));
    auto versions = blueprint::GetBlueprintSnapshots(cfg, args[0], *project);
    if (!versions) return std::unexpected(versions.error());
    if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*versions));
    auto owner = share::GetOwnershipDetails(factory_.Config(), *project, bp->TovikMeta.RequestMeta.ProjectID,
                                            bp->BlueprintSpec.ShareMode,
                                            shared);
    share::PrintOwnershipDetails(owner.ownership, owner.details);
    auto& out = cmd.OutOrStdout();
    out << "FLEET VALUES: " << FleetValues(*bp) << "\n";
    out << Sprintf("LAST PUBLISHED JOB ID: %d\n", bp->BlueprintStatus.LastPublishedRevision);
    const auto& placement = bp->BlueprintSpec.Placement;
    out << "AUTO PUBLISH: " << (placement && placement->AutoPublish ? "ENABLED" : "DISABLED") << "\n";
    printer::RecordRows rows;
    for (const auto& v : *versions) rows.Add(v);
    rows.Print(kBlueprintVersionRow, out);
    return {};
  }

 private:
  static utils::Result<void> Summary(cli::Command& cmd, config::Config& cfg, const std::string& project) {
    auto summaries = blueprint::GetBlueprintSummary(cfg, project);
    if (!summaries) return std::unexpected(summaries.error());
    if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*summaries));
    printer::RecordRows rows;
    for (const auto& s : *summaries)
      rows.Add(s, {{"ownership", share::GetOwnershipType(project, HashText(s.ProjectID.ID))}});
    rows.Print(kBlueprintSummaryRow, cmd.OutOrStdout());
    return {};
  }
};

class DeleteBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The typed road deletes one blueprint: further names would silently stay.
    if (Given(cmd, "v3")) return cli::ExactArgs(1)(cmd, args);
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    if (Given(cmd, "v3")) return delivery::BlueprintV3Delete(factory_.Call(cmd), args[0]);
    auto project = commands::GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    for (const auto& name : args) {
      if (auto done = blueprint::DeleteBlueprint(factory_.Config(), name, *project); !done) return done;
      factory_.Logger().Infof("Deleted %s", name);
    }
    return {};
  }
};

class PublishBlueprintOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;


  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return utils::Fail("failed to determine the project id");
    if (auto done = blueprint::PublishBlueprintToFleet(factory_.Config(), args[0], args[1], *project); !done)
      return utils::Fail(Sprintf("failed to publish blueprint (%s) due to error: %s", args[0], done.error().Text()));
    return {};
  }
};

class SetBlueprintVersionOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) return utils::Fail("this command is not yet supported by --v3");
    return cli::ExactArgs(3)(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    auto project = commands::GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return std::unexpected(project.error());
    auto& cfg = factory_.Config();
    auto version = blueprint::GetBlueprintVersionSnapshot(cfg, args[0], args[1], *project);
    if (!version) return std::unexpected(version.error());
    const std::string& action = args[2];
    const bool enabled = version->BlueprintSnapshotSpec.Enabled;
    auto& out = cmd.OutOrStdout();
    if (action != "enable" && action != "disable")
      return utils::Fail(Sprintf("wrong option given. See example: %s", cmd.Example));
    if ((action == "enable") == enabled) {
      out << Sprintf("Blueprint %s version %s is already %sd\n", args[0], args[1], action);
      return {};
    }
    if (auto done = blueprint::UpdateBlueprintVersionStatus(cfg, *project, version->TovikMeta.Name, action); !done)
      return done;
    out << Sprintf("Blueprint %s version %s is successfully %sd\n", args[0], args[1], action);
    return {};
  }
};

class ShareBlueprintOptions : public ShareOptionsBase {
 public:
  explicit ShareBlueprintOptions(Factory& f) : ShareOptionsBase(f, "blueprint") {}

  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    auto bp = blueprint::GetBlueprint(cfg, args[0], cfg.ProjectID);
    if (!bp) return std::unexpected(bp.error());
    const std::string name = bp->TovikMeta.Name;
    auto send = [&](bool assign, const std::string& mode, const std::vector<std::string>& ids) -> utils::Result<void> {
      auto reply = assign ? blueprint::AssignBlueprintToProjects(cfg, name, cfg.ProjectID, mode, ids)
                          : blueprint::UnassignBlueprintFromProjects(cfg, name, cfg.ProjectID, mode, ids);
      if (!reply) return std::unexpected(reply.error());
      return {};
    };
    return Share(send, bp->BlueprintSpec.ShareMode,
                 Sprintf("Blueprint %s is shared across all projects. If you want to unassign, use \"share blueprint "
                         "%s --none\" command and then assign to the required projects.",
                         name, name));
  }
};

class BlueprintFleetJobStatusOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;


  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(cmd);
    if (!project) return utils::Fail("failed to determine the project id");
    auto jobs = blueprint::GetBlueprintFleetJobStatus(factory_.Config(), args[0], args.size() > 1 ? args[1] : "", *project);
    if (!jobs) return std::unexpected(jobs.error());
    if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*jobs));
    printer::RecordRows rows;
    for (const auto& job : *jobs) rows.Add(job);
    rows.Print(kBlueprintJobRow, cmd.OutOrStdout());
    return {};
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateBlueprintOptions);
TKCTL_REGISTER_OPTIONS(GetBlueprintOptions);
TKCTL_REGISTER_OPTIONS(DeleteBlueprintOptions);
TKCTL_REGISTER_OPTIONS(PublishBlueprintOptions);
TKCTL_REGISTER_OPTIONS(SetBlueprintVersionOptions);
TKCTL_REGISTER_OPTIONS(ShareBlueprintOptions);
TKCTL_REGISTER_OPTIONS(BlueprintFleetJobStatusOptions);

}  // namespace tkctl::commands
