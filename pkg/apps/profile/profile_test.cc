// The look-ups of the older configuration API against the fake platform: the record with its
// versions, and the texts of a failed request and of a reply that does not read as the record.
#include "pkg/apps/profile/profile.h"

#include <functional>

#include <gtest/gtest.h>

#include "pkg/services/config/config.h"
#include "tests/fakeplatform/client_testing.h"
#include "tests/fakeplatform/component_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::profile {
namespace {

using fakeplatform::Response;

// Gives each test its own fake server and a config pointed at it, so that profiles, scripted
// replies and the journal of one test don't reach another. A server that doesn't start ends SetUp
// with a fatal failure, and the test body isn't run.
struct Lookups : testing::Test {
  fakeplatform::FakePlatform server;
  config::Config cfg;

  void SetUp() override {
    ASSERT_TRUE(server.Start());
    fakeplatform::InstallComponentRoutes(server);
    fakeplatform::PointAt(cfg, server);
  }
};

// The version names of a look-up, or its error text.
using Lookup = std::function<utils::Result<std::vector<std::string>>(const config::Config&, const std::string&)>;

// Brings look-ups with different record types to one signature, so that a single table can hold
// them. `versions` picks the version list out of the record, as each kind keeps it under a status
// field of its own.
template <class Record, class Fn, class Versions>
Lookup Of(Fn fn, Versions versions) {
  // Captured by copy because the returned function outlives this call; references to fn and
  // versions would dangle.
  return [=](const config::Config& cfg, const std::string& name) -> utils::Result<std::vector<std::string>> {
    // The project is fixed here, so the cases must store their profiles under "p1" too.
    auto got = fn(cfg, name, "p1");
    if (!got) return std::unexpected(got.error());
    std::vector<std::string> names;
    for (const auto& v : versions(*got)) names.push_back(v.TovikMeta.Name);
    return names;
  };
}

// Takes each kind through three replies in order: a good record, a name that isn't there, and a
// body that isn't JSON.
TEST_F(Lookups, ProfilesAndPoliciesWithTheirVersions) {
  struct Case {
    const char* collection;
    Lookup lookup;
    const char* fetching;  // the failed request's words
    const char* type;      // the unreadable reply's type
  } cases[] = {
      {"meshprofile",
       Of<models::MeshProfile>(GetMeshProfileForProject, [](const auto& r) { return r.MeshProfileStatus->Versions; }),
       "there was an error while fetching mesh profile: ", "mesh profile"},
      {"costprofile",
       Of<models::CostProfile>(GetCostProfileForProject, [](const auto& r) { return r.CostProfileStatus->Versions; }),
       "there was an error while fetching cost profile: ", "cost profile"},
      {"networkpolicyprofile",
       Of<models::NetworkPolicyProfile>(GetNetworkPolicyProfileForProject,
                                        [](const auto& r) { return r.NetworkPolicyProfileStatus->Versions; }),
       "there was an error while fetching network profile: ", "network policy profile"},
      {"opapolicy",
       Of<models::OPAPolicy>(GetOPAPolicyForProject, [](const auto& r) { return r.OPAPolicyStatus->Versions; }),
       "there was an error while fetching opa policy: ", "opa policy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collection);
    fakeplatform::PutProfile(server, "p1", c.collection, "prof-1", {"v1", "v2"});
    auto found = c.lookup(cfg, "prof-1");
    ASSERT_TRUE(found) << found.error().Text();
    EXPECT_EQ(*found, (std::vector<std::string>{"v1", "v2"}));
    // The last request in the journal shows that the function used the path segment of its own
    // kind.
    EXPECT_EQ(server.Journal().back().path, "/v2/config/project/p1/" + std::string(c.collection) + "/prof-1");

    // Nothing was stored as "none", so the request itself fails. Only the start of the text is
    // compared, as the cause after it comes from the request.
    auto missing = c.lookup(cfg, "none");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().Text().starts_with(c.fetching)) << missing.error().Text();

    // The path is the one that has just worked and the status is 200, so the failure can only come
    // from decoding.
    server.Script("GET", "/v2/config/project/p1/" + std::string(c.collection) + "/prof-1",
                  Response::Text(200, "not json"));
    auto unreadable = c.lookup(cfg, "prof-1");
    ASSERT_FALSE(unreadable);
    // The two spaces before "of type" are where the empty resource name stands.
    EXPECT_EQ(unreadable.error().Text(),
              "could not complete operation get on resource  of type " + std::string(c.type));
  }
}

TEST_F(Lookups, PodSecurityPoliciesOfAProject) {
  // A project without policies is a success with an empty list, not an error.
  auto none = ListPsp(cfg, "p1");
  ASSERT_TRUE(none) << none.error().Text();
  EXPECT_TRUE(none->empty());

  fakeplatform::PutPsps(server, "p1", {"restricted", "baseline"});
  auto listed = ListPsp(cfg, "p1");
  ASSERT_TRUE(listed) << listed.error().Text();
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_EQ((*listed)[0].TovikMeta.Name, "restricted");
  EXPECT_EQ(server.Journal().back().path, "/v2/config/project/p1/psp");

  // An array cut off after its first element comes with status 200, which gets past the request
  // check and reaches the decoder. What follows the prefix is the decoder's wording and is left
  // open.
  server.Script("GET", "/v2/config/project/p1/psp", Response::Text(200, "[1,"));
  auto unreadable = ListPsp(cfg, "p1");
  ASSERT_FALSE(unreadable);
  EXPECT_TRUE(unreadable.error().Text().starts_with("there was an error while unmarshalling: "))
      << unreadable.error().Text();
}

}  // namespace
}  // namespace tkctl::profile
