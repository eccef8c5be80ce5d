// The repository and container registry kinds on the hub road: registered in the schemes,
// documents through the YAML and JSON codecs, and their companion operations (hydration, files,
// sealed secret, the visit of their secret fields).
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::integrations {
namespace {

using hub::testing::RecordingHydrator;

// Both kinds are looked up under the one group and version given here, so a kind added to the
// group's repositories needs its own pair in this list.
TEST(RepositoryKinds, RegisteredPerProjectWithoutStatus) {
  hub::testing::ExpectRegisteredKinds({"integrations", "plexora", "v3"},
                                      {{"Repository", false}, {"ContainerRegistry", false}});
}

// Each entry holds a kind's name, its YAML text and the JSON text of the same document. The JSON
// is written as adjacent raw strings that the compiler joins into one, so the pieces must meet
// without added spaces or line breaks. The two entries use different forms of credentials, a
// username with a password and an access key pair, so both pass through the codecs.
const hub::testing::KindDocument kRepositoryDocuments[] = {
    {"Repository", R"(apiVersion: integrations.plexora/v3
kind: Repository
metadata:
  name: charts
  project: p1
spec:
  type: Helm
  endpoint: https://charts.invalid
  options:
    insecure: true
    maxRetires: 3
  credentials:
    username: reader
    password: s3cret
  sharing:
    enabled: true
    projects:
    - name: p2
)",
     R"({"apiVersion":"integrations.plexora/v3","kind":"Repository","metadata":{"name":"charts","project":"p1"},)"
     R"("spec":{"type":"Helm","endpoint":"https://charts.invalid","options":{"insecure":true,"maxRetires":3},)"
     R"("credentials":{"username":"reader","password":"s3cret"},"sharing":{"enabled":true,"projects":[{"name":"p2"}]}}})"},
    {"ContainerRegistry", R"(apiVersion: integrations.plexora/v3
kind: ContainerRegistry
metadata:
  name: ecr
spec:
  provider: ECR
  endpoint: 1.dkr.ecr.invalid
  credentials:
    region: eu-west-1
    accessKeyID: AKIA
    accessSecretKey: sk
)",
     R"({"apiVersion":"integrations.plexora/v3","kind":"ContainerRegistry","metadata":{"name":"ecr"},)"
     R"("spec":{"provider":"ECR","endpoint":"1.dkr.ecr.invalid","credentials":{"region":"eu-west-1",)"
     R"("accessKeyID":"AKIA","accessSecretKey":"sk"}}})"},
};

TEST(RepositoryKinds, DocumentsThroughYamlAndJson) {
  for (const auto& d : kRepositoryDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

// Upper-cases every value it is handed, remembering the paths; fails on `fail_on`.
struct Upper {
  std::vector<std::string> paths;
  std::string fail_on;
  // The returned visitor captures this, so the Upper must outlive every call of it. A path is
  // recorded before the failure test and the value is changed after it, so a refused field shows
  // up in paths but keeps its text.
  SecretVisitor Fn() {
    return [this](SecretField& f) -> utils::Result<void> {
      paths.push_back(f.FieldName);
      if (f.FieldName == fail_on) return utils::Fail("sealing failed");
      // std::toupper is undefined for negative values other than EOF, hence the cast through
      // unsigned char for bytes above 127.
      for (char& c : f.Secret) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return {};
    };
  }
};

// The expected paths use the JSON names while the checks use the C++ members: the "credentials"
// object with a privateKey is held in spec->ssh, one with a password in spec->userPass. webhookURL
// sits beside the webhook secret but is not visited.
TEST(RepositoryCompanions, SecretFieldsIncludeTheWebhookSecret) {
  Repository repo;
  ASSERT_TRUE(repo.ReadJson(R"({"spec":{"credentials":{"privateKey":"key"}},)"
                            R"("status":{"webhookConfig":{"webhookURL":"u","webhookSecret":"hook"}}})",
                            {}));
  Upper v;
  ASSERT_TRUE(repo.VisitSecretField(v.Fn()));
  // Comparing the whole vector also fixes the order: the spec's secret is visited first, then the
  // status's.
  EXPECT_EQ(v.paths, (std::vector<std::string>{"credentials.privateKey", "status.webhookConfig.webhookSecret"}));
  EXPECT_EQ(repo.spec->ssh->privateKey, "KEY");
  EXPECT_EQ(repo.status->webhookConfig->webhookSecret, "HOOK");

  // The first field visited fails here. The walk must stop there and pass the visitor's error on
  // with its text unchanged.
  Repository failing;
  ASSERT_TRUE(failing.ReadJson(R"({"spec":{"credentials":{"password":"pw"}},"status":{"webhookConfig":{"webhookSecret":"h"}}})", {}));
  Upper f;
  f.fail_on = "credentials.password";
  EXPECT_EQ(failing.VisitSecretField(f.Fn()).error().Text(), "sealing failed");
  // One recorded path means the webhook secret was never offered to the visitor, which is why it
  // still reads "h" below.
  EXPECT_EQ(f.paths.size(), 1u);
  EXPECT_EQ(failing.spec->userPass->password, "pw");
  EXPECT_EQ(failing.status->webhookConfig->webhookSecret, "h");

  // With neither spec nor status set, the walk succeeds without a single visit.
  Repository empty;
  Upper none;
  ASSERT_TRUE(empty.VisitSecretField(none.Fn()));
  EXPECT_TRUE(none.paths.empty());
}

// The CA certificate and the sealed secret share the name "ca.pem" on purpose, to show how a clash
// of names is resolved. The sharing part is disabled yet lists p2, which the refusal check further
// down relies on.
TEST(RepositoryCompanions, FilesSealedSecretAndCheckedSharing) {
  Repository repo;
  ASSERT_TRUE(repo.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"options":{"caCert":{"name":"ca.pem","data":"Q0E="}},)"
                            R"("secret":{"name":"ca.pem","data":"U0VD"},"sharing":{"enabled":false,"projects":[{"name":"p2"}]}}})",
                            {}));
  // The list keeps duplicates and puts the certificate before the secret's file.
  EXPECT_EQ(*repo.ArtifactList(), (std::vector<std::string>{"ca.pem", "ca.pem"}));
  // With two files of one name, the lookup returns the first listed: the certificate's "CA", not
  // the secret's "SEC".
  EXPECT_EQ(*repo.ArtifactGet("ca.pem"), "CA");
  EXPECT_EQ(repo.ArtifactGet("other").error().Text(), "artifact not found 'other'");
  // The sealed secret is read from its own field, not by file name, so the clash does not affect
  // it.
  EXPECT_EQ(*repo.GetSealedSecret(), "SEC");
  // Setting replaces both the name and the data, so the second "ca.pem" gives way to "sealed" and
  // the new file can be found by its name.
  ASSERT_TRUE(repo.SetSealedSecret("sealed", "NEW"));
  EXPECT_EQ(*repo.ArtifactList(), (std::vector<std::string>{"ca.pem", "sealed"}));
  EXPECT_EQ(*repo.ArtifactGet("sealed"), "NEW");

  hub::testing::ExpectSharingListRefused(repo);

  // Without a spec, setting a sealed secret is an error and no spec is created for it, while
  // reading one succeeds with an empty string.
  Repository bare;
  EXPECT_EQ(bare.SetSealedSecret("s", "d").error().Text(), "spec is nil");
  EXPECT_EQ(*bare.GetSealedSecret(), "");
}

// The provider stays "ECR" in all four cases, so it is the keys present in the credentials that
// decide which member is held and which secret is visited. Companion values such as the username
// or the access key ID are not visited.
TEST(RegistryCompanions, OneSecretByTheMemberHeldAndOwnProjectOnly) {
  const struct {
    const char* credentials;
    const char* path;
  } cases[] = {
      {R"({"username":"u","password":"pw"})", "credentials.password"},
      {R"({"accessKeyID":"a","accessSecretKey":"pw"})", "credentials.accessSecretKey"},
      {R"({"jsonKeyData":"pw"})", "credentials.jsonKeyData"},
      {R"({"servicePrincipalID":"a","servicePrincipalPassword":"pw"})", "credentials.servicePrincipalPassword"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.credentials);
    ContainerRegistry reg;
    ASSERT_TRUE(reg.ReadJson(std::string(R"({"spec":{"provider":"ECR","credentials":)") + c.credentials + "}}", {}));
    Upper v;
    ASSERT_TRUE(reg.VisitSecretField(v.Fn()));
    EXPECT_EQ(v.paths, std::vector<std::string>{c.path});
    // Finding "PW" in the written JSON shows that the visitor changed the record itself and not a
    // copy.
    EXPECT_NE(reg.WriteJson()->find("\"PW\""), std::string::npos) << *reg.WriteJson();
  }
  ContainerRegistry reg;
  ASSERT_TRUE(reg.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"provider":"ECR"}})", {}));
  RecordingHydrator h;
  ASSERT_TRUE(reg.HydrateProject(h.Fn()));
  EXPECT_EQ(h.calls, std::vector<std::string>{"p1"});
  ASSERT_TRUE(reg.SetSealedSecret("s", "sealed"));
  EXPECT_EQ(*reg.GetSealedSecret(), "sealed");
  // The secret's plain text must not appear in the written document, although GetSealedSecret has
  // just returned it.
  EXPECT_EQ(reg.WriteJson()->find("sealed"), std::string::npos);
}

}  // namespace
}  // namespace tkctl::hub::integrations
