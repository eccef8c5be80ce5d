// The sub-endpoint client of the Cluster kind (infra.plexora/v3): one method per named
// operation below a cluster's object path (bootstrap and kubeconfig downloads, power
// control, cloud events, upgrade insights, installer commands, AKS control-plane and
// workload-identity operations, EKS access entries, Pelvo node operations ...). Each
// method sends one request through the dynamic client and returns the raw reply; the
// caller encodes the request record into Body and decodes the reply itself.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/dynamic/options.h"

namespace tkctl::hub::client::typed {

// One sub-endpoint: its method name, HTTP method and path suffix below the object path.
// Placeholders in braces are filled from ExtOptions::UrlParams by name.
struct ClusterSubEndpoint {
  std::string_view name;
  std::string_view method;
  std::string_view suffix;
};

// The forty sub-endpoints, in the order the cluster kind declares them.
const std::array<ClusterSubEndpoint, 40>& ClusterSubEndpoints();

class ClusterExtClient {
 public:
  using Reply = utils::Result<options::ExtResponse>;
  using Ctx = options::Context;
  using Opts = options::ExtOptions;

  explicit ClusterExtClient(std::shared_ptr<dynamic::Client> dynamic) : dynamic_(std::move(dynamic)) {}

  Reply Bootstrap(const Ctx& ctx, const Opts& o) const;
  Reply Kubeconfig(const Ctx& ctx, const Opts& o) const;
  Reply PatchWithCallback(const Ctx& ctx, const Opts& o) const;
  Reply ApplyWithDryRun(const Ctx& ctx, const Opts& o) const;
  Reply ApplyWithNamespaces(const Ctx& ctx, const Opts& o) const;
  Reply NodegroupCloudEvents(const Ctx& ctx, const Opts& o) const;  // UrlParams: ng_name
  Reply AddonCloudEvents(const Ctx& ctx, const Opts& o) const;      // UrlParams: addon_name
  Reply ClusterCloudEvents(const Ctx& ctx, const Opts& o) const;
  Reply ClusterProvisionCloudEvents(const Ctx& ctx, const Opts& o) const;
  Reply ClusterPowerControl(const Ctx& ctx, const Opts& o) const;
  Reply GetClusterPowerInfo(const Ctx& ctx, const Opts& o) const;
  Reply ClusterUpgradeInsights(const Ctx& ctx, const Opts& o) const;
  Reply ClusterInsightDetails(const Ctx& ctx, const Opts& o) const;  // UrlParams: insight_id
  Reply InstallerCmds(const Ctx& ctx, const Opts& o) const;
  Reply ClusterEncryptSecrets(const Ctx& ctx, const Opts& o) const;
  Reply AksControlPlaneEdit(const Ctx& ctx, const Opts& o) const;
  Reply PerformVersionSync(const Ctx& ctx, const Opts& o) const;
  Reply ListAksWorkloadIdentities(const Ctx& ctx, const Opts& o) const;
  // UrlParams of the workload identity calls: identity_name (and role_assignment_name).
  Reply GetAksWorkloadIdentity(const Ctx& ctx, const Opts& o) const;
  Reply ApplyAksWorkloadIdentity(const Ctx& ctx, const Opts& o) const;
  Reply DeleteAksWorkloadIdentity(const Ctx& ctx, const Opts& o) const;
  Reply ListAksWorkloadIdentityRoleAssignment(const Ctx& ctx, const Opts& o) const;
  Reply CreateAksWorkloadIdentityRoleAssignment(const Ctx& ctx, const Opts& o) const;
  Reply DeleteAksWorkloadIdentityRoleAssignment(const Ctx& ctx, const Opts& o) const;
  Reply ListAksWorkloadIdentityServiceAccount(const Ctx& ctx, const Opts& o) const;
  Reply ApplyAksWorkloadIdentityServiceAccount(const Ctx& ctx, const Opts& o) const;
  Reply DeleteAksWorkloadIdentityServiceAccount(const Ctx& ctx, const Opts& o) const;
  Reply PELVOClusterNodeManagement(const Ctx& ctx, const Opts& o) const;  // node_name, action_name
  Reply PELVOClusterQuillopCertConfigure(const Ctx& ctx, const Opts& o) const;
  Reply CreateAccessEntry(const Ctx& ctx, const Opts& o) const;
  Reply DeleteAccessEntry(const Ctx& ctx, const Opts& o) const;  // UrlParams: principal_arn
  Reply UpdateClusterAuthMode(const Ctx& ctx, const Opts& o) const;
  Reply PELVOClusterKubeletExtraArgs(const Ctx& ctx, const Opts& o) const;
  Reply PELVOClusterNodeKubeletExtraArgs(const Ctx& ctx, const Opts& o) const;  // node_name
  Reply MigrateToAccessEntry(const Ctx& ctx, const Opts& o) const;
  Reply ClusterEKSAutoMode(const Ctx& ctx, const Opts& o) const;
  // UrlParams: node_group_name; QueryParams: updateSecurityGroupsIDs, updateTags, updateUserData.
  Reply ClusterEditNodeGroup(const Ctx& ctx, const Opts& o) const;
  Reply PELVOClusterPlatformVersion(const Ctx& ctx, const Opts& o) const;
  Reply PELVOClusterPlatformOptions(const Ctx& ctx, const Opts& o) const;
  Reply ClusterUpdatePELVOScripts(const Ctx& ctx, const Opts& o) const;

  // Sends the sub-endpoint of the table row with this name (tests and generic callers).
  Reply Call(std::string_view name, const Ctx& ctx, const Opts& o) const;

 private:
  Reply Send(std::size_t row, const Ctx& ctx, const Opts& o) const;
  std::shared_ptr<dynamic::Client> dynamic_;
};

ClusterExtClient NewClusterExtClient(std::shared_ptr<dynamic::Client> dynamic);

class Client;
// The API version of the infra group (InfraClient::kAPIVersion), and the Cluster kind client's
// ExtApi() of a typed client, for callers that need no more of the group: its header
// (infra.h) parses every record of the group (about 1 CPU-s per unit).
std::string_view InfraAPIVersion();
ClusterExtClient ClusterExtOf(const Client& client);

}  // namespace tkctl::hub::client::typed
