// Infrastructure provisioners against the fake platform: the older road's five calls (paths,
// the update addressed by the record's name, the list checks and errors), and the current
// road's apply, get, list and delete with the table and the refusals of its texts.
#include "pkg/infra/infraprovisioner/infraprovisioner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "pkg/hub/client/road/road.h"
#include "pkg/services/context/testing/test_call.h"
#include "pkg/infra/cluster/cluster_testing.h"
#include "tests/fakeplatform/dataprotection_road.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::infraprovisioner {
namespace infraprovisioner_test {

using nlohmann::json;
using ::testing::HasSubstr;

// Names its own project, alpha, and has a folder but no modifiedAt. The table in CurrentRoad
// therefore shows "aws/ec2" as its directory and the zero time as its last change.
const std::string kDoc =
    "apiVersion: gitops.plexora/v3\nkind: InfraProvisioner\nmetadata:\n  name: tf\n  project: alpha\n"
    "spec:\n  type: Terraform\n  repository: infra-repo\n  revision: main\n  folder:\n    name: aws/ec2\n"
    "  config:\n    version: 1.5.0\n";

// Adds both provisioner roads to the fake server of EdgeTest, and one TestCall whose captured
// output the tests compare.
struct Provisioners : cluster::testing::EdgeTest {
  void SetUp() override {
    // The base fixture is set up first; the two roads are then installed on its server.
    EdgeTest::SetUp();
    fakeplatform::InstallDataProtectionRoad(server);
    fakeplatform::InstallTypedRoad(server, "test-api-key");
  }
  // A call over the edge test's configuration, with the global output flag given when
  // `output` is.
  context::Call Cmd(const char* output = nullptr) {
    // The TestCall is shared by all commands of a test, so the flag is set anew each time, null
    // included.
    test.SetOutput(output);
    return test.CallOver(Cfg(), out, test.err);
  }
  context::test::TestCall test;
  // Declared after test because members are initialised in declaration order and this reference
  // binds to a member of test.
  std::ostringstream& out = test.out;
};

// Follows one record through create, update, get, list and delete, then scripts bad replies. The
// steps build on each other, so their order matters.
TEST_F(Provisioners, OlderRoad) {
  models::InfraProvisioner rec;
  // The space in the name is deliberate: it shows up as "%20" in the path of the update below.
  rec.TovikMeta.Name = "tf one";
  rec.InfraProvisionerSpec.Type = "Terraform";
  ASSERT_TRUE(CreateInfraProvisioner(Cfg(), "p1", rec));
  EXPECT_EQ(Last().method, "POST");
  EXPECT_EQ(Target(Last()), "/v2/infraProvisioner/project/p1/infraProvisioner");
  EXPECT_TRUE(Last().signature_ok);

  // The type changes from "Terraform" to "Terraform2" so that the get further down can tell the
  // updated record from the created one.
  rec.InfraProvisionerSpec.Type = "Terraform2";
  ASSERT_TRUE(UpdateInfraProvisioner(Cfg(), "p1", rec));
  EXPECT_EQ(Last().method, "PUT");
  EXPECT_EQ(Last().path, "/v2/infraProvisioner/project/p1/infraProvisioner/tf%20one");

  auto got = GetInfraProvisioner(Cfg(), "tf one", "p1");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->InfraProvisionerSpec.Type, "Terraform2");

  auto page = ListInfraProvisioners(Cfg(), "p1", 50, 0);
  ASSERT_TRUE(page) << page.error().Text();
  EXPECT_EQ(page->second, 1);
  // Limit and offset travel as query parameters on the same collection path that the POST used.
  EXPECT_EQ(Target(Last()), "/v2/infraProvisioner/project/p1/infraProvisioner?limit=50&offset=0");

  ASSERT_TRUE(DeleteInfraProvisioner(Cfg(), "tf one", "p1"));
  EXPECT_EQ(Last().method, "DELETE");
  // A get after the delete shows that the record is really gone, not merely that the DELETE was
  // answered.
  auto gone = GetInfraProvisioner(Cfg(), "tf one", "p1");
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().Text(), "resource does not exist");

  // The journal is emptied so that finding it still empty afterwards proves the negative limit was
  // refused without a request.
  server.ClearJournal();
  EXPECT_EQ(ListInfraProvisioners(Cfg(), "p1", -1, 0).error().Text(), "provided limit (-1) or offset (0) cannot be negative");
  EXPECT_TRUE(server.Journal().empty());
  // Status 200 with broken JSON reaches the decoding step. The two spaces in the expected text
  // surround the resource name, which is empty for a list.
  server.Script("GET", "/v2/infraProvisioner/project/p1/infraProvisioner", fakeplatform::Response::Text(200, "[oops"));
  EXPECT_EQ(ListInfraProvisioners(Cfg(), "p1", 50, 0).error().Text(),
            "could not complete operation list on resource  of type infraprovisioner");
  // Unlike the undecodable reply above, a failed request keeps its status code and body in the
  // error text.
  server.Script("GET", "/v2/infraProvisioner/project/p1/infraProvisioner", fakeplatform::Response::Text(500, "boom"));
  EXPECT_EQ(ListInfraProvisioners(Cfg(), "p1", 50, 0).error().Text(),
            "there was an error while fetching infra provisioner: server error [return code: 500]: boom");
  // The status reports success, yet the create fails because its reply must also be readable as
  // JSON.
  server.Script("POST", "/v2/infraProvisioner/project/p1/infraProvisioner", fakeplatform::Response::Text(200, "nope"));
  EXPECT_THAT(CreateInfraProvisioner(Cfg(), "p1", rec).error().Text(), HasSubstr("could not marshal response: "));
}

// Runs the typed road from apply to delete. Provisioner "tf" comes from an applied document, while
// "bare" is placed directly in the fake platform to control its modification time and leave fields
// out.
TEST_F(Provisioners, CurrentRoad) {
  // A document of another kind must be refused before anything is sent. The journal needs no
  // clearing here, since this is the first command of the test.
  auto other = InfraProvisionerV3ApplyDocument(Cmd(), "w.yaml",
                                               "apiVersion: apps.plexora/v3\nkind: Workload\nmetadata: {name: w}\n", true);
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().Text(), "unable to find infra provisioner in file 'w.yaml'");
  EXPECT_TRUE(server.Journal().empty());

  auto applied = InfraProvisionerV3ApplyDocument(Cmd(), "tf.yaml", kDoc, true);
  ASSERT_TRUE(applied) << applied.error().Text();
  EXPECT_EQ(Last().method, "POST");
  // The project segment "alpha" is the one the document names, and the new object is posted to the
  // collection.
  EXPECT_EQ(Last().path, "/apis/gitops.plexora/v3/projects/alpha/infraprovisioners");

  // A provisioner without a folder shows an empty directory cell.
  fakeplatform::PutTypedObject(server, "/apis/gitops.plexora/v3/projects/alpha", "infraprovisioners", "bare",
                               {{"apiVersion", "gitops.plexora/v3"},
                                {"kind", "InfraProvisioner"},
                                {"metadata", {{"name", "bare"}, {"project", "alpha"},
                                              {"modifiedAt", "2024-01-31T12:00:00.5Z"}}},
                                {"spec", {{"type", "Terraform"}, {"config", {{"version", "1.5.0"}}}}}});
  ASSERT_TRUE(hub::client::road::ListAll(Cmd(), kInfraProvisionerRoad));
  EXPECT_THAT(out.str(), HasSubstr("DIRECTORY PATH"));
  EXPECT_THAT(out.str(), HasSubstr("aws/ec2"));
  // The expected text stops before "UTC" because the table wraps the cell at that point.
  EXPECT_THAT(out.str(), HasSubstr("2024-01-31 12:00:00.5 +0000"));
  // The last column holds 30 characters. "2024-01-31 12:00:00.5 +0000 UTC" has 31, so "UTC" moves
  // to a second line; the zero time has 29 and stays on one.
  EXPECT_EQ(out.str(),
            "+------+-----------+----------------+--------------+----------------+--------------------------------+\n"
            "| NAME | TYPE      | GIT REPOSITORY | GIT REVISION | DIRECTORY PATH | MODIFIED AT                    |\n"
            "+------+-----------+----------------+--------------+----------------+--------------------------------+\n"
            "| bare | Terraform |                |              |                | 2024-01-31 12:00:00.5 +0000    |\n"
            "|      |           |                |              |                | UTC                            |\n"
            "+------+-----------+----------------+--------------+----------------+--------------------------------+\n"
            "| tf   | Terraform | infra-repo     | main         | aws/ec2        | 0001-01-01 00:00:00 +0000 UTC  |\n"
            "+------+-----------+----------------+--------------+----------------+--------------------------------+\n");
  // Output accumulates in the stream, so the table must be cleared before the JSON of the next
  // command can be parsed.
  out.str("");
  ASSERT_TRUE(hub::client::road::Get(Cmd("json"), kInfraProvisionerRoad, "tf"));
  EXPECT_EQ(json::parse(out.str())["spec"]["repository"], "infra-repo");
  EXPECT_EQ(hub::client::road::Get(Cmd(), kInfraProvisionerRoad, "ghost").error().Text(),
            "failed to get infraprovisioner: ghost");
  // Another output format: nothing printed for one provisioner, and no failure; the list
  // fails with the printer's refusal.
  out.str("");
  ASSERT_TRUE(hub::client::road::Get(Cmd("wide"), kInfraProvisionerRoad, "tf"));
  EXPECT_EQ(out.str(), "");
  auto refused = hub::client::road::ListAll(Cmd("wide"), kInfraProvisionerRoad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "output value must be json or yaml");
  EXPECT_EQ(out.str(), "");
  out.str("");
  ASSERT_TRUE(hub::client::road::ListAll(Cmd("yaml"), kInfraProvisionerRoad));
  EXPECT_THAT(out.str(), HasSubstr("name: bare"));

  // The empty project falls back to the configured one, which is why the path below contains
  // "alpha".
  ASSERT_TRUE(InfraProvisionerV3Delete(Cmd(), "bare", "", true));
  EXPECT_EQ(Last().method, "DELETE");
  EXPECT_EQ(Last().path, "/apis/gitops.plexora/v3/projects/alpha/infraprovisioners/bare");

  // Comes last because it changes the fixture's configuration, and the commands above that pass no
  // project depend on this name.
  Cfg().ProjectName = "";
  server.ClearJournal();
  EXPECT_EQ(hub::client::road::ListAll(Cmd(), kInfraProvisionerRoad).error().Text(),
            "failed to determine the project name");
  EXPECT_TRUE(server.Journal().empty());
}

}  // namespace infraprovisioner_test
}  // namespace tkctl::infraprovisioner
