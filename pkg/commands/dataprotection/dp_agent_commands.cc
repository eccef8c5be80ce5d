// The data-protection agent commands: `create`, `update`, `delete`, `deploy`, `undeploy`,
// `upgrade` and `get dp-agent`.
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "pkg/services/datecell/datecell.h"
#include "pkg/commands/dataprotection/common.h"
#include "pkg/commands/kind_verb.h"
#include "pkg/commands/options.h"
#include "pkg/commands/registry.h"
#include "pkg/dataprotection/dpagent/dpagent.h"
#include "pkg/infra/cluster/providers.h"
#include "pkg/services/config/config.h"
#include "proto/models/replies.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/jsonpath/jsonpath.h"
#include "utils/strings.h"
#include "utils/url.h"

namespace tkctl::commands::dataprotection {
namespace {

// One part of an agent's version tag as a decimal number (an optional sign, then digits that
// fit 64 bits); nothing for a part that does not read as one.
std::optional<long long> AgentVersionNumber(std::string_view part) {
  if (part.starts_with('+')) part.remove_prefix(1);
  long long n = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n, 10);
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return n;
}

// The version an agent shows: below 1.9.3 it reads as v1.9.3 (the oldest the platform still
// runs); a tag that is not three numbers shows nothing, whatever its other parts say.
std::string AgentVersionCell(const utils::json::Value& item) {
  const std::string tag = utils::jsonpath::ValueText(item, "spec.image.tag");
  std::string parse = tag.starts_with("v") ? tag.substr(1) : tag;
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t dot = parse.find('.', start);
    parts.push_back(parse.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 3) return "";
  // Every part is read before any is compared: a part that does not read empties the cell
  // even when an earlier part already decides the comparison.
  std::string cell = tag;
  long long numbers[3];
  for (int i = 0; i < 3; ++i) {
    auto n = AgentVersionNumber(parts[i]);
    if (!n) cell = "";
    numbers[i] = n.value_or(0);
  }
  const long long minimum[] = {1, 9, 3};
  for (int i = 0; i < 3; ++i) {
    if (numbers[i] > minimum[i]) break;
    if (numbers[i] < minimum[i]) cell = "v1.9.3";
  }
  return cell;
}

constinit const printer::StaticViewRow kDPAgentView{[] {
  return printer::ViewRow{{
      {"Name", "metadata.name"},
      {"Version", "", &AgentVersionCell},
      {"Cloud Credentials", "cloudCredentialName"},
      {"Clusters", "clusterCount"},
      {"Created At", "", &datecell::CreatedAtCell},
  }};
}};

// The number of clusters the agent is deployed on; 0 when the count cannot be read.
long long AgentClusterCount(const config::Config& cfg, const std::string& agent_id) {
  // An agent without an id has no deployments to count (the path would be the listing's).
  if (agent_id.empty()) return 0;
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      "/edge/v1/projects/" + utils::PathSegment(cfg.ProjectID) + "/dataprotectionedges/" +
          utils::PathSegment(agent_id) + "?dataprotection=1&limit=1000",
      "GET", std::nullopt);
  if (!reply) return 0;
  models::Dpedgesresponse edges;
  if (!edges.UnmarshalJSON(*reply)) return 0;
  return edges.Count;
}

// The agent's printed forms; a table row also names its credential and counts its clusters.
printer::RecordForms AgentRow(const config::Config& cfg, const models::DataProtection& agent, bool table) {
  printer::RecordForms forms = DPForms(agent);
  if (!table) return forms;
  const auto credential =
      cluster::GetCloudProviderbyID(cfg, agent.DataProtectionSpec.CloudCredentialsID, cfg.ProjectID);
  forms.json["cloudCredentialName"] = credential.Name;
  forms.json["clusterCount"] = std::to_string(AgentClusterCount(cfg, agent.TovikMeta.ID));
  return forms;
}

utils::Result<void> NeedClusters(const std::vector<std::string>& clusters, const char* text) {
  for (const auto& c : clusters)
    if (!c.empty()) return {};
  return utils::Fail(text);
}

class createDataAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&args_.cloud_credentials, "cloud-credentials", "", "", "Cloud credentials for the data agent");
    cmd.Flags().StringVar(&args_.version, "version", "", "", "data agent version");
    cmd.Flags().StringVar(&args_.optional_features, "optional-features", "", "",
                          "optional features to be enabled for data agent: comma separated list");
    key_.Add(cmd);
    cmd.Flags().BoolVar(&args_.enable_onprem, "enable-onprem", "", false, "Enable Volume Backups for On-prem Clusters");
    (void)cmd.MarkFlagRequired("cloud-credentials");
  }
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override {
    if (args_.cloud_credentials.empty()) return utils::Fail("Please provide the cloud credentials for the data agent");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto key = key_.Read(factory_.Env());
    if (!key) return std::unexpected(key.error());
    dpagent::AgentArgs a = args_;
    a.name = args[0];
    a.customer_key = *key;
    const context::Call run = factory_.Call(cmd);
    return dpagent::Create(run.Logger, run.Config, a, run.Out);
  }

 private:
  dpagent::AgentArgs args_;
  CustomerKeyFlags key_;
};
TKCTL_REGISTER_OPTIONS(createDataAgentOptions);

class updateDPAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&args_.cloud_credentials, "cloud-credentials", "", "", "cloud credentials for data agent");
    cmd.Flags().BoolVar(&args_.enable_onprem, "enable-onprem", "", false, "Enable Volume Backups for On-prem Clusters");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    dpagent::AgentArgs a{.name = args[0], .cloud_credentials = args_.cloud_credentials,
                         .enable_onprem = args_.enable_onprem};
    const context::Call run = factory_.Call(cmd);
    return dpagent::Update(run.Logger, run.Config, a, run.Out);
  }

 private:
  dpagent::AgentArgs args_;
};
TKCTL_REGISTER_OPTIONS(updateDPAgentOptions);

// deploy and undeploy: the agent sent to or taken off the named clusters.
struct DPAgentPlacementRow {
  const char* cluster_help;
  bool cluster_required;
  const char* no_cluster;  // the refusal when no cluster is named
  utils::Result<void> (*place)(log::Logger&, const config::Config&, const std::string&, const std::vector<std::string>&,
                               std::ostream&);
};

class DPAgentPlacementOptions : public FactoryOptions {
 public:
  DPAgentPlacementOptions(Factory& factory, const DPAgentPlacementRow& row) : FactoryOptions(factory), row_(row) {}
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringSliceVar(&clusters_, "cluster-name", "", {}, row_.cluster_help);
    if (row_.cluster_required) (void)cmd.MarkFlagRequired("cluster-name");
  }
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override {
    return NeedClusters(clusters_, row_.no_cluster);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    return row_.place(run.Logger, run.Config, args[0], clusters_, run.Out);
  }

 private:
  const DPAgentPlacementRow& row_;
  std::vector<std::string> clusters_;
};

constexpr DPAgentPlacementRow kDeployDPAgent{"cluster name for data agent", true,
                                             "Please provide the cluster name to deploy data agent", dpagent::Deploy};
using deployDPAgentOptions = OfKind<DPAgentPlacementOptions, kDeployDPAgent>;
TKCTL_REGISTER_OPTIONS(deployDPAgentOptions);

constexpr DPAgentPlacementRow kUndeployDPAgent{"Cluster name for data agent", false,
                                               "Please provide the cluster name to undeploy data agent",
                                               dpagent::UnDeploy};
using undeployDPAgentOptions = OfKind<DPAgentPlacementOptions, kUndeployDPAgent>;
TKCTL_REGISTER_OPTIONS(undeployDPAgentOptions);

class upgradeDPAgentOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&clusters_, "dp-clusters", "", "", "clusters to be upgraded");
    cmd.Flags().StringVar(&version_, "version", "", "", "version to upgrade to");
    cmd.Flags().StringVar(&features_, "optional-features", "", "",
                          "optional features to be enabled for data agent: comma separated list");
    key_.Add(cmd);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    const context::Call run = factory_.Call(cmd);
    auto project = config::ResolveProjectId(run.Config, run.Globals.Project, true);
    if (!project) return std::unexpected(project.error());
    auto key = key_.Read(factory_.Env());
    if (!key) return std::unexpected(key.error());
    return dpagent::UpgradeDPAgent(run.Config, args[0], *project, version_, clusters_, features_, *key);
  }

 private:
  std::string clusters_, version_, features_;
  CustomerKeyFlags key_;
};
TKCTL_REGISTER_OPTIONS(upgradeDPAgentOptions);

using deleteDPAgentOptions = DPDeleteOptions<&dpagent::Delete>;
TKCTL_REGISTER_OPTIONS(deleteDPAgentOptions);

using getDPAgentOptions =
    DPRecordGetOptions<&dpagent::Get, &dpagent::ListDataProtection, kDPAgentView, &AgentRow>;
TKCTL_REGISTER_OPTIONS(getDPAgentOptions);

}  // namespace
}  // namespace tkctl::commands::dataprotection
