// Repository <-> the stored config Repository: type, endpoint, agents, options with the CA
// certificate, credentials, sharing and the status with the webhook.
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"
#include "pkg/hub/conversion/types/storage/integrations/sharing.h"

namespace tkctl::hub::storage::integrations {
namespace {

using config::RepositoryCredentialType;
using config::RepositoryProvider;
using config::RepositoryType;

// The hub certificate has a name beside its data while the stored spec keeps the data alone, so To
// supplies this fixed name and From reads back just the data.
constexpr std::string_view kCaCertName = "ca-cert.pem";

// Returns nullopt when no option is set, a retry count of zero or less counting as unset; To turns
// that into an empty record, so the hub options are present either way. The certificate counts as
// set here but is not copied, because To adds it afterwards: a spec with nothing but caCert gives
// a default record here and gains the certificate there.
std::optional<integrationspb::RepositoryOptions> toOptions(const config::RepositorySpec& s) {
  if (!s.insecure && !s.enableSubmodules && !s.enableLFS && s.maxRetires <= 0 && s.caCert.empty() &&
      s.provider == RepositoryProvider::RepositoryProviderNotSet)
    return std::nullopt;
  integrationspb::RepositoryOptions o;
  o.insecure = s.insecure;
  o.enableSubmodules = s.enableSubmodules;
  o.enableLFS = s.enableLFS;
  // The sign matters to the early return alone: with insecure set, a count of -1 is passed on as
  // -1.
  o.maxRetires = static_cast<int32_t>(s.maxRetires);  // the low 32 bits
  switch (s.provider) {
    case RepositoryProvider::Github: o.provider = "Github"; break;
    case RepositoryProvider::Gitlab: o.provider = "Gitlab"; break;
    case RepositoryProvider::Bitbucket: o.provider = "Bitbucket"; break;
    default: break;
  }
  return o;
}

// An absent result makes To clear the hub status, so one left from an earlier conversion does not
// survive.
std::optional<integrationspb::RepositoryStatus> toStatus(const config::RepositoryStatus& s) {
  if (s.agents.empty() && s.projects.empty() && !s.webhookConfig) return std::nullopt;
  integrationspb::RepositoryStatus out;
  for (const auto& a : s.agents) {
    integrationspb::AgentMeta m;
    m.name = a.name;
    m.id = a.id;
    out.agents.push_back(std::move(m));
  }
  for (const auto& p : s.projects) {
    integrationspb::SharingMeta m;
    m.projectId = p.projectID;
    m.repositoryId = p.repositoryID;
    out.projects.push_back(std::move(m));
  }
  // Presence decides, not content: a webhook record with empty fields still gives a status.
  if (s.webhookConfig) {
    auto& w = out.webhookConfig.emplace();
    w.webhookURL = s.webhookConfig->webhookURL;
    w.webhookSecret = s.webhookConfig->webhookSecret;
  }
  return out;
}

}  // namespace

// Metadata and spec are dereferenced unchecked, so the caller must provide both. The general merge
// runs first, which leaves the later steps the last word on the fields they write.
Result<void> repositoryConvertor::To(integrationspb::Repository& hub, StorageRepository& w) {
  const config::Repository& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The same-named fields (the endpoint among them), the metadata and the modification time.
  MergeSameNamed(s, hub, NotCarried<repositoryConvertor>());
  MetaToHub(s.metadata, md);
  md.modifiedAt = ModifiedTime(s.metadata.modifiedAt, s.metadata.createdAt);
  // The repository type, by its word.
  if (s.spec.repositoryType == RepositoryType::GitRepository) spec.type = "Git";
  else if (s.spec.repositoryType == RepositoryType::HelmRepository) spec.type = "Helm";
  // The stored spec knows agents by name alone, so their ids stay empty here; ids travel in the
  // status.
  for (const auto& name : s.spec.agentNames) spec.agents.emplace_back().name = name;
  // The options and the CA certificate.
  spec.options = toOptions(s.spec).value_or(integrationspb::RepositoryOptions{});
  // The options were assigned just above, so the pointer is not null here.
  if (!s.spec.caCert.empty()) {
    auto& f = spec.options.get()->caCert.emplace();
    f.name = kCaCertName;
    f.data = s.spec.caCert;
  }
  // One member of the credential variant at most.
  const auto& creds = s.spec.credentials;
  // The stored type chooses and its record must exist too. With the SSH type and just a user
  // record, neither branch runs and the hub's members stay as they were.
  if (s.spec.credentialType == RepositoryCredentialType::UserPassCredential && creds.userPass) {
    spec.ssh.reset();
    auto& u = spec.userPass.emplace();
    u.username = creds.userPass->username;
    u.password = creds.userPass->password;
  } else if (s.spec.credentialType == RepositoryCredentialType::SSHCredential && creds.ssh) {
    spec.userPass.reset();
    spec.ssh.emplace().privateKey = creds.ssh->sshPrivateKey;
  }
  // Absent results clear the fields.
  if (auto sharing = ToSharingOf(s.spec.shareMode, s.metadata.requestMeta.projectID, s.status.projects))
    spec.sharing = std::move(*sharing);
  else
    spec.sharing.reset();
  if (auto status = toStatus(s.status)) hub.status = std::move(*status);
  else hub.status.reset();
  return {};
}

// Lays the hub record over the stored one: where the hub is silent, most steps keep the stored
// value. Hub metadata and spec must be present.
Result<void> repositoryConvertor::From(const integrationspb::Repository& hub, StorageRepository& w) {
  config::Repository& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The same-named fields (the endpoint among them) and the metadata.
  MergeSameNamed(hub, s, NotCarried<repositoryConvertor>());
  MetaFromHub(md, s.metadata);
  // The repository type, by its word.
  if (spec.type == "Git") s.spec.repositoryType = RepositoryType::GitRepository;
  else if (spec.type == "Helm") s.spec.repositoryType = RepositoryType::HelmRepository;
  // The options.
  if (const auto* o = spec.options.get()) {
    s.spec.insecure = o->insecure;
    s.spec.enableLFS = o->enableLFS;
    s.spec.enableSubmodules = o->enableSubmodules;
    // Copied without a test, so a hub count of 0 overwrites a stored 9, unlike the certificate
    // below, which is replaced when present.
    s.spec.maxRetires = o->maxRetires;
    if (o->caCert) s.spec.caCert = o->caCert->data;
    if (o->provider == "Github") s.spec.provider = RepositoryProvider::Github;
    else if (o->provider == "Gitlab") s.spec.provider = RepositoryProvider::Gitlab;
  }
  // The credentials.
  if (spec.userPass) {
    s.spec.credentialType = RepositoryCredentialType::UserPassCredential;
    // Building a fresh record and assigning it whole drops a stored credential of the other kind.
    config::RepoCredentials c;
    auto& u = c.userPass.emplace();
    u.username = spec.userPass->username;
    u.password = spec.userPass->password;
    s.spec.credentials = std::move(c);
  } else if (spec.ssh) {
    s.spec.credentialType = RepositoryCredentialType::SSHCredential;
    config::RepoCredentials c;
    c.ssh.emplace().sshPrivateKey = spec.ssh->privateKey;
    s.spec.credentials = std::move(c);
  }
  // The agents, by name.
  if (!spec.agents.empty()) {
    // Names go after the stored ones: stored a1 and hub b1 give a1, b1. An empty hub list leaves
    // both the names and the network flag alone.
    for (const auto& a : spec.agents) s.spec.agentNames.push_back(a.name);
    s.spec.internalNetworkAccessOnly = true;
  }
  // The sharing.
  FromSharingAllOnly(spec.sharing.get(), md.projectID, s.spec.shareMode, s.status.projects);
  return {};
}

}  // namespace tkctl::hub::storage::integrations
