// The cluster kind of the infrastructure storage package: its wrapper, its convertor and the
// conversion of the clusters kept in the infrastructure-API (v2) record. Kept apart from infra.h
// so that only the cluster's own files pay for the two cluster records' headers.
//
// A cluster is stored in one of two records: the v2 record for the types Gke, Eksa_bm and
// Vmware_vsphere (any letter case), the v1 record for every other type (aks, pelvo, aws-eks,
// imported, ...). ConvertTo reads the v2 record whenever the wrapper holds one.
#pragma once

#include <string_view>

#include "pkg/hub/conversion/types/storage/infra/infra.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/infra/v1/types.rec.h"
#include "proto/types/infra/v2/cluster.rec.h"

namespace tkctl::hub::storage::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;
namespace v1 = ::tkctl::types::infra::v1;
namespace v2 = ::tkctl::types::infra::v2;

struct StorageCluster {
  v1::Cluster* Object = nullptr;
  v2::Cluster* InfraApisrvObject = nullptr;
  TK_STORAGE_WRAPPER(StorageCluster, "infra", "storage cluster is nil",
                     w.Object != nullptr || w.InfraApisrvObject != nullptr)
};

class clusterConvertor final : public StorageConvertor<StorageCluster, infrapb::Cluster>,
                               public LogsTo,
                               public StampsWith {
 public:
  clusterConvertor(common::liblog::Logger& log, utils::Clock& clock) : LogsTo(log), StampsWith(clock) {}

 protected:
  Result<void> To(infrapb::Cluster& hub, StorageCluster& stored) override;
  Result<void> From(const infrapb::Cluster& hub, StorageCluster& stored) override;
  // A hub cluster without spec is refused by the conversion itself, after the metadata.
  bool SpecRequired() const override { return false; }
};

// The hub status built from a v1 record (a new one each time); `hub` gives the apiVersion and
// kind of the imported cluster's bootstrap URL. An absent sub-record that the mapping needs is
// an error naming it.
Result<infrapb::ClusterStatus> toStatus(const infrapb::Cluster& hub, const v1::Cluster& stored);
// The hub operations of one stored task set, in order.
std::vector<infrapb::ProvisionTaskOperation> fetchStorageTaskSetOperations(
    const std::vector<v1::ProvisionTaskOperation>& stored);

// The hub cluster from a v2 record: metadata and spec.type here, the rest by the cluster type's
// own conversion. Types other than Gke, Eksa_bm and Vmware_vsphere are refused. Failures, and
// the cluster converted (by kind and name, at debug level), are logged to `log`; the default
// conditions of the status are stamped with the time of `clock`.
Result<void> ConvertToHubInfraApiserverCluster(Hub& hub, const v2::Cluster* stored, common::liblog::Logger& log,
                                               utils::Clock& clock);
// A new v2 record from the hub cluster, put in place of the convertor's InfraApisrvObject (which
// must be present); on an error the wrapper is left as it was.
Result<void> ConvertFromHubInfraApiserverCluster(const Hub& hub, clusterConvertor* conv, common::liblog::Logger& log);
// The same on the hub record; null stands for a hub object that is not a cluster.
Result<void> ConvertToHubInfraApiserverCluster(infrapb::Cluster* hub, const v2::Cluster* stored, common::liblog::Logger& log,
                                               utils::Clock& clock);
Result<void> ConvertFromHubInfraApiserverCluster(const infrapb::Cluster* hub, clusterConvertor* conv,
                                                 common::liblog::Logger& log);

// Whether a hub or stored cluster type is kept in the v2 record (case ignored).
bool IsInfraApiserverClusterType(std::string_view type);

}  // namespace tkctl::hub::storage::infra
