// Reading cluster records on the older REST road: listing a project's clusters (one page or
// all of them), looking one up by name or by id, its labels, configuration file, bootstrap
// file and reconciler conditions, and the power state that the typed road reports (the v2
// records of the vSphere, GKE and EKS Anywhere types: v2record.h).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "proto/models/cluster.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cluster {

struct ClusterPage {
  std::vector<models::ClusterDetails> results;
  int64_t count = 0;
};

// One page of the project's clusters, optionally filtered by a label selector.
utils::Result<ClusterPage> ListClusters(const config::Config& cfg, const std::string& project,
                                        const std::string& selector, int64_t limit, int64_t offset,
                                        const std::string& user_agent);
// Every cluster of the project: one page of up to 10000 records and, when the count is larger,
// one more from offset 10000. A failure of the second request keeps the first page's records
// in `partial` (when given) beside the error.
utils::Result<std::vector<models::ClusterDetails>> ListAllClusters(
    const config::Config& cfg, const std::string& project, const std::string& selector, const std::string& user_agent,
    std::vector<models::ClusterDetails>* partial = nullptr);

// Every cluster of the project as ListAllClusters reads it, but each record read from the
// replies only when asked for: the reply texts are held once and checked and indexed once, so
// that a long listing is printed item by item and never held decoded whole. Both pages are
// fetched before any item is handed out, so a failed request prints nothing. An item that
// cannot be read fails when it is asked for, with the error the whole list would have had.
class ClusterListing {
 public:
  ClusterListing();
  ClusterListing(ClusterListing&&) noexcept;
  ClusterListing& operator=(ClusterListing&&) noexcept;
  ~ClusterListing();

  size_t size() const { return items_.size(); }
  // The i-th cluster of the listing, read into `out` (made empty first).
  utils::Result<void> Read(size_t i, models::ClusterDetails& out) const;

  // The reply of one page added: its members but the clusters read now (the count), the
  // clusters only indexed. Returns the page's count.
  utils::Result<int64_t> AddPage(std::string reply);

 private:
  struct Page;
  std::vector<std::unique_ptr<Page>> pages_;
  std::vector<std::pair<const Page*, std::string_view>> items_;
};
utils::Result<ClusterListing> ListAllClustersLazily(const config::Config& cfg, const std::string& project,
                                                    const std::string& selector, const std::string& user_agent);

// The record of the cluster with this name from the platform's look-up by name alone, no
// search of the list after it: one request. Fails with "error fetching cluster details" (the
// transport's error is not passed on) or "error unmarshalling cluster details".
utils::Result<models::ClusterDetails> getClusterFast(const config::Config& cfg, const std::string& name,
                                                     const std::string& project, const std::string& user_agent);
// The record of the cluster with exactly this name: the look-up by name, else a search of
// the whole list; none is the ResourceNotFound of type "cluster". The record is as the
// platform sent it: a request built from its id uses GetAddressedCluster.
utils::Result<models::ClusterDetails> GetCluster(const config::Config& cfg, const std::string& name,
                                                 const std::string& project, const std::string& user_agent);
// GetCluster for a request addressed by the cluster's id or name as its record gives them: a
// record whose id or name is empty names no cluster to address, and the look-up fails as for
// none.
utils::Result<models::ClusterDetails> GetAddressedCluster(const config::Config& cfg, const std::string& name,
                                                          const std::string& project, const std::string& user_agent);
utils::Result<models::ClusterDetails> GetClusterWithEdgeID(const config::Config& cfg, const std::string& id,
                                                           const std::string& project, const std::string& user_agent);

// The labels the scheduler holds for the cluster (keys matched without regard to case).
utils::Result<std::map<std::string, std::string>> GetClusterlabels(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project);
// The cluster's configuration file: from the v2 record for the v2 types, else from the edge.
utils::Result<std::string> GetClusterConfig(const config::Config& cfg, const std::string& name,
                                            const std::string& project);
// The bootstrap YAML text of an imported cluster.
utils::Result<std::string> GetBootstrapFile(const config::Config& cfg, const std::string& name,
                                            const std::string& project);

struct ConditionsPage {
  std::vector<models::EdgeReconcilerCondition> results;
  int64_t count = 0;
};
utils::Result<ConditionsPage> GetEdgeReconcilerConditions(const config::Config& cfg, const std::string& id,
                                                          const std::string& project);

// The power record of a cluster, from the typed road's power sub-endpoint (project by name)
// through the configuration's typed client.
utils::Result<models::ClusterPowerInfo> GetClusterPowerInfo(const config::Config& cfg, bool debug, const std::string& name,
                                                            const std::string& project_name);

}  // namespace tkctl::cluster
