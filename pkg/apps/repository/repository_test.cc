// The repository client against the fake platform's REST road: every page of a long list
// with the "options." keys, names compared exactly and escaped in paths, the merge of an
// update, and what is sent when nothing is found.
#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "pkg/apps/repository/repository.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::repository {
namespace {

using nlohmann::json;

// Each test gets a server and a config of its own, so stored repositories and recorded calls start
// out empty.
struct Repositories : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallDeliveryRoutes(server);
    fakeplatform::PointAt(cfg, server);
  }

  // Gives the requests so far as "METHOD path" lines, the query included, in the form the tests
  // compare.
  std::vector<std::string> Calls() const { return fakeplatform::Calls(server); }
};

TEST_F(Repositories, EveryPageOfALongList) {
  // The bound is inclusive: 10001 records, one more than a page holds. Five digits make the order
  // by text the same as by number, so "r10000" comes last.
  for (int i = 0; i <= 10000; ++i) {
    const std::string name = utils::gofmt::Sprintf("r%05d", i);
    fakeplatform::PutDeliveryObject(server, "repository", "p1", name, {{"metadata", {{"name", name}}}});
  }
  auto all = ListAllRepos(cfg, "p1");
  ASSERT_TRUE(all) << all.error().Text();
  EXPECT_EQ(all->size(), 10001u);
  EXPECT_EQ(all->back().TovikMeta.Name, "r10000");
  // Just two requests: the second page brings one record, and being short it ends the walk. This
  // is checked before GetRepository adds calls of its own.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "GET /v2/config/project/p1/repository?options.limit=10000&options.offset=0",
                         "GET /v2/config/project/p1/repository?options.limit=10000&options.offset=10000"}));
  // This name is on the second page, so finding it shows that the look-up doesn't stop after the
  // first.
  auto last = GetRepository(cfg, "r10000", "p1");
  ASSERT_TRUE(last) << last.error().Text();
  EXPECT_EQ(last->TovikMeta.Name, "r10000");
}

TEST_F(Repositories, NamesMatchExactlyAndAreEscaped) {
  fakeplatform::PutDeliveryObject(server, "repository", "p1", "Git", {{"metadata", {{"name", "Git"}}}});
  // Stored under the escaped form that the path carries, while the metadata holds the plain name
  // that the look-up compares.
  fakeplatform::PutDeliveryObject(server, "repository", "p1", "a%2Fb", {{"metadata", {{"name", "a/b"}}}});
  struct Case {
    std::string name;
    std::string error;  // "" when found
  };
  // "git" differs from the stored "Git" only in case and must not be found.
  const Case cases[] = {{"Git", ""}, {"git", "resource git of type repository not found"}, {"a/b", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = GetRepository(cfg, c.name, "p1");
    if (c.error.empty()) {
      ASSERT_TRUE(got) << got.error().Text();
      EXPECT_EQ(got->TovikMeta.Name, c.name);
    } else {
      ASSERT_FALSE(got);
      EXPECT_EQ(got.error().Text(), c.error);
    }
  }
  // Cleared so that the calls below belong to the delete alone.
  server.ClearJournal();
  ASSERT_TRUE(DeleteRepository(cfg, "a/b", "p1"));
  EXPECT_EQ(Calls().back(), "DELETE /v2/config/project/p1/repository/a%2Fb");
  // A repository that is not there is never sent a delete.
  server.ClearJournal();
  auto missing = DeleteRepository(cfg, "gone", "p1");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "resource gone of type repository not found");
  // The look-up may list as many pages as it needs, but a DELETE among the calls would fail here.
  for (const auto& call : Calls()) EXPECT_TRUE(call.starts_with("GET ")) << call;

  // One negative number is enough to be refused, and the text names both.
  auto negative = ListRepos(cfg, "p1", -1, 0);
  ASSERT_FALSE(negative);
  EXPECT_EQ(negative.error().Text(), "provided limit (-1) or offset (0) cannot be negative");
}

TEST_F(Repositories, AnUpdateMergesWhatItIsGiven) {
  const json current = {{"metadata", {{"name", "charts"}, {"labels", {{"team", "web"}}}}},
                        {"spec",
                         {{"repositoryType", "Helm"},
                          {"endpoint", "https://old.example"},
                          {"insecure", false},
                          {"caCert", "CA-PEM"},
                          {"credentials", {{"userPass", {{"username", "bot"}, {"password", "pw"}}}}},
                          {"credentialType", "UserPass"}}}};
  fakeplatform::PutDeliveryObject(server, "repository", "p1", "charts", current);
  // Only the endpoint is named, so the other values stay nullopt and the merge passes over them.
  ASSERT_TRUE(UpdateRepository(cfg, "charts", "p1", false, {.endpoint = "https://new.example"}));
  auto stored = *server.Get("rest:repository/p1/charts");
  EXPECT_EQ(stored["spec"]["endpoint"], "https://new.example");
  // The certificate, user and type weren't given and must come through unchanged. The label lies
  // outside the spec and survives because the whole stored record is sent back.
  EXPECT_EQ(stored["spec"]["caCert"], "CA-PEM");
  EXPECT_EQ(stored["spec"]["credentials"]["userPass"]["username"], "bot");
  EXPECT_EQ(stored["spec"]["repositoryType"], "Helm");
  EXPECT_EQ(stored["metadata"]["labels"]["team"], "web");

  // Replacing sends only what it is given, fetching nothing first.
  server.ClearJournal();
  // No repository "fresh" exists yet. A merging update would fail at its look-up, while a
  // replacement goes straight to the PUT.
  ASSERT_TRUE(UpdateRepository(cfg, "fresh", "p1", true,
                               {.repository_type = "Git", .endpoint = "https://git.example", .insecure = true}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"PUT /v2/config/project/p1/repository/fresh"}));
  auto fresh = *server.Get("rest:repository/p1/fresh");
  EXPECT_EQ(fresh["spec"]["endpoint"], "https://git.example");
  // A value that wasn't given is absent from the stored JSON, not present as an empty string.
  EXPECT_FALSE(fresh["spec"].contains("caCert"));
  // The name must be in the body as well as in the path.
  EXPECT_EQ(fresh["metadata"]["name"], "fresh");

  // Relies on the PUT above: validation first asks for the repository, which has to exist by now.
  auto valid = ValidateRepository(cfg, "fresh", "p1");
  ASSERT_TRUE(valid) << valid.error().Text();
  EXPECT_TRUE(valid->IsValidated);
  EXPECT_EQ(valid->Comment, "reachable");
}

}  // namespace
}  // namespace tkctl::repository
