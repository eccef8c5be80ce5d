// The infra API group "infra.plexora/v3" on the hub road: the Cluster kind (the generated
// cluster record with the Hub, HubStatus and project-hydration operations, its forty
// sub-endpoint declarations and the audit details of its operations) and its list kind,
// registered in the schemes by AddToScheme. The group's other kinds join as they arrive.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "pkg/hub/scheme.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::hub::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;

inline const schema::APIGroupVersion& GroupVersion() {
  static const schema::APIGroupVersion gv{"infra", "plexora", "v3"};
  return gv;
}

class Cluster : public Kind<infrapb::Cluster> {
 public:
  using Kind::Kind;

  // Resolves the metadata's project through the hydrator (see infrapb::HydrateProject).
  utils::Result<void> HydrateProject(const infrapb::ProjectHydrator& hydrator) {
    return infrapb::HydrateProject(Rec(), hydrator);
  }

  // The kind's sub-endpoints, in their declared order (the context is not used).
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();

  // Audit details of a sub-endpoint call: one detail for the five sub-endpoints that
  // produce one (selected by the suffix as declared, placeholders included), none for a
  // call that failed or any other suffix. A body that cannot be read writes the line
  // "Error unmarshalling body: <error>" to `log` (standard error by default) and gives none.
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view path_suffix, std::string_view unused,
                                                          const AuditScope& scope, const utils::Error* call_error,
                                                          std::ostream* log = nullptr);
  // Apply and delete leave no audit details.
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope&, const utils::Error*) { return {}; }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope&, const utils::Error*) { return {}; }
};

using ClusterList = KindList<infrapb::ClusterList, infrapb::Cluster>;

// The defaulter of a new Cluster: apiVersion "infra.plexora/v3", kind "Cluster", empty
// metadata and empty spec.
void defaultCluster(Hub& hub);

// The group module's entry point.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::infra

namespace tkctl::hub {
template <>
struct KindClass<infra::infrapb::Cluster> {
  using type = infra::Cluster;
};
}  // namespace tkctl::hub
