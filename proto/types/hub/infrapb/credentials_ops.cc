/*
 * Collects from a Credentials record the file that may carry contents and the secret texts of
 * whichever provider members are set. Both functions give an empty list when the spec is absent.
 * The secret slots point into the record, so they hold good while the record lives and its members
 * stay set.
 */
#include "proto/types/hub/infrapb/credentials_ops.h"

namespace tkctl::types::hub::infrapb {

commonpb::FileRefs ArtifactCandidates(Credentials& credentials) {
  commonpb::FileRefs out;
  if (CredentialsSpec* spec = credentials.spec.get()) commonpb::AddFile(spec->secret, out);
  return out;
}

commonpb::SecretSlots SecretSlots(Credentials& credentials) {
  commonpb::SecretSlots out;
  CredentialsSpec* spec = credentials.spec.get();
  if (spec == nullptr) return out;
  // The members are tested separately, not as alternatives: with awsRole and gcp both set, the
  // ARN's slot comes first and the file's second.
  if (auto* m = spec->awsRole.get()) out.push_back({"credentials.secretKey", &m->arn});
  if (auto* m = spec->awsAccessKey.get()) {
    out.push_back({"credentials.secretKey", &m->secretKey});
    out.push_back({"credentials.sessionToken", &m->sessionToken});
  }
  if (auto* m = spec->gcp.get()) out.push_back({"credentials.file", &m->file});
  if (auto* m = spec->azure.get()) out.push_back({"credentials.clientSecret", &m->clientSecret});
  if (auto* m = spec->vsphere.get()) out.push_back({"credentials.clientSecret", &m->password});
  if (auto* m = spec->minio.get()) out.push_back({"credentials.secretKey", &m->secretKey});
  if (auto* m = spec->sshRemote.get()) {
    out.push_back({"credentials.privateKey", &m->privateKey});
    // The pass phrase unlocks the key: a visitor that seals the key must seal it too.
    out.push_back({"credentials.passphrase", &m->passphrase});
  }
  return out;
}

}  // namespace tkctl::types::hub::infrapb
