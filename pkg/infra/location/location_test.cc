// Locations against the fake platform: one request without paging, exact names, the
// negative-paging check before any request, and the list error that replaces the transport's.
#include "pkg/infra/location/location.h"

#include <gtest/gtest.h>

#include "pkg/infra/cluster/cluster_testing.h"

namespace tkctl::location {
namespace location_test {

using fakeplatform::Response;

// Metros scripts a catalogue of two locations, and the tests call it again before each request
// that needs it. Frankfurt has no city, so decoding must cope with the missing field.
struct Locations : cluster::testing::EdgeTest {
  void Metros() {
    server.Script("GET", "/edge/v1/metros/",
                  Response::Json(200, {{"count", 2},
                                       {"next", nullptr},
                                       {"previous", nullptr},
                                       {"results",
                                        {{{"ID", "m1"}, {"name", "sanjose"}, {"city", "San Jose"}, {"country", "US"}},
                                         {{"ID", "m2"}, {"name", "Frankfurt"}, {"country", "DE"}}}}}));
  }
};

TEST_F(Locations, ListAndFindByExactName) {
  Metros();
  // Zero passes the check, which refuses only negative values. Both locations come back despite
  // limit 0, since the limit is not sent.
  auto page = ListLocation(Cfg(), 0, 0);
  ASSERT_TRUE(page) << page.error().Text();
  EXPECT_EQ(page->second, 2);
  EXPECT_EQ(page->first[0].City, "San Jose");
  EXPECT_EQ(Target(Last()), "/edge/v1/metros/");
  EXPECT_TRUE(Last().signature_ok);

  Metros();
  auto got = GetLocation(Cfg(), "Frankfurt");
  ASSERT_TRUE(got) << got.error().Text();
  EXPECT_EQ(got->ID, "m2");
  // Differs from the stored "Frankfurt" only in its first letter, which is enough for not found.
  Metros();
  EXPECT_EQ(GetLocation(Cfg(), "frankfurt").error().Text(), "resource frankfurt of type location not found");
}

TEST_F(Locations, Failures) {
  // One negative value of the two suffices for a refusal; each is tried alone, before any reply is
  // scripted.
  EXPECT_EQ(ListLocation(Cfg(), -1, 0).error().Text(), "provided limit (-1) or offset (0) cannot be negative");
  EXPECT_EQ(ListLocation(Cfg(), 5, -2).error().Text(), "provided limit (5) or offset (-2) cannot be negative");
  EXPECT_TRUE(server.Journal().empty());
  server.Script("GET", "/edge/v1/metros/", Response::Text(500, "database on fire"));
  auto failed = ListLocation(Cfg(), 10, 0);
  ASSERT_FALSE(failed);
  // Neither the status 500 nor its body appears in this text.
  EXPECT_EQ(failed.error().Text(), "could not complete operation list on resource  of type locations");
  server.Script("GET", "/edge/v1/metros/", Response::Text(200, "<html>"));
  auto garbled = ListAllLocation(Cfg());
  ASSERT_FALSE(garbled);
  // Only the beginning is compared, because the rest is the parser's own message. ListAllLocation
  // passes the error on unchanged.
  EXPECT_TRUE(garbled.error().Text().starts_with("there was an error while unmarshalling: ")) << garbled.error().Text();
}

}  // namespace location_test
}  // namespace tkctl::location
