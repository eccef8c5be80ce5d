// The hand-written hooks of the Cluster kind of infra.plexora/v3: the bootstrap URL completed
// after its project is hydrated, its forty sub-endpoint declarations and the audit details of
// its operations. The generator composes the kind's class from this mixin and the schema's
// settings; include infra.h for the whole group.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/audit.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "proto/types/hub/infrapb/cluster_ops.h"

namespace tkctl::hub::infra {

namespace infrapb = ::tkctl::types::hub::infrapb;

class ClusterMixin {
 public:
  // Once the project is resolved, the imported status's bootstrap URL gets its name (see
  // infrapb::HydrateProject).
  static void ProjectHydrated(infrapb::Cluster& cluster) { infrapb::CompleteBootstrapURL(cluster); }

  // The kind's sub-endpoints, in their declared order (the context is not used).
  static std::vector<std::unique_ptr<ExtApi>> GetExtApis();

  // Audit details of a sub-endpoint call: one detail for the five sub-endpoints that
  // produce one (selected by the suffix as declared, placeholders included), none for a
  // call that failed or any other suffix. A body that cannot be read writes the line
  // "Error unmarshalling body: <error>" to `log` (the scope's diagnostics by default), after the
  // local time of the scope's clock, and gives none.
  static std::vector<AuditEventDetail> GetAuditExtDetails(std::string_view path_suffix, std::string_view unused,
                                                          const AuditScope& scope, const utils::Error* call_error,
                                                          std::ostream* log = nullptr);
  // Apply and delete leave no audit details.
  static std::vector<AuditEventDetail> GetAuditApplyDetails(const AuditScope&, const utils::Error*) { return {}; }
  static std::vector<AuditEventDetail> GetAuditDeleteDetails(const AuditScope&, const utils::Error*) { return {}; }
};

}  // namespace tkctl::hub::infra

