// OPAPolicy <-> the stored OPAPolicy and one of its versions: the shared object steps, and the
// version's list of constraints.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::opa {

Result<void> policyConvertor::To(opapb::OPAPolicy& hub, StoragePolicy& w) {
  MergeSameNamed(*w.Object, hub, NotCarried<policyConvertor>());
  auto& spec = *hub.spec.get();
  // The metadata, the modification time, the sharing; with a version its name, then its list.
  auto vspec = resourceutil::ToHubVersioned(w, *hub.metadata.get(), spec);
  if (!vspec) return std::unexpected(vspec.error());
  if (*vspec == nullptr) return {};
  spec.constraintList =
      MapList<opapb::OPAPolicyConstraint>((*vspec)->opaConstraintIdList, [](const config::OPAPolicyConstraint& c) {
        opapb::OPAPolicyConstraint out;
        out.name = c.constraintName;
        out.version = c.constraintVersionName;
        return out;
      });
  return {};
}

Result<void> policyConvertor::From(const opapb::OPAPolicy& hub, StoragePolicy& w) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, *w.Object, NotCarried<policyConvertor>());
  auto& version = resourceutil::ToSpokeVersioned(md, spec.version, w);
  auto& vspec = *version.spec.get();
  vspec.policyName = md.name;
  vspec.opaConstraintIdList =
      MapList<config::OPAPolicyConstraint>(spec.constraintList, [](const opapb::OPAPolicyConstraint& c) {
        config::OPAPolicyConstraint out;
        out.constraintName = c.name;
        out.constraintVersionName = c.version;
        return out;
      });
  resourceutil::ObjectFromSharing(spec.sharing.get(), md.projectID, *w.Object);
  return {};
}

}  // namespace tkctl::hub::storage::opa
