// OPAConstraint <-> the stored OPAConstraint and one of its versions: the metadata, the template
// name, and the version's publication and artifact (the first file of the stored version; every
// file of the hub artifact).
#include "pkg/hub/conversion/types/storage/artifactutil/spec_fields.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::opa {

Result<void> constraintConvertor::To(opapb::OPAConstraint& hub, StorageConstraint& w) {
  const config::OPAConstraint& o = *w.Object;
  MergeSameNamed(o, hub, NotCarried<constraintConvertor>());
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  ToHubObjectMeta(o.metadata, md);
  // The later of the version's last change and the object's.
  const record::Timestamp object_time = ModifiedTime(o.metadata.modifiedAt, o.metadata.createdAt);
  md.modifiedAt = object_time;
  if (w.Snapshot) md.modifiedAt = ModifiedTime(w.Snapshot->metadata.modifiedAt, w.Snapshot->metadata.createdAt);
  KeepLater(md.modifiedAt, object_time);
  spec.templateName = o.spec.opaConstraintTemplateName;
  if (!w.Snapshot) return {};
  auto vspec = Need(w.Snapshot->spec, "snapshot spec");
  if (!vspec) return std::unexpected(vspec.error());
  auto vstatus = Need(w.Snapshot->status, "snapshot status");
  if (!vstatus) return std::unexpected(vstatus.error());
  spec.version = w.Snapshot->metadata.name;
  spec.published = (*vstatus)->published;
  spec.artifact = artifactutil::FromSpecFields(**vspec, 1).ToArtifactSpec(o.metadata.name);
  return {};
}

Result<void> constraintConvertor::From(const opapb::OPAConstraint& hub, StorageConstraint& w) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, *w.Object, NotCarried<constraintConvertor>());
  auto& version = resourceutil::ToSpokeVersioned(md, spec.version, w);
  w.Object->spec.opaConstraintTemplateName = spec.templateName;
  auto& status = version.status.emplace();
  // Without a hub artifact the version keeps only its name and description.
  if (!spec.artifact) return {};
  artifactutil::WorkloadArtifact artifact;
  if (auto r = artifact.FromArtifactSpec(spec.artifact.get()); !r) {
    return std::unexpected(r.error().Wrap(artifactutil::kArtifactSpecError));
  }
  auto& vspec = *version.spec.get();
  artifactutil::ToSpecFields(artifact, vspec);
  vspec.opaConstraintName = md.name;
  vspec.opaConstraintTemplateName = spec.templateName;
  vspec.opaConstraintId = md.id;
  status.published = spec.published;
  return {};
}

}  // namespace tkctl::hub::storage::opa
