// Credentials <-> the stored v1 Credentials: metadata (the description in spec.description),
// type and provider, the one provider member with its values type, and the sharing with its
// project links. Credential values are copied only, never logged.
#include <string>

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

// The hub member of the stored values type, when its stored record is there.
void credentialsMemberToHub(const infrav1::CredentialsValues& v, VT type, infrapb::CredentialsSpec& h) {
  switch (type) {
    case VT::AwsRoleBased:
      if (const auto* r = v.aws_rolebased.get()) {
        auto& o = h.awsRole.emplace();
        o.type = r->type;
        o.arn = r->arn;
        o.externalId = r->external_id;
        o.accountId = r->account_id;
      }
      break;
    case VT::AwsAccessBased:
      if (const auto* r = v.aws_accessbased.get()) {
        auto& o = h.awsAccessKey.emplace();
        o.type = r->type;
        o.accessId = r->access_id;
        o.secretKey = r->secret_key;
        o.sessionToken = r->session_token;
      }
      break;
    case VT::Gcp:
      if (const auto* r = v.gcp.get()) h.gcp.emplace().file = r->file;
      break;
    case VT::Azure:
      if (const auto* r = v.azure.get()) {
        auto& o = h.azure.emplace();
        o.tenantId = r->tenant_id;
        o.subscriptionId = r->subscription_id;
        o.clientId = r->client_id;
        o.clientSecret = r->client_secret;
      }
      break;
    case VT::VSphere:
      if (const auto* r = v.vsphere.get()) {
        auto& o = h.vsphere.emplace();
        o.gatewayId = r->gateway_id;
        o.vsphereServer = r->vsphere_server;
        o.username = r->username;
        o.password = r->password;
      }
      break;
    case VT::MinioV:
      if (const auto* r = v.minio.get()) {
        auto& o = h.minio.emplace();
        o.accessId = r->access_id;
        o.secretKey = r->secret_key;
      }
      break;
    case VT::SshRemote:
      if (const auto* r = v.ssh_remote.get()) {
        auto& o = h.sshRemote.emplace();
        for (const auto& a : r->agents) o.agents.emplace_back().name = a.name;
        o.privateKey = r->privateKey;
        o.username = r->username;
        o.port = r->port;
        o.passphrase = r->passphrase;
      }
      break;
    default:
      break;
  }
}

// The stored values type and a values record holding only the hub member's provider record;
// none when the hub has no member.
std::optional<std::pair<VT, infrav1::CredentialsValues>> credentialsMemberFromHub(const infrapb::CredentialsSpec& h) {
  infrav1::CredentialsValues v;
  if (const auto* r = h.awsRole.get()) {
    auto& o = v.aws_rolebased.emplace();
    o.type = r->type;
    o.arn = r->arn;
    o.external_id = r->externalId;
    o.account_id = r->accountId;
    return std::pair{VT::AwsRoleBased, std::move(v)};
  }
  if (const auto* r = h.awsAccessKey.get()) {
    auto& o = v.aws_accessbased.emplace();
    o.type = r->type;
    o.access_id = r->accessId;
    o.secret_key = r->secretKey;
    o.session_token = r->sessionToken;
    return std::pair{VT::AwsAccessBased, std::move(v)};
  }
  if (const auto* r = h.gcp.get()) {
    v.gcp.emplace().file = r->file;
    return std::pair{VT::Gcp, std::move(v)};
  }
  if (const auto* r = h.azure.get()) {
    auto& o = v.azure.emplace();
    o.tenant_id = r->tenantId;
    o.subscription_id = r->subscriptionId;
    o.client_id = r->clientId;
    o.client_secret = r->clientSecret;
    return std::pair{VT::Azure, std::move(v)};
  }
  if (const auto* r = h.vsphere.get()) {
    auto& o = v.vsphere.emplace();
    o.gateway_id = r->gatewayId;
    o.vsphere_server = r->vsphereServer;
    o.username = r->username;
    o.password = r->password;
    return std::pair{VT::VSphere, std::move(v)};
  }
  if (const auto* r = h.minio.get()) {
    auto& o = v.minio.emplace();
    o.access_id = r->accessId;
    o.secret_key = r->secretKey;
    return std::pair{VT::MinioV, std::move(v)};
  }
  if (const auto* r = h.sshRemote.get()) {
    auto& o = v.ssh_remote.emplace();
    for (const auto& a : r->agents) o.agents.emplace_back().name = a.name;
    o.privateKey = r->privateKey;
    o.username = r->username;
    o.port = r->port;
    o.passphrase = r->passphrase;
    return std::pair{VT::SshRemote, std::move(v)};
  }
  return std::nullopt;
}

}  // namespace

Result<void> credentialsConvertor::To(infrapb::Credentials& hub, StorageCredentials& w) {
  const infrav1::Credentials& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // 1
  md.name = s.metadata.name;
  md.id = s.metadata.ID;
  md.labels = s.metadata.labels;
  md.description = s.spec.description;
  md.annotations = s.metadata.annotations;
  // 2
  md.projectID = ProjectIDText(s.metadata.requestMeta.projectID);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // 3
  if (auto sharing = credentialsToSharing(s)) spec.sharing = std::move(*sharing);
  // 4
  spec.type = s.spec.type;
  spec.provider = s.spec.provider;
  // 5: a values type names a provider record inside the values, which must be there.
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
  // 1
  s.metadata.name = md.name;
  s.metadata.labels = md.labels;
  s.metadata.annotations = md.annotations;
  s.spec.description = md.description;
  // 2
  if (auto member = credentialsMemberFromHub(spec)) {
    s.spec.credentialsVType = member->first;
    s.spec.credentials = std::move(member->second);
  }
  // 3
  s.spec.type = spec.type;
  s.spec.provider = spec.provider;
  // 4
  auto own = [&] {
    infrav1::ProjectCredentials link;
    link.projectID = md.projectID;
    return link;
  };
  if (const auto* sharing = spec.sharing.get()) {
    s.status.projects.clear();
    auto mode = config::ShareMode::CUSTOM;
    resourceutil::FromSharing(sharing, md.projectID, mode, s.status.projects);
    s.spec.shareMode = static_cast<infrav1::ShareMode>(static_cast<int32_t>(mode));
  } else {
    s.status.projects.push_back(own());
  }
  return {};
}

}  // namespace tkctl::hub::storage::infra
