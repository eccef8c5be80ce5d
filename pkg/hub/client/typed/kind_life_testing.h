// One object's life through a typed kind client against the fake platform's typed road
// (tests/fakeplatform/typed_road.h), shared by the kind client tests of every group.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "pkg/hub/client/typed/client.h"
#include "pkg/hub/client/typed/kind.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/typed_road.h"

namespace tkctl::hub::client::typed {

// Create, a second create refused under fail-on-exists, then (when `change` is given) an update
// with the changed record, a read, a list, the status and the artifacts where the kind offers
// them, a delete and a read that no longer finds the object; every request goes to the kind's
// segment below project p1. `fill` completes the new record; `check` looks at what the read
// (and the status) brought back.
template <class KindClientT, class Record, class Fill, class Check, class Change = std::nullptr_t>
void ExpectKindLife(const fakeplatform::FakePlatform& server, const KindClientT& kinds, const std::string& api_version,
                    const std::string& segment, void (*defaulter)(Hub&), Fill fill, Check check,
                    Change change = nullptr) {
  SCOPED_TRACE(kinds.Kind());
  options::Context ctx = options::Context::Background();
  EXPECT_EQ(kinds.APIVersion(), api_version);
  const std::string base = "/apis/" + api_version + "/projects/p1/" + segment;
  Record rec;
  defaulter(rec);
  rec.metadata.mutable_get()->name = "one";
  rec.metadata.mutable_get()->project = "p1";
  fill(rec);
  auto applied = kinds.Apply(ctx, rec, {});
  ASSERT_TRUE(applied) << applied.error().Text();
  EXPECT_EQ(server.Journal().back().method, "POST");
  EXPECT_EQ(server.Journal().back().path, base);
  auto again = kinds.Apply(ctx, rec, {.FailOnExists = true});
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().Text(), R"(unable to complete request code 409, body {"error":"already exists"})");
  EXPECT_EQ(server.Journal().back().target, base + "?fail-on-exists=true");
  if constexpr (!std::is_same_v<Change, std::nullptr_t>) {
    change(rec);
    auto updated = kinds.Apply(ctx, rec, {});
    ASSERT_TRUE(updated) << updated.error().Text();
    EXPECT_EQ(server.Journal().back().path, base);
  }

  auto got = kinds.Get(ctx, {.Name = "one", .Project = "p1"});
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(server.Journal().back().path, base + "/one");
  EXPECT_EQ((*got)->GetKind(), kinds.Kind());
  check(**got);

  auto list = kinds.List(ctx, {.Project = "p1", .Limit = 0, .Offset = 0, .Order = "", .OrderBy = ""});
  ASSERT_TRUE(list) << list.error().Text();
  EXPECT_EQ(server.Journal().back().path, base);
  ASSERT_EQ((*list)->items.size(), 1u);
  EXPECT_EQ((*list)->items[0].metadata->name, "one");

  if constexpr (requires { kinds.Status(ctx, options::StatusOptions{}); }) {
    auto status = kinds.Status(ctx, {.Name = "one", .Project = "p1"});
    ASSERT_TRUE(status) << status.error().Text();
    EXPECT_EQ(server.Journal().back().path, base + "/one/status");
  }

  if constexpr (requires { kinds.Artifacts(ctx, options::ArtifactOptions{}); }) {
    auto artifacts = kinds.Artifacts(ctx, {.Name = "one", .Project = "p1"});
    ASSERT_TRUE(artifacts) << artifacts.error().Text();
    EXPECT_EQ(server.Journal().back().path, base + "/one/artifacts");
  }

  ASSERT_TRUE(kinds.Delete(ctx, {.Name = "one", .Project = "p1"}));
  EXPECT_EQ(server.Journal().back().method, "DELETE");
  EXPECT_EQ(server.Journal().back().path, base + "/one");
  auto gone = kinds.Get(ctx, {.Name = "one", .Project = "p1"});
  ASSERT_FALSE(gone);
  EXPECT_EQ(gone.error().Text(), R"(unable to complete request code 404, body {"error":"not found"})");
}

// A test of a group's kind clients: the fake platform started with the typed road that
// accepts `key`, and `client` made to reach it with that key.
class TypedRoadTest : public ::testing::Test {
 protected:
  explicit TypedRoadTest(const char* key) : key_(key) {}

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallTypedRoad(server, key_);
    auto made = NewClientWithUserAgent(server.BaseURL(), key_, "TKCTL/test", {WithInsecureSkipVerify(true)});
    ASSERT_TRUE(made) << made.error().Text();
    client = std::move(*made);
  }

  fakeplatform::FakePlatform server;
  std::unique_ptr<Client> client;

 private:
  const char* key_;
};

}  // namespace tkctl::hub::client::typed
