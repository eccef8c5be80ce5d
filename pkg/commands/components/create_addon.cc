// `create addon`: an ordinary add-on of a type, or the managed alert-manager add-on.
#include <filesystem>

#include "pkg/apps/addon/records.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/commands/common.h"
#include "pkg/commands/config_document.h"
#include "pkg/commands/registry.h"
#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/documents.h"
#include "pkg/services/documents/helpers.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {
namespace {

namespace fs = std::filesystem;
using utils::gofmt::Sprintf;

constexpr const char* kTypeNames[] = {"helm", "yaml", "helm3", "alertmanager", "helmingit", "helminhelm", "yamlingit"};

std::string TypeList() {
  std::string out;
  for (const char* t : kTypeNames) out += (out.empty() ? "" : "|") + std::string(t);
  return out;
}

bool KnownType(const std::string& type) {
  for (const char* t : kTypeNames)
    if (type == t) return true;
  return false;
}

std::string ArtifactTypeOf(const std::string& type) {
  static const std::pair<const char*, const char*> types[] = {{"helm", "Helm"},
                                                              {"helm3", "HelmChart"},
                                                              {"helmingit", "GitRepoWithHelm"},
                                                              {"helminhelm", "HelmRepo"},
                                                              {"yamlingit", "GitRepoWithNativeYAML"},
                                                              {"yaml", "NativeYAML"}};
  for (const auto& [name, artifact] : types)
    if (type == name) return artifact;
  return "NativeYAML";
}

class CreateAddonOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(
        &Namespace, "namespace", "n", "",
        "The namespace that this addon should be installed to. Errors out if the namespace doesn't exist");
    AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to create an addon using a YAML file");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    if (Given(cmd, "config-file")) {
      if (!args.empty() || Given(cmd, "namespace")) return std::unexpected(OnlyTheFile(cmd.Example));
      std::error_code ec;
      if (!fs::exists(YamlConfigFilePath, ec))
        return utils::Fail(Sprintf("addon config file %s does not exist", YamlConfigFilePath));
      return {};
    }
    if (auto n = cli::ExactArgs(2)(cmd, args); !n) return n;
    if (!KnownType(args[0])) return utils::Fail(Sprintf("invalid argument %s, must one of [%s]", args[0], TypeList()));
    if (args[0] == "alertmanager") {
      if (Given(cmd, "namespace")) return utils::Fail("cannot specify namespace flag with addon type 'alertmanager'");
      return {};
    }
    return cmd.MarkFlagRequired("namespace");
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    documents::ShowDeprecatedMessageOutput(
        "Deprecated, please use 'tkctl create addon version -f <path-to-addon-version-yaml>' from now on",
        FlagText(cmd, "output"), factory_.Call(cmd).Out);
    if (Given(cmd, "v3")) return delivery::AddonV3Apply(factory_.Call(cmd), args, YamlConfigFilePath);
    if (!args.empty()) factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), args[0]);
    auto& cfg = factory_.Config();
    std::string project_id = cfg.ProjectID;
    if (!Given(cmd, "config-file")) {
      if (args[0] == "alertmanager") return Discard(addon::CreateManagedAddon(cfg, args[1], project_id));
      return Discard(addon::CreateAddon(cfg, Namespace, args[1], project_id, {}, ArtifactTypeOf(args[0])));
    }
    auto read = ReadProjectDocument(factory_.Logger(), cfg, YamlConfigFilePath, project_id);
    if (!read) return std::unexpected(read.error());
    const utils::json::Value& doc = read->doc;
    project_id = read->project_id;
    const std::string name = Text(doc, {"metadata", "name"});
    const std::string type = Text(doc, {"spec", "type"});
    const std::string ns = Text(doc, {"spec", "namespace"});
    if (name.empty()) return utils::Fail("addon name cannot be empty");
    if (type.empty()) return utils::Fail("addon type cannot be empty");
    if (type == "alertmanager") {
      if (!ns.empty()) return utils::Fail("when creating alertmanager addons, you cannot specifiy a namespace");
      return Discard(addon::CreateManagedAddon(cfg, name, project_id));
    }
    if (ns.empty()) return utils::Fail("addon namespace cannot be empty");
    if (!KnownType(type)) return utils::Fail(Sprintf("invalid argument %s, must one of [%s]", type, TypeList()));
    return Discard(addon::CreateAddon(cfg, ns, name, project_id, {}, ArtifactTypeOf(type)));
  }

  std::string Namespace, YamlConfigFilePath;
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateAddonOptions);

}  // namespace tkctl::commands
