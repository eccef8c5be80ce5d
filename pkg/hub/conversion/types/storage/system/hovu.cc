// HOVURule and HOVUPolicy <-> the stored zero-trust access rule and policy: the object record's
// metadata beside the name and content of one version record, and the object's version list as
// the hub status.
#include "pkg/hub/conversion/types/storage/artifactutil/spec_fields.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {
namespace {

using ::tkctl::types::common::TovikMeta;

// The object's metadata; with a version shown, its last change counts when it is later.
void hovuToHubMeta(const TovikMeta& object, const TovikMeta* version, commonpb::Metadata& md) {
  toHubPairedMeta(object, md);
  // This must follow toHubPairedMeta, which sets the md.modifiedAt compared here. An object
  // changed at 10h with a version created at 11h and not modified since gives 11h; a version
  // created at 9h leaves 10h.
  if (version != nullptr) KeepLater(md.modifiedAt, ModifiedTime(version->modifiedAt, version->createdAt));
}

// The versions of the object's status: an absent status gives an empty hub status, a status
// without versions an empty version list.
template <class HubStatus, class StoredStatus>
HubStatus hovuToHubVersions(const record::Ptr<StoredStatus>& status) {
  HubStatus out;
  if (!status) return out;
  auto& list = out.versions.emplace();
  // The list is already present here but its metadata is not, so a status without versions carries
  // no count at all rather than a count of 0.
  if (status->versions.empty()) return out;
  for (const auto& v : status->versions) {
    commonpb::VersionMeta m;
    m.name = v.metadata.name;
    auto t = HubTime(v.metadata.createdAt);
    m.created_at = commonpb::timestamppb::Timestamp{t.seconds, t.nanos};
    list.items.push_back(std::move(m));
  }
  // Every version was pushed above, so the count equals items.size(): three versions give a count
  // of 3.
  list.metadata = commonpb::ListMetadata{static_cast<int64_t>(status->versions.size()), 0, 0};
  return out;
}

}  // namespace

// The template has internal linkage, so this and the policy counterpart are what other translation
// units, such as the tests, can call.
systempb::HOVURuleStatus toHOVURuleHubStatus(const record::Ptr<ostrel::HOVURuleStatus>& status) {
  return hovuToHubVersions<systempb::HOVURuleStatus>(status);
}

systempb::HOVUPolicyStatus toHOVUPolicyHubStatus(const record::Ptr<ostrel::HOVUPolicyStatus>& status) {
  return hovuToHubVersions<systempb::HOVUPolicyStatus>(status);
}

// ----- rules ---------------------------------------------------------------------------------

Result<void> hovuRuleConvertor::To(systempb::HOVURule& hub, StorageHOVURule& stored) {
  const auto& o = *stored.Object;
  const auto* snap = stored.Snapshot.get();
  // The metadata is written before the snapshot is checked, so a snapshot without spec or status
  // returns an error with the hub metadata already updated but its spec untouched.
  hovuToHubMeta(o.metadata, snap ? &snap->metadata : nullptr, *hub.metadata.get());
  // The object's own status is skipped too when no version is bound, even if it is set.
  if (snap == nullptr) return {};
  auto vspec = Need(snap->spec, "snapshot spec");
  if (!vspec) return std::unexpected(vspec.error());
  auto vstatus = Need(snap->status, "snapshot status");
  if (!vstatus) return std::unexpected(vstatus.error());
  const auto& v = **vspec;
  auto& spec = *hub.spec.get();
  spec.version = snap->metadata.name;
  spec.published = (*vstatus)->published;
  if (v.clusterFilter) {
    systempb::HOVUClusters c;
    c.matchLabels = v.clusterFilter->clusterLabels;
    c.matchNames = v.clusterFilter->clusterName;
    c.selectAll = v.clusterFilter->selectAll;
    spec.clusterSelector = std::move(c);
  }
  if (v.projectSelector) {
    systempb::HOVUProjects p;
    p.matchNames = v.projectSelector->project;
    p.selectAll = v.projectSelector->selectAll;
    spec.projectSelector = std::move(p);
  }
  // Only the first stored file reaches the hub.
  auto a = artifactutil::FromSpecFields(v, 1);
  // This has to be set before ToArtifactSpec, because the project of the git artifact comes from
  // it.
  a.RepositoryProjectName = v.repositoryProjectName;
  auto artifact = a.ToArtifactSpec(o.metadata.name);
  // The payload is attached only when there is exactly one git path to own it: one.yaml gets the
  // payload of the first stored file, while with one.yaml and two.yaml neither does.
  if (artifact && artifact->yamlInGitRepo && artifact->yamlInGitRepo->paths.size() == 1 && !a.ArtifactFiles.empty()) {
    artifact.get()->yamlInGitRepo.get()->paths.front().data = a.ArtifactFiles.front().payload;
  }
  spec.artifact = std::move(artifact);
  hub.status = toHOVURuleHubStatus(o.status);
  return {};
}

Result<void> hovuRuleConvertor::From(const systempb::HOVURule& hub, StorageHOVURule& stored) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  toSpokePairedMeta(md, stored.Object->metadata);
  std::string project;
  if (spec.artifact && spec.artifact->yamlInGitRepo) project = spec.artifact->yamlInGitRepo->project;
  // A fresh record is built instead of editing the bound one, so other holders of the old shared
  // pointer see no change.
  auto version = std::make_shared<ostrel::HOVURuleVersion>();
  version->metadata.name = spec.version;
  auto& v = version->spec.emplace();
  v.ruleName = md.name;
  if (spec.projectSelector) {
    auto& p = v.projectSelector.emplace();
    p.project = spec.projectSelector->matchNames;
    p.selectAll = spec.projectSelector->selectAll;
  }
  if (spec.clusterSelector) {
    auto& c = v.clusterFilter.emplace();
    c.clusterLabels = spec.clusterSelector->matchLabels;
    c.clusterName = spec.clusterSelector->matchNames;
    c.selectAll = spec.clusterSelector->selectAll;
  }
  v.repositoryProjectName = project;
  // The status is created even if it stays unpublished, because To rejects a snapshot without one.
  auto& status = version->status.emplace();
  // The snapshot is bound before the artifact is converted, so a failure below still leaves the
  // new version in place, with its name and selectors.
  stored.Snapshot = version;
  // Leaving here keeps published false, whatever the hub says, for a rule without an artifact.
  if (!spec.artifact) return {};
  if (auto r = artifactutil::SpecFieldsFromHub(spec.artifact.get(), v); !r) return r;
  status.published = spec.published;
  return {};
}

// ----- policies ------------------------------------------------------------------------------

Result<void> hovuPolicyConvertor::To(systempb::HOVUPolicy& hub, StorageHOVUPolicy& stored) {
  const auto& o = *stored.Object;
  const auto* snap = stored.Snapshot.get();
  hovuToHubMeta(o.metadata, snap ? &snap->metadata : nullptr, *hub.metadata.get());
  if (snap == nullptr) return {};
  auto& spec = *hub.spec.get();
  spec.version = snap->metadata.name;
  // Unlike the rule, a policy version without a spec is no error: the list reads as empty and
  // replaces whatever the hub held.
  spec.hovuRuleList = MapList<systempb::HOVUPolicyRule>(snap->spec->hovuPolicyRuleAssociationList, [](const auto& a) {
    systempb::HOVUPolicyRule r;
    r.name = a.ruleName;
    r.version = a.ruleVersion;
    return r;
  });
  hub.status = toHOVUPolicyHubStatus(o.status);
  return {};
}

Result<void> hovuPolicyConvertor::From(const systempb::HOVUPolicy& hub, StorageHOVUPolicy& stored) {
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  toSpokePairedMeta(md, stored.Object->metadata);
  auto version = std::make_shared<ostrel::HOVUPolicyVersion>();
  version->metadata.name = spec.version;
  auto& v = version->spec.emplace();
  v.policyName = md.name;
  v.hovuPolicyRuleAssociationList = MapList<ostrel::HOVUPolicyRuleAssociation>(spec.hovuRuleList, [](const auto& r) {
    ostrel::HOVUPolicyRuleAssociation a;
    a.ruleName = r.name;
    a.ruleVersion = r.version;
    return a;
  });
  // The version's status stays absent, which is fine for policies because To reads only the
  // version's metadata and spec.
  stored.Snapshot = version;
  return {};
}

}  // namespace tkctl::hub::storage::system
