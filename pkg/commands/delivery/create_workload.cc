// `create workload` and `update workload`: each reads a workload definition, with the global
// v3 flag a current-form Workload resource applied through the typed client, otherwise the
// REST definition (an uploaded payload, a repository artifact, or the older wizard form
// whose payload file is the request body).
// Paths named in a definition are taken from the directory of the definition file.
#include "pkg/services/authprofile/profile.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/commands/delivery/common.h"
#include "pkg/commands/file_checks.h"
#include "pkg/services/config/config.h"
#include "pkg/hub/client/road/local_files.h"
#include "pkg/apps/delivery/wait.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/exit/exit.h"
#include "pkg/runtime/log/log.h"
#include "pkg/apps/workload/create.h"
#include "pkg/apps/workload/lookup.h"
#include "proto/models/workload.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"
#include "utils/url.h"

namespace tkctl::commands::delivery {
namespace {

using utils::gofmt::Sprintf;

// Serves twice in CreateV2: as a log line, with dots appended, and as the text of the error
// returned.
constexpr char kWizardNotice[] =
    "parsing input file as CLI Workload meta file failed. This is a deprecated method. Assuming that it is a Wizard "
    "workload payload file and proceeding";
constexpr char kUnsupportedType[] =
    "unsupported workload type %s. Supported types Helm, NativeYaml, Helm3, (Wizard workloads if empty), ";
constexpr char kRepoNotice[] = "Creating helmInGitRepo, YamlInGitRepo or HelmInHelmRepo workload {%s}";

// An empty type counts as wizard, so callers must ask this before IsUploaded; otherwise a
// definition with no type would be refused as unsupported.
bool IsWizard(const std::string& type) { return type.empty() || type == "Tovik"; }
// The comparison is exact, including case: "Helm3" passes, while "helm3" ends in the unsupported
// type message.
bool IsUploaded(const std::string& type) { return type == "Helm" || type == "Helm3" || type == "NativeYaml"; }

// The definition in a log line: what identifies it, never the files it names.
std::string Describe(const models::Workload& def) {
  return Sprintf("%s %s %s %s %s", def.Name, def.Namespace, def.Project, def.Type, def.RepositoryRef);
}

// The first values file that does not exist ends the command; an empty list passes.
utils::Result<void> ValidateValuesFiles(const std::string& values) {
  // Takes a comma-separated list whose paths are already resolved. Empty pieces are skipped, so
  // "a.yaml,,b.yaml" checks two files, and the first missing one is named in the error.
  if (values.empty()) return {};
  for (const auto& file : utils::SplitAt(values, ',')) {
    if (!file.empty() && !PathExists(file)) return utils::Fail(Sprintf("Values file doesn't exist '%s'", file));
  }
  return {};
}

// The decoder's error is passed up, but both callers in this file put their own message in its
// place.
utils::Result<models::Workload> DecodeDefinition(std::string_view text) {
  models::Workload def;
  if (auto decoded = def.UnmarshalYAML(text); !decoded) return std::unexpected(decoded.error());
  return def;
}

::tkctl::delivery::WaitSettings WaitOf(Factory& factory) { return {.clock = &factory.Clock()}; }

// Run picks the road: with v3 the file goes to the typed client, otherwise CreateV2 reads it and
// hands it to CreateWizard or CreateUploaded according to its type.
class CreateWorkloadOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to create a workload using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    // The definition comes either through the flag, with no word beside it, or as exactly one
    // argument. Run relies on this when it reads args[0].
    if (FileGiven(cmd)) return ExistingFileAlone(cmd, YamlConfigPath, args);
    if (auto n = cli::ExactArgs(1)(cmd, args); !n) return n;
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const std::string path = args.empty() ? YamlConfigPath : args[0];
    if (V3Given(cmd)) {
      return ::tkctl::delivery::WorkloadV3Apply(YamlConfigPath.empty() ? path : YamlConfigPath, factory_.Call(cmd),
                                                cmd.Flags().Changed("wait"), WaitOf(factory_));
    }
    return CreateV2(cmd, path);
  }

  std::string YamlConfigPath;

 private:
  // The steps build on each other: the text is read and decoded, the project is settled, and only
  // then does the type choose the request. Nothing is sent before the type is known to be
  // supported.
  utils::Result<void> CreateV2(cli::Command& cmd, const std::string& path) {
    Log().Debugf("Start [%s %s]", cmd.CommandPath(), path);
    auto text = ::tkctl::hub::client::road::ReadLocalFile(path);
    if (!text) return utils::Fail(Sprintf("failed to read workload defintion from %s", path));
    auto def = DecodeDefinition(*text);
    if (!def) {
      Log().Info(std::string(kWizardNotice) + "...");
      return utils::Fail(kWizardNotice);
    }
    auto project = ResolveProject(cmd, *def);
    if (!project) return std::unexpected(project.error());
    // From here on Project holds an id, no longer the name written in the file; CreateWizard puts
    // it straight into the request path.
    def->Project = *project;
    if (IsWizard(def->Type)) return CreateWizard(cmd, path, *def);
    if (!IsUploaded(def->Type)) return utils::Fail(Sprintf(kUnsupportedType, def->Type));
    return CreateUploaded(cmd, path, *def);
  }

  // Tries three sources in turn: the project flag, the project name in the definition, then the
  // configuration. With a valid flag the definition's name is not even looked up, so a wrong name
  // there does no harm.
  utils::Result<std::string> ResolveProject(cli::Command& cmd, const models::Workload& def) {
    std::string id;
    if (cmd.Flags().Changed("project")) {
      // An unknown project leaves its pending exit record; the command still ends with it.
      if (auto flag = commands::GetProjectIdFromFlag(factory_, cmd)) id = *flag;
    }
    if (id.empty() && !def.Project.empty()) {
      auto found = config::GetProjectIdByNameInConfig(factory_.Config(), def.Project);
      if (!found) {
        const std::string msg = Sprintf(
            "Project by name '%s' is not present (or you don't have access to it yet). Please use valid project in "
            "meta file.",
            def.Project);
        // The same sentence goes into the pending exit record and into the returned error, so both
        // tell the user which project name was not found.
        exit::SetExitWithError(utils::Error(msg), 1, msg);
        return utils::Fail(msg);
      }
      id = *found;
    }
    if (!id.empty()) return id;
    // No project named: the configured one, or the refusal that names none.
    return config::ResolveProjectId(factory_.Config(), "", true);
  }

  // Sends a file's content as the request body. The definition may name that payload file, which
  // is then resolved from the definition's directory; without one, the input file itself is the
  // body.
  utils::Result<void> CreateWizard(cli::Command& cmd, const std::string& path, const models::Workload& def) {
    std::string payload = path;
    if (!def.PayloadFile.empty()) {
      payload = documents::FullPath(path, def.PayloadFile);
      if (!PathExists(payload)) return utils::Fail(Sprintf("payload file doesn't exist '%s'", payload));
    } else {
      Log().Info(
          "payloadfile is not part of the input file. This is a deprecated method of using this command. Assuming it "
          "is a Wizard workload payload and proceeding...");
    }
    auto reply = factory_.Config().GetAppAuthProfile().RequestFromFile(
        Sprintf("/config/v1/projects/%s/workloads/?cli_call=true", utils::PathSegment(def.Project)), "POST", payload);
    if (!reply) return utils::Fail(Sprintf("failed to create workload from %s, resp %s", payload, ""));
    Log().Infof("End [%s %s] resp %s", cmd.CommandPath(), path, *reply);
    // The success line goes to the error stream, not to the output stream.
    factory_.Call(cmd).Err << "Workload created successfully\n";
    return {};
  }

  // A repository reference decides first: such a workload needs no local payload. Without one, the
  // payload is required, and it and the values files must exist before the create call is made.
  utils::Result<void> CreateUploaded(cli::Command& cmd, const std::string& path, models::Workload& def) {
    const std::string values = documents::FullPaths(path, def.ValuesFile);
    if (!def.RepositoryRef.empty()) {
      Log().Infof(kRepoNotice, Describe(def));
      // A failure is not returned but left as a pending exit record through the factory, which
      // makes the command end with a failure code although the method itself returns success.
      // Dropping the EnsureExitRecord call would hide the error.
      if (auto made = workload::CreateWorkloadWithRepo(factory_.Config(), def, values); !made)
        EnsureExitRecord(factory_, made.error());
      return {};
    }
    if (def.PayloadFile.empty())
      return utils::Fail(
          "payload file information doesn't exist. A field by the name 'payload' is required which points to the "
          "payload location");
    const std::string payload = documents::FullPath(path, def.PayloadFile);
    Log().Infof("payloadFile, %s, valuesFile %s", payload, values);
    // Both file checks come before the create call, so a mistyped path cannot leave a workload
    // behind without its files.
    if (!PathExists(payload)) return utils::Fail(Sprintf("Payload file doesn't exist '%s'", payload));
    if (auto ok = ValidateValuesFiles(values); !ok) return ok;
    Log().Infof("Creating helm or native yaml workload {%s}", Describe(def));
    if (auto made = workload::CreateV2Workload(factory_.Config(), def, payload, values, factory_.Call(cmd).Out); !made) {
      // A failed upload leaves the workload created but not ready to publish: the command fails.
      EnsureExitRecord(factory_, made.error());
      return {};
    }
    factory_.Call(cmd).Err << "Workload created successfully\n";
    return {};
  }
};

// Unlike create, the REST road also takes the older pair of name and payload file, and it must
// turn the workload's name into an id before it can send anything.
class UpdateWorkloadOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to update a workload using a YAML file");
    cmd.PersistentFlags().Int64Var(
        &Wait, "wait", "w", 0,
        "Wait <Seconds> for completion. The default value is 0 (i.e. none-blocking). Any value less than 0 halts the "
        "process indefinitely until either (1) the update process finalizes or (2) 5 minutes passes.");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (FileGiven(cmd)) return ExistingFileAlone(cmd, YamlConfigPath, args);
    if (auto n = cli::MinimumNArgs(1)(cmd, args); !n) return n;
    // The typed road applies one resource file; the REST road takes a definition file, or
    // the older name and payload file. Words past those would go unread.
    return cli::MaximumNArgs(V3Given(cmd) ? 1 : 2)(cmd, args);
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    if (V3Given(cmd)) {
      return ::tkctl::delivery::WorkloadV3Apply(args.empty() ? YamlConfigPath : args[0], factory_.Call(cmd),
                                                cmd.Flags().Changed("wait"), WaitOf(factory_));
    }
    // Folds the flag into the argument list, so that UpdateV2 sees one or two words and need not
    // know which way the path came.
    const cli::Args given = args.empty() ? cli::Args{YamlConfigPath} : args;
    Log().Debugf("Start [%s %s]", cmd.CommandPath(), given[0]);
    return UpdateV2(cmd, given);
  }

  std::string YamlConfigPath;
  std::int64_t Wait = 0;

 private:
  // Works in three stages: build the definition from one or two words, find the project and the
  // workload's id, then send by type. The definition's own project is not consulted; flag or
  // configuration decides.
  utils::Result<void> UpdateV2(cli::Command& cmd, const cli::Args& args) {
    models::Workload def;
    std::string base;
    const bool two = args.size() == 2;
    if (two) {
      Log().Debugf("Start [%s %s %s]", cmd.CommandPath(), args[0], args[1]);
      Log().Warn(
          "Two arguments were passed. This is a deprecated method of using the command (workload update name file) "
          "allowed by legacy TKCTL version");
      auto meta = workload::GetAsUpdateMeta(args[1]);
      if (!meta) return std::unexpected(meta.error());
      // The outer result tells whether the lookup worked, the inner value whether the second word
      // is itself a definition. If it is, that definition is taken whole, including its name, and
      // the first word is not used.
      if (*meta) {
        def = **meta;
      } else {
        // Otherwise the second word is the payload. For "web body.json" the name becomes web and
        // the payload body.json; Type is left unset, which IsWizard treats as a wizard workload.
        def.Name = args[0];
        def.PayloadFile = args[1];
        base = args[1];
      }
    } else {
      Log().Infof("Start [%s %s]", cmd.CommandPath(), args[0]);
      auto text = ::tkctl::hub::client::road::ReadLocalFile(args[0]);
      if (!text) {
        // Records the read error with its exit code before returning; the returned text alone
        // would lose the underlying cause.
        exit::SetExitWithError(text.error(), 1, Sprintf("Failed to read workload defintion from %s", args[0]));
        return utils::Fail(Sprintf("failed to read workload defintion from %s", args[0]));
      }
      auto read = DecodeDefinition(*text);
      if (!read) return utils::Fail(Sprintf("Parsing input file to CLI  meta file failed. %s", args[0]));
      def = *read;
      base = args[0];
    }
    // Checked for both forms of input, since the name is the key for finding the id below.
    if (def.Name.empty())
      return utils::Fail("invalid input. Workload name can't be determined. Please check the input file");
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project)
      return utils::Fail(
          "project provided as flag using -p option is not present (or you don't have access to it yet). Please use "
          "valid project");
    // The update requests address a workload by id, so the project's workloads are listed and the
    // name is looked up among them. An unknown name stops here, before any change is sent.
    auto list = workload::ListWorkloads(factory_.Call(cmd), ReadListQuery(cmd), *project);
    if (!list) return utils::Fail("Failed to list workloads");
    auto id = workload::Ref(factory_.Logger(), *list, def.Name);
    if (!id) return utils::Fail("Failed to determine the workload id");
    // Replaces whatever project the file named, so the repository and upload calls below get the
    // id that was used for the listing.
    def.Project = *project;

    if (IsWizard(def.Type)) {
      std::string payload = def.PayloadFile;
      // With one word, the payload path is relative to the definition file and is checked here.
      // With two, it is used just as it stands.
      if (!two) {
        payload = documents::FullPath(base, def.PayloadFile);
        if (!PathExists(payload)) return utils::Fail(Sprintf("Payload file doesn't exist '%s'", payload));
      }
      auto reply = factory_.Config().GetAppAuthProfile().RequestFromFile(
          Sprintf("/config/v1/projects/%s/workloads/%s/?cli_call=true", utils::PathSegment(*project),
                  utils::PathSegment(*id)),
          "PUT", payload);
      if (!reply) return utils::Fail(Sprintf("Failed to update workload %s from %s", def.Name, payload));
      Log().Debugf("End [%s %s %s]", cmd.CommandPath(), def.Name, def.PayloadFile);
      return {};
    }
    // Anything else would send nothing and look like success.
    if (!IsUploaded(def.Type)) return utils::Fail(Sprintf(kUnsupportedType, def.Type));

    // As in create, a repository reference wins over a local payload, and a failure is left as an
    // exit record, not returned.
    if (!def.RepositoryRef.empty()) {
      Log().Infof(kRepoNotice, Describe(def));
      if (auto sent = workload::UpdateWorkloadWithRepo(factory_.Config(), def, *id); !sent)
        EnsureExitRecord(factory_, sent.error());
      return {};
    }
    // An update may leave the payload out, unlike a create: the path then stays empty and is
    // passed on as such, while a payload that is named must exist.
    std::string payload;
    if (!def.PayloadFile.empty()) {
      payload = documents::FullPath(base, def.PayloadFile);
      if (!PathExists(payload)) return utils::Fail(Sprintf("Payload file doesn't exist '%s'", payload));
    }
    const std::string values = documents::FullPaths(base, def.ValuesFile);
    if (auto ok = ValidateValuesFiles(values); !ok) return ok;
    // Only the separate type argument is renamed: Helm3 is sent as NativeHelm, while Helm and
    // NativeYaml pass unchanged. The definition handed over beside it still says Helm3.
    const std::string type = def.Type == "Helm3" ? "NativeHelm" : def.Type;
    if (auto sent = workload::UpdateV2Workload(factory_.Config(), *id, *project, type, payload, values, def,
                                               factory_.Call(cmd).Out);
        !sent)
      EnsureExitRecord(factory_, sent.error());
    return {};
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateWorkloadOptions);
TKCTL_REGISTER_OPTIONS(UpdateWorkloadOptions);

}  // namespace tkctl::commands::delivery
