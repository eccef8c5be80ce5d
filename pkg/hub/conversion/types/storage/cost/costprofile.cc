// CostProfile <-> the stored config CostProfile and one CostProfileVersion: metadata, provider
// type, sharing, the version name and the installation parameters without credential material.
#include "pkg/hub/conversion/types/hub/cost/cost.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/cost/cost.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"

namespace tkctl::hub::storage::cost {
namespace {

// The installation parameters, the same members on both sides, in either direction. The
// credential material is not carried: the Azure subscription, tenant and client identities with
// the client secret, and the AWS service keys and role ARN (the document's GCP service-account
// key has no hub peer).
template <class From, class To>
void Params(const From& f, To& t) {
  CopySameNamed(f, t,
                {"azure.customPricing.azureSubscriptionID", "azure.customPricing.azureTenantID",
                 "azure.customPricing.azureClientID", "azure.customPricing.azureClientSecret",
                 "aws.awsCredentials.awsServiceKeyName", "aws.awsCredentials.awsServiceKeySecret",
                 "aws.awsCredentials.roleArn"});
}

Result<config::CostProfile*> ObjectOf(StorageProfile& w) {
  if (w.Object == nullptr) return utils::Fail("storage cost profile object is not set");
  return w.Object;
}

}  // namespace

Result<void> costprofileConvertor::To(costpb::CostProfile& hub, StorageProfile& w) {
  auto bound = ObjectOf(w);
  if (!bound) return std::unexpected(bound.error());
  const config::CostProfile& p = **bound;
  const config::CostProfileVersion* v = w.Snapshot;
  MergeSameNamed(p, hub, NotCarried<costprofileConvertor>());
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The metadata; the description key stays in the annotations.
  ToHubMetaKeepingDescription(p.metadata, md);
  // The later of the version's creation and the profile's last change.
  if (v) md.modifiedAt = HubTime(v->metadata.createdAt);
  KeepLater(md.modifiedAt, ModifiedTime(p.metadata.modifiedAt, p.metadata.createdAt));
  // The sharing; a CUSTOM profile without its status lists no project.
  if (auto sharing = resourceutil::SharingOf(p.spec.shareMode, p.metadata.requestMeta.projectID, p.status->projects))
    spec.sharing = std::move(*sharing);
  if (v) {
    spec.version = v->metadata.name;
    spec.installationParams.reset();
    if (const auto* params = v->spec->installationParams.get()) Params(*params, spec.installationParams.emplace());
  }
  return {};
}

Result<void> costprofileConvertor::From(const costpb::CostProfile& hub, StorageProfile& w) {
  auto bound = ObjectOf(w);
  if (!bound) return std::unexpected(bound.error());
  config::CostProfile& p = **bound;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The same-named fields (the provider type among them), then the metadata.
  MergeSameNamed(hub, p, NotCarried<costprofileConvertor>());
  MetaFromHub(md, p.metadata);
  // A new version, whatever was bound before.
  config::CostProfileVersion v;
  v.metadata.name = spec.version;
  v.metadata.annotations = {{std::string(kDescriptionKey), md.description}};
  auto& vspec = v.spec.emplace();
  if (spec.installationParams) Params(*spec.installationParams, vspec.installationParams.emplace());
  w.Made = std::move(v);
  w.Snapshot = w.Made.get();
  // The status is replaced only when the hub carries sharing.
  if (spec.sharing) {
    p.spec.shareMode = config::ShareMode::CUSTOM;
    p.status = config::CostProfileStatus();
    resourceutil::FromSharing(spec.sharing.get(), md.projectID, p.spec.shareMode, p.status.get()->projects);
  }
  return {};
}

utils::Result<void> AddToScheme(Scheme& scheme) {
  return Registered::Add(scheme);
}

}  // namespace tkctl::hub::storage::cost
