// BreakGlassAccess: start times as UTC instants, texts back at whole seconds, strict parsing,
// the user name as the stored user, absent grant times as empty texts.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"
#include "pkg/runtime/record/timefmt.h"

namespace tkctl::hub::storage::system {
namespace breakglass_test {

using Fixture = WrapperFixture<StorageBreakGlassAccess, systempb::BreakGlassAccess>;

// The expiry and time zone are the same for each grant and play no part in reading the start text;
// only the offset within the text moves the instant.
systempb::GroupExpiryDetails Grant(const char* group, const char* start) {
  return systempb::GroupExpiryDetails{.name = group, .expiry = 2.5, .startTime = start, .timezone = "Asia/Kolkata"};
}

// Calls the parser directly, with accepted texts first and then one departure from the strict form
// in each row.
TEST(BreakGlassAccess, StartTimes) {
  struct Case {
    const char* text;
    int64_t want_seconds;  // of 2024-03-01T10:00:00Z less the expected instant
    int32_t want_nanos;
    bool ok;
  } cases[] = {
      {"2024-03-01T15:30:00+05:30", 0, 0, true},
      {"2024-03-01T10:00:00Z", 0, 0, true},
      {"2024-03-01T10:00:00.250Z", 0, 250000000, true},
      {"2024-03-01T04:00:00-06:00", 0, 0, true},
      {"2024-03-01 10:00:00Z", 0, 0, false},
      {"2024-03-01t10:00:00Z", 0, 0, false},
      {"2024-03-01T10:00:00z", 0, 0, false},
      {"2024-03-01T10:00:00", 0, 0, false},
      {"2024-03-01T10:00:00,5Z", 0, 0, false},
      {"2024-02-30T10:00:00Z", 0, 0, false},
      {"2024-03-01T10:00:00Zjunk", 0, 0, false},
  };
  const int64_t base = record::ParseRFC3339("2024-03-01T10:00:00Z")->seconds;
  for (const auto& c : cases) {
    auto t = breakglass::getUTCTimeFromString(c.text);
    // The lower case "t" and "z" and the comma are turned away before parsing. The space, the
    // missing zone, 30 February and the trailing "junk" pass that check and fail in ParseRFC3339.
    ASSERT_EQ(t.has_value(), c.ok) << c.text;
    if (!c.ok) continue;
    ASSERT_TRUE(*t);
    // The accepted texts all name one instant: 15:30 less 5:30 and 04:00 plus 6:00 are both 10:00
    // UTC, hence a want_seconds of 0 in each row.
    EXPECT_EQ((*t)->seconds, base + c.want_seconds) << c.text;
    EXPECT_EQ((*t)->nanos, c.want_nanos) << c.text;
    EXPECT_EQ((*t)->offset, 0) << c.text;
  }
  // An empty text is a success that holds no time, so callers must test the result and the
  // optional inside it separately.
  auto none = breakglass::getUTCTimeFromString("");
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

TEST(BreakGlassAccess, HubToStoredToHub) {
  Fixture fx;
  // From resets the user detail before setting the name, so the old account ids must be gone
  // afterwards and not stay beside the new user.
  fx.object.spec.userDetail = ostrel::UserDetail{.username = "old", .ssoAccountId = "sso", .localAccountId = "loc"};
  fx.object.metadata.createdAt = record::Time::Unix(1000);
  auto& in = fx.rec();
  auto& md = *in.metadata.get();
  md.name = "alice@example.com";
  md.id = "bid";
  md.labels = {{"l", "1"}};
  md.annotations = {{"a", "2"}};
  md.description = "oncall";
  systempb::GroupSpec g{.userType = "sso"};
  // Three kinds of start: one with an offset, one with a fraction and one left empty.
  g.groupExpiry = {Grant("admins", "2024-03-01T15:30:00+05:30"), Grant("ops", "2024-03-01T10:00:00.250Z"),
                   Grant("later", "")};
  // This is not a time at all, yet the conversion succeeds, because From never parses the expiry
  // text.
  g.groupExpiry[0].expiryTime = "ignored";
  in.spec.get()->groups = {g};
  in.status = systempb::BreakGlassAccessStatus{.groups = {{"admins", "sso", "active"}}};
  const systempb::BreakGlassAccess before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& s = fx.object;
  EXPECT_EQ(s.spec.userDetail, ostrel::UserDetail{.username = "alice@example.com"});
  EXPECT_EQ(s.metadata.name, "alice@example.com");
  EXPECT_EQ(s.metadata.ID, "bid");
  EXPECT_EQ(s.metadata.annotations.at("corvane/description"), "oncall");
  EXPECT_FALSE(s.status);  // never written
  ASSERT_EQ(s.spec.groupSpec.size(), 1u);
  const auto& e = s.spec.groupSpec[0].groupExpiry;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(*record::FormatRFC3339(*e[0].startTime), "2024-03-01T10:00:00Z");
  // The store keeps the fraction; it is lost only when To writes the time as text.
  EXPECT_EQ(e[1].startTime->nanos, 250000000);
  EXPECT_FALSE(e[2].startTime);
  for (const auto& x : e) {
    // From fills in none of these three. The offset stays 0 even though each grant names a time
    // zone.
    EXPECT_FALSE(x.expiryTime);
    EXPECT_EQ(x.groupID, "");
    EXPECT_EQ(x.timezoneOffsetMinutes, 0);
  }

  systempb::BreakGlassAccess got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // No modification time was stored, so the creation time of 1000 stands in for it.
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 1000);
  got.metadata.get()->modifiedAt.reset();
  // Not carried: the status (the store's), the expiry texts, fractions of a second and offsets.
  EXPECT_EQ(got.status, systempb::BreakGlassAccessStatus{});
  systempb::BreakGlassAccess want = before;
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  want.status = systempb::BreakGlassAccessStatus{};
  // The description is stored as an annotation, so it comes back twice: in its own field and under
  // this key.
  want.metadata.get()->annotations["corvane/description"] = "oncall";
  auto& wg = want.spec.get()->groups[0].groupExpiry;
  // The instant was stored with offset 0, so 15:30+05:30 returns as 10:00Z; the caller's offset is
  // not kept.
  wg[0].startTime = "2024-03-01T10:00:00Z";
  wg[0].expiryTime = "";
  wg[1].startTime = "2024-03-01T10:00:00Z";
  EXPECT_EQ(got, want) << got.String();
}

// Converts twice into the same hub object: first without a user name or status in the store, then
// with both.
TEST(BreakGlassAccess, ToHubNamesTimesAndStatus) {
  Fixture fx;
  auto& s = fx.object;
  s.metadata.name = "stored-name";
  s.metadata.annotations = {{"corvane/description", "D"}};
  s.metadata.createdAt = record::Time::Unix(5);
  s.metadata.modifiedAt = record::Time::Unix(7);
  // The 330 minutes equal the +05:30 below, but bgTimeText does not read this field; the zone in
  // the text comes from the time itself.
  ostrel::GroupExpiry e{.groupID = "g", .groupName = "admins", .expiry = 4, .timezoneOffsetMinutes = 330};
  e.startTime = *record::ParseRFC3339("2024-03-01T15:30:00.9+05:30");  // a zone of its own
  s.spec.groupSpec = {ostrel::GroupExpirySpec{.userType = "local", .groupExpiry = {e}}};
  fx.rec().metadata.get()->description = "kept";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& md = *fx.rec().metadata;
  EXPECT_EQ(md.name, "stored-name");     // empty user name: the stored name stays
  EXPECT_EQ(md.description, "kept");     // no labels: no description
  EXPECT_EQ(md.modifiedAt->seconds, 7);
  const auto& d = fx.rec().spec->groups[0].groupExpiry[0];
  // The .9 is cut off, not rounded up to 15:30:01.
  EXPECT_EQ(d.startTime, "2024-03-01T15:30:00+05:30");
  EXPECT_EQ(d.expiryTime, "");  // absent: an empty text
  EXPECT_EQ(d.expiry, 4);
  EXPECT_EQ(fx.rec().spec->groups[0].userType, "local");
  // To assigns a status even when the store has none, so the hub gets one with an empty group
  // list.
  ASSERT_TRUE(fx.rec().status);
  EXPECT_TRUE(fx.rec().status->groups.empty());

  s.spec.userDetail.username = "bob";
  s.status = ostrel::TemporaryGroupAccountStatus{.groupStatus = {{"admins", "local", "expired"}, {"ops", "sso", "schedules"}}};
  // The user name is applied after the shared metadata, so "bob" replaces "stored-name".
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->name, "bob");
  ASSERT_EQ(fx.rec().status->groups.size(), 2u);
  EXPECT_EQ(fx.rec().status->groups[1], (systempb::GroupStatus{"ops", "sso", "schedules"}));
}

// One bad text fails the whole list: the good first group is not stored, and the old stored group
// is dropped as well.
TEST(BreakGlassAccess, BadStartTimeLeavesNoGroups) {
  Fixture fx;
  fx.object.spec.groupSpec = {ostrel::GroupExpirySpec{.userType = "old"}};
  fx.rec().metadata.get()->name = "carol";
  systempb::GroupSpec ok{.userType = "sso", .groupExpiry = {Grant("a", "2024-03-01T10:00:00Z")}};
  systempb::GroupSpec bad{.userType = "sso", .groupExpiry = {Grant("b", "2024-03-01 10:00:00Z")}};
  fx.rec().spec.get()->groups = {ok, bad};
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  // Only the prefix is checked, as the rest is the parser's own wording.
  EXPECT_TRUE(r.error().Text().starts_with("invalid start time(2024-03-01 10:00:00Z), ")) << r.error().Text();
  EXPECT_FALSE(r.error().Is(ErrInvalidType()));
  // The metadata and user name are written before the groups are read, so they remain after the
  // error.
  EXPECT_EQ(fx.object.metadata.name, "carol");
  EXPECT_EQ(fx.object.spec.userDetail.username, "carol");
  EXPECT_TRUE(fx.object.spec.groupSpec.empty());
  EXPECT_TRUE(fx.object.metadata.annotations.empty());  // no hub annotations: no description key
}

}  // namespace breakglass_test
}  // namespace tkctl::hub::storage::system
