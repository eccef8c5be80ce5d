// OPAConstraintTemplate <-> the stored OPAConstraintTemplate: the metadata and the template's
// artifact (every file).
#include "pkg/hub/conversion/types/storage/artifactutil/spec_fields.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"

namespace tkctl::hub::storage::opa {

Result<void> constraintTemplateConvertor::To(opapb::OPAConstraintTemplate& hub, config::OPAConstraintTemplate& s) {
  MergeSameNamed(s, hub, NotCarried<constraintTemplateConvertor>());
  auto& md = *hub.metadata.get();
  ToHubObjectMeta(s.metadata, md);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  hub.spec.get()->artifact = artifactutil::FromSpecFields(s.spec).ToArtifactSpec(s.metadata.name);
  return {};
}

Result<void> constraintTemplateConvertor::From(const opapb::OPAConstraintTemplate& hub,
                                               config::OPAConstraintTemplate& s) {
  MergeSameNamed(hub, s, NotCarried<constraintTemplateConvertor>());
  MetaFromHub(*hub.metadata, s.metadata);
  // An absent hub artifact is an error too; nothing of the artifact is written then.
  return artifactutil::SpecFieldsFromHub(hub.spec->artifact.get(), s.spec);
}

}  // namespace tkctl::hub::storage::opa
