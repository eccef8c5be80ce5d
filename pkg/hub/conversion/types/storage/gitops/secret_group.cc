// SecretGroup <-> the stored pipeline secret group: metadata and the secrets with their file
// paths. The secret texts are copied between the two records and written nowhere else.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/helpers.h"

namespace tkctl::hub::storage::gitops {

Result<void> secretGroupConverter::To(gitopspb::SecretGroup& hub, StorageSecretGroup& w) {
  const pipeline::SecretGroup& s = *w.Object;
  auto& md = *hub.metadata.get();
  MergeSameNamed(s, hub, NotCarried<secretGroupConverter>(), {"spec.secrets"});
  // Unlike the other kinds, the description key stays among the hub annotations; the
  // pipeline bookkeeping key does not.
  MetaToHub(s.metadata, md, false);
  if (auto it = s.metadata.annotations.find(std::string(kDescriptionKey)); it != s.metadata.annotations.end())
    md.annotations[it->first] = it->second;
  md.annotations.erase(std::string(kPipelineMetaKey));
  // The secrets.
  // Each secret with its file path, after those the hub record already lists.
  for (const auto& secret : s.spec.secrets) CopySameNamed(secret, hub.spec.get()->secrets.emplace_back());
  return {};
}

Result<void> secretGroupConverter::From(const gitopspb::SecretGroup& hub, StorageSecretGroup& w) {
  pipeline::SecretGroup& s = *w.Object;
  MergeSameNamed(hub, s, NotCarried<secretGroupConverter>(), {"spec.secrets"});
  MetaFromHub(*hub.metadata, s.metadata);
  for (const auto& secret : hub.spec->secrets) CopySameNamed(secret, s.spec.secrets.emplace_back());
  return {};
}

}  // namespace tkctl::hub::storage::gitops
