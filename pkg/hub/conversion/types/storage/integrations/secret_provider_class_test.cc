// SecretProviderClass: the provider check in both directions, the artifact or the wizard's
// parameters, the secret objects, sharing, what stays written after each failure, inputs
// unchanged and the round trips.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/integrations/fixture_testing.h"

namespace tkctl::hub::storage::integrations {
namespace secret_provider_class_test {

using Rec = integrationspb::SecretProviderClass;
using Fixture = ConvertorFixture<StorageSecretProviderClass, Rec>;
using Map = std::map<std::string, std::string>;
using config::ArtifactType;
using config::SecretProviderClassProvider;
using config::ShareMode;

// Leaves the other fields empty, and empty fields do not appear in the YAML text.
config::AWSSecretParameterObject Object(std::string name, std::string type) {
  config::AWSSecretParameterObject o;
  o.objectName = std::move(name);
  o.objectType = std::move(type);
  return o;
}

// A stored class as the wizard makes it: one object with a jmesPath entry and one without, a
// region, one secret object, and sharing with one project besides the owner. The tests use it as
// input, and the round trip uses it as the base of the expected result.
config::SecretProviderClass WizardStored() {
  config::SecretProviderClass s;
  s.metadata = StoredMetadata("spc", "id1", {{"corvane/name", "spc"}, {"team", "a"}},
                              {{"corvane/description", "aws secrets"}}, 10, record::Time::Unix(40, 0));
  s.spec.provider = SecretProviderClassProvider::AWS;
  s.spec.artifactType = ArtifactType::TovikWizardSecretProviderClass;
  auto& aws = s.spec.parameters.emplace().awsSecretParameters.emplace();
  auto db = Object("db-password", "secretsmanager");
  // The order is path, then alias: username is the path and dbuser the alias, as the YAML text
  // below shows.
  db.jmesPath.push_back({"username", "dbuser"});
  aws.objects = {db, Object("api-key", "ssmparameter")};
  // The region does not reach the hub, so the round trip expects it empty.
  aws.region = "eu-west-1";
  auto& so = s.spec.SecretObject.emplace_back();
  so.secretName = "db";
  so.type = "Opaque";
  so.labels = {{"l", "1"}};
  so.annotations = {{"a", "2"}};
  // The order is object name, then key.
  so.data = {{"db-password", "password"}};
  s.spec.shareMode = ShareMode::CUSTOM;
  s.status.projects = {{"", kOwner}, {"", kP2}};
  s.status.published = true;
  return s;
}

// The exact text expected from the stored objects. Keys are sorted, so jmesPath comes before
// objectName and objectAlias before path, and the second object has no jmesPath line because its
// list is empty. WizardHub feeds the same text back in, so a change here affects both directions.
constexpr const char* kObjectsYAML =
    "- jmesPath:\n"
    "  - objectAlias: dbuser\n"
    "    path: username\n"
    "  objectName: db-password\n"
    "  objectType: secretsmanager\n"
    "- objectName: api-key\n"
    "  objectType: ssmparameter\n";

// Follows the full wizard record to the hub, with the objects as YAML text under a single key.
TEST(SecretProviderClass, WizardStoredToHub) {
  Fixture fx;
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, WizardStored()));
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "spc");
  EXPECT_EQ(h.metadata->description, "aws secrets");
  EXPECT_EQ(h.metadata->labels, (Map{{"team", "a"}}));
  EXPECT_EQ(h.metadata->projectID, kOwner);
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 40);
  EXPECT_EQ(h.spec->provider, "AWS");
  EXPECT_FALSE(h.spec->artifact);  // the wizard's type has no hub artifact
  // The objects alone: the region is not carried.
  EXPECT_EQ(h.spec->parameters, (Map{{"objects", kObjectsYAML}}));
  ASSERT_EQ(h.spec->secretObject.size(), 1u);
  const auto& so = h.spec->secretObject[0];
  EXPECT_EQ(so.secretName, "db");
  EXPECT_EQ(so.type, "Opaque");
  EXPECT_EQ(so.labels, (Map{{"l", "1"}}));
  EXPECT_EQ(so.annotations, (Map{{"a", "2"}}));
  ASSERT_EQ(so.data.size(), 1u);
  EXPECT_EQ(so.data[0].objectName, "db-password");
  EXPECT_EQ(so.data[0].key, "password");
  ASSERT_TRUE(h.spec->sharing);
  EXPECT_TRUE(h.spec->sharing->enabled);
  // Of the two stored rows the owner's is left out.
  ASSERT_EQ(h.spec->sharing->projects.size(), 1u);
  EXPECT_EQ(h.spec->sharing->projects[0].id, kP2);
}

// Covers the two ways the conversion ends early: an error for a provider other than AWS, and a
// plain success when there are no AWS objects to write.
TEST(SecretProviderClass, StoredToHubCases) {
  struct Case {
    const char* name;
    std::function<void(config::SecretProviderClass&)> set;
    const char* error;  // "" for success
    // The time is written after the provider check, so it is absent exactly in the failing cases.
    bool modified;      // metadata.modifiedAt written
    bool parameters;    // hub parameters replaced
  } cases[] = {
      {"vault provider", [](auto& s) { s.spec.provider = SecretProviderClassProvider::VAULT; },
       "Invalid secret provider type VAULT", false, false},
      {"provider not set", [](auto& s) { s.spec.provider = SecretProviderClassProvider::ProviderNotSet; },
       "Invalid secret provider type ProviderNotSet", false, false},
      {"no parameters", [](auto& s) { s.spec.parameters.reset(); }, "", true, false},
      {"no AWS parameters", [](auto& s) { s.spec.parameters.get()->awsSecretParameters.reset(); }, "", true, false},
      {"no objects", [](auto& s) { s.spec.parameters.get()->awsSecretParameters.get()->objects.clear(); }, "", true,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object = WizardStored();
    c.set(fx.object);
    // An entry from before. The conversion assigns the parameters as its last step and returns
    // earlier in all of these cases, so the entry has to stay.
    fx.rec().spec.get()->parameters = {{"old", "x"}};
    auto r = fx.conv->ConvertTo(*fx.hub);
    // Looks at the first character: for an empty string it is the terminator, which means success
    // is expected.
    if (*c.error) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), c.error);
      EXPECT_EQ(fx.rec().metadata->name, "spc");  // the metadata is written first
      // The check runs before the provider is assigned, so a refused one leaves no word behind.
      EXPECT_EQ(fx.rec().spec->provider, "");
    } else {
      // The message is evaluated on failure alone, so error() is not called on a successful
      // result.
      ASSERT_TRUE(r) << r.error().Text();
    }
    EXPECT_EQ(bool(fx.rec().metadata->modifiedAt), c.modified);
    EXPECT_EQ(fx.rec().spec->parameters.contains("old"), !c.parameters);
  }
}

// Here an absent sharing becomes an empty, disabled record, where Repository clears the field
// instead. Rows without a mode, or CUSTOM with just the owner, both give that empty record.
TEST(SecretProviderClass, StoredSharingIsAlwaysARecord) {
  struct Case {
    ShareMode mode;
    // Ids of the stored rows that replace those of WizardStored.
    std::vector<std::string> rows;
    bool enabled;
    // Names are compared, not ids, because the entry for everyone is marked by its name.
    std::vector<std::string> names;
  } cases[] = {
      {ShareMode::ShareModeNotSet, {kP2}, false, {}},
      {ShareMode::CUSTOM, {kOwner}, false, {}},
      {ShareMode::ALL, {}, true, {"*"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Fixture fx;
    fx.object = WizardStored();
    fx.object.spec.shareMode = c.mode;
    fx.object.status.projects.clear();
    for (const auto& id : c.rows) fx.object.status.projects.push_back({"", id});
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    // Fatal, because the lines below read through the record.
    ASSERT_TRUE(fx.rec().spec->sharing);
    EXPECT_EQ(fx.rec().spec->sharing->enabled, c.enabled);
    std::vector<std::string> names;
    for (const auto& p : fx.rec().spec->sharing->projects) names.push_back(p.name);
    EXPECT_EQ(names, c.names);
  }
}

// A hub record for the wizard branch: it has no artifact, so the parameters are read. It has no
// sharing either.
Rec WizardHub() {
  Rec h;
  auto& md = h.metadata.emplace();
  md.name = "spc";
  md.projectID = kOwner;
  md.annotations = {{"a", "b"}};
  md.description = "d";
  auto& spec = h.spec.emplace();
  spec.provider = "AWS";
  // Two of the three keys are read; the third shows that an unknown key is passed over without an
  // error.
  spec.parameters = {{"objects", kObjectsYAML}, {"region", "us-east-1"}, {"other", "ignored"}};
  auto& so = spec.secretObject.emplace_back();
  so.secretName = "db";
  so.data.push_back({"db-password", "password"});
  return h;
}

// The stored record starts with an artifact file and a sharing row, which shows what the wizard
// branch leaves in place.
TEST(SecretProviderClass, WizardHubToStored) {
  Fixture fx;
  fx.object.spec.artifactFiles.emplace_back().name = "old.yaml";
  fx.object.status.projects = {{"", "old"}};
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, WizardHub()));
  const auto& s = fx.object;
  EXPECT_EQ(s.metadata.name, "spc");
  EXPECT_EQ(s.metadata.annotations, (Map{{"a", "b"}, {"corvane/description", "d"}}));
  EXPECT_EQ(s.spec.provider, SecretProviderClassProvider::AWS);
  EXPECT_EQ(s.spec.artifactType, ArtifactType::TovikWizardSecretProviderClass);
  EXPECT_EQ(s.spec.artifactFiles.size(), 1u);  // left as it was without a hub artifact
  ASSERT_TRUE(s.spec.parameters && s.spec.parameters->awsSecretParameters);
  EXPECT_FALSE(s.spec.parameters->vaultSecretParameters);
  const auto& aws = *s.spec.parameters->awsSecretParameters;
  // The region is set after all keys have been read, so it does not matter which of the two keys
  // comes first.
  EXPECT_EQ(aws.region, "us-east-1");
  // The YAML text gives back exactly the objects it was written from, jmesPath entry included.
  EXPECT_EQ(aws.objects, WizardStored().spec.parameters->awsSecretParameters->objects);
  ASSERT_EQ(s.spec.SecretObject.size(), 1u);
  EXPECT_EQ(s.spec.SecretObject[0].data[0].key, "password");
  // With no hub sharing the old row stays and the owner is added after it.
  EXPECT_EQ(storage::ProjectIDs(s.status.projects), (std::vector<std::string>{"old", kOwner}));
}

// Runs the parameter reader on partial and broken input. A region alone is dropped because there
// is no AWS record to hold it. The two bad texts fail at different steps: the unclosed bracket in
// the YAML reader, the mapping later, when it is read as a list of objects.
TEST(SecretProviderClass, WizardParametersCases) {
  struct Case {
    const char* name;
    // Replaces the whole hub map, so the entries of WizardHub play no part.
    Map parameters;
    const char* error;  // "" for success; "*" for the YAML reader's own text
    bool aws;           // stored AWS parameters present
  } cases[] = {
      {"region without objects is not stored", {{"region", "r"}}, "", false},
      {"objects without region", {{"objects", "- objectName: a\n"}}, "", true},
      {"objects not YAML", {{"objects", "- [unclosed"}}, "*", false},
      {"objects not a list", {{"objects", "objectName: a\n"}}, "*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    // A vault record planted in advance; it has to disappear when a map with entries builds new
    // parameters.
    fx.object.spec.parameters.emplace().vaultSecretParameters.emplace();
    Rec h = WizardHub();
    h.spec.get()->parameters = c.parameters;
    static_cast<Rec&>(fx.rec()) = h;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    const auto& s = fx.object;
    // For failures the test checks what was written, not the wording of the error.
    if (*c.error) {
      ASSERT_FALSE(r);
      // Already written: the provider and the artifact type; not yet: the secret objects.
      EXPECT_EQ(s.spec.provider, SecretProviderClassProvider::AWS);
      EXPECT_EQ(s.spec.artifactType, ArtifactType::TovikWizardSecretProviderClass);
      EXPECT_TRUE(s.spec.SecretObject.empty());
      // Sharing is the last step, so after a failure not even the owner's row is there.
      EXPECT_TRUE(s.status.projects.empty());
      continue;
    }
    ASSERT_TRUE(r) << r.error().Text();
    ASSERT_TRUE(s.spec.parameters);
    EXPECT_FALSE(s.spec.parameters->vaultSecretParameters);  // a new parameters record
    EXPECT_EQ(bool(s.spec.parameters->awsSecretParameters), c.aws);
    if (c.aws) {
      // No region key was given, so the region is empty and the record is still stored.
      EXPECT_EQ(s.spec.parameters->awsSecretParameters->region, "");
    }
  }
}

// With a hub artifact the other branch runs: artifact type and files are replaced, and the
// parameters are ignored although WizardHub still carries them. The second half converts the
// result back into a new hub record.
TEST(SecretProviderClass, ArtifactHubToStored) {
  Fixture fx;
  auto& old = fx.object.spec.parameters.emplace().awsSecretParameters.emplace();
  // Differs from the us-east-1 in the hub map, so it tells a kept region from one that was read.
  old.region = "kept";
  fx.object.spec.artifactFiles.emplace_back().name = "old.yaml";
  Rec h = WizardHub();
  auto& art = h.spec.get()->artifact.emplace();
  art.type = "Yaml";
  auto& f = art.uploadedYAML.emplace().paths.emplace_back();
  // The stored form splits this name: manifests becomes the original path and spc.yaml the file
  // name. The way back joins them into the same text.
  f.name = "file://manifests/spc.yaml";
  f.data = "kind: SecretProviderClass\n";
  static_cast<Rec&>(fx.rec()) = h;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  const auto& s = fx.object;
  EXPECT_EQ(s.spec.artifactType, ArtifactType::NativeYAML);
  ASSERT_EQ(s.spec.artifactFiles.size(), 1u);  // replaced
  EXPECT_EQ(s.spec.artifactFiles[0].name, "spc.yaml");
  EXPECT_EQ(s.spec.artifactFiles[0].original_path, "manifests");
  // The hub parameters are not read: the stored ones stay.
  EXPECT_EQ(s.spec.parameters->awsSecretParameters->region, "kept");
  // The hub text holds two objects; they would show up here if it had been read.
  EXPECT_TRUE(s.spec.parameters->awsSecretParameters->objects.empty());

  // And back: the artifact, the stored objects (none) give no parameters.
  auto out = fx.FreshHub();
  // Converting into a new record means that what is checked below comes from the stored side and
  // not from the input.
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  const Rec& got = dynamic_cast<Rec&>(*out);
  ASSERT_TRUE(got.spec->artifact && got.spec->artifact->uploadedYAML);
  EXPECT_EQ(got.spec->artifact->type, "Yaml");
  ASSERT_EQ(got.spec->artifact->uploadedYAML->paths.size(), 1u);
  EXPECT_EQ(got.spec->artifact->uploadedYAML->paths[0].name, "file://manifests/spc.yaml");
  EXPECT_EQ(got.spec->artifact->uploadedYAML->paths[0].data, "kind: SecretProviderClass\n");
  // The stored AWS record exists but has no objects, so the conversion returns before it writes
  // parameters.
  EXPECT_TRUE(got.spec->parameters.empty());
}

// Two failures at different depths: the provider check, which is case sensitive, and the artifact
// reader, which runs after the provider has been stored.
TEST(SecretProviderClass, HubFailures) {
  struct Case {
    const char* name;
    std::function<void(Rec&)> set;
    const char* error;
    // Whether the failure came after the provider was assigned.
    bool provider_written;
  } cases[] = {
      {"provider in other case", [](Rec& h) { h.spec.get()->provider = "aws"; }, "Invalid secret provider type aws",
       false},
      {"artifact without a member",
       [](Rec& h) { h.spec.get()->artifact.emplace().type = "Yaml"; },
       "unable to convert to artifact spec: invalid Type: invalid artifact type <nil>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    Rec h = WizardHub();
    c.set(h);
    static_cast<Rec&>(fx.rec()) = h;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
    EXPECT_EQ(fx.object.metadata.name, "spc");  // the metadata is written first
    EXPECT_EQ(fx.object.spec.provider == SecretProviderClassProvider::AWS, c.provider_written);
    // Unset in both cases: the first stops before the artifact is looked at, and the second fails
    // without leaving a type.
    EXPECT_EQ(fx.object.spec.artifactType, ArtifactType::ArtifactTypeNotSet);
  }
}

// The stored mode starts as CUSTOM, which is kept unless the hub shares with everyone. Listed
// projects come first, then the owner; for ALL no row is added.
TEST(SecretProviderClass, SharingHubToStored) {
  const std::vector<storage::SharingSpecCase<ShareMode>> cases = {
      {"p2 listed", commonpb::SharingSpec{false, {{"", kP2}}}, ShareMode::CUSTOM, {kP2, kOwner}},
      {"no sharing", std::nullopt, ShareMode::CUSTOM, {kOwner}},
      {"all", commonpb::SharingSpec{true, {{"*", ""}}}, ShareMode::ALL, {}},
  };
  ASSERT_NO_FATAL_FAILURE(storage::ExpectSharingStored<Fixture>(
      cases, WizardHub, [](Fixture& fx) { fx.object.spec.shareMode = ShareMode::CUSTOM; },
      [](const Fixture& fx) { return storage::ProjectIDs(fx.object.status.projects); }));
}

// Converts a stored class to the hub and into a second, nearly empty stored record, then lists
// each accepted difference by editing the expected value. A field that stops being carried fails
// the comparison of whole records.
TEST(SecretProviderClass, StoredToHubToStored) {
  Fixture fx;
  fx.object = WizardStored();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const Rec hub = fx.rec();
  config::SecretProviderClass back;
  // Owner, creation time and id are set by hand, because the comparison covers the whole record.
  back.metadata.requestMeta.projectID = 10;
  back.metadata.createdAt = record::Time::Unix(40, 0);
  back.metadata.ID = "id1";
  // The wrapper holds a pointer to back, so the conversion writes straight into it; both must live
  // until the conversion is done.
  StorageSecretProviderClass w{&back};
  // Turns the convertor from the fixture's own object to the new one. Without this the second
  // conversion would write over its source and back would stay empty.
  ASSERT_TRUE(fx.conv->Init(StorageSecretProviderClass::StaticType(), &w));
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  config::SecretProviderClass want = WizardStored();
  // Not carried: the region, the reserved label, the published flag; the sharing rows come
  // back as the hub's project then the owner, and the share mode is stored only as ALL.
  want.spec.parameters.get()->awsSecretParameters.get()->region = "";
  want.metadata.labels.erase("corvane/name");
  want.status.published = false;
  // To drops the owner's row and leaves p2; From then adds the owner after it, which swaps the
  // original order.
  want.status.projects = {{"", kP2}, {"", kOwner}};
  // A list of projects does not set a mode, and back started with none.
  want.spec.shareMode = ShareMode::ShareModeNotSet;
  EXPECT_EQ(back, want) << back.String() << "\n" << want.String();
}

}  // namespace secret_provider_class_test
}  // namespace tkctl::hub::storage::integrations
