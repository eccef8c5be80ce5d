// Project: the namespace exclusion checks, the round trip, the drift webhook, profile quotas, the
// status digest and what stays written on each failure.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/system/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/util/namespace.h"

namespace tkctl::hub::storage::system {
namespace project_test {

using Rec = systempb::Project;
using Fixture = RecordFixture<ostrel::Project, Rec>;

// Starts with a space because the checker's message puts the name directly before it. An empty
// name therefore gives "namespace: " followed by this text, with two spaces in a row.
const std::string kPattern =
    " must consist of lower case alphanumeric characters or '-' , and must start and end with an alphanumeric "
    "character";

// Each case gives a whole list and the exact error text expected for it. An empty list is valid,
// but a list holding an empty name is not, and the first name that fails decides the message even
// when later names are bad too.
TEST(NamespaceExclusions, LengthFirstThenPattern) {
  struct Case {
    std::vector<std::string> names;
    std::string error;  // "" when valid
  };
  // These names sit on both sides of the 45 character limit. bad46 is 45 letters plus an
  // underscore, so it breaks the length rule and the pattern at once; expecting the length message
  // for it fixes the order of the two checks.
  const std::string n45(45, 'a'), n46(46, 'a'), bad46 = std::string(45, 'a') + "_";
  const Case cases[] = {
      {{}, ""},
      {{"a", "team-a", n45, "0-9"}, ""},
      {{n46}, "namespace: " + n46 + " exceeds the maximum allowed length of 45 characters"},
      {{bad46}, "namespace: " + bad46 + " exceeds the maximum allowed length of 45 characters"},
      {{"team_a"}, "namespace: team_a" + kPattern},
      {{"ok", "-a", "b_"}, "namespace: -a" + kPattern},  // the first failing name ends the check
      {{"a-"}, "namespace: a-" + kPattern},
      {{""}, "namespace: " + kPattern},
      {{"Team-A"}, "namespace: Team-A" + kPattern},
  };
  for (const auto& c : cases) {
    auto r = util::IsValidNsExclusionList(c.names);
    if (c.error.empty()) {
      // The result is either an error or a bool, so success is asserted before the value is read,
      // and the value itself must also be true.
      ASSERT_TRUE(r) << r.error().Text();
      EXPECT_TRUE(*r);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), c.error);
    }
  }
  EXPECT_TRUE(util::IsNamespaceNameValid(n46));  // no length limit of its own
}

// Builds a hub project whose texts survive the trip through the stored numbers unchanged: "500m"
// is stored as 500 and "10Gi" as 10, and each is written back in that same unit. The excluded
// names are already lower case, because the way back to the hub lowers them.
Rec GoodHub() {
  Rec h;
  auto& md = h.metadata.emplace();
  md.name = "p1";
  md.id = "2kq0w4m";
  md.description = "team project";
  auto& spec = h.spec.emplace();
  spec.default_ = true;
  auto& q = spec.clusterResourceQuota.emplace();
  q.cpuRequests = "500m";
  q.memoryLimits = "2048Mi";  // memory comes back in Mi ("2Gi" would read as "2048Mi")
  q.storageRequests = "10Gi";
  q.pods = "20";
  spec.defaultClusterNamespaceQuota.emplace().cpuLimits = "1000m";
  // Has to be given explicitly. An absent webhook is stored as true and comes back as a record, so
  // leaving it out would make the round trip differ from the input.
  spec.driftWebhook.emplace().enabled = false;
  spec.syncExcludedNamespaces = {"kube-system", "team-a"};
  spec.profileQuota["small"] = systempb::ProfileQuota{"3"};
  // An empty limit is stored as 0, and 0 is written back as an empty text, so this entry compares
  // equal after the round trip.
  spec.profileQuota["none"] = systempb::ProfileQuota{""};
  return h;
}

TEST(Project, HubToStoredToHub) {
  Fixture fx;
  Rec in = GoodHub();
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, in));
  const auto& s = fx.object;
  EXPECT_EQ(s.metadata.name, "p1");
  EXPECT_EQ(s.metadata.ID, "2kq0w4m");
  EXPECT_TRUE(s.spec.default_);
  EXPECT_EQ(s.spec.clusterResourceQuota->cpuRequests, 500);
  EXPECT_EQ(s.spec.clusterResourceQuota->memoryLimits, 2048);
  EXPECT_EQ(s.spec.clusterResourceQuota->storageRequests, 10);
  EXPECT_EQ(s.spec.defaultClusterNamespaceQuota->cpuLimits, 1000);
  EXPECT_FALSE(s.spec.enableDriftWebhook);
  EXPECT_EQ(s.spec.profileQuota.at("small")->maxInstances, 3);
  EXPECT_EQ(s.spec.profileQuota.at("none")->maxInstances, 0);

  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // Not carried back: the modification time and the status are the stored record's own.
  ASSERT_TRUE(got.metadata->modifiedAt);
  // GoodHub sets no modification time, yet the conversion to the hub writes one even when the
  // stored record has none. It is asserted first and then removed so that the rest can be compared
  // as a whole.
  got.metadata.get()->modifiedAt.reset();
  ASSERT_TRUE(got.status);
  got.status.reset();
  ExpectEqualKinded(got, in);
}

TEST(Project, ExclusionsAreLowerCasedAndCheckedOnTheWayToTheHubOnly) {
  Fixture fx;
  // Upper case would fail the namespace pattern, yet it is accepted here: the conversion from the
  // hub stores the name as given, and the one to the hub lowers it before checking.
  fx.rec().spec.get()->syncExcludedNamespaces = {"Team-A"};
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.syncExcludedNamespaces, std::vector<std::string>{"Team-A"});
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(dynamic_cast<Rec&>(*out).spec->syncExcludedNamespaces, std::vector<std::string>{"team-a"});

  // An invalid stored name: the steps before are written, the hub list is left as it was.
  fx.object.metadata.name = "p2";
  // The flag, the list and the quota are all set so that the result shows the order of the steps:
  // metadata and webhook come before the exclusion check, profile quotas and status after it.
  fx.object.spec.enableDriftWebhook = true;
  fx.object.spec.syncExcludedNamespaces = {"ok", "Team_A"};
  fx.object.spec.profileQuota["x"] = ostrel::ProfileQuota{4};
  auto h = fx.FreshHub();
  auto& rec = dynamic_cast<Rec&>(*h);
  rec.spec.get()->syncExcludedNamespaces = {"kept"};
  auto r = fx.conv->ConvertTo(*h);
  ASSERT_FALSE(r);
  // The message names "team_a", not "Team_A", so lowering happens before the check. The valid "ok"
  // ahead of it is not written either: the hub list is replaced as a whole or left alone.
  EXPECT_EQ(r.error().Text(), "namespace: team_a" + kPattern);
  EXPECT_EQ(rec.metadata->name, "p2");
  EXPECT_TRUE(rec.spec->driftWebhook->enabled);
  EXPECT_EQ(rec.spec->syncExcludedNamespaces, std::vector<std::string>{"kept"});
  EXPECT_TRUE(rec.spec->profileQuota.empty());
  EXPECT_FALSE(rec.status);
}

// A hub exclusion list given empty empties the stored one; an absent one, or one read from a
// document as [], leaves it as it was.
TEST(Project, EmptyButPresentExclusionsEmptyTheStoredList) {
  Fixture fx;
  fx.object.spec.syncExcludedNamespaces = {"kept"};
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.syncExcludedNamespaces, std::vector<std::string>{"kept"});
  auto& spec = *fx.rec().spec.mutable_get();
  ASSERT_TRUE(spec.UnmarshalJSON(R"({"syncExcludedNamespaces":[]})"));
  // Field 5 is the exclusion list. Reading [] does not mark it as given, so the next conversion
  // treats it like an absent list.
  EXPECT_FALSE(record::IsPresent(spec, 5));
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.syncExcludedNamespaces, std::vector<std::string>{"kept"});
  // Marks the list as given while it still has no entries. This mark is the one difference from
  // the conversion above, and it turns "leave the stored list" into "empty it".
  record::SetPresent(spec, 5);
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.object.spec.syncExcludedNamespaces.empty());
}

TEST(Project, DriftWebhookProfileQuotaAndTimes) {
  Fixture fx;
  // No hub drift webhook stores true; the stored flag always gives a hub record.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.object.spec.enableDriftWebhook);
  fx.object.spec.enableDriftWebhook = false;
  fx.object.spec.profileQuota = {{"zero", ostrel::ProfileQuota{0}}, {"two", ostrel::ProfileQuota{2}}};
  auto h = fx.FreshHub();
  auto& rec = dynamic_cast<Rec&>(*h);
  // The stored map has no such name, so this entry shows that quotas are merged into the hub map
  // by key instead of replacing it.
  rec.spec.get()->profileQuota["other"] = systempb::ProfileQuota{"9"};  // entries of other names remain
  ASSERT_TRUE(fx.conv->ConvertTo(*h));
  ASSERT_TRUE(rec.spec->driftWebhook);
  EXPECT_FALSE(rec.spec->driftWebhook->enabled);
  EXPECT_EQ(rec.spec->profileQuota.at("zero")->maxInstances, "");
  EXPECT_EQ(rec.spec->profileQuota.at("two")->maxInstances, "2");
  EXPECT_EQ(rec.spec->profileQuota.at("other")->maxInstances, "9");
  // No modification time and the zero creation time.
  EXPECT_EQ(rec.metadata->modifiedAt->seconds, -62135596800);
  EXPECT_EQ(rec.metadata->modifiedAt->nanos, 0);
  // The zero creation time stands in for the missing modification time, but it is not given out as
  // a creation time of its own.
  EXPECT_FALSE(rec.metadata->createdAt);
  // Once the stored record has a modification time, it takes the place of the fallback written by
  // the previous conversion to the same hub object, down to the nanoseconds.
  fx.object.metadata.modifiedAt = record::Time::Unix(1700000000, 5);
  ASSERT_TRUE(fx.conv->ConvertTo(*h));
  EXPECT_EQ(rec.metadata->modifiedAt->seconds, 1700000000);
  EXPECT_EQ(rec.metadata->modifiedAt->nanos, 5);
}

TEST(Project, StatusDigestOfTheUtilization) {
  Fixture fx;
  fx.object.metadata.ID = "pid";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& st = *fx.rec().status;
  ExpectDigest(st, "ProjectHealth", commonpb::ConditionStatus::StatusOK, "No-Op");
  EXPECT_FALSE(st.lastUpdated);
  // Without any utilization the digest still holds the project's identifier.
  EXPECT_EQ(st.extra->data->MarshalJSON().value(), R"({"id":"pid"})");

  // Two quantities are set and the others stay zero. The JSON expected below has just these two,
  // 250 as "250m" and 512 as "512Mi", so zero quantities are left out.
  ostrel::ProjectResourceQuota u;
  u.cpuRequests = 250;
  u.memoryRequests = 512;
  fx.object.status.utilization["c1"] = u;
  fx.object.status.utilization["id"] = u;  // replaced by the project's identifier
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().status->extra->data->MarshalJSON().value(),
            R"({"c1":{"cpuRequests":"250m","memoryRequests":"512Mi"},"id":"pid"})");

  // A name that is not UTF-8 cannot be a key of the structured value: the status stays as it was.
  fx.object.status.utilization["bad\xff"] = u;
  // A new hub object is needed here: fx.hub already has a status from the conversions above, which
  // would hide whether the failing one wrote anything.
  auto h = fx.FreshHub();
  auto r = fx.conv->ConvertTo(*h);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("invalid UTF-8 in string")) << r.error().Text();
  EXPECT_FALSE(dynamic_cast<Rec&>(*h).status);
  EXPECT_TRUE(dynamic_cast<Rec&>(*h).metadata->modifiedAt);  // the step before is written
}

TEST(Project, ConvertFromFailuresKeepWhatWasWritten) {
  {
    Fixture fx;
    auto& spec = *fx.rec().spec.get();
    fx.rec().metadata.get()->name = "p3";
    auto& q = spec.clusterResourceQuota.emplace();
    // The three quantities are converted in this order: the first succeeds, the second fails and
    // the third is not reached. The stored record thus ends with cpuRequests 250 and cpuLimits 0.
    q.cpuRequests = "250m";
    q.memoryRequests = "abc";
    q.cpuLimits = "1";
    spec.driftWebhook.emplace().enabled = false;
    // The opposite of the hub's value, so that a webhook step that did run would show up as false.
    fx.object.spec.enableDriftWebhook = true;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    const std::string cause = r.error().Cause()->Text();
    EXPECT_TRUE(cause.starts_with("quantities must match")) << cause;
    // The cause appears twice because it is part of the message and is also appended as the
    // wrapped error.
    EXPECT_EQ(r.error().Text(), "could not ConvertFrom clusterResourceQuota: " + cause + ": " + cause);
    EXPECT_EQ(fx.object.metadata.name, "p3");
    ASSERT_TRUE(fx.object.spec.clusterResourceQuota);  // set, with the numbers before the failure
    EXPECT_EQ(fx.object.spec.clusterResourceQuota->cpuRequests, 250);
    EXPECT_EQ(fx.object.spec.clusterResourceQuota->cpuLimits, 0);
    EXPECT_TRUE(fx.object.spec.enableDriftWebhook);  // a later step: not reached
  }
  {
    Fixture fx;
    auto& spec = *fx.rec().spec.get();
    spec.defaultClusterNamespaceQuota.emplace().pods = "x";
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().Text().starts_with("could not ConvertFrom defaultClusterNamespaceQuota: "));
  }
  {
    Fixture fx;
    auto& spec = *fx.rec().spec.get();
    // Relies on "a" being converted before "b", so exactly one entry is stored when "x" fails to
    // parse.
    spec.profileQuota["a"] = systempb::ProfileQuota{"1"};
    spec.profileQuota["b"] = systempb::ProfileQuota{"x"};
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    // Unlike the two resource quotas, a profile quota reports the bare parse error, without a
    // "could not ConvertFrom" prefix.
    EXPECT_EQ(r.error().Text(), "strconv.ParseInt: parsing \"x\": invalid syntax");
    EXPECT_EQ(fx.object.spec.profileQuota.size(), 1u);  // the entry before the failing one
    EXPECT_TRUE(fx.object.spec.profileQuota.count("a"));
  }
}

TEST(Project, AbsentMapEntriesAreErrorsNotCrashes) {
  Fixture fx;
  // A default Ptr is a key whose record is absent. Both directions must name that key in an error
  // instead of reading through it.
  fx.object.spec.profileQuota["p"] = record::Ptr<ostrel::ProfileQuota>();
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec.profileQuota[p] is not set");
  // Profile quotas are converted before the status, so the bad entry has to go or its error would
  // hide the one expected from the utilization.
  fx.object.spec.profileQuota.clear();
  fx.object.status.utilization["u"] = record::Ptr<ostrel::ProjectResourceQuota>();
  r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "status.utilization[u] is not set");
  auto h = fx.FreshHub();
  dynamic_cast<Rec&>(*h).spec.get()->profileQuota["q"] = record::Ptr<systempb::ProfileQuota>();
  r = fx.conv->ConvertFrom(*h);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec.profileQuota[q] is not set");
}

}  // namespace project_test
}  // namespace tkctl::hub::storage::system
