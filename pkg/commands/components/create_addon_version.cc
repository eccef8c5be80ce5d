// `create addon version`: a new version of an add-on, created and published, from flags
// naming its files (the add-on must exist) or from a version file (which may create the
// add-on of a known type first).
#include <fstream>
#include <sstream>

#include "pkg/apps/addon/listing.h"
#include "pkg/apps/addon/records.h"
#include "pkg/apps/addon/version.h"
#include "pkg/services/authprofile/profile.h"
#include "pkg/commands/common.h"
#include "pkg/commands/config_document.h"
#include "pkg/commands/file_checks.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/apps/delivery/reply_name.h"
#include "pkg/services/documents/documents.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/fields.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

constexpr const char* kExample1 =
    "\nkind: AddonVersion\nmetadata:\n  name: v1\n  project: sample-project\n  description: description for addon "
    "version v1\nspec:\n  addon: tkctl-test-addon\n  template:\n    type: NativeYaml\n    yamlFile: ./sample-addon.yml\n";
constexpr const char* kExample2 =
    "\nkind: AddonVersion\nmetadata:\n\tname: addon01v01\n\tproject: defaultproject\n\tdescription: description for "
    "addon version v1\nspec:\n\taddon: addon01\n\tnamespace: defaultorg-namespace01\n\ttemplate:\n\t\ttype: "
    "Helm3\n\t\trepository_ref: default-stable-helm\n\t\trepo_artifact_meta:\n\t\t  helm:\n\t\t\ttag: "
    "main\n\t\t\tchartName: nginx\n";

utils::Result<std::string> ReadWhole(const std::string& path) {
  if (path.empty()) return std::string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return utils::Fail(Sprintf("open %s: no such file or directory", path));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

utils::Result<models::RepoArtifactMeta> Meta(const Json& doc, const char* key) {
  models::RepoArtifactMeta meta;
  const Json* v = utils::json::Find(doc, {"spec", "template", key});
  if (!v || v->is_null()) return meta;
  auto text = utils::json::Marshal(*v);
  if (!text) return std::unexpected(text.error());
  if (auto read = meta.UnmarshalJSON(*text); !read) return std::unexpected(read.error());
  return meta;
}

struct TypeRule {
  const char* type;
  std::vector<std::string> allowed;
  utils::gofmt::CheckedFormat<std::string> message;
};
const TypeRule kRules[] = {
    {"yaml", {"NativeYAML"}, "addon %s is not of type yaml"},
    {"helm", {"Helm"}, "addon %s is not of type helm"},
    {"helm3", {"HelmChart"}, "addon %s is not of type helm3"},
    {"helmingit", {"GitRepoWithHelm"}, "addon %s is not of type helmingit"},
    {"yamlingit", {"GitRepoWithNativeYAML"}, "addon %s is not of type yamlingit"},
    {"helminhelm", {"HelmRepo"}, "addon %s is not of type helminhelm"},
    {"Helm", {"Helm"}, "addon %s is not of type Helm"},
    {"NativeYaml", {"NativeYAML", "GitRepoWithNativeYAML"}, "addon %s is not of type NativeYaml"},
    {"Helm3", {"HelmChart", "GitRepoWithHelm", "HelmRepo"}, "addon %s is not of type Helm3"},
};

class CreateAddonVersionOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    auto& flags = cmd.PersistentFlags();
    flags.StringVar(&ValuesFilePath, "values-file", "", "",
                    "The optional values file for an addon of type helm or helm3. Providing this flag for addon of type "
                    "yaml will cause an error. For helm3 workloads, optionally provide comma separated values files.");
    (void)flags.SetAnnotationFileExt("values-file", {"yml", "yaml"});
    flags.StringVar(&ChartFilePath, "chart-file", "", "",
                    "Helm chart to upload. Providing this flag for addon of type yaml will cause an error");
    (void)flags.SetAnnotationFileExt("chart-file", {"tgz"});
    flags.StringVar(&NativeYamlFilePath, "yaml-input", "y", "",
                    "Native Yaml file to upload. Providing this flag for addon of type helm will cause an error");
    (void)flags.SetAnnotationFileExt("yaml-input", {"yml", "yaml"});
    flags.StringVar(&AlertManagerConfigMapFile, "am-config-map", "", "",
                    "Config map yaml file for alert manager addon version");
    flags.StringVar(&AlertManagerConfigurationFile, "am-config", "", "",
                    "Configuration yaml file for alert manager addon version");
    flags.StringVar(&AlertManagerSecretFile, "am-secret", "", "", "Secret yaml file for alert manager addon version");
    flags.StringVar(&AlertManagerStatefulSetFile, "am-stateful-set", "", "",
                    "Stateful set yaml file for alert manager addon version");
    AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to create an addon using a YAML file");
    flags.StringVar(&Description, "description", "m", "", "Description for the addon version. Default is empty.");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    auto any = [&](std::initializer_list<const char*> names) {
      for (const char* n : names)
        if (Given(cmd, n)) return true;
      return false;
    };
    if (Given(cmd, "config-file")) {
      if (!args.empty() ||
          any({"chart-file", "values-file", "yaml-input", "am-config-map", "am-config", "am-stateful-set", "am-secret"}))
        return std::unexpected(OnlyTheFile(cmd.Example));
      if (!PathExists(YamlConfigFilePath))
        return utils::Fail(Sprintf("addon config file %s does not exist", YamlConfigFilePath));
      return {};
    }
    if (auto n = cli::ExactArgs(2)(cmd, args); !n) return n;
    if (!any({"yaml-input", "chart-file", "values-file", "am-config-map", "am-config", "am-stateful-set", "am-secret"}))
      return utils::Fail("must provide proper flags to create an addon version");
    if (Given(cmd, "values-file") && !Given(cmd, "chart-file"))
      return utils::Fail(Sprintf("cannot provide --%s without --%s flags when creating an addon version", "values-file",
                                 "chart-file"));
    if ((Given(cmd, "yaml-input") && any({"chart-file", "am-secret", "am-config-map", "am-stateful-set", "am-config"})) ||
        (Given(cmd, "chart-file") && any({"yaml-input", "am-secret", "am-config-map", "am-stateful-set", "am-config"})))
      return utils::Fail("cannot provide conflicting flags when creating an addon version");
    if (Given(cmd, "chart-file") && !PathExists(ChartFilePath))
      return utils::Fail(Sprintf("chart file %s does not exist", ChartFilePath));
    if (Given(cmd, "values-file")) {
      auto resolved = documents::ProcessValueFiles(ValuesFilePath, factory_.Env());
      if (!resolved) return utils::Fail(Sprintf("values file error %s", resolved.error().Text()));
      ValuesFilePath = *resolved;
    }
    if (Given(cmd, "yaml-input")) return FileMustExist(NativeYamlFilePath);
    return {};
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    if (Given(cmd, "v3")) return delivery::AddonV3Apply(factory_.Call(cmd), args, YamlConfigFilePath);
    const std::string project = factory_.Config().ProjectID;
    if (Given(cmd, "config-file")) return FileRoad(project);
    return FlagRoad(args[0], args[1], project);
  }

  std::string ChartFilePath, ValuesFilePath, NativeYamlFilePath, AlertManagerConfigMapFile, AlertManagerSecretFile,
      AlertManagerStatefulSetFile, AlertManagerConfigurationFile, YamlConfigFilePath, Description;

 private:
  // The four component texts, read from the files named (an empty name gives an empty text).
  static utils::Result<addon::ManagedAddonTexts> ReadTexts(const std::string& config_map, const std::string& configuration,
                                                          const std::string& secret, const std::string& stateful_set) {
    addon::ManagedAddonTexts texts;
    for (auto [path, text] : {std::pair{&config_map, &texts.configmap}, {&configuration, &texts.configuration},
                              {&secret, &texts.secret}, {&stateful_set, &texts.statefulset}}) {
      auto read = ReadWhole(*path);
      if (!read) return std::unexpected(read.error());
      *text = std::move(*read);
    }
    return texts;
  }


  utils::Result<void> FileRoad(std::string project) {
    auto& cfg = factory_.Config();
    auto read = ReadProjectDocument(factory_.Logger(), cfg, YamlConfigFilePath, project);
    if (!read) return std::unexpected(read.error());
    const Json& doc = read->doc;
    project = read->project_id;
    const std::string addon_name = Text(doc, {"spec", "addon"});
    const std::string version = Text(doc, {"metadata", "name"});
    const std::string type = Text(doc, {"spec", "template", "type"});
    const std::string description = Text(doc, {"metadata", "description"});
    if (addon_name.empty()) return utils::Fail(Sprintf("field .spec.addon cannot be empty. See example: %s", kExample1));
    if (version.empty()) return utils::Fail(Sprintf("field .metadata.name cannot be empty. See example: %s", kExample1));
    if (type.empty())
      return utils::Fail(Sprintf("field .spec.template.type cannot be empty. See example: %s", kExample1));
    auto tmpl = [&](const char* key) { return Text(doc, {"spec", "template", key}); };
    // Files named in the version file are found beside it.
    auto file = [&](const char* key) { return documents::FullPath(YamlConfigFilePath, tmpl(key)); };

    if (type == "alertmanager") {
      if (tmpl("configMapFile").empty() && tmpl("configurationFile").empty() && tmpl("secretFile").empty() &&
          tmpl("statefulSetFile").empty())
        return utils::Fail(
            "for alertmanager addons, you must provide one or more of the fields .spec.template.configMapFile, "
            ".spec.template.configurationFile, .spec.template.secretFile, and .spec.template.statefulSetFile");
      auto texts = ReadTexts(file("configMapFile"), file("configurationFile"), file("secretFile"),
                             file("statefulSetFile"));
      if (!texts) return std::unexpected(texts.error());
      return Discard(addon::CreateManagedAddonVersion(factory_.Logger(), cfg, addon_name, version, description, *texts,
                                                      project));
    }

    auto repo_meta = Meta(doc, "repo_artifact_meta");
    if (!repo_meta) return std::unexpected(repo_meta.error());
    auto additional = Meta(doc, "additional_reference");
    if (!additional) return std::unexpected(additional.error());
    const std::string repository_ref = tmpl("repository_ref");

    const bool known = addon::IsUpdatedAddonTypeProvided(type);
    auto existing = addon::GetAddon(cfg, addon_name, project);
    std::string artifact_type;
    std::string record_name;
    if (known) {
      const std::string ns = Text(doc, {"spec", "namespace"});
      if (ns.empty()) return utils::Fail(Sprintf("field .spec.namespace cannot be empty. See example: %s", kExample2));
      auto a = addon::GetUpdatedAddonType(type, repository_ref, static_cast<bool>(repo_meta->Git),
                                          static_cast<bool>(repo_meta->Helm));
      if (!a) return std::unexpected(a.error());
      artifact_type = *a;
      if (!existing) {
        if (!DoesNotExist(existing.error())) return std::unexpected(existing.error());
        std::map<std::string, std::string> labels;
        if (const Json* l = utils::json::Find(doc, {"metadata", "labels"}); l && l->is_object())
          for (auto it = l->begin(); it != l->end(); ++it)
            if (it.value().is_string()) labels[it.key()] = it.value().get<std::string>();
        existing = addon::CreateAddon(cfg, ns, addon_name, project, labels, artifact_type);
        if (!existing) return std::unexpected(existing.error());
      }
    } else {
      if (!existing) return std::unexpected(existing.error());
      artifact_type = existing->Spec.ArtifactType;
    }
    auto named = ::tkctl::delivery::NameFromReply(existing->Metadata.Name, "add-on", addon_name);
    if (!named) return std::unexpected(named.error());
    record_name = *named;
    for (const auto& rule : kRules) {
      if (type != rule.type) continue;
      if (std::ranges::find(rule.allowed, artifact_type) == rule.allowed.end())
        return utils::Fail(Sprintf(rule.message, addon_name));
    }

    addon::AddonVersionInput in;
    in.addon = record_name;
    in.version = version;
    in.description = description;
    in.project_id = project;
    auto repository = [&]() -> utils::Result<void> {
      if (repository_ref.empty())
        return utils::Fail("for repository based addons, repository reference of either Git or Helm type is necessary");
      in.repository_ref = repository_ref;
      in.repo_artifact_meta = *repo_meta;
      in.value_repository_ref = tmpl("value_repository_ref");
      in.additional_reference = *additional;
      return {};
    };
    const std::string& a = artifact_type;
    if (type == "yaml" || a == "NativeYAML") {
      in.payload = file("yamlFile");
    } else if (type == "helm" || type == "helm3" || a == "Helm" || a == "HelmChart") {
      in.payload = file("chartFile");
      in.values = documents::FullPaths(YamlConfigFilePath, tmpl("valuesFile"));
    } else if (type == "helmingit" || type == "yamlingit" || a == "GitRepoWithHelm" || a == "GitRepoWithNativeYAML") {
      if (auto ok = repository(); !ok) return ok;
    } else if (type == "helminhelm" || a == "HelmRepo") {
      in.values = documents::FullPaths(YamlConfigFilePath, tmpl("valuesFile"));
      if (auto ok = repository(); !ok) return ok;
    } else {
      // Nothing this command knows how to send: saying so beats reporting a version made.
      return utils::Fail(Sprintf("addon %s has artifact type %s, for which no version can be created from this file",
                                 addon_name, a));
    }
    return addon::CreateAddonVersion(factory_.Logger(), cfg, factory_.Env(), in);
  }

  utils::Result<void> FlagRoad(const std::string& name, const std::string& version, const std::string& project) {
    auto& cfg = factory_.Config();
    auto existing = addon::GetAddon(cfg, name, project);
    if (!existing) {
      if (!DoesNotExist(existing.error()))
        return utils::Fail(Sprintf("Could not get addon %s, due to %s", name, existing.error().Text()));
      auto managed = addon::GetManagedAddon(cfg, name, project);
      if (!managed) {
        if (DoesNotExist(managed.error())) return utils::Fail(Sprintf("addon %s, does not exist", name));
        return utils::Fail(Sprintf("could not confirm whether addon %s exists, encountered two errors: %s, %s", name,
                                   existing.error().Text(), managed.error().Text()));
      }
      auto texts = ReadTexts(AlertManagerConfigMapFile, AlertManagerConfigurationFile, AlertManagerSecretFile,
                             AlertManagerStatefulSetFile);
      if (!texts) return std::unexpected(texts.error());
      return Discard(addon::CreateManagedAddonVersion(factory_.Logger(), cfg, name, version, Description, *texts,
                                                      project));
    }
    addon::AddonVersionInput in;
    in.addon = name;
    in.version = version;
    in.description = Description;
    in.project_id = project;
    if (existing->Spec.ArtifactType == "NativeYAML") {
      in.payload = NativeYamlFilePath;
    } else {
      in.payload = ChartFilePath;
      in.values = ValuesFilePath;
    }
    return addon::CreateAddonVersion(factory_.Logger(), cfg, factory_.Env(), in);
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateAddonVersionOptions);

}  // namespace tkctl::commands
