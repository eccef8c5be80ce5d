// The Credentials kind on the fake platform's typed road: decoding texts, apply twice (an
// update the second time), the shown credential's ownership block and table, JSON output,
// the list's table and its refused format, and deletes in the given or configured project.
#include "pkg/infra/cloudprovider/credentials_v3.h"
#include "pkg/hub/client/road/road.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "pkg/services/context/testing/test_call.h"
#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::cloudprovider {
namespace credentials_v3_test {

using Json = nlohmann::json;
// Prefix of the configured project, used both as the place where objects are stored and as the
// start of the request paths compared, so the two uses must stay the same text.
const std::string kAlpha = "/apis/infra.plexora/v3/projects/alpha";

// Builds the JSON of a stored credential. A null sharing leaves the key out altogether, so tests
// can tell absent sharing from sharing that is present but disabled. The description is derived
// from the name, "c1" giving "c1 keys", and the table checks search for that text to find a row.
Json Credential(const std::string& name, const std::string& project, Json sharing) {
  Json spec = {{"type", "ClusterProvisioning"}, {"provider", "aws"}};
  if (!sharing.is_null()) spec["sharing"] = sharing;
  return {{"apiVersion", "infra.plexora/v3"},
          {"kind", "Credentials"},
          {"metadata", {{"name", name}, {"project", project}, {"description", name + " keys"}}},
          {"spec", spec}};
}

// Each test gets its own server, call and scratch directory. The member out is a reference to
// test.out, so test has to be declared before it, and out.str("") clears the very buffer the next
// call prints into.
struct CredentialsV3 : testing::Test {
  fakeplatform::FakePlatform server;
  context::test::TestCall test;
  std::ostringstream& out = test.out;
  std::string dir;

  void SetUp() override {
    // A fatal failure here ends SetUp and keeps the test body from running against a server that
    // did not start.
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    // The call's configuration: the ownership column reads the configured project there.
    config::Config& cfg = test.config;
    fakeplatform::PointAt(cfg, server);
    cfg.ProjectName = "alpha";
    // The process id keeps test processes running at the same time out of each other's files.
    // Tests within one process reuse the path in turn, which works because TearDown removes it.
    dir = std::filesystem::temp_directory_path() / ("creds-v3-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
  }
  // A call with the global output flag, given when `output` is.
  context::Call Cmd(const char* output = nullptr) {
    test.SetOutput(output);
    return test.CallOver(test.config, out, test.err);
  }
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to an apply.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(CredentialsV3, DecodeTexts) {
  // The text is valid YAML but its kind is Cluster, so the result is the "unable to find" text and
  // not a decode error.
  auto other = CredentialsV3ApplyCTL(Cmd(), "c.yaml", "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata: {name: c}\n");
  ASSERT_FALSE(other);
  EXPECT_EQ(other.error().Text(), "unable to find credentials in file 'c.yaml'");
  // Here the kind matches, but spec is a list where a mapping is expected. Only the start of the
  // message is compared, as the rest is the decoder's own cause.
  auto bad = CredentialsV3ApplyCTL(Cmd(), "b.yaml", "apiVersion: infra.plexora/v3\nkind: Credentials\nmetadata: {name: c}\n"
                                             "spec: [1, 2]\n");
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().Text().starts_with("unable to decode file 'b.yaml': ")) << bad.error().Text();
  // The file is read before anything is decoded, so the read error must arrive without the decode
  // prefix.
  auto missing = CredentialsV3Apply(Cmd(), dir + "/none.yaml");
  ASSERT_FALSE(missing);
  EXPECT_FALSE(missing.error().Text().starts_with("unable to decode")) << missing.error().Text();
  // All three failures happen before a request is sent, so a broken document never reaches the
  // platform.
  EXPECT_TRUE(server.Journal().empty());
}

TEST_F(CredentialsV3, ApplyTwiceSendsTheSecretsAndUpdates) {
  const std::string path = File("aws.yaml",
                                "apiVersion: infra.plexora/v3\nkind: Credentials\nmetadata:\n  name: aws1\n"
                                "  project: alpha\nspec:\n  type: ClusterProvisioning\n  provider: aws\n"
                                "  credentials:\n    type: AccessKey\n    accessId: AK\n    secretKey: SK-SECRET\n");
  ASSERT_TRUE(CredentialsV3Apply(Cmd(), path));
  // aws1 is already stored by now, so this call succeeds only if an existing name is treated as an
  // update.
  auto again = CredentialsV3Apply(Cmd(), path);
  ASSERT_TRUE(again) << again.error().Text();
  auto journal = server.Journal();
  // One request for each apply: there is no look-up beforehand to choose between create and
  // update.
  ASSERT_EQ(journal.size(), 2u);
  for (const auto& req : journal) {
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.path, kAlpha + "/credentials");
    // The secret has to travel in clear in both bodies; a masked value would be stored in its
    // place.
    EXPECT_NE(req.body.find("SK-SECRET"), std::string::npos);
    // Only the value true is ruled out, so leaving the parameter off or sending it as false both
    // pass.
    EXPECT_EQ(req.query.find("fail-on-exists=true"), std::string::npos) << req.query;
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(CredentialsV3, ShowsOwnershipAndTable) {
  struct Case {
    Json object;
    std::string block;  // the two ownership lines
    std::string cell;   // the Ownership cell
  };
  // The configured project is alpha. A record whose metadata names alpha is "self" and one naming
  // beta is "inherited", while the DETAILS line depends on the projects list: an empty list or no
  // sharing at all reads "not shared".
  const Case cases[] = {
      {Credential("c1", "alpha", {{"enabled", true}, {"projects", Json::array()}}),
       "OWNERSHIP:\tself\nDETAILS:\tnot shared\n", "self"},
      {Credential("c1", "beta", {{"enabled", true}, {"projects", {{{"name", "*"}}}}}),
       "OWNERSHIP:\tinherited\nDETAILS:\tinherited from beta\n", "inherited"},
      // The block reads the list whatever the flag says; the cell honours the flag.
      {Credential("c1", "alpha", {{"enabled", false}, {"projects", {{{"name", "p9"}}}}}),
       "OWNERSHIP:\tself\nDETAILS:\tshared with p9\n", "self"},
      {Credential("c1", "alpha", nullptr), "OWNERSHIP:\tself\nDETAILS:\tnot shared\n", "self"},
  };
  for (const auto& c : cases) {
    // Each case is put under the same name, taking the place of the one before. The path is
    // alpha's even when the metadata says beta, which is how a credential inherited from another
    // project becomes visible here.
    fakeplatform::PutTypedObject(server, kAlpha, "credentials", "c1", c.object);
    out.str("");
    auto r = hub::client::road::Get(Cmd(), kCredentialsRoad, "c1");
    ASSERT_TRUE(r) << r.error().Text();
    // The ownership block comes first, then the table.
    const std::string written = out.str();
    // The first "+--" is the table's top border. Everything before it is compared whole with the
    // block, so any extra output ahead of the table fails the test too.
    const auto table_at = written.find("+--");
    ASSERT_NE(table_at, std::string::npos) << written;
    const std::string printed = written.substr(0, table_at);
    EXPECT_EQ(printed, c.block);
    EXPECT_NE(out.str().find("CREDENTIALS NAME"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ClusterProvisioning"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("c1 keys"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(c.cell), std::string::npos) << out.str();
  }
  // With the output flag: only the document.
  out.str("");
  // Reads the object left by the last case of the loop.
  ASSERT_TRUE(hub::client::road::Get(Cmd("json"), kCredentialsRoad, "c1"));
  EXPECT_EQ(out.str().find("OWNERSHIP:"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"kind\": \"Credentials\""), std::string::npos) << out.str();
  // Although a table is what is printed without the flag, "table" is not a value the flag accepts.
  auto refused = hub::client::road::Get(Cmd("table"), kCredentialsRoad, "c1");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "output value must be json or yaml");
}

TEST_F(CredentialsV3, ListsInReplyOrder) {
  // An empty project: the headers alone.
  fakeplatform::PutTypedObject(server, "/apis/infra.plexora/v3/projects/beta", "credentials", "c0",
                               Credential("c0", "beta", nullptr));
  auto empty = hub::client::road::ListAll(Cmd(), kCredentialsRoad);
  ASSERT_TRUE(empty) << empty.error().Text();
  EXPECT_EQ(out.str().find("c1"), std::string::npos);
  EXPECT_NE(out.str().find("CREDENTIALS NAME"), std::string::npos) << out.str();
  fakeplatform::PutTypedObject(server, kAlpha, "credentials", "c1", Credential("c1", "alpha", nullptr));
  // Stored in alpha's collection but owned by beta, so its Ownership cell must read "inherited"
  // while c1 reads "self".
  fakeplatform::PutTypedObject(
      server, kAlpha, "credentials", "c2",
      Credential("c2", "beta", {{"enabled", true}, {"projects", {{{"name", "alpha"}}}}}));
  out.str("");
  ASSERT_TRUE(hub::client::road::ListAll(Cmd(), kCredentialsRoad));
  const std::string table = out.str();
  ASSERT_NE(table.find("c1 keys"), std::string::npos) << table;
  EXPECT_LT(table.find("c1 keys"), table.find("c2 keys"));
  // Only the row of c2 can supply this word, so it also proves that the second record was printed.
  EXPECT_NE(table.find("inherited"), std::string::npos) << table;
  out.str("");
  auto refused = hub::client::road::ListAll(Cmd("table"), kCredentialsRoad);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "output value must be json or yaml");
  // The format is refused before any output, so not even the headers appear.
  EXPECT_EQ(out.str(), "");
}

TEST_F(CredentialsV3, DeletesInTheGivenOrConfiguredProject) {
  // The same name exists in both projects, so only the request path tells which one a delete went
  // to.
  fakeplatform::PutTypedObject(server, kAlpha, "credentials", "c1", Credential("c1", "alpha", nullptr));
  fakeplatform::PutTypedObject(server, "/apis/infra.plexora/v3/projects/beta", "credentials", "c1",
                               Credential("c1", "beta", nullptr));
  // The empty project falls back to the configured one, alpha.
  ASSERT_TRUE(CredentialsV3Delete(Cmd(), "c1", ""));
  ASSERT_TRUE(CredentialsV3DeleteWithName(Cmd(), "c1", "beta"));
  std::vector<std::string> deletes;
  // The journal holds requests of every method; keeping the DELETE paths in order lets the
  // comparison below check both target and sequence.
  for (const auto& req : server.Journal())
    if (req.method == "DELETE") deletes.push_back(req.path);
  EXPECT_EQ(deletes, (std::vector<std::string>{kAlpha + "/credentials/c1",
                                               "/apis/infra.plexora/v3/projects/beta/credentials/c1"}));
  // The first delete already removed alpha's c1, so deleting it again must be an error and not a
  // silent success.
  EXPECT_FALSE(CredentialsV3Delete(Cmd(), "c1", ""));
}

}  // namespace credentials_v3_test
}  // namespace tkctl::cloudprovider
