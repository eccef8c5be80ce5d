// SecretGroup: round trip, inputs unchanged, the annotation keys, the append rule, and the secret
// texts kept out of the text form of both records.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/gitops/fixture_testing.h"

namespace tkctl::hub::storage::gitops {
namespace secret_group_test {

using Rec = gitopspb::SecretGroup;
using Fixture = ConvertorFixture<StorageSecretGroup, Rec>;

pipeline::Secret StoredSecret(const char* secret, const char* path) {
  pipeline::Secret s;
  s.secret = secret;
  s.filePath = path;
  return s;
}

TEST(SecretGroup, StoredToHubToStored) {
  Fixture fx;
  pipeline::SecretGroup stored;
  stored.metadata =
      StoredMetadata("aws", "sg1", {}, {{"corvane/description", "d"}, {"corvane/pipelineMeta", "m"}, {"a", "b"}}, 10,
                     {}, record::Time::Unix(9, 0));
  stored.spec.secrets = {StoredSecret("AKIA-1", "aws/credentials"), StoredSecret("p@ss\n", "db/password")};
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, stored));
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "aws");
  EXPECT_EQ(h.metadata->id, "sg1");
  EXPECT_EQ(h.metadata->description, "d");
  // The description key stays among the hub annotations; the pipeline bookkeeping does not.
  EXPECT_EQ(h.metadata->annotations,
            (std::map<std::string, std::string>{{"corvane/description", "d"}, {"a", "b"}}));
  EXPECT_EQ(h.metadata->projectID, ProjectIDText(10));
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 9);
  ASSERT_EQ(h.spec->secrets.size(), 2u);
  EXPECT_EQ(h.spec->secrets[1].secret, "p@ss\n");
  EXPECT_EQ(h.spec->secrets[1].filePath, "db/password");
  EXPECT_FALSE(h.spec->secret);
  EXPECT_FALSE(h.status);
  // The text forms mask the values on both sides.
  EXPECT_EQ(h.String().find("AKIA-1"), std::string::npos) << h.String();
  EXPECT_EQ(fx.object.String().find("AKIA-1"), std::string::npos) << fx.object.String();

  // Back into a fresh record: both secrets in order, texts and paths.
  Fixture back;
  ASSERT_NO_FATAL_FAILURE(FromHub(back, h));
  EXPECT_EQ(back.object.spec.secrets, stored.spec.secrets);
  EXPECT_EQ(back.object.metadata.annotations,
            (std::map<std::string, std::string>{{"corvane/description", "d"}, {"a", "b"}}));
}

TEST(SecretGroup, EmptyAndAppend) {
  Fixture fx;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_TRUE(fx.rec().spec->secrets.empty());

  // A stored group that already holds a secret keeps it first.
  Fixture held;
  held.object.spec.secrets = {StoredSecret("old", "o")};
  auto& spec = *held.rec().spec.get();
  spec.secrets.emplace_back().secret = "new";
  spec.secrets.back().filePath = "n";
  spec.secret = NamedFile("sealed");  // not carried
  held.rec().metadata.get()->description = "d";  // no annotations: no description
  ASSERT_TRUE(held.conv->ConvertFrom(*held.hub));
  ASSERT_EQ(held.object.spec.secrets.size(), 2u);
  EXPECT_EQ(held.object.spec.secrets[0].secret, "old");
  EXPECT_EQ(held.object.spec.secrets[1].secret, "new");
  EXPECT_TRUE(held.object.metadata.annotations.empty());
}

}  // namespace secret_group_test
}  // namespace tkctl::hub::storage::gitops
