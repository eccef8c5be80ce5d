// The fake platform itself: signature enforcement, the typed-road store, scripted replies.
#include "tests/fakeplatform/fake_platform.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace tkctl::fakeplatform {
namespace {

// Sends plain HTTP requests to a FakePlatform on the loopback address and checks its replies to an
// unsigned request, to a create, read, list and delete in the typed store, and to scripted calls.
// Every test starts its own server before it builds the client from the server's port, so no
// stored object, journal entry or script passes from one test to another.
TEST(FakePlatform, RefusesUnsignedRequestsOnSignedPaths) {
  FakePlatform server({.https = false});
  ASSERT_TRUE(server.Start());
  server.AddProject("p1", "alpha");
  httplib::Client client("127.0.0.1", server.Port());
  auto res = client.Get("/auth/v1/projects/p1/", {{"Key", "test-api-key"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 401);
  auto journal = server.Journal();
  // The refused request is still journaled, with the reason for the refusal.
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_FALSE(journal[0].signed_request);
  EXPECT_EQ(journal[0].verify_error, "request is not signed");
}

TEST(FakePlatform, TypedStoreChecksTheApiKey) {
  FakePlatform server({.https = false});
  ASSERT_TRUE(server.Start());
  httplib::Client client("127.0.0.1", server.Port());
  httplib::Headers key = {{"X-Api-Key", "test-api-key"}};
  const std::string base = "/apis/infra.example/v3/projects/p1/clusters";
  auto created = client.Post(base.c_str(), key, R"({"metadata":{"name":"c1"},"spec":{}})", "application/json");
  ASSERT_TRUE(created);
  EXPECT_EQ(created->status, 200);
  auto got = client.Get((base + "/c1").c_str(), key);
  ASSERT_TRUE(got);
  EXPECT_EQ(nlohmann::json::parse(got->body)["metadata"]["name"], "c1");
  auto list = client.Get(base.c_str(), key);
  EXPECT_EQ(nlohmann::json::parse(list->body)["items"].size(), 1u);
  // Same path as the listing that just succeeded, so the 401 can only come from the key.
  auto wrong = client.Get(base.c_str(), httplib::Headers{{"X-Api-Key", "other"}});
  EXPECT_EQ(wrong->status, 401);
  EXPECT_EQ(client.Delete((base + "/c1").c_str(), key)->status, 200);
  EXPECT_EQ(client.Get((base + "/c1").c_str(), key)->status, 404);
}

TEST(FakePlatform, ScriptedRepliesAreConsumedInOrder) {
  // Signatures are off because this client does not sign; otherwise a 401 could hide the scripted
  // status.
  FakePlatform server({.https = false, .port = 0, .require_signature = false});
  ASSERT_TRUE(server.Start());
  server.Script("GET", "/x", Response::Text(500, "first"));
  // The last argument lets this reply serve two calls, so the four requests below see 500, 204,
  // 204 and then 404.
  server.Script("GET", "/x", Response::Text(204, ""), 2);
  httplib::Client client("127.0.0.1", server.Port());
  EXPECT_EQ(client.Get("/x")->status, 500);
  EXPECT_EQ(client.Get("/x")->status, 204);
  EXPECT_EQ(client.Get("/x?q=1")->status, 204);  // the query does not matter
  EXPECT_EQ(client.Get("/x")->status, 404);      // script used up, no route
}

}  // namespace
}  // namespace tkctl::fakeplatform
