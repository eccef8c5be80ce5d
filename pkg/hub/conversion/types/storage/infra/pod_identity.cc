// EKSPodIdentity <-> the stored v1 EKSPodIdentity: the name by the same-named copy, the project
// name and id, and the association's fields, which the stored record holds at its top level
// under the names of the hub spec's.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "proto/types/infra/v1/types.rec.h"

namespace tkctl::hub::storage::infra {

Result<void> podIdentityConvertor::To(infrapb::EKSPodIdentity& hub, StoragePodIdentity& w) {
  const infrav1::EKSPodIdentity& s = *w.Object;
  MergeSameNamed(s, hub, NotCarried<podIdentityConvertor>());
  auto& md = *hub.metadata.get();
  // The project.
  md.project = s.projectName;
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  // The association: namespace, serviceAccountName, roleARN, roleName, permissionPolicyARNs,
  // permissionBoundaryARN, permissionPolicy, createServiceAccount, tags, wellKnownPolicies,
  // clusterName.
  CopySameNamed(s, *hub.spec.get());
  // Modified no earlier than the stored record.
  KeepLater(md.modifiedAt, ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt));
  return {};
}

Result<void> podIdentityConvertor::From(const infrapb::EKSPodIdentity& hub, StoragePodIdentity& w) {
  infrav1::EKSPodIdentity& s = *w.Object;
  MergeSameNamed(hub, s, NotCarried<podIdentityConvertor>());
  s.projectName = hub.metadata->project;
  CopySameNamed(*hub.spec, s);  // the same fields as above (the record's projectName and metadata untouched)
  return {};
}

}  // namespace tkctl::hub::storage::infra
