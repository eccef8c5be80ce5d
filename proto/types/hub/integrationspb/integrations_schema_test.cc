// The integrations group's schema files against protoc (every record, filled,
// survives both encoders and decoders; the embedded descriptors are the compiler's), their
// registration order, and what their forms keep to themselves: a sealer's key revisions never
// reach JSON and their keys are masked in the one-line text form.
#include <gtest/gtest.h>

#include "proto/types/hub/infrapb/testing/support.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"
#include "proto/types/hub/integrationspb/secret_provider_class.rec.h"
#include "proto/types/hub/integrationspb/secret_sealer.rec.h"
#include "proto/types/hub/integrationspb/secret_store.rec.h"

namespace tkctl::types::hub::integrationspb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

// Puts each schema file of the group through two checks, its records against protoc and then its
// embedded descriptor, whose message count must equal the number in the table below. A new message
// in a schema file therefore needs its count raised here.
TEST(IntegrationsSchema, RecordsAgreeWithProtocAndDescriptorsAreTheCompilers) {
  struct SchemaFile {
    const record::FileTable* file;
    // One record of the file is enough: its table leads to the file's table, and so to the
    // descriptor that all records of the file share.
    const record::MessageTable* any;
    const char* path;
    // Top-level messages only, as message_type_size() leaves nested types out. The three map entry
    // types of secret_provider_class.proto are therefore not part of its 5.
    int messages;
  };
  const SchemaFile files[] = {
      {&kFile_secret_store, &SecretStore::kTable, "types/hub/integrationspb/secret_store.proto", 10},
      {&kFile_secret_sealer, &SecretSealer::kTable, "types/hub/integrationspb/secret_sealer.proto", 4},
      {&kFile_secret_provider_class, &SecretProviderClass::kTable,
       "types/hub/integrationspb/secret_provider_class.proto", 5},
      {&kFile_repository, &Repository::kTable, "types/hub/integrationspb/repository.proto", 10},
      {&kFile_container_registry, &ContainerRegistry::kTable, "types/hub/integrationspb/container_registry.proto", 7},
  };
  for (const auto& f : files) {
    // The helpers are shared by all five files, so a failure inside them is told apart only by
    // this path.
    SCOPED_TRACE(f.path);
    ts::ExpectEveryRecordAgrees(*f.file, f.path);
    auto fd = ts::ExpectDescriptorOfSchemaFile(*f.any, f.path);
    EXPECT_EQ(fd.message_type_size(), f.messages);
  }
}

// The first list of each call holds the top-level records, the second the map entry types nested
// in them. The first lists are as long as the counts in the test above (10, 4, 5, 10 and 7), so
// adding a record means changing both tests.
TEST(IntegrationsSchema, RecordsRegisteredInDeclarationOrder) {
  // The protobuf package follows neither the C++ namespace nor the directory of the schema files,
  // so it cannot be derived from them.
  const char* pkg = "corvane.hub.types.integrations";
  ts::ExpectRegistration(SecretStore::kTable, pkg,
                         {"SecretStoreSpecConfigVaultCluster", "SecretStoreSpecConfigCsiAwsCluster", "Irsa",
                          "SecretProviderClassMeta", "SecretStoreSpecConfigVault", "SecretStoreSpecConfigCsiAws",
                          "SecretStoreSpecConfig", "SecretStoreSpec", "SecretStore", "SecretStoreList"},
                         {});
  ts::ExpectRegistration(SecretSealer::kTable, pkg,
                         {"SecretSealerRevision", "SecretSealerSpec", "SecretSealer", "SecretSealerList"}, {});
  // For a map field protoc makes a nested message, named after the field with "Entry" added. These
  // are the only map fields in the group, hence the empty second list in the other calls.
  ts::ExpectRegistration(SecretProviderClass::kTable, pkg,
                         {"SecretProviderClassSpec", "SecretObject", "SecretObjectData", "SecretProviderClass",
                          "SecretProviderClassList"},
                         {"SecretProviderClassSpec.ParametersEntry", "SecretObject.LabelsEntry",
                          "SecretObject.AnnotationsEntry"});
  ts::ExpectRegistration(Repository::kTable, pkg,
                         {"RepoUserPassCredentials", "RepoSSHCredentials", "AgentMeta", "RepositoryOptions",
                          "RepositorySpec", "Repository", "RepositoryList", "RepositoryStatus", "SharingMeta",
                          "WebhookConfig"},
                         {});
  ts::ExpectRegistration(ContainerRegistry::kTable, pkg,
                         {"RegistryUserPassCredentials", "RegistryAWSCredentials", "RegistryGCPCredentials",
                          "RegistryAzureCredentials", "ContainerRegistrySpec", "ContainerRegistry",
                          "ContainerRegistryList"},
                         {});
}

// The credentials members travel under their own numbers (15 and up), the retries zigzag
// encoded, the registry's sealed secret in the binary form although never in JSON.
TEST(IntegrationsBinary, FilledRepositoryAndRegistryReadAsProtocReadsThem) {
  Repository repo;
  repo.metadata.emplace().name = "git";
  auto& spec = repo.spec.emplace();
  spec.type = "Git";
  // Zigzag maps -3 to 5, which takes one byte; as a plain int32 varint a negative number would
  // take ten. Protoc reads -3 back only if both sides agree on the encoding.
  spec.options.emplace().maxRetires = -3;
  spec.ssh.emplace().privateKey = "KEY";
  repo.status.emplace().webhookConfig.emplace().webhookSecret = "hook";
  // The member stands directly under spec in protoc's text. The "credentials" object exists in the
  // JSON form alone; in the schema each member is a field of its own.
  ts::ExpectProtocAgrees(Repository::kTable, &repo, "types/hub/integrationspb/repository.proto",
                         R"(metadata { name: "git" } spec { type: "Git" options { maxRetires: -3 } )"
                         R"(ssh { privateKey: "KEY" } } status { webhookConfig { webhookSecret: "hook" } })");
  ContainerRegistry reg;
  auto& rspec = reg.spec.emplace();
  rspec.provider = "ECR";
  rspec.secret.emplace().name = "sealed";
  rspec.aws.emplace().region = "eu-west-1";
  ts::ExpectProtocAgrees(ContainerRegistry::kTable, &reg, "types/hub/integrationspb/container_registry.proto",
                         R"(spec { provider: "ECR" secret { name: "sealed" } aws { region: "eu-west-1" } })");
}

// Takes one sealer with a key through its three forms. JSON drops the revisions in both
// directions, the text form prints them with the key masked, and the binary form carries the key
// in clear, so marshalled bytes must be handled as secret data.
TEST(SecretSealerForms, RevisionsOnlyInTheBinaryFormTheirKeysMasked) {
  SecretSealer s;
  s.metadata.emplace().name = "sealer";
  s.spec.emplace().type = "KubeSeal";
  SecretSealerRevision rev;
  rev.name = "r1";
  rev.cert = "CERT";
  // This value occurs nowhere else in the record, so finding it in the text can only mean that the
  // key was printed.
  rev.key = "private-key-material";
  s.revisions.push_back(rev);

  auto json = s.MarshalJSON();
  ASSERT_TRUE(json) << json.error().Text();
  EXPECT_EQ(*json, R"({"metadata":{"name":"sealer"},"spec":{"type":"KubeSeal"}})");
  SecretSealer read;
  // Incoming revisions are passed over without an error, and the rest of the object is still read,
  // as spec.version shows.
  ASSERT_TRUE(read.UnmarshalJSON(R"({"spec":{"version":"v1"},"revisions":[{"name":"r9","key":"k"}]})"));
  EXPECT_TRUE(read.revisions.empty());
  EXPECT_EQ(read.spec->version, "v1");

  std::string text = s.String();
  // A missing key alone would also fit a text form that dropped the whole revision. The mask and
  // the legible certificate show that the revision is printed and its key hidden.
  EXPECT_EQ(text.find("private-key-material"), std::string::npos) << text;
  EXPECT_NE(text.find("*****"), std::string::npos) << text;
  EXPECT_NE(text.find("CERT"), std::string::npos) << text;

  // Marshalling after String() also shows that masking touches the printed text and not the
  // record: the key read back below is the real one.
  auto bytes = s.Marshal();
  ASSERT_TRUE(bytes) << bytes.error().Text();
  SecretSealer back;
  ASSERT_TRUE(back.Unmarshal(*bytes));
  // Fatal, because the next line indexes the first revision, which is undefined on an empty
  // vector.
  ASSERT_EQ(back.revisions.size(), 1u);
  EXPECT_EQ(back.revisions[0].key, "private-key-material");
}

// Unlike the credentials of a repository, the two store configurations do not exclude each other:
// reading csiAws after vault must leave vault in place.
TEST(SecretStoreForms, VaultAndCsiAwsSideBySide) {
  // Written just as the record writes itself, because the last check compares strings: no spaces,
  // keys in the writer's order and unset fields left out, such as authPath for c1. Reordering keys
  // here fails the test even though the JSON means the same.
  const char* doc =
      R"({"apiVersion":"integrations.plexora/v3","kind":"SecretStore","metadata":{"name":"vault"},)"
      R"("spec":{"provider":"Vault","config":{"vault":{"host":"https://vault.invalid","authMethod":"Kubernetes",)"
      R"("clusters":[{"clusterName":"c1"},{"clusterName":"c2","authPath":"auth/c2","vaultNamespace":"ns"}]},)"
      R"("csiAws":{"clusters":[{"clusterName":"c3","irsa":[{"serviceAccountName":"sa","serviceAccountNamespace":"n",)"
      R"("roleArn":"arn:aws:iam::1:role/r"}],"secretProviderClasses":[{"name":"spc","namespace":"n"}]}]}}},)"
      R"("status":{"reason":"ok"}})";
  SecretStore s;
  ASSERT_TRUE(s.UnmarshalJSON(doc));
  ASSERT_TRUE(s.spec->config->vault);
  ASSERT_TRUE(s.spec->config->csiAws);
  EXPECT_EQ(s.spec->config->vault->clusters.size(), 2u);
  EXPECT_EQ(*s.MarshalJSON(), doc);
}

}  // namespace
}  // namespace tkctl::types::hub::integrationspb
