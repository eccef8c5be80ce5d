// InfraProvisioner: bound as the stored record itself; round trip, inputs unchanged, the folder
// and Terraform settings, the key-value rule, the backend, the type and the description key.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/gitops/fixture_testing.h"

namespace tkctl::hub::storage::gitops {
namespace infra_provisioner_test {

using Rec = gitopspb::InfraProvisioner;
using Fixture = ConvertorFixture<InfraProvisionerRecord, Rec>;
using infraprovisioner::ValueType;

gitopspb::KeyValue KV(const char* key, const char* value, const char* type) {
  gitopspb::KeyValue kv;
  kv.key = key;
  kv.value = value;
  kv.type = type;
  return kv;
}

Rec GoodHub() {
  Rec h;
  h.metadata = OwnedMeta("tf");
  auto& spec = h.spec.emplace();
  spec.type = "Terraform";
  spec.repository = "infra-repo";
  spec.revision = "main";
  spec.folderPath = NamedFile("envs/prod");
  auto& tf = spec.terraform.emplace();
  tf.version = "1.6.0";
  tf.inputVars = {KV("region", "eu", "Plain"), KV("token", "t0k", "Secure")};
  tf.envVars = {KV("TF_LOG", "info", "Plain")};
  tf.backendVars = {KV("bucket", "state", "Plain")};
  tf.tfVarsFilePath = NamedFile("prod.tfvars");
  tf.backendFilePath = NamedFile("backend.hcl");
  tf.secretGroups = {"aws"};
  return h;
}

TEST(InfraProvisioner, HubToStoredToHub) {
  Fixture fx;
  const Rec in = GoodHub();
  Rec got = RoundTrip(fx, in, [&] {
    // The convertor wrote into the caller's record itself.
    const auto& s = fx.object.spec;
    EXPECT_EQ(s.gitRepository, "infra-repo");
    EXPECT_EQ(s.directoryPath, "envs/prod");
    ASSERT_TRUE(s.config.terraform);
    EXPECT_EQ(s.config.terraform->tfvarsFile, "prod.tfvars");
    ASSERT_EQ(s.config.terraform->inputVars.size(), 2u);
    EXPECT_EQ(s.config.terraform->inputVars[1].type, ValueType::SecureText);
    EXPECT_EQ(s.config.terraform->inputVars[1].value, "t0k");
    EXPECT_EQ(s.config.terraform->backendConfig->file, "backend.hcl");
    EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "d");

    fx.object.metadata.requestMeta.projectID = 10;
  });
  EXPECT_EQ(WithoutModifiedAt(got), in);
}

TEST(InfraProvisioner, StoredToHub) {
  // No folder and no Terraform settings: type, repository and revision only.
  Fixture fx;
  fx.object.spec.gitRepository = "r";
  fx.object.spec.gitRevision = "v1";
  fx.object.metadata.annotations = {{"corvane/description", "only"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& spec = *fx.rec().spec;
  EXPECT_EQ(spec.type, "Terraform");
  EXPECT_EQ(spec.repository, "r");
  EXPECT_EQ(spec.revision, "v1");
  EXPECT_FALSE(spec.folderPath);
  EXPECT_FALSE(spec.terraform);
  EXPECT_FALSE(spec.secret);
  EXPECT_EQ(fx.rec().metadata->description, "only");
  EXPECT_TRUE(fx.rec().metadata->annotations.empty());
  EXPECT_EQ(fx.object.metadata.annotations.size(), 1u);

  // Another stored type number has no hub text; empty file names give no files.
  Fixture odd;
  odd.object.spec.type = static_cast<infraprovisioner::InfraProvisionerType>(3);
  auto& tf = odd.object.spec.config.terraform.emplace();
  infraprovisioner::KeyValue kv;
  kv.key = "k";
  kv.type = static_cast<ValueType>(7);
  tf.inputVars = {kv};
  tf.backendConfig.emplace();
  ASSERT_TRUE(odd.conv->ConvertTo(*odd.hub));
  EXPECT_EQ(odd.rec().spec->type, "");
  ASSERT_TRUE(odd.rec().spec->terraform);
  EXPECT_FALSE(odd.rec().spec->terraform->tfVarsFilePath);
  EXPECT_FALSE(odd.rec().spec->terraform->backendFilePath);
  EXPECT_EQ(odd.rec().spec->terraform->inputVars[0].type, "Plain");
}

TEST(InfraProvisioner, HubToStored) {
  // Backend variables without a backend file: the backend holds them and an empty file; back,
  // the variables and no file.
  Fixture fx;
  Rec h = GoodHub();
  h.spec.get()->terraform.get()->backendFilePath.reset();
  h.spec.get()->terraform.get()->inputVars[1].type = "Secret";  // only "Secure" is secure
  h.spec.get()->type = "Pulumi";
  fx.object.spec.type = infraprovisioner::InfraProvisionerType::Terraform;
  fx.SetHub(h);
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  const auto& tf = *fx.object.spec.config.terraform;
  ASSERT_TRUE(tf.backendConfig);
  EXPECT_EQ(tf.backendConfig->file, "");
  ASSERT_EQ(tf.backendConfig->keyValues.size(), 1u);
  EXPECT_EQ(tf.inputVars[1].type, ValueType::PlainText);
  EXPECT_EQ(fx.object.spec.type, infraprovisioner::InfraProvisionerType::Terraform);
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  const auto& back = *dynamic_cast<Rec&>(*out).spec;
  EXPECT_EQ(back.type, "Terraform");  // whatever tool the hub named
  EXPECT_EQ(back.terraform->backendVars.size(), 1u);
  EXPECT_FALSE(back.terraform->backendFilePath);

  // Without a folder or Terraform member the stored ones are left as they were.
  Fixture keep;
  keep.object.spec.directoryPath = "old";
  keep.object.spec.config.terraform.emplace().version = "0.15";
  ASSERT_TRUE(keep.conv->ConvertFrom(*keep.hub));
  EXPECT_EQ(keep.object.spec.directoryPath, "old");
  EXPECT_EQ(keep.object.spec.config.terraform->version, "0.15");
  // A Terraform member replaces the stored settings whole.
  keep.rec().spec.get()->terraform.emplace().version = "1.0";
  ASSERT_TRUE(keep.conv->ConvertFrom(*keep.hub));
  EXPECT_EQ(keep.object.spec.config.terraform->version, "1.0");
  EXPECT_TRUE(keep.object.spec.config.terraform->backendConfig);
  EXPECT_TRUE(keep.object.metadata.annotations.empty());  // no hub annotations: no description
}

}  // namespace infra_provisioner_test
}  // namespace tkctl::hub::storage::gitops
