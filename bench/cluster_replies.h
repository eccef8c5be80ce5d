// The platform's replies of cluster listings that the benchmarks answer with: the older road's
// flat records and the current Cluster kind's (the schema tests' fixtures), built once per size.
// The including target defines TKCTL_INFRA_TESTDATA, the fixtures' directory.
#pragma once

#include <fstream>
#include <string>

#include "utils/json/nlohmann.h"

namespace tkctl::bench {

using nlohmann::json;

// One cluster of the listing as the platform sends it: the flat record with its nodes, labels,
// provisioning run, sharing and the embedded cluster resource.
inline json ClusterItem(int i) {
  const std::string n = std::to_string(i);
  const std::string id = "k" + std::to_string(100000 + i) + "x";
  json nodes = json::array();
  for (int k = 0; k < 3; ++k) {
    const std::string node = "node-" + n + "-" + std::to_string(k);
    nodes.push_back({{"name", node}, {"created_at", "2024-05-06T07:08:09.123456Z"},
                     {"modified_at", "2024-05-07T07:08:09Z"}, {"node_id", "n" + n + std::to_string(k)},
                     {"instance_type", "m5.xlarge"}, {"private_ip", "10.0." + std::to_string(i % 250) + "." +
                                                                         std::to_string(k + 10)},
                     {"num_cores", 4}, {"cpu_type", "x86_64"}, {"total_memory", 16777216},
                     {"edge_id", id}, {"hostname", node + ".internal"},
                     {"ips", json::array({json{{"ip", "10.0.0." + std::to_string(k)}, {"interface", "eth0"}}})}});
  }
  json labels = {{"corvane/clusterName", "cluster-" + n}, {"corvane/clusterType", "aws-eks"},
                 {"env", i % 2 ? "prod" : "staging"}, {"team", "team-" + std::to_string(i % 17)}};
  if (i % 10 == 0) labels["corvane/envRun"] = "true";
  return {{"name", "cluster-" + n},
          {"created_at", "2024-05-06T07:08:09.123456Z"},
          {"modified_at", "2024-05-07T10:11:12Z"},
          {"organization_id", "org-1234"},
          {"partner_id", "partner-1"},
          {"edge_id", id},
          {"status", "READY"},
          {"id", id},
          {"labels", labels},
          {"ha_enabled", true},
          {"display_name", "Cluster number " + n},
          {"health", 1},
          {"health_status_modified_at", "2024-05-07T10:11:12Z"},
          {"cluster_type", i % 3 == 0 ? "imported" : "aws-eks"},
          {"cluster_blueprint", "default-" + std::to_string(i % 5)},
          {"cluster_blueprint_version", "v" + std::to_string(i % 9)},
          {"project_id", i % 4 == 0 ? "p2" : "p1"},
          {"provision_os", "ubuntu-22.04"},
          {"default_storage_class", "gp3"},
          {"cni_provider", "aws-cni"},
          {"provision_k8s", "v1.29.3"},
          {"provision", {{"edge_id", id}, {"provision_id", "prov-" + n}, {"created_at", "2024-05-06T07:08:09Z"},
                         {"type", "CLUSTER_PROVISION"}, {"running_state", "COMPLETE"},
                         {"status", "CLUSTER_PROVISION_COMPLETE"}, {"comments", "provisioned in 14 minutes"}}},
          {"nodes", nodes},
          {"projects", json::array({json{{"project_id", "p1"}, {"edge_id", id}, {"id", "s" + n}},
                                    json{{"project_id", "p3"}, {"edge_id", id}, {"id", "t" + n}}})},
          {"cluster", {{"metadata", {{"name", "cluster-" + n}, {"labels", labels}, {"project", "p1"}}},
                       {"spec", {{"blueprintRef", "default"}}},
                       {"status", {{"systemTaskCount", 12}, {"customTaskCount", 3}}}}},
          {"provision_params", {{"environmentProvider", "aws"}, {"kubernetesProvider", "EKS"},
                                {"provisionEnvironment", "CLOUD"}, {"provisionType", "CREATE"},
                                {"state", "PROVISION"}}},
          {"shareMode", "CUSTOM"},
          {"settings", {{"logging", "enabled"}, {"monitoring", "enabled"}}}};
}

inline std::string ListReply(int count) {
  json results = json::array();
  for (int i = 0; i < count; ++i) results.push_back(ClusterItem(i));
  return json{{"count", count}, {"results", std::move(results)}}.dump();
}

inline json Fixture(const std::string& name) {
  std::ifstream in(std::string(TKCTL_INFRA_TESTDATA) + "/" + name);
  return json::parse(in, nullptr, false);
}

// The listing of the current Cluster kind: each item the GKE cluster of the schema tests with
// its own name, labels and the full status fixture.
inline std::string V3ListReply(int count) {
  const json cluster = Fixture("gke_cluster.json");
  const json status = Fixture("cluster_status_full.json");
  json items = json::array();
  for (int i = 0; i < count; ++i) {
    json item = cluster;
    const std::string n = std::to_string(i);
    item["metadata"] = {{"name", "cluster-" + n}, {"project", "alpha"}, {"description", "Cluster number " + n},
                        {"labels", {{"env", i % 2 ? "prod" : "staging"}, {"team", "team-" + std::to_string(i % 17)}}}};
    item["status"] = status;
    item["status"]["name"] = "cluster-" + n;
    items.push_back(std::move(item));
  }
  return json{{"apiVersion", "infra.plexora/v3"}, {"kind", "ClusterList"},
              {"metadata", {{"count", count}}}, {"items", std::move(items)}}
      .dump();
}

// The configuration of a home that names the platform (its certificate not checked) and its
// project p1, "alpha".
inline std::string PlatformConfig(const std::string& endpoint) {
  return json{{"profile", "prod"}, {"rest_endpoint", endpoint}, {"ops_endpoint", endpoint},
              {"skip_server_cert_check", "true"}, {"project_id", "p1"}, {"project_name", "alpha"},
              {"api_key", "test-api-key"}, {"api_secret", "test-api-secret"}}
      .dump();
}

}  // namespace tkctl::bench
