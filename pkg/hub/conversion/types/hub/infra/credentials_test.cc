// The Credentials kind on the hub road: registered in the schemes, a document through the YAML
// and JSON codecs, and its companion operations (hydration with sharing, the sealed secret as
// its one file, the visit of the secret fields of each member).
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::infra {
namespace {

using hub::testing::RecordingHydrator;

TEST(CredentialsKind, RegisteredAndThroughTheCodecs) {
  hub::testing::ExpectRegisteredKind({"infra", "plexora", "v3", "Credentials"}, false);
  hub::testing::ExpectDocumentThroughCodecs(
      {"Credentials", R"(apiVersion: infra.plexora/v3
kind: Credentials
metadata:
  name: aws-role
  project: p1
spec:
  type: ClusterProvisioning
  provider: aws
  credentials:
    type: Role
    arn: arn:aws:iam::123456789012:role/provisioner
    externalId: ext-1
    accountId: "123456789012"
  sharing:
    enabled: true
    projects:
    - name: p2
)",
       R"({"apiVersion":"infra.plexora/v3","kind":"Credentials","metadata":{"name":"aws-role","project":"p1"},)"
       R"("spec":{"sharing":{"enabled":true,"projects":[{"name":"p2"}]},"type":"ClusterProvisioning","provider":"aws",)"
       R"("credentials":{"type":"Role","arn":"arn:aws:iam::123456789012:role/provisioner","externalId":"ext-1",)"
       R"("accountId":"123456789012"}}})"});
}

TEST(CredentialsKind, SecretFieldsOfEachMember) {
  const struct {
    const char* spec;
    std::vector<std::string> paths;
  } cases[] = {
      {R"({"provider":"aws","credentials":{"type":"Role","arn":"A"}})", {"credentials.secretKey"}},
      {R"({"provider":"aws","credentials":{"type":"AccessKey","secretKey":"S"}})",
       {"credentials.secretKey", "credentials.sessionToken"}},
      {R"({"provider":"gcp","credentials":{"file":"F"}})", {"credentials.file"}},
      {R"({"provider":"azure","credentials":{"clientSecret":"C"}})", {"credentials.clientSecret"}},
      {R"({"provider":"vsphere","credentials":{"password":"P"}})", {"credentials.clientSecret"}},
      {R"({"provider":"minio","credentials":{"secretKey":"S"}})", {"credentials.secretKey"}},
      // The key's pass phrase is handed over with the key.
      {R"({"provider":"pelvo","credentials":{"privateKey":"K","passphrase":"pp"}})",
       {"credentials.privateKey", "credentials.passphrase"}},
      {R"({"provider":"aws"})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    Credentials cred;
    ASSERT_TRUE(cred.ReadJson(std::string(R"({"spec":)") + c.spec + "}", {}));
    std::vector<std::string> paths;
    std::vector<std::string> values;
    ASSERT_TRUE(cred.VisitSecretField([&](SecretField& f) -> utils::Result<void> {
      paths.push_back(f.FieldName);
      values.push_back(f.Secret);
      f.Secret = "sealed:" + f.Secret;
      return {};
    }));
    EXPECT_EQ(paths, c.paths);
    std::string json = *cred.WriteJson();
    for (const auto& v : values) {
      if (!v.empty()) {
        EXPECT_NE(json.find("sealed:" + v), std::string::npos) << json;
      }
    }
  }

  Credentials keys;
  ASSERT_TRUE(keys.ReadJson(R"({"spec":{"provider":"aws","credentials":{"type":"AccessKey","secretKey":"S","sessionToken":"T"}}})", {}));
  int calls = 0;
  auto r = keys.VisitSecretField(hub::testing::Refusing(calls, "no sealer"));
  EXPECT_EQ(r.error().Text(), "no sealer");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(keys.spec->awsAccessKey->sessionToken, "T");
}

TEST(CredentialsKind, SealedSecretIsTheOneFileAndSharingIsWalked) {
  Credentials cred;
  ASSERT_TRUE(cred.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"provider":"aws",)"
                            R"("sharing":{"enabled":false,"projects":[{"name":"p2"}]}}})",
                            {}));
  EXPECT_TRUE(cred.ArtifactList()->empty());
  ASSERT_TRUE(cred.SetSealedSecret("sealed.yaml", "bytes"));
  EXPECT_EQ(*cred.GetSealedSecret(), "bytes");
  EXPECT_EQ(*cred.ArtifactList(), std::vector<std::string>{"sealed.yaml"});
  EXPECT_EQ(cred.ArtifactGet("Sealed.yaml").error().Text(), "artifact not found 'Sealed.yaml'");
  ASSERT_TRUE(cred.ArtifactResetName("sealed.yaml", "s2"));
  EXPECT_FALSE(cred.ArtifactGet("sealed.yaml"));
  EXPECT_EQ(*cred.ArtifactGet("s2"), "bytes");

  RecordingHydrator h;
  ASSERT_TRUE(cred.HydrateProject(h.Fn()));
  EXPECT_EQ(h.calls, (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(Credentials().SetSealedSecret("a", "b").error().Text(), "spec is nil");
}

}  // namespace
}  // namespace tkctl::hub::infra
