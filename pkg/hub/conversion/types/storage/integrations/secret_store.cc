// SecretStore <-> the stored config SecretStore: the provider and, for Vault, its configuration
// and the integration details per cluster as the status data.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"
#include "pkg/runtime/record/wkt.h"

namespace tkctl::hub::storage::integrations {
namespace {

constexpr std::string_view kVault = "Vault";

}  // namespace

Result<void> secretStoreConvertor::To(integrationspb::SecretStore& hub, StorageSecretStore& w) {
  const config::SecretStore& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  MergeSameNamed(s, hub, NotCarried<secretStoreConvertor>());
  MetaToHub(s.metadata, md);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // A store other than Vault has no configuration.
  if (spec.provider != kVault) return {};
  // The Vault configuration.
  auto vault = Need(s.spec.config.vault, "spec.config.vault");
  if (!vault) return std::unexpected(vault.error());
  // host, authMethod and the clusters (clusterName, authPath, vaultNamespace) by name.
  integrationspb::SecretStoreSpecConfig config;
  CopySameNamed(**vault, config.vault.emplace());
  spec.config = std::move(config);
  // The details without the clusters' token reviewer JWTs.
  hub.status = commonpb::Status{};
  auto& data = hub.status.get()->extra.emplace().data.emplace();
  config::SecretStoreProcessDetails details = s.status.details;
  if (details.vault) {
    for (auto& c : details.vault.get()->clusters) c.tokenReviewerJWT.clear();
  }
  auto text = details.MarshalJSON();
  if (!text) return std::unexpected(text.error());
  return data.UnmarshalJSON(*text);
}

Result<void> secretStoreConvertor::From(const integrationspb::SecretStore& hub, StorageSecretStore& w) {
  config::SecretStore& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The same-named fields (the provider among them), the metadata and the project.
  MergeSameNamed(hub, s, NotCarried<secretStoreConvertor>());
  MetaFromHub(md, s.metadata);
  s.metadata.requestMeta.projectID = ProjectIDNumber(md.projectID);
  // Vault is the only provider; its configuration must be there.
  if (spec.provider != kVault) return utils::Fail("invalid secret store type");
  auto hub_config = Need(spec.config, "spec.config");
  if (!hub_config) return std::unexpected(hub_config.error());
  auto hub_vault = Need((*hub_config)->vault, "spec.config.vault");
  if (!hub_vault) return std::unexpected(hub_vault.error());
  // The same fields back; skipVerify and the CA certificate stay unset.
  config::SecretStoreConfig config;
  CopySameNamed(**hub_vault, config.vault.emplace());
  s.spec.config = std::move(config);
  return {};
}

}  // namespace tkctl::hub::storage::integrations
