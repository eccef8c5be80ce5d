/*
 * Collects the files and secret fields of a repository or registry for callers that work on them.
 * Secret slots hold the addresses of strings inside the record, so the record must outlive them,
 * and replacing a credentials member invalidates its slot. Absent parts add no slot.
 */
#include "proto/types/hub/integrationspb/repositories.h"

namespace tkctl::types::hub::integrationspb {

commonpb::FileRefs ArtifactCandidates(Repository& repository) {
  commonpb::FileRefs out;
  if (RepositorySpec* spec = repository.spec.get()) {
    if (RepositoryOptions* options = spec->options.get()) commonpb::AddFile(options->caCert, out);
    // Outside the options test, so a repository without options still offers its secret file.
    commonpb::AddFile(spec->secret, out);
  }
  return out;
}

commonpb::SecretSlots SecretSlots(Repository& repository) {
  commonpb::SecretSlots out;
  if (RepositorySpec* spec = repository.spec.get()) {
    // A held member gets its slot even when its password is empty, so visitors must expect empty
    // strings.
    if (spec->userPass) out.push_back({"credentials.password", &spec->userPass.get()->password});
    if (spec->ssh) out.push_back({"credentials.privateKey", &spec->ssh.get()->privateKey});
  }
  // The webhook secret is as much a secret as the credentials: a visitor that seals or masks
  // them must see it too.
  if (RepositoryStatus* status = repository.status.get()) {
    if (status->webhookConfig) {
      out.push_back({"status.webhookConfig.webhookSecret", &status->webhookConfig.get()->webhookSecret});
    }
  }
  return out;
}

commonpb::SecretSlots SecretSlots(ContainerRegistry& registry) {
  commonpb::SecretSlots out;
  if (ContainerRegistrySpec* spec = registry.spec.get()) {
    if (spec->userPass) out.push_back({"credentials.password", &spec->userPass.get()->password});
    // Only the secret half of the pair gets a slot; accessKeyID, like servicePrincipalID below,
    // does not.
    if (spec->aws) out.push_back({"credentials.accessSecretKey", &spec->aws.get()->accessSecretKey});
    if (spec->gcp) out.push_back({"credentials.jsonKeyData", &spec->gcp.get()->jsonKeyData});
    if (spec->azure) out.push_back({"credentials.servicePrincipalPassword", &spec->azure.get()->servicePrincipalPassword});
  }
  return out;
}

}  // namespace tkctl::types::hub::integrationspb
