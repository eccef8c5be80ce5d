/*
 * Registers the Cluster kind and its list kind under the group's version, and fills in a cluster's
 * API version and kind.
 */
#include "pkg/hub/conversion/types/hub/infra/infra.h"

namespace tkctl::hub::infra {

void defaultCluster(Hub& hub) { DefaultKind<infrapb::Cluster>(hub, GroupVersion().APIVersion(), "Cluster"); }

utils::Result<void> AddToScheme(Scheme& scheme) {
  // A function-local static, so the builder is made once and reused for each scheme passed in.
  static const SchemeBuilder builder = NewSchemeBuilder({[](Scheme& s) -> utils::Result<void> {
    const auto& gv = GroupVersion();
    s.AddKnownHubs(gv.Group, gv.GroupSuffix, gv.Version, {KindConfig<infrapb::Cluster, infrapb::ClusterList>(gv)});
    return {};
  }});
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::infra
