// MeshProfile <-> the stored mesh profile: the version's content is the installation parameters,
// with the certificate type by name and four of the resource quota numbers as quantity texts.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/resourceutil/project.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {

// The returned names include "spec.installationParams", which keeps the same-named copy away from
// the field that the two content methods below convert by hand.
std::span<const std::string_view> meshprofileConvertor::notCarried() const {
  return NotCarried<meshprofileConvertor>();
}

Result<void> meshprofileConvertor::toHubContent(servicemeshpb::MeshProfileSpec& hub,
                                                const config::MeshProfileVersionSpec& v) {
  // Without stored parameters the hub field is cleared, so values from an earlier conversion can't
  // linger.
  if (!v.installationParams) {
    hub.installationParams.reset();
    return {};
  }
  const auto& p = *v.installationParams;
  servicemeshpb::InstallationParams out;
  out.certType = EnumText(config::MeshCertType_table, static_cast<int32_t>(p.certType));
  out.enableIngress = p.enableIngress;
  out.enableNamespacesByDefault = p.enableNamespacesByDefault;
  if (p.resourceQuota) {
    // The quota is first turned into its text form, then copied by field name into a fresh hub
    // quota; without a stored quota the hub's stays unset.
    auto texts = resourceutil::ConvertToString(*p.resourceQuota);
    CopySameNamed(texts, out.resourceQuota.emplace());
  }
  hub.installationParams = std::move(out);
  return {};
}

Result<void> meshprofileConvertor::toSpokeContent(const servicemeshpb::MeshProfile& hub,
                                                  config::MeshProfileVersionSpec& v) {
  const auto* params = hub.spec->installationParams.get();
  // Unlike the hub direction, absent parameters leave whatever v already holds.
  if (params == nullptr) return {};
  // An empty certificate type is the name of 0; the names are matched exactly.
  auto cert = params->certType.empty() ? std::optional<int32_t>(0)
                                       : record::EnumNumber(config::MeshCertType_table, params->certType);
  // An empty name gives 0 and passes, while a name missing from the table gives no number and
  // fails here, before v is touched.
  if (!cert) return utils::Fail("certificate management type not supported");
  config::MeshInstallationParams out;
  out.certType = static_cast<config::MeshCertType>(*cert);
  out.enableIngress = params->enableIngress;
  out.enableNamespacesByDefault = params->enableNamespacesByDefault;
  if (params->resourceQuota) {
    const auto& h = *params->resourceQuota;
    resourceutil::systempb::ProjectResourceQuota texts;
    CopySameNamed(h, texts);
    config::ResourceQuota q;
    // A quota text that fails to convert ends the method with that error. Since v is assigned only
    // after this step, it keeps its previous parameters instead of a half-converted set.
    if (auto r = resourceutil::ConvertFromString(texts, q); !r) return r;
    out.resourceQuota = q;
  }
  v.installationParams = std::move(out);
  return {};
}

}  // namespace tkctl::hub::storage::servicemesh
