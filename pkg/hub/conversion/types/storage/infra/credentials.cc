// Credentials <-> the stored v1 Credentials: metadata (the description in spec.description),
// type and provider, the one provider member with its values type, and the sharing with its
// project links. Credential values are copied only, never logged.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/resourceutil/share_resource.h"
#include "proto/types/infra/v1/credentials.rec.h"

namespace tkctl::hub::storage::infra {
namespace {

using VT = infrav1::CredentialsValuesType;

// The sharing of stored credentials (share mode ALL: every project; CUSTOM: the linked projects
// other than the credentials' own), or none.
std::optional<commonpb::SharingSpec> credentialsToSharing(const infrav1::Credentials& s) {
  auto mode = static_cast<config::ShareMode>(static_cast<int32_t>(s.spec.shareMode));
  return resourceutil::SharingOf(mode, s.metadata.requestMeta.projectID, s.status.projects);
}

// One provider: its values type, its hub member, its stored record and their text fields,
// paired in order (hub, stored).
template <class H, class S>
struct Provider {
  VT type;
  record::Ptr<H> infrapb::CredentialsSpec::*hub;
  record::Ptr<S> infrav1::CredentialsValues::*stored;
  std::vector<std::pair<std::string H::*, std::string S::*>> fields;
};

// Calls f with each provider, in the order of the values types.
template <class F>
void EachProvider(F&& f) {
  namespace h = infrapb;
  namespace s = infrav1;
  f(Provider<h::CredentialsSpecAwsRole, s::CredentialsSpecAwsRoleBased>{
      VT::AwsRoleBased, &h::CredentialsSpec::awsRole, &s::CredentialsValues::aws_rolebased,
      {{&h::CredentialsSpecAwsRole::type, &s::CredentialsSpecAwsRoleBased::type},
       {&h::CredentialsSpecAwsRole::arn, &s::CredentialsSpecAwsRoleBased::arn},
       {&h::CredentialsSpecAwsRole::externalId, &s::CredentialsSpecAwsRoleBased::external_id},
       {&h::CredentialsSpecAwsRole::accountId, &s::CredentialsSpecAwsRoleBased::account_id}}});
  f(Provider<h::CredentialsSpecAwsAccessKey, s::CredentialsSpecAwsAccessBased>{
      VT::AwsAccessBased, &h::CredentialsSpec::awsAccessKey, &s::CredentialsValues::aws_accessbased,
      {{&h::CredentialsSpecAwsAccessKey::type, &s::CredentialsSpecAwsAccessBased::type},
       {&h::CredentialsSpecAwsAccessKey::accessId, &s::CredentialsSpecAwsAccessBased::access_id},
       {&h::CredentialsSpecAwsAccessKey::secretKey, &s::CredentialsSpecAwsAccessBased::secret_key},
       {&h::CredentialsSpecAwsAccessKey::sessionToken, &s::CredentialsSpecAwsAccessBased::session_token}}});
  f(Provider<h::CredentialsSpecGcp, s::CredentialsSpecGcp>{
      VT::Gcp, &h::CredentialsSpec::gcp, &s::CredentialsValues::gcp,
      {{&h::CredentialsSpecGcp::file, &s::CredentialsSpecGcp::file}}});
  f(Provider<h::CredentialsSpecAzure, s::CredentialsSpecAzure>{
      VT::Azure, &h::CredentialsSpec::azure, &s::CredentialsValues::azure,
      {{&h::CredentialsSpecAzure::tenantId, &s::CredentialsSpecAzure::tenant_id},
       {&h::CredentialsSpecAzure::subscriptionId, &s::CredentialsSpecAzure::subscription_id},
       {&h::CredentialsSpecAzure::clientId, &s::CredentialsSpecAzure::client_id},
       {&h::CredentialsSpecAzure::clientSecret, &s::CredentialsSpecAzure::client_secret}}});
  f(Provider<h::CredentialsSpecVSphere, s::CredentialsSpecVSphere>{
      VT::VSphere, &h::CredentialsSpec::vsphere, &s::CredentialsValues::vsphere,
      {{&h::CredentialsSpecVSphere::gatewayId, &s::CredentialsSpecVSphere::gateway_id},
       {&h::CredentialsSpecVSphere::vsphereServer, &s::CredentialsSpecVSphere::vsphere_server},
       {&h::CredentialsSpecVSphere::username, &s::CredentialsSpecVSphere::username},
       {&h::CredentialsSpecVSphere::password, &s::CredentialsSpecVSphere::password}}});
  f(Provider<h::CredentialsSpecMinio, s::CredentialsSpecMinio>{
      VT::MinioV, &h::CredentialsSpec::minio, &s::CredentialsValues::minio,
      {{&h::CredentialsSpecMinio::accessId, &s::CredentialsSpecMinio::access_id},
       {&h::CredentialsSpecMinio::secretKey, &s::CredentialsSpecMinio::secret_key}}});
  f(Provider<h::CredentialsSpecSshRemote, s::CredentialsSpecSshRemote>{
      VT::SshRemote, &h::CredentialsSpec::sshRemote, &s::CredentialsValues::ssh_remote,
      {{&h::CredentialsSpecSshRemote::privateKey, &s::CredentialsSpecSshRemote::privateKey},
       {&h::CredentialsSpecSshRemote::username, &s::CredentialsSpecSshRemote::username},
       {&h::CredentialsSpecSshRemote::port, &s::CredentialsSpecSshRemote::port},
       {&h::CredentialsSpecSshRemote::passphrase, &s::CredentialsSpecSshRemote::passphrase}}});
}

// The SSH agents, one per source agent by name (the hub agent's id is not carried).
template <class Out, class In>
void Agents(Out& out, const In& in) {
  if constexpr (requires { in.agents; }) {
    out.agents.clear();
    for (const auto& a : in.agents) out.agents.emplace_back().name = a.name;
  }
}

// The hub member of the stored values type, when its stored record is there.
void credentialsMemberToHub(const infrav1::CredentialsValues& v, VT type, infrapb::CredentialsSpec& h) {
  EachProvider([&](const auto& p) {
    if (p.type != type) return;
    const auto* r = (v.*p.stored).get();
    if (r == nullptr) return;
    auto& o = (h.*p.hub).emplace();
    for (const auto& [hm, sm] : p.fields) o.*hm = r->*sm;
    Agents(o, *r);
  });
}

// The stored values type and a values record holding only the hub member's provider record;
// none when the hub has no member.
std::optional<std::pair<VT, infrav1::CredentialsValues>> credentialsMemberFromHub(const infrapb::CredentialsSpec& h) {
  std::optional<std::pair<VT, infrav1::CredentialsValues>> out;
  EachProvider([&](const auto& p) {
    const auto* r = (h.*p.hub).get();
    if (out || r == nullptr) return;
    auto& v = out.emplace(p.type, infrav1::CredentialsValues()).second;
    auto& o = (v.*p.stored).emplace();
    for (const auto& [hm, sm] : p.fields) o.*sm = r->*hm;
    Agents(o, *r);
  });
  return out;
}

}  // namespace

Result<void> credentialsConvertor::To(infrapb::Credentials& hub, StorageCredentials& w) {
  const infrav1::Credentials& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The metadata (name, labels, annotations) and the spec's type and provider by the same-named
  // copy; the id is renamed and the description comes from the stored spec.
  CopySameNamedAt("metadata", s.metadata, md, NotCarried<credentialsConvertor>());
  CopySameNamedAt("spec", s.spec, spec, NotCarried<credentialsConvertor>());
  md.id = s.metadata.ID;
  md.description = s.spec.description;
  // The project and the last change.
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // The sharing.
  if (auto sharing = credentialsToSharing(s)) spec.sharing = std::move(*sharing);
  // The values: a values type names a provider record inside them, which must be there.
  const auto type = s.spec.credentialsVType;
  if (type >= VT::AwsRoleBased && type <= VT::SshRemote) {
    auto values = Need(s.spec.credentials, "spec.credentials");
    if (!values) return std::unexpected(values.error());
    credentialsMemberToHub(**values, type, spec);
  }
  return {};
}

Result<void> credentialsConvertor::From(const infrapb::Credentials& hub, StorageCredentials& w) {
  infrav1::Credentials& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The metadata and the spec's type and provider as above; the description goes to the stored
  // spec.
  CopySameNamedAt("metadata", md, s.metadata, NotCarried<credentialsConvertor>());
  CopySameNamedAt("spec", spec, s.spec, NotCarried<credentialsConvertor>());
  s.spec.description = md.description;
  // The values, as the member of their provider.
  if (auto member = credentialsMemberFromHub(spec)) {
    s.spec.credentialsVType = member->first;
    s.spec.credentials = std::move(member->second);
  }
  // The sharing; without one the owner's project alone.
  if (const auto* sharing = spec.sharing.get()) {
    s.status.projects.clear();
    auto mode = config::ShareMode::CUSTOM;
    resourceutil::FromSharing(sharing, md.projectID, mode, s.status.projects);
    s.spec.shareMode = static_cast<infrav1::ShareMode>(static_cast<int32_t>(mode));
  } else {
    s.status.projects.emplace_back().projectID = md.projectID;
  }
  return {};
}

}  // namespace tkctl::hub::storage::infra
