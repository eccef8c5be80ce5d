// SecretSealer <-> the stored config SecretSealer: the type, sharing, the version and the
// revisions without their keys.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"
#include "pkg/hub/conversion/types/storage/integrations/sharing.h"

namespace tkctl::hub::storage::integrations {

Result<void> secretSealerConvertor::To(integrationspb::SecretSealer& hub, StorageSecretSealer& w) {
  const config::SecretSealer& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  MergeSameNamed(s, hub, NotCarried<secretSealerConvertor>());
  MetaToHub(s.metadata, md);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // The metadata, the sealer type by its word, and the sharing.
  if (s.spec.type == config::SecretSealerType::KubeSeal) spec.type = "KubeSeal";
  if (auto sharing = ToSharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects))
    spec.sharing = std::move(*sharing);
  if (!s.status.revisions.empty()) spec.version = s.status.revisions.front().name;
  // The revision's private key stays in the stored record.
  for (const auto& r : s.status.revisions) {
    integrationspb::SecretSealerRevision out;
    out.name = r.name;
    out.cert = r.cert;
    out.status = config::String(r.status);
    hub.revisions.push_back(std::move(out));
  }
  return {};
}

Result<void> secretSealerConvertor::From(const integrationspb::SecretSealer& hub, StorageSecretSealer& w) {
  config::SecretSealer& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  MergeSameNamed(hub, s, NotCarried<secretSealerConvertor>());
  MetaFromHub(md, s.metadata);
  if (spec.type == "KubeSeal") s.spec.type = config::SecretSealerType::KubeSeal;
  resourceutil::FromSharing(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  return {};
}

}  // namespace tkctl::hub::storage::integrations
