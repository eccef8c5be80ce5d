// Current-form `Credentials` documents in `apply -f` and `delete -f` through the built binary:
// the secret goes to the platform in the apply request and nowhere else, a second apply
// updates, and the delete names the document's project.
#include <gtest/gtest.h>

#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::tests::e2e {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const char kDoc[] =
    "apiVersion: infra.plexora/v3\nkind: Credentials\nmetadata:\n  name: aws1\n  project: p1\nspec:\n"
    "  type: ClusterProvisioning\n  provider: aws\n  credentials:\n    type: AccessKey\n    accessId: AK\n"
    "    secretKey: hunter2-secret\n";

TEST_F(ApplyFixture, CredentialsAreAppliedAndDeletedOnTheTypedRoad) {
  auto file = env.WriteFile("creds.yaml", kDoc);
  for (int round = 0; round < 2; ++round) {
    auto r = env.Run({"apply", "-f", file});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("hunter2-secret")));
  }
  int posts = 0;
  for (const auto& req : server.Journal()) {
    if (req.method != "POST") continue;
    ++posts;
    EXPECT_EQ(req.path, "/apis/infra.plexora/v3/projects/p1/credentials");
    EXPECT_THAT(req.body, HasSubstr("hunter2-secret"));
  }
  EXPECT_EQ(posts, 2);

  server.ClearJournal();
  auto d = env.Run({"delete", "-f", file, "--confirm-delete"});
  EXPECT_EQ(d.exit_code, 0) << d.err;
  std::vector<std::string> deletes;
  for (const auto& req : server.Journal())
    if (req.method == "DELETE") deletes.push_back(req.path);
  EXPECT_THAT(deletes, ElementsAre("/apis/infra.plexora/v3/projects/p1/credentials/aws1"));

  // A Credentials document that does not decode names its file.
  auto bad = env.WriteFile("bad.yaml", "apiVersion: infra.plexora/v3\nkind: Credentials\nmetadata: {name: x}\n"
                                       "spec: [1]\n");
  auto r = env.Run({"apply", "-f", bad});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("unable to decode file '" + bad + "'"));
}

}  // namespace
}  // namespace tkctl::tests::e2e
