// The workload template commands: create and update from a workload-template document,
// get, delete and share. All but share take the typed road when the global v3 flag is given.
#include "pkg/commands/common.h"
#include "pkg/commands/config_document.h"
#include "pkg/commands/components/share_options.h"
#include "pkg/commands/components/views.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/components/common.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/delete.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/services/documents/documents.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/share/share.h"
#include "pkg/apps/workloadtemplate/convert.h"
#include "pkg/apps/workloadtemplate/workloadtemplate.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;

// Quoted by the create and delete checks when their input is missing. Those messages already break
// the line before it, so the leading newline here leaves a blank line. The indentation is part of
// the YAML and has to survive edits.
constexpr const char* kSampleTemplate =
    "\n--- Example Git repo with Helm\n"
    "apiVersion: config.corvane/v2\n"
    "kind: WorkloadTemplate\n"
    "metadata:\n"
    "  displayName: test-template\n"
    "  name: test-template\n"
    "spec:\n"
    "  artifactType: Helm3\n"
    "  extra:\n"
    "    helm:\n"
    "      atomic: false\n"
    "      cleanUpOnFail: false\n"
    "      description: \"\"\n"
    "      disableOpenAPIValidation: false\n"
    "      force: false\n"
    "      maxHistory: 10\n"
    "      noHooks: false\n"
    "      renderSubChartNotes: false\n"
    "      resetValues: false\n"
    "      reuseValues: false\n"
    "      set: null\n"
    "      skipCRDs: false\n"
    "      timeout: 5m0s\n"
    "      wait: false\n"
    "    repo:\n"
    "      git:\n"
    "        repoArtifactFiles:\n"
    "        - fileType: HelmChartFile\n"
    "          name: helm-chart\n"
    "          relPath: charts/mysql\n"
    "        - fileType: HelmValuesFile\n"
    "          name: helm-values\n"
    "          relPath: charts/mysql/values.yaml\n"
    "        revision: master\n"
    "  repositoryRef: test-repo\n";

// The page size of the template list; every page is read.
constexpr long long kPage = 50;

// The project travels beside the record because the REST calls take it as a separate argument.
struct TemplateDocument {
  std::string project_id;
  models::WorkloadTemplate record;
};

// The document of the config-file flag as the platform's record, in the project it names
// (else the configured one). Its files are read from below the document's directory.
utils::Result<TemplateDocument> ReadTemplate(log::Logger& logger, const config::Config& cfg, const std::string& path) {
  // The configured project is only the fallback handed to the reader; the project_id that comes
  // back is the one the request uses.
  auto read = ReadProjectDocument(logger, cfg, path, cfg.ProjectID);
  if (!read) return std::unexpected(read.error());
  auto dir = workloadtemplate::GetPathToConfig(path);
  if (!dir) return std::unexpected(dir.error());
  auto record = workloadtemplate::ConvertWorkloadTemplateYAMLToModel(read->doc, *dir);
  if (!record) return std::unexpected(record.error());
  return TemplateDocument{std::move(read->project_id), std::move(*record)};
}

// Create and update: a template document sent whole, on the typed road or over REST.
class TemplateFileOptions : public FactoryOptions {
 public:
  using Send = utils::Result<void> (*)(const config::Config&, const std::string&, const models::WorkloadTemplate&);
  // A subclass supplies the help text and the REST call; everything else in Run is common. Send is
  // a plain function pointer, so the call can carry no state of its own. Validate is left to the
  // subclasses, whose messages differ.
  TemplateFileOptions(Factory& f, std::string usage, Send send) : FactoryOptions(f), usage_(std::move(usage)), send_(send) {}
  void AddFlags(cli::Command& cmd) override { AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, usage_); }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args&) override {
    // The typed road gets only the path, before the document is read or converted here, so send_
    // and ReadTemplate play no part in it.
    if (Given(cmd, "v3")) return delivery::WorkloadtemplateV3Apply(factory_.Call(cmd), YamlConfigFilePath);
    auto& cfg = factory_.Config();
    auto doc = ReadTemplate(factory_.Logger(), cfg, YamlConfigFilePath);
    if (!doc) return std::unexpected(doc.error());
    return send_(cfg, doc->project_id, doc->record);
  }

  std::string YamlConfigFilePath;

 private:
  std::string usage_;
  Send send_;
};

class CreateWorkloadTemplateOptions : public TemplateFileOptions {
 public:
  explicit CreateWorkloadTemplateOptions(Factory& f)
      : TemplateFileOptions(f, "Use this flag to create a workload using a YAML file",
                            workloadtemplate::CreateWorkloadTemplate) {}
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The test comes before any look at v3, so the typed road needs the file flag just as REST
    // does. It asks whether the flag was given, not whether its value is usable; that shows when
    // Run reads the file.
    if (!Given(cmd, "config-file"))
      return utils::Fail(Sprintf("please provide config file for creating a workloadtemplate. See examples: \n%s",
                                 kSampleTemplate));
    return NoWordBesideFile(cmd, args, SeeExamples(kSampleTemplate));
  }
};

// Differs from create in the REST call it passes down and in the source of its sample text, which
// is the command's own Example and not kSampleTemplate.
class UpdateWorkloadTemplateOptions : public TemplateFileOptions {
 public:
  explicit UpdateWorkloadTemplateOptions(Factory& f)
      : TemplateFileOptions(f, "Use this flag to update a pipeline using a YAML file",
                            workloadtemplate::UpdateWorkloadTemplate) {}
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (!Given(cmd, "config-file"))
      return utils::Fail(Sprintf("please provide config file for creating a pipeline. See examples: \n%s", cmd.Example));
    return NoWordBesideFile(cmd, args, SeeExamples(cmd.Example));
  }
};

class DeleteWorkloadTemplateOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to delete a workload template using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The REST delete works from names alone, so at least one is required and the file flag does
    // not replace it. Only the typed road accepts a file.
    if (!Given(cmd, "v3")) {
      return cli::MinimumNArgs(1)(cmd, args);
    }
    if (!Given(cmd, "config-file")) {
      // On the typed road without a file, one name is enough; with neither there would be nothing
      // to delete.
      if (args.empty())
        return utils::Fail(Sprintf(
            "please provide config file or name for deleting a workload template. See examples: \n%s", kSampleTemplate));
      return {};
    }
    return NoWordBesideFile(cmd, args, SeeExamples(kSampleTemplate));
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "v3")) {
      // Names go one at a time and the first failure ends the command: if the second of three
      // fails, the first is already deleted and the third is not tried. The empty last argument
      // means that no project is named here.
      for (const auto& name : args)
        if (auto done = delivery::WorkloadtemplateV3Delete(factory_.Call(cmd), name, ""); !done) return done;
      // Deletion by name ends here; what follows concerns the file alone.
      if (YamlConfigFilePath.empty()) return {};
      auto object = hub::client::road::DecodeV3File(delivery::kWorkloadTemplate, YamlConfigFilePath);
      if (!object) return std::unexpected(object.error());
      // The pointer refers into the decoded object, which stays alive until the call below
      // returns. An object without metadata sends an empty name and an empty project.
      const auto* md = (*object)->GetMetadata();
      return delivery::WorkloadtemplateV3Delete(factory_.Call(cmd), md ? md->name : "", md ? md->project : "");
    }
    return DeleteNamedInProject(factory_, cmd, args, workloadtemplate::DeleteWorkloadTemplate);
  }

  std::string YamlConfigFilePath;
};

class GetWorkloadTemplateOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    // Comes before the project lookup, so a project that cannot be determined does not stop the
    // typed road.
    if (Given(cmd, "v3")) return GetOneOrAll(factory_.Call(cmd), delivery::kWorkloadTemplateRoad, args);
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto& cfg = factory_.Config();
    // Both branches fill this one list, so the ownership and table code below is written once.
    std::vector<models::WorkloadTemplate> templates;
    if (args.size() == 1) {
      auto one = workloadtemplate::GetWorkloadTemplate(cfg, args[0], *project);
      if (!one) return std::unexpected(one.error());
      // One named template is printed as a single record. The list branch prints a list, even when
      // it holds one template or none.
      if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(*one), factory_.Call(cmd).Out);
      templates.push_back(std::move(*one));
    } else {
      // With 120 templates the offsets are 0, 50 and 100 and the pages hold 50, 50 and 20; 20 is
      // below 50, so reading stops. With exactly 100, a third and empty page at offset 100 ends
      // the loop. A failed page drops those already read.
      for (long long offset = 0;; offset += kPage) {
        auto page = workloadtemplate::ListWorkloadTemplates(cfg, *project, kPage, offset);
        if (!page) return std::unexpected(page.error());
        const bool last = static_cast<long long>(page->size()) < kPage;
        for (auto& t : *page) templates.push_back(std::move(t));
        if (last) break;
      }
      if (Given(cmd, "output")) return PrintJsonOrYaml(cmd, FormsOf(templates), factory_.Call(cmd).Out);
    }
    printer::RecordRows rows;
    for (const auto& t : templates) {
      const auto& spec = t.WorkloadTemplateSpec;
      std::vector<share::ProjectID> shared;
      for (const auto& p : spec.ProjectWorkloadTemplateShareList) shared.emplace_back(HashText(p.ProjectID.ID));
      // Ownership is judged from the project being viewed against the one that owns the template,
      // so the same template can show differently from another project. The share mode and the
      // shared ids complete the answer.
      auto owner = share::GetOwnershipDetails(factory_.Config(), *project, t.TovikMeta.RequestMeta.ProjectID,
                                              spec.ShareMode, shared);
      rows.Add(t, {{"ownership", owner.ownership}, {"details", owner.details}});
    }
    rows.Print(kWorkloadTemplateRow, factory_.Call(cmd).Out);
    return {};
  }
};

class ShareWorkloadTemplateOptions : public ShareOptionsBase {
 public:
  explicit ShareWorkloadTemplateOptions(Factory& f) : ShareOptionsBase(f, "workload template") {}

  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto& cfg = factory_.Config();
    // The record is fetched first because sharing needs its Name and its current ShareMode, not
    // just the word typed. The lookup uses the configured project.
    auto t = workloadtemplate::GetWorkloadTemplate(cfg, args[0], cfg.ProjectID);
    if (!t) return std::unexpected(t.error());
    return ShareWith(workloadtemplate::AssignWorkloadTemplateFromProjects,
                     workloadtemplate::UnassignWorkloadTemplateFromProjects, t->TovikMeta.Name,
                     t->WorkloadTemplateSpec.ShareMode,
                     "Workload Template %s is shared across all projects. If you want to unassign, use \"share "
                     "workloadtemplate %s --none\" command and then assign to the required projects.");
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateWorkloadTemplateOptions);
TKCTL_REGISTER_OPTIONS(UpdateWorkloadTemplateOptions);
TKCTL_REGISTER_OPTIONS(DeleteWorkloadTemplateOptions);
TKCTL_REGISTER_OPTIONS(GetWorkloadTemplateOptions);
TKCTL_REGISTER_OPTIONS(ShareWorkloadTemplateOptions);

}  // namespace tkctl::commands
