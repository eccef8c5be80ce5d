// `create blueprint version`: a new version of a blueprint (the blueprint made first when it
// is missing), built from arguments and flags or from a blueprint-version file, then
// published.
#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/apps/blueprint/version.h"
#include "pkg/commands/common.h"
#include "pkg/commands/config_document.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/apply.h"
#include "pkg/runtime/log/log.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"
#include "utils/json/fields.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;
using Json = utils::json::Value;

constexpr const char* kSampleVersion =
    "\nkind: BlueprintVersion\n"
    "metadata:\n"
    "  name: v1\n"
    "  project: sample-project\n"
    "  description: description for blueprint version v1\n"
    "spec:\n"
    "  blueprint: tkctl-test-blueprint\n"
    "  relayNetwork: sample-relay\n"
    "  baseSystemBlueprint: default\n"
    "  baseSystemBlueprintVersion: \"\"\n"
    "  addons:\n"
    "    - name: addon1\n"
    "      version: v1\n"
    "    - name: addon2\n"
    "      version: v3\n"
    "    - name: addon3\n"
    "      version: v3\n"
    "      dependsOn:\n"
    "        - addon1\n"
    "        - addon2\n"
    "  placement:\n"
    "    autoPublish: true\n"
    "    fleetValues:\n"
    "      - fleet-01\n"
    "      - fleet-02\n"
    "  psps:\n"
    "    - test-psp\n"
    "  # cluster-scoped or namespace-scoped\n"
    "  pspScope: cluster-scoped\n"
    "  tovikIngress: true\n"
    "  tovikMonitoringAndAlerting: true\n"
    "  kubevirt: true\n"
    "  tovikLogging: true\n"
    "  # BlockAndNotify or DetectAndNotify\n"
    "  driftAction: BlockAndNotify\n"
    "  sharing:\n"
    "    enabled: true\n"
    "  prometheusCustomization:\n"
    "    kubeStateMetrics:\n"
    "      disable: true\n"
    "      discoveryConfig:\n"
    "        namespace: sample-namespace\n"
    "        resource: service\n"
    "        labels:\n"
    "          prometheus.corvane/component: kube-state-metrics\n"
    "    nodeExporter:\n"
    "      disable: true\n"
    "      discoveryConfig:\n"
    "        namespace: sample-namespace\n"
    "        resource: pod\n"
    "        labels:\n"
    "          prometheus.corvane/component: node-exporter\n"
    "    metricsServer:\n"
    "      disable: true\n"
    "    resources:\n"
    "      limits:\n"
    "        memory: 128Mi\n"
    "        cpu: 100m\n";

bool Bool(const Json* v) { return v && v->is_boolean() && v->get<bool>(); }
std::optional<bool> Switch(const Json& doc, const char* key) {
  const Json* v = utils::json::Find(doc, {"spec", key});
  if (!v || v->is_null()) return std::nullopt;
  return Bool(v);
}
std::vector<std::string> Texts(const Json* v) {
  std::vector<std::string> out;
  if (v && v->is_array())
    for (const auto& item : *v) out.push_back(Text(&item));
  return out;
}
const Json& List(const Json& doc, std::initializer_list<const char*> keys) {
  static const Json kEmpty = Json::array();
  const Json* v = utils::json::Find(doc, keys);
  return v && v->is_array() ? *v : kEmpty;
}

// The monitoring customization as the platform reads it: every key written.
Json Monitoring(const Json& doc) {
  const Json* pc = utils::json::Find(doc, {"spec", "prometheusCustomization"});
  static const Json kNone = Json::object();
  const Json& c = pc && pc->is_object() ? *pc : kNone;
  auto exporter = [&](const char* key, bool discovery) {
    Json out = Json::object();
    out["Disable"] = Bool(utils::json::Find(c, {key, "disable"}));
    if (discovery) {
      Json labels = nullptr;
      if (const Json* l = utils::json::Find(c, {key, "discoveryConfig", "labels"}); l && l->is_object()) {
        labels = Json::object();
        for (auto it = l->begin(); it != l->end(); ++it) labels[it.key()] = Text(&it.value());
      }
      out["DiscoveryConfig"] = Json{{"Namespace", Text(utils::json::Find(c, {key, "discoveryConfig", "namespace"}))},
                                    {"Resource", Text(utils::json::Find(c, {key, "discoveryConfig", "resource"}))},
                                    {"Labels", labels}};
    }
    return out;
  };
  Json out = Json::object();
  out["NodeExporter"] = exporter("nodeExporter", true);
  out["HelmExporter"] = exporter("helmExporter", true);
  out["KubeStateMetrics"] = exporter("kubeStateMetrics", true);
  out["PrometheusAdapter"] = exporter("prometheusAdapter", false);
  out["MetricsServer"] = exporter("metricsServer", false);
  out["GpuOperator"] = exporter("gpuOperator", true);
  out["Resources"] = Json{{"Limits", Json{{"Memory", Text(utils::json::Find(c, {"resources", "limits", "memory"}))},
                                          {"CPU", Text(utils::json::Find(c, {"resources", "limits", "cpu"}))}}}};
  return out;
}

// The secret-store customization, given only when its providers name aws.
std::optional<Json> SecretStore(const Json& doc) {
  const Json* s = utils::json::Find(doc, {"spec", "secretStoreCSIDriverCustomization"});
  if (!s || !utils::json::Find(*s, {"providers"}) || !Bool(utils::json::Find(*s, {"providers", "aws"}))) return std::nullopt;
  Json out = Json::object();
  out["EnableSecretRotation"] = Bool(utils::json::Find(*s, {"enableSecretRotation"}));
  out["SyncSecrets"] = Json{{"Enabled", Bool(utils::json::Find(*s, {"syncSecrets", "enabled"}))}};
  out["Providers"] = Json{{"Aws", true}, {"Vault", Bool(utils::json::Find(*s, {"providers", "vault"}))}};
  return out;
}

std::string JsonText(const Json& v) { return utils::json::Marshal(v).value_or("null"); }

class CreateBlueprintVersionOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&VersionName, "version-name", "s", "",
                "The version name of the new created blueprint. Optional, will not create a version if flag not provided");
    f.StringVar(&DriftAction, "drift-action", "", "", "Drift Action. Default is NotSet");
    f.StringVar(&BaseSystemBlueprint, "base-blueprint", "b", "", "Base system blueprint for system addon components");
    f.StringVar(&BaseSystemBlueprintVersion, "base-blueprint-version", "", "",
                "Version of base system blueprint for system addon components");
    f.BoolVar(&EnableTovikIngress, "enable-ingress", "e", false, "Enable Ingress. Default is false");
    f.BoolVar(&EnableTovikMonitoringAndIngress, "enable-monitoring-alerting", "a", false,
              "Enable Monitoring and Alerting. Default is false");
    f.BoolVar(&EnableKubevirt, "enable-kubevirt", "k", false, "Enable Kubevirt. Default is false");
    f.BoolVar(&EnableLogging, "enable-logging", "l", false, "Enable Logging. Default is false");
    f.BoolVar(&EnableTovikIngress, "enable-tovik-ingress", "", false, "Enable Ingress. Default is false");
    (void)f.MarkDeprecated("enable-tovik-ingress", "please use enable-ingress flag.");
    f.StringSliceVar(&PSPs, "psp", "", {},
                     "List of PSP's to use with the blueprint version. Can provide a list of PSP's with commas or with "
                     "duplicate flags");
    f.StringVar(&RelayNetworkName, "relay", "", "", "Attach a relay network to the blueprint");
    AddYamlConfigFlagVar(&YamlConfigPath, cmd, "Use this flag to create a blueprint using a YAML file");
    f.StringVar(&Description, "description", "m", "", "Description for the blueprint version. Default is empty.");
    f.StringSliceVar(&OPAPolicy, "g", "", {},
                     "Policy to be associated with the blueprint with policy version [Eg. policyName/versionName], by "
                     "default no policy is associated.");
    const std::string profile_help =
        "Profile to be associated with the blueprint with profile version [Eg. profileName/versionName], by default no "
        "profile is associated.";
    f.StringVar(&Profile, "opa-profile", "z", "", profile_help);
    f.StringVar(&NetworkProfile, "network-profile", "n", "", profile_help);
    f.StringVar(&NetworkPolicy, "network-policies", "q", "",
                "Policy to be associated with the blueprint with policy version [Eg. "
                "policyName/versionName,policyName/VersionName], by default no network policy is associated.");
    f.StringVar(&CostProfile, "cost-profile", "j", "",
                "Cost Profile to be associated with the blueprint with profile version [Eg. profileName/versionName], by "
                "default no profile is associated.");
    f.StringVar(&Type, "type", "t", "", "Type of blueprint to be created i.e. custom (default) or golden.");
    f.StringVar(&MeshProfile, "mesh-profile", "r", "",
                "Service Mesh Profile to be associated with the blueprint with profile version [Eg. "
                "profileName/versionName], by default no profile is associated.");
    f.StringVar(&ClusterMeshPolicy, "cluster-mesh-policies", "u", "",
                "Cluster Mesh Policy to be associated with the blueprint with policy version [Eg. "
                "policyName/versionName,policyName/VersionName], by default no cluster mesh policy is associated.");
  }

  utils::Result<void> Validate(cli::Command& cmd, const cli::Args& args) override {
    return FileOrWords(cmd, args, cli::MinimumNArgs(2), SeeExamples(cmd.Example));
  }

  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    factory_.Logger().Debugf("Start [%s %s]", cmd.CommandPath(), ArgList(args));
    if (Given(cmd, "v3")) return delivery::BlueprintV3Apply(factory_.Call(cmd), args, YamlConfigPath);
    blueprint::VersionInput in;
    in.project_id = factory_.Config().ProjectID;
    PolicyType = "cluster-scoped";
    auto read = Given(cmd, "config-file") ? FileRoad(in) : FlagRoad(args, in);
    if (!read) return read;
    auto& cfg = factory_.Config();
    if (auto made = blueprint::CreateBlueprintVersion(cfg, in, factory_.Clock()); !made) return made;
    return blueprint::PublishBlueprint(cfg, in.blueprint, in.version, in.description, in.project_id);
  }

  std::string YamlConfigPath, BlueprintName, VersionName, Profile, Description;
  std::vector<std::string> OPAPolicy, Addons, Fleets, PSPs;
  std::string NetworkProfile, NetworkPolicy, MeshProfile, ClusterMeshPolicy, CostProfile, PolicyType;
  bool AutoPublish = false, EnableTovikIngress = false, EnableKubevirt = false, EnableLogging = false,
       EnableTovikMonitoringAndIngress = false;
  std::string DriftAction, RelayNetworkName, BaseSystemBlueprint, BaseSystemBlueprintVersion, Type;

 private:
  utils::Result<void> FileRoad(blueprint::VersionInput& in) {
    auto read = ReadProjectDocument(factory_.Logger(), factory_.Config(), YamlConfigPath, in.project_id);
    if (!read) return std::unexpected(read.error());
    const Json& doc = read->doc;
    in.project_id = read->project_id;
    for (const auto& a : List(doc, {"spec", "addons"})) {
      const std::string name = Text(a, {"name"}), version = Text(a, {"version"});
      if (version.empty()) return utils::Fail(Sprintf("version field is empty for addon %s", name));
      if (name.empty()) return utils::Fail(Sprintf("name field is empty for addon version %s", version));
      in.addons[name] = version;
      in.depends_on[name] = Texts(utils::json::Find(a, {"dependsOn"}));
    }
    for (const auto& c : List(doc, {"spec", "componentsCriticality"})) in.critical_components.push_back(Text(c, {"name"}));
    in.blueprint = Text(doc, {"spec", "blueprint"});
    in.version = Text(doc, {"metadata", "name"});
    if (in.blueprint.empty())
      return utils::Fail(Sprintf("blueprint field cannot be empty. See example config: %s", kSampleVersion));
    if (in.version.empty())
      return utils::Fail(Sprintf("metadata.name field cannot be empty. See example config: %s", kSampleVersion));
    in.psp_scope = Text(doc, {"spec", "pspScope"});
    if (in.psp_scope.empty())
      return utils::Fail(Sprintf("psp scope must be supplied and must be one of %s or %s", "cluster-scoped",
                                 "namespace-scoped"));
    if (in.psp_scope != "cluster-scoped" && in.psp_scope != "namespace-scoped")
      return utils::Fail(Sprintf("psp scope must be one of %s or %s, current value is %s", "cluster-scoped",
                                 "namespace-scoped", in.psp_scope));
    in.psps = Texts(utils::json::Find(doc, {"spec", "psps"}));
    if (auto twice = Twice(in.psps)) return utils::Fail(Sprintf("psp %s is supplied twice", *twice));
    for (const auto& p : List(doc, {"spec", "opaPolicyRef", "opaPolicy"})) {
      const std::string policy = Text(p, {"policy"}), version = Text(p, {"version"});
      if (version.empty()) return utils::Fail(Sprintf("version field is empty for policy %s", policy));
      if (policy.empty()) return utils::Fail(Sprintf("policy field is empty for policy %s", version));
      in.opa_policies[policy] = version;
    }
    auto pairs = [&](std::initializer_list<const char*> keys, const char* what,
                     std::map<std::string, std::string>& into) -> utils::Result<void> {
      for (const auto& p : List(doc, keys)) {
        const std::string name = Text(p, {"name"}), version = Text(p, {"version"});
        if (name.empty()) return utils::Fail(Sprintf("name field is empty for %s version %s", what, version));
        if (version.empty()) return utils::Fail(Sprintf("version field is empty for %s %s", what, name));
        into[name] = version;
      }
      return {};
    };
    if (auto ok = pairs({"spec", "networkPolicy", "policies"}, "network policy", in.network_policies); !ok) return ok;
    if (auto ok = pairs({"spec", "serviceMesh", "policies"}, "cluster mesh policy", in.mesh_policies); !ok) return ok;

    in.type = Text(doc, {"spec", "type"});
    in.description = Text(doc, {"metadata", "description"});
    in.ingress = Switch(doc, "tovikIngress");
    in.monitoring = Switch(doc, "tovikMonitoringAndAlerting");
    in.kubevirt = Bool(utils::json::Find(doc, {"spec", "kubevirt"}));
    in.logging = Bool(utils::json::Find(doc, {"spec", "tovikLogging"}));
    in.drift_action = Text(doc, {"spec", "driftAction"});
    in.monitoring_customization = JsonText(Monitoring(doc));
    if (auto secret = SecretStore(doc)) in.secret_store_customization = JsonText(*secret);
    in.relay_network = Text(doc, {"spec", "relayNetwork"});
    in.base_blueprint = Text(doc, {"spec", "baseSystemBlueprint"});
    in.base_blueprint_version = Text(doc, {"spec", "baseSystemBlueprintVersion"});
    // A file without a placement keeps the blueprint's own: replacing it would drop its fleets.
    in.placement = utils::json::Find(doc, {"spec", "placement"}) != nullptr;
    in.fleet_values = Texts(utils::json::Find(doc, {"spec", "placement", "fleetValues"}));
    in.auto_publish = Bool(utils::json::Find(doc, {"spec", "placement", "autoPublish"}));
    in.opa_profile = Text(doc, {"spec", "opaPolicyRef", "profile", "profile"});
    in.opa_profile_version = Text(doc, {"spec", "opaPolicyRef", "profile", "version"});
    in.network_profile = Text(doc, {"spec", "networkPolicy", "profile", "name"});
    in.network_profile_version = Text(doc, {"spec", "networkPolicy", "profile", "version"});
    in.mesh_profile = Text(doc, {"spec", "serviceMesh", "profile", "name"});
    in.mesh_profile_version = Text(doc, {"spec", "serviceMesh", "profile", "version"});
    in.cost_profile = Text(doc, {"spec", "costProfile", "name"});
    in.cost_profile_version = Text(doc, {"spec", "costProfile", "version"});
    return {};
  }

  utils::Result<void> FlagRoad(const cli::Args& args, blueprint::VersionInput& in) {
    in.blueprint = args[0];
    in.version = args[1];
    for (size_t i = 2; i < args.size(); ++i) {
      auto parts = utils::SplitAt(args[i], '/');
      if (parts.size() < 2)
        return utils::Fail(Sprintf("supplied addon %s does not have the version supplied separated by '/", args[i]));
      if (parts.size() > 3)
        return utils::Fail(
            Sprintf("supplied addon %s does not has invalid syntax; more than three values separated by '/", args[i]));
      if (in.addons.contains(parts[0])) return utils::Fail(Sprintf("addon %s is supplied twice", parts[0]));
      in.addons[parts[0]] = parts[1];
      if (parts.size() == 3) in.depends_on[parts[0]] = utils::SplitAt(parts[2], ',');
    }
    if (auto twice = Twice(PSPs)) return utils::Fail(Sprintf("psp %s is supplied twice", *twice));
    in.psps = PSPs;
    in.psp_scope = PolicyType;
    for (const auto& value : OPAPolicy) {
      auto parts = utils::SplitAt(value, '/');
      if (parts.size() < 2)
        return utils::Fail(
            Sprintf("supplied policy %s does not have the version supplied separated by '/", ArgList(OPAPolicy)));
      in.opa_policies[parts[0]] = parts[1];
    }
    auto policies = [](const std::string& flag, const char* what, std::map<std::string, std::string>& into)
        -> utils::Result<void> {
      if (flag.empty()) return {};
      for (const auto& piece : utils::SplitAt(flag, ',')) {
        auto parts = utils::SplitAt(piece, '/');
        if (parts.size() > 2) return utils::Fail(Sprintf("supplied %s %s does not proper, had multiple chars '/", what, flag));
        // A name without its version would reach the platform as a reference to no version.
        if (parts.size() < 2)
          return utils::Fail(Sprintf("supplied %s %s does not have the version supplied separated by '/", what, piece));
        into[parts[0]] = parts[1];
      }
      return {};
    };
    if (auto ok = policies(NetworkPolicy, "policy", in.network_policies); !ok) return ok;
    if (auto ok = policies(ClusterMeshPolicy, "cluster mesh policy", in.mesh_policies); !ok) return ok;
    auto profile = [](const std::string& flag, const char* what, std::string& name,
                      std::string& version) -> utils::Result<void> {
      if (flag.empty()) return {};
      auto parts = utils::SplitAt(flag, '/');
      if (parts.size() < 2)
        return utils::Fail(Sprintf("supplied %s %s does not have the version supplied separated by '/", what, flag));
      name = parts[0];
      version = parts[1];
      return {};
    };
    if (auto ok = profile(NetworkProfile, "profile", in.network_profile, in.network_profile_version); !ok) return ok;
    if (auto ok = profile(MeshProfile, "service mesh profile", in.mesh_profile, in.mesh_profile_version); !ok)
      return ok;
    if (auto ok = profile(CostProfile, "service cost profile", in.cost_profile, in.cost_profile_version); !ok)
      return ok;
    if (auto ok = profile(Profile, "opa profile", in.opa_profile, in.opa_profile_version); !ok) return ok;
    in.type = Type;
    in.ingress = EnableTovikIngress;
    in.description = Description;
    in.monitoring = EnableTovikMonitoringAndIngress;
    in.kubevirt = EnableKubevirt;
    in.logging = EnableLogging;
    in.drift_action = DriftAction;
    in.relay_network = RelayNetworkName;
    in.base_blueprint = BaseSystemBlueprint;
    in.base_blueprint_version = BaseSystemBlueprintVersion;
    return {};
  }

  static std::optional<std::string> Twice(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (names[i] == names[j]) return names[i];
    return std::nullopt;
  }
};

}  // namespace

TKCTL_REGISTER_OPTIONS(CreateBlueprintVersionOptions);

}  // namespace tkctl::commands
