#include "pkg/commands/aks/deprecated_aks.h"

#include <chrono>
#include <optional>
#include <ostream>

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/infra/cluster/change.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/register.h"
#include "pkg/commands/cloud_tool_flags.h"
#include "pkg/commands/common.h"
#include "pkg/commands/confirm.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/services/context/context.h"
#include "pkg/services/documents/cluster_yaml.h"
#include "pkg/services/documents/documents.h"
#include "pkg/infra/clustercreate/cloud_tool.h"
#include "pkg/infra/location/location.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"

namespace tkctl::commands::aks {
namespace {

using utils::gofmt::Sprintf;
using clustercreate::ClusterFileDebugLine;
using clustercreate::DebugArgs;
using clustercreate::NamePart;
using clustercreate::RunTool;
using clustercreate::ToolRun;
using clustercreate::ToolSucceeds;
using clustercreate::UniqueID;

// The create call's options whose values are secrets: they reach az through a private file
// ("@<path>", which az reads in place of the value), never through its command line.
const std::vector<std::string_view> kSecretOptions = {"--client-secret", "--windows-admin-password",
                                                      "--aad-server-app-secret"};

const char kMinCountHelp[] =
    "Minimun nodes count used for autoscaler, when \"--enable-cluster-autoscaler\" specified. Please specify the "
    "value in the range of [1, 100].";
const char kMaxCountHelp[] =
    "Maximum nodes count used for autoscaler, when \"--enable-cluster-autoscaler\" specified. Please specify the "
    "value in the range of [1, 100].";

// The flags passed through to az's create calls, in the order they are added.
const PassThroughFlag kCreateFlags[] = {
    {"kubernetes-version", "k", false, "", "Version of Kubernetes to use for creating the cluster, such as '1.16.9'"},
    {"zones", "z", false, "", "Availability zones where cluster nodes will be placed (Comma seperated list)"},
    {"admin-username", "u", false, "", "User account to create on node VMs for SSH access."},
    {"node-count", "", false, "3", "Number of nodes in the Kubernetes node pool"},
    {"node-vm-size", "s", false, "", "Size of Virtual Machines to create as Kubernetes nodes."},
    {"nodepool-labels", "", false, "", "Comma seperated labels: key[=value],[key[=value]", true},
    {"nodepool-name", "", false, "", "Node pool name, up to 12 alphanumeric characters."},
    {"nodepool-tags", "", false, "", "Comma seperated tags: key[=value],[key[=value] ...].", true},
    {"generate-ssh-keys", "", true, "",
     "Generate SSH public and private key files if missing. The keys will be stored in the ~/.ssh directory."},
    {"ssh-key-value", "", false, "",
     "Public key path or key contents to install on node VMs for SSH access. For example, 'ssh-rsa "
     "AAAAB...snip...UcyupgH azureuser@linuxvm'."},
    {"enable-private-cluster", "", true, "", "Enable private cluster."},
    {"enable-cluster-autoscaler", "", true, "", "Enable cluster autoscaler."},
    {"client-secret", "", false, "",
     "Secret associated with the service principal. This argument is required if `--service-principal` is "
     "specified."},
    {"service-principal", "", false, "",
     "Service principal used for authentication to Azure APIs. If not specified, a new service principal is "
     "created and cached at $HOME/.azure/aksServicePrincipal.json to be used by subsequent `az aks` commands."},
    {"windows-admin-username", "", false, "", "Username to create on Windows node VMs."},
    {"windows-admin-password", "", false, "", "Password to create on Windows node VMs."},
    {"aad-admin-group-object-ids", "", false, "",
     "Comma seperated list of aad group object IDs that will be set as cluster admin."},
    {"aad-client-app-id", "", false, "",
     "The ID of an Azure Active Directory client application of type 'Native'. This application is for user "
     "login via kubectl."},
    {"aad-server-app-id", "", false, "",
     "The ID of an Azure Active Directory server application of type 'Web app/API'. This application "
     "represents the managed cluster's apiserver (Server application)."},
    {"aad-server-app-secret", "", false, "", "The secret of an Azure Active Directory server application."},
    {"min-count", "", false, "", kMinCountHelp},
    {"max-count", "", false, "", kMaxCountHelp},
};

const PassThroughFlag kNodePoolFlags[] = {
    {"name", "", false, "", "The node pool name."},
    {"priority", "", false, "", "The priority of the node pool. Accepted values: Regular, Spot"},
    {"eviction-policy", "", false, "",
     "The eviction policy of the Spot node pool. It can only be set when --priority is Spot. Accepted values: "
     "Deallocate, Delete."},
    {"spot-max-price", "", false, "",
     "It can only be set when --priority is Spot. Specify the maximum price you are willing to pay in US "
     "Dollars. Possible values are any decimal value greater than zero or -1 which indicates default price to "
     "be up-to on-demand. It can only include up to 5 decimal places."},
    {"enable-cluster-autoscaler", "", true, "", "Enable cluster autoscaler."},
    {"min-count", "", false, "", kMinCountHelp},
    {"max-count", "", false, "", kMaxCountHelp},
    {"no-wait", "", true, "", "Do not wait for the long-running operation to finish."},
};

// An AKS cluster that a command could not delete: where it is and how to remove it.
std::string LeftInAzure(const std::string& name, const std::string& resource_group) {
  return Sprintf("AKS cluster %s in resource group %s is left in Azure: delete it with 'az aks delete -n %s -g %s'",
                 name, resource_group, name, resource_group);
}

// Everything one creation run holds: where it writes, what it has created so far, and the
// clean-up of a failed step.
class Creation {
 public:
  Creation(Factory& factory, std::ostream& out, std::string name, std::string resource_group, std::string location)
      : factory_(factory),
        out_(out),
        log_(factory.Logger()),
        name_(std::move(name)),
        resource_group_(std::move(resource_group)),
        location_(std::move(location)) {}

  void Print(std::string_view text) { out_ << text; }
  void Sleep(int seconds) { factory_.Clock().Sleep(std::chrono::seconds(seconds)); }

  // Runs az with the argv, the secret options' values handed over in private files.
  utils::Result<ToolRun> RunAz(std::vector<std::string> args, utils::gofmt::CheckedFormat<std::string> debug_format) {
    std::vector<utils::PrivateTempFile> secrets;
    std::string line = DebugArgs(args, kSecretOptions);
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
      bool secret = false;
      for (auto opt : kSecretOptions) secret = secret || args[i] == opt;
      if (!secret) continue;
      auto file = utils::PrivateTempFile::Create(factory_.Env(), "tkctl-az-secret", args[i + 1]);
      if (!file) return std::unexpected(file.error());
      args[i + 1] = "@" + file->Path();
      secrets.push_back(std::move(*file));
    }
    log_.Debugf(utils::gofmt::Runtime(debug_format.text), line);
    return RunTool(factory_.Env(), "az", args);
  }

  // The credentials of the new cluster in a private kubeconfig file of the configuration
  // directory, which az fills.
  utils::Result<void> FetchKubeconfig() {
    const std::string dir = factory_.Context().ConfigDir;
    if (auto made = utils::MakePrivateDirs(dir); !made) return made;
    // Created empty before az fills it, so that the name is ours and the file private.
    auto file = utils::PrivateTempFile::CreateAt(
        dir + "/aks." + NamePart(resource_group_) + "." + NamePart(name_) + ".kubeconfig." + UniqueID(factory_.Clock()), "");
    if (!file) return std::unexpected(file.error());
    std::vector<std::string> args = {"aks", "get-credentials", "-n", name_, "-g", resource_group_, "-f", file->Path()};
    log_.Debugf("get kubeconfig for cluster 'az %s'", DebugArgs(args));
    Sleep(5);
    auto run = RunTool(factory_.Env(), "az", args);
    if (!run) return std::unexpected(run.error());
    Print(run->output);
    kubeconfig_ = std::move(*file);
    return {};
  }

  utils::Result<void> Register(const std::string& blueprint, const std::string& blueprint_version,
                               const std::string& project) {
    auto created =
        cluster::NewImportClusterAKS(factory_.Config(), name_, blueprint, location_, project, blueprint_version);
    if (!created) return std::unexpected(created.error());
    registered_in_ = project;
    return {};
  }

  utils::Result<std::string> DownloadManifest() {
    Sleep(10);
    return cluster::GetBootstrapFile(factory_.Config(), name_, *registered_in_);
  }

  utils::Result<void> Bootstrap(const std::string& manifest) {
    Print(manifest);
    Print("\n");
    Sleep(30);
    // The manifest carries the agent's credentials: private, and gone once applied.
    auto file = utils::PrivateTempFile::CreateAt(factory_.Context().ConfigDir + "/bootstrap.aks." +
                                                     NamePart(location_) + "." + NamePart(resource_group_) + "." +
                                                     NamePart(name_) + "." + UniqueID(factory_.Clock()) + ".yaml",
                                                 manifest);
    if (!file) return std::unexpected(file.error());
    std::vector<std::string> args = {"--kubeconfig", kubeconfig_->Path(), "apply", "-f", file->Path()};
    log_.Debugf("apply bootstrap yaml 'kubectl %s'", DebugArgs(args));
    auto run = RunTool(factory_.Env(), "kubectl", args);
    if (!run) return std::unexpected(run.error());
    return file->Remove();
  }

  // What a failed manifest download does with the platform's record of the cluster: the
  // command-line road keeps it, the file road deletes it with the rest.
  enum class FailedDownload { kKeepsRecord, kDeletesRecord };

  // The steps after the cluster exists in Azure; a failure removes what was made.
  utils::Result<void> Finish(const std::string& blueprint, const std::string& blueprint_version,
                             const std::string& project, const std::string* create_output,
                             FailedDownload failed_download) {
    if (auto fetched = FetchKubeconfig(); !fetched) return CleanUp(fetched.error());
    if (create_output != nullptr) {
      Print(*create_output);
      Print("\n");
    }
    if (auto registered = Register(blueprint, blueprint_version, project); !registered)
      return CleanUp(registered.error());
    auto manifest = DownloadManifest();
    if (!manifest) return CleanUp(manifest.error(), failed_download == FailedDownload::kDeletesRecord);
    if (auto booted = Bootstrap(*manifest); !booted) return CleanUp(booted.error());
    return RemoveKubeconfig();
  }

 private:
  // Starts the deletion of the AKS cluster, deletes the platform's record when there is one
  // (and `with_record`), and removes the kubeconfig; each failure is logged, a warning names
  // what is left to remove by hand, and the next action still runs. The command ends with
  // the step's error, never a clean-up's.
  utils::Result<void> CleanUp(const utils::Error& step, bool with_record = true) {
    std::vector<std::string> args = {"aks", "delete", "-n", name_, "-g", resource_group_, "--no-wait", "-y"};
    log_.Debugf("delete cluster 'az %s'", DebugArgs(args));
    if (auto deleted = RunTool(factory_.Env(), "az", args); !deleted) {
      log_.Debugf("failed to clean cluster %s", deleted.error().Text());
      log_.Warnf("%s", LeftInAzure(name_, resource_group_));
    }
    if (registered_in_ && with_record) {
      if (auto gone = cluster::DeleteCluster(factory_.Config(), name_, *registered_in_, false, ""); !gone) {
        log_.Debugf("failed to clean cluster %s", gone.error().Text());
        log_.Warnf("cluster %s is left on the platform: delete it with 'tkctl delete cluster %s'", name_, name_);
      }
    }
    if (auto removed = RemoveKubeconfig(); !removed) {
      log_.Debugf("failed to clean cluster %s", removed.error().Text());
      log_.Warnf("%s", removed.error().Text());
    }
    return std::unexpected(step);
  }

  utils::Result<void> RemoveKubeconfig() {
    if (!kubeconfig_) return {};
    auto removed = kubeconfig_->Remove();
    kubeconfig_.reset();
    return removed;
  }

  Factory& factory_;
  std::ostream& out_;  // the call's output
  log::Logger& log_;
  std::string name_, resource_group_, location_;
  std::optional<utils::PrivateTempFile> kubeconfig_;
  std::optional<std::string> registered_in_;  // the project of the platform's record
};

// Global blueprints pass; any other must be published.
utils::Result<void> CheckBlueprint(log::Logger& log, const config::Config& cfg, const std::string& blueprint,
                                   const std::string& project) {
  log.Debugf("check if blueprint %s is published and exists", blueprint);
  auto global = blueprint::IsGlobalBlueprint(cfg, blueprint, project);
  if (global && *global) return {};
  auto published = blueprint::CheckPublished(cfg, blueprint, project);
  if (!published) return std::unexpected(published.error());
  if (!*published) {
    log.Debugf("blueprint %s is not published", blueprint);
    return utils::Fail(Sprintf("blueprint %s is not published", blueprint));
  }
  return {};
}

utils::Result<void> deprecatedHandleAKSClusterCLI(cli::Command& cmd, const std::vector<std::string>& args,
                                                  Factory& factory) {
  auto& log = factory.Logger();
  const std::string& name = args.at(0);
  const std::string rg = FlagText(cmd, "resource-group"), location = FlagText(cmd, "location");
  const std::string blueprint = FlagText(cmd, "blueprint");
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  if (cmd.Flags().Changed("blueprint")) {
    if (auto ok = CheckBlueprint(log, factory.Config(), blueprint, *project); !ok) return ok;
  }
  std::vector<std::string> show = {"aks", "show", "-n", name, "-g", rg};
  log.Debugf("check cluster already exist in resource-group 'az %s'", DebugArgs(show));
  if (ToolSucceeds(factory.Env(), "az", show)) return utils::Fail(Sprintf("cluster %s already exist in resource-group %s", name, rg));
  if (auto loc = location::GetLocation(factory.Config(), location); !loc) return std::unexpected(loc.error());

  Creation creation(factory, factory.Call(cmd).Out, name, rg, location);
  auto created = creation.RunAz(deprecatedPrepareAKSCreateArgs(cmd, name, rg), "create aks cluster 'az %s'");
  if (!created) return std::unexpected(created.error());
  creation.Print(created->output);
  creation.Print("\n");
  return creation.Finish(blueprint, "", *project, &created->output, Creation::FailedDownload::kKeepsRecord);
}

// The older az road's own record in its default printed form: kind, metadata (name,
// project, labels) and the spec keys of that road, in the record's order.
std::string DescribeDeprecatedAKSClusterYamlConfig(const documents::ClusterYamlConfig& d) {
  std::string labels = "map[";
  for (const auto& [k, v] : d.metadata.labels) labels += (labels.size() > 4 ? " " : "") + k + ":" + v;
  labels += "]";
  const auto& s = d.spec;
  return "{" + d.kind + " {" + d.metadata.name + " " + d.metadata.project + " " + labels + "} {" + s.type + " " +
         s.blueprint + " " + s.blueprintversion + " " + s.location + " " + s.cloudprovider + " " + s.resourcegroup +
         " " + s.templatefile + " " + s.templateuri + " " + s.parameters + "}}";
}

utils::Result<void> deprecatedAksClusterConfigFile(cli::Command& cmd, Factory& factory) {
  auto& log = factory.Logger();
  auto project = commands::GetProjectIdFromFlagAndConfig(factory, cmd);
  if (!project) return std::unexpected(project.error());
  auto path = cmd.Flags().GetString("config-file");
  if (!path) return std::unexpected(path.error());
  auto text = documents::ReadYAMLFileContents(factory.Logger(), *path);
  if (!text) return std::unexpected(text.error());
  log.Debugf("%s", ClusterFileDebugLine(*path, text->size()));
  auto doc = documents::DecodeClusterYamlConfig(*text);
  if (!doc) return std::unexpected(doc.error());
  log.Debugf("Unmarshalled struct: %v", DescribeDeprecatedAKSClusterYamlConfig(*doc));

  const auto& s = doc->spec;
  if (doc->kind != "Cluster")
    return utils::Fail(Sprintf("please provide a correct yaml config for resource cluster, kind was %s", doc->kind));
  if (s.type != "aks") return utils::Fail(Sprintf("cluster types is not aks, type is %s", s.type));
  if (s.resourcegroup.empty()) return utils::Fail("azure resource-group is not set");
  if (s.templatefile.empty() && s.templateuri.empty())
    return utils::Fail("ARM templatefile or templateuri is required for cluster type 'aks'");
  if (!s.templatefile.empty() && !s.templateuri.empty())
    return utils::Fail("Cannot set both templatefile and templateuri");
  if (s.parameters.empty()) return utils::Fail("ARM parameters is required for cluster type 'aks'");
  const std::string blueprint = s.blueprint.empty() ? "default" : s.blueprint;
  if (!s.blueprintversion.empty()) return utils::Fail("Blueprint version not supported");
  if (!doc->metadata.project.empty()) {
    project = config::GetProjectIdByNameInConfig(factory.Config(), doc->metadata.project);
    if (!project) return std::unexpected(project.error());
  }
  if (auto ok = CheckBlueprint(log, factory.Config(), blueprint, *project); !ok) return ok;
  if (s.location.empty()) return utils::Fail("location is required");
  if (auto loc = location::GetLocation(factory.Config(), s.location); !loc) return std::unexpected(loc.error());

  const std::string& name = doc->metadata.name;
  std::vector<std::string> deploy = {"deployment", "group", "create", "-g", s.resourcegroup, "-n", name};
  if (!s.templatefile.empty()) {
    deploy.insert(deploy.end(), {"--template-file", s.templatefile});
  } else {
    deploy.insert(deploy.end(), {"--template-uri", s.templateuri});
  }
  deploy.insert(deploy.end(), {"-p", "@" + s.parameters});
  Creation creation(factory, factory.Call(cmd).Out, name, s.resourcegroup, s.location);
  auto created = creation.RunAz(deploy, "create aks cluster 'az %s'");
  if (!created) return std::unexpected(created.error());
  return creation.Finish(blueprint, s.blueprintversion, *project, nullptr, Creation::FailedDownload::kDeletesRecord);
}

}  // namespace

std::vector<std::string> deprecatedPrepareAKSCreateArgs(const cli::Command& cmd, const std::string& name,
                                                        const std::string& resource_group) {
  std::vector<std::string> args = {"aks", "create", "-n", name, "-g", resource_group};
  AppendPassThrough(cmd, kCreateFlags, args);
  return args;
}

std::vector<std::string> prepareAKSAddNodePoolCreateArgs(const cli::Command& cmd, const std::string& name,
                                                         const std::string& resource_group) {
  std::vector<std::string> args = {"aks", "nodepool", "add", "--cluster-name", name, "--resource-group", resource_group};
  AppendPassThrough(cmd, kNodePoolFlags, args);
  return args;
}

namespace {

class DeprecatedCreateClusterAKSOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    AddBlueprintAndLocationFlags(f);
    f.String("resource-group", "g", "", "Azure resource group name when cluster type is 'aks'");
    AddPassThroughFlags(f, kCreateFlags);
    AddYamlConfigFlag(cmd, "Use this flag to create a cluster using a YAML file");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (FileGiven(cmd)) return NoWordBesideFile(cmd, args);
    if (auto ok = cli::ExactArgs(1)(cmd, args); !ok) return ok;
    if (auto ok = cmd.MarkFlagRequired("resource-group"); !ok) return ok;
    return cmd.MarkFlagRequired("location");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (FileGiven(cmd)) return deprecatedAksClusterConfigFile(cmd, factory_);
    return deprecatedHandleAKSClusterCLI(cmd, args, factory_);
  }
};

class DeprecatedDeleteClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&clusterType, "type", "t", "", "Cluster type. Valid Values are: aks");
    f.StringVar(&resourceGroup, "resource-group", "g", "", "Azure resource group name when cluster type is 'aks'");
    f.BoolVar(&yes, "yes", "y", false, "Delete the cluster without confirmation");
    (void)cmd.MarkFlagRequired("type");
    (void)cmd.MarkFlagRequired("resource-group");
  }
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (auto ok = cli::MinimumNArgs(1)(cmd, args); !ok) return ok;
    if (clusterType != "aks") return utils::Fail("cluster type has to be set to 'aks'");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& log = factory_.Logger();
    if (!yes && !AskToGoOn(factory_, cmd)) return {};
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    // An Azure deletion that fails does not stop the next names; the command ends with every
    // such failure, each naming the cluster left in Azure, and whether its platform record is
    // already gone (the two no longer match).
    std::string failures;
    for (const auto& name : args) {
      bool had_record = true;
      if (auto gone = cluster::DeleteCluster(factory_.Config(), name, *project, false, ""); !gone) {
        // A cluster the platform does not know may still exist in Azure.
        if (gone.error().Text().find("cluster not found") == std::string::npos) {
          if (failures.empty()) return gone;
          return utils::Fail(Sprintf("%s\n%s", failures, gone.error().Text()));
        }
        had_record = false;
      }
      log.Infof("Deleted %s", name);
      std::vector<std::string> del = {"aks", "delete", "-n", name, "-g", resourceGroup, "-y"};
      log.Debugf("delete cluster 'az %s'", DebugArgs(del));
      if (auto deleted = RunTool(factory_.Env(), "az", del); !deleted) {
        std::string failure = Sprintf("Failed to delete AKS cluster %s: %s\n", name, deleted.error().Text());
        if (had_record) failure += Sprintf("the cluster %s was deleted from the platform; ", name);
        failures += (failures.empty() ? "" : "\n") + failure + LeftInAzure(name, resourceGroup);
        continue;
      }
      log.Infof("Deleted AKS cluster %s ", name);
    }
    if (!failures.empty()) return utils::Fail(failures);
    return {};
  }

 private:
  std::string clusterType;
  std::string resourceGroup;
  bool yes = false;
};

class DeprecatedUpdateClusterAKSAddnodepoolOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.String("cluster-name", "", "", "The cluster name.");
    f.String("resource-group", "g", "", "Azure resource group name");
    AddPassThroughFlags(f, kNodePoolFlags);
    (void)cmd.MarkFlagRequired("cluster-name");
    (void)cmd.MarkFlagRequired("resource-group");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    auto& log = factory_.Logger();
    const std::string rg = FlagText(cmd, "resource-group"), name = FlagText(cmd, "cluster-name");
    std::vector<std::string> show = {"aks", "show", "-n", name, "-g", rg};
    log.Debugf("check cluster already exist in resource-group 'az %s'", DebugArgs(show));
    if (!ToolSucceeds(factory_.Env(), "az", show)) return utils::Fail(Sprintf("cluster %s does not exist in resource-group %s", name, rg));
    auto args = prepareAKSAddNodePoolCreateArgs(cmd, name, rg);
    log.Debugf("add nodepoll to aks cluster 'az %s'", DebugArgs(args));
    auto run = RunTool(factory_.Env(), "az", args);
    if (!run) return std::unexpected(run.error());
    factory_.Call(cmd).Out << run->output << "\n";
    return {};
  }
};

TKCTL_REGISTER_OPTIONS(DeprecatedCreateClusterAKSOptions);
TKCTL_REGISTER_OPTIONS(DeprecatedDeleteClusterOptions);
TKCTL_REGISTER_OPTIONS(DeprecatedUpdateClusterAKSAddnodepoolOptions);

}  // namespace

std::shared_ptr<CmdOptions> NewDeprecatedCreateClusterAKSOptions(Factory& factory) {
  return std::make_shared<DeprecatedCreateClusterAKSOptions>(factory);
}

std::shared_ptr<CmdOptions> NewDeprecatedDeleteClusterOptions(Factory& factory) {
  return std::make_shared<DeprecatedDeleteClusterOptions>(factory);
}

std::shared_ptr<CmdOptions> NewDeprecatedUpdateClusterAKSAddnodepoolOptions(Factory& factory) {
  return std::make_shared<DeprecatedUpdateClusterAKSAddnodepoolOptions>(factory);
}

}  // namespace tkctl::commands::aks
