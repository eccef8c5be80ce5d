// ContainerRegistry <-> the older stored registry record: the provider by its display name and
// the credentials of the providers that carry them.
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"

namespace tkctl::hub::storage::integrations {
namespace {

using Spec = integrationspb::ContainerRegistrySpec;

// One credential member set, the others of the variant cleared.
template <class T>
void SetOnly(Spec& spec, record::Ptr<T> Spec::*member, T value) {
  spec.userPass.reset();
  spec.aws.reset();
  spec.gcp.reset();
  spec.azure.reset();
  spec.*member = std::move(value);
}

}  // namespace

// The binding is logged without the credential.
void containerRegistryConvertor::OnInit(StorageContainerRegistry& w) {
  // Works on a copy, so dropping the credential for the log leaves the stored record as it is. A
  // record that cannot be written as JSON is logged as its error text and does not stop the
  // conversion.
  V1ContainerRegistryObject shown = *w.Object;
  shown.credential.reset();
  auto text = shown.MarshalJSON();
  Log().Info("common init return_val:", {{"cr", text ? *text : text.error().Text()}});
}

Result<void> containerRegistryConvertor::To(integrationspb::ContainerRegistry& hub, StorageContainerRegistry& w) {
  const V1ContainerRegistryObject& s = *w.Object;
  auto& md = *hub.metadata.get();
  auto& spec = *hub.spec.get();
  // The name, id and metadata maps.
  md.name = s.name;
  md.id = s.id;
  md.projectID = s.project_id;
  md.modifiedAt = ModifiedTime(s.modified_at, s.created_at);
  spec.provider = HubProvider(s.registry_provider);
  spec.endpoint = s.registry_host;
  // The provider and its credentials.
  const bool aws = s.registry_provider == "AWS ECR", azure = s.registry_provider == "Azure ACR",
             mcr = s.registry_provider == "Microsoft MCR";
  // For other providers, GCP among them, the conversion ends well here and any credential member
  // the hub already holds stays in place.
  if (!aws && !azure && !mcr) return {};
  // The metadata, provider and endpoint are already written at this point, so a failure leaves the
  // hub record partly filled.
  if (!s.credential) return utils::Fail("credential is not set");
  const V1RegistryCredential& c = *s.credential;
  // AWS and Azure need both halves of the pair, while MCR needs just the user name. An incomplete
  // pair is no error: no member is set, and SetOnly does not run, so a former member is not
  // cleared either.
  if (aws && !c.aws_access_key_id.empty() && !c.aws_secret_access_key.empty()) {
    integrationspb::RegistryAWSCredentials a;
    a.accessKeyID = c.aws_access_key_id;
    a.accessSecretKey = c.aws_secret_access_key;
    SetOnly(spec, &Spec::aws, std::move(a));
  } else if (azure && !c.service_principal_id.empty() && !c.service_principal_password.empty()) {
    integrationspb::RegistryAzureCredentials a;
    a.servicePrincipalID = c.service_principal_id;
    a.servicePrincipalPassword = c.service_principal_password;
    SetOnly(spec, &Spec::azure, std::move(a));
  } else if (mcr && !c.username.empty()) {
    integrationspb::RegistryUserPassCredentials u;
    u.username = c.username;
    u.password = c.password;
    SetOnly(spec, &Spec::userPass, std::move(u));
  }
  return {};
}

Result<void> containerRegistryConvertor::From(const integrationspb::ContainerRegistry& hub, StorageContainerRegistry& w) {
  V1ContainerRegistryObject& s = *w.Object;
  const auto& md = *hub.metadata;
  const auto& spec = *hub.spec;
  // The hub without its credentials.
  {
    integrationspb::ContainerRegistry shown = hub;
    auto& sp = *shown.spec.get();
    sp.userPass.reset();
    sp.aws.reset();
    sp.gcp.reset();
    sp.azure.reset();
    Log().Info("common convert from input:", {{"src", shown.String()}});
  }
  // The name, id and metadata maps.
  s.name = md.name;
  s.id = md.id;
  s.project_id = md.projectID;
  s.registry_host = spec.endpoint;
  s.registry_provider = StoredProvider(spec.provider);
  // Starts from an empty credential, so values of a former provider do not survive, even when the
  // hub record has no credential member at all.
  V1RegistryCredential& c = s.credential.emplace();
  // The provider credentials.
  if (spec.azure) {
    c.service_principal_id = spec.azure->servicePrincipalID;
    c.service_principal_password = spec.azure->servicePrincipalPassword;
  } else if (spec.userPass) {
    c.username = spec.userPass->username;
    c.password = spec.userPass->password;
    // The comparison uses the hub's provider name, so "Quay" or an unknown name gets HTTPS, while
    // "DockerHub" and the other credential members keep the scheme already stored.
    if (spec.provider != "DockerHub") s.scheme = "HTTPS";
  } else if (spec.aws) {
    c.aws_access_key_id = spec.aws->accessKeyID;
    c.aws_secret_access_key = spec.aws->accessSecretKey;
  } else if (spec.gcp) {
    c.json_key_data = spec.gcp->jsonKeyData;
  }
  return {};
}

}  // namespace tkctl::hub::storage::integrations
