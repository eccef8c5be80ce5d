// The hand-written hooks of the Cluster kind of infra.plexora/v3: project hydration, its forty
// sub-endpoint declarations and the audit details of its operations, over the generated
// cluster record with the Hub and HubStatus operations. Its registration rows (list kind,
// defaulter, AddToScheme) are generated from the schema; include infra.h for the whole group.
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

}  // namespace tkctl::hub::infra

