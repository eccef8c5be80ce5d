// Catalog: round trip, inputs unchanged, metadata keys, type and repository, the status digest
// and sharing in both directions.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/fixture_testing.h"

namespace tkctl::hub::storage::apps {
namespace catalog_test {

using Rec = appspb::Catalog;
namespace commonpb = ::tkctl::types::hub::commonpb;
using CS = ::tkctl::types::common::TovikConditionStatus;
using Fixture = storage::ConvertorFixture<StorageCatalog, Rec>;

// The baseline hub catalog, owned by project 10 and shared with project 11. Its ids come from
// ProjectIDText, so the JSON leaves one project with an empty id as a slot to fill afterwards. The
// write cases of the Sharing test edit a copy of it.
Rec GoodHub() {
  Rec h;
  EXPECT_TRUE(h.UnmarshalJSON(R"({
    "metadata": {"name": "charts", "description": "team charts", "labels": {"team": "a"}, "annotations": {"k": "v"}},
    "spec": {"type": "HelmRepository", "iconURL": "https://icons/x.png", "repository": "repo1", "autoSync": true,
             "helmOptions": {"includedCharts": ["nginx", "redis"]}, "sharing": {"enabled": true, "projects": [{"id": ""}]}}
  })"));
  h.metadata.get()->projectID = ProjectIDText(10);
  h.spec.get()->sharing.get()->projects[0].id = ProjectIDText(11);
  return h;
}

// The lambda inspects the stored object between the two conversions and completes it before the
// way back; the result must then equal the input, apart from the time and status cleared below.
TEST(Catalog, HubToStoredToHub) {
  Fixture fx;
  const Rec in = GoodHub();
  Rec got = storage::RoundTrip(fx, in, [&] {
    config::Catalog& s = fx.object;
    EXPECT_EQ(s.spec.type, config::CatalogType::HelmCatalog);
    EXPECT_EQ(s.spec.helmRepository.repository->name, "repo1");
    // ConvertFrom knows only the repository's name, so the id stays empty.
    EXPECT_EQ(s.spec.helmRepository.repository->id, "");
    EXPECT_EQ(s.metadata.annotations.at("corvane/description"), "team charts");
    EXPECT_EQ(s.spec.shareMode, config::ShareMode::CUSTOM);
    // The order matters: the shared project 11 comes first and the owner 10 is appended last.
    EXPECT_EQ(storage::ProjectIDs(s.status.projects), (std::vector<std::string>{ProjectIDText(11), ProjectIDText(10)}));
    EXPECT_EQ(s.status.projects[1].catalogID, "");
    // ConvertTo uses this number to leave the owner's row out of the sharing. Without it project
    // 10 would not be recognised as the owner.
    s.metadata.requestMeta.projectID = 10;  // the owner, as the platform stores it
  });
  // Not carried: the time; the status is the stored one's (empty here).
  got.metadata.get()->modifiedAt.reset();
  // ConvertTo assigns a status even when no condition is stored, while the input has none, so it
  // is checked as empty and then removed before the comparison.
  EXPECT_EQ(got.status->conditionType, "");
  got.status.reset();
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
}

TEST(Catalog, StoredToHub) {
  Fixture fx;
  auto& s = fx.object;
  // The "corvane/" keys are the platform's own: the hub labels keep only "team", the hub
  // annotations keep only "a", and the description becomes a field.
  s.metadata = StoredMetadata("charts", "c1", {{"corvane/name", "n"}, {"corvane/description", "d"}, {"team", "x"}},
                              {{"corvane/description", "d"}, {"a", "b"}}, 0, record::Time::Unix(100, 3));
  s.spec.helmRepository.endpoint = "https://charts";  // not carried
  s.spec.shareMode = config::ShareMode::ALL;
  // The convertor gets the stored wrapper by non-const reference, so only this snapshot shows that
  // reading leaves the object unchanged.
  const config::Catalog before = s;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(s, before);
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->id, "c1");
  EXPECT_EQ(h.metadata->labels, (std::map<std::string, std::string>{{"team", "x"}}));
  EXPECT_EQ(h.metadata->description, "d");
  EXPECT_EQ(h.metadata->annotations, (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 100);
  EXPECT_EQ(h.metadata->modifiedAt->nanos, 3);
  EXPECT_EQ(h.spec->type, "");  // CatalogTypeNotSet
  EXPECT_EQ(h.spec->repository, "");
  EXPECT_FALSE(h.spec->helmOptions);
  ASSERT_EQ(h.spec->sharing->projects.size(), 1u);
  // ShareMode::ALL is shown as a single project named "*", without listing rows.
  EXPECT_EQ(h.spec->sharing->projects[0].name, "*");

  // No annotations: no description; a hub type other than HelmRepository keeps the stored type.
  Fixture bare;
  bare.object.spec.type = config::CatalogType::HelmCatalog;
  // Also fills the hub record that ConvertFrom reads below.
  ASSERT_TRUE(bare.conv->ConvertTo(*bare.hub));
  EXPECT_EQ(bare.rec().metadata->description, "");
  EXPECT_TRUE(bare.rec().metadata->annotations.empty());
  bare.rec().spec.get()->type = "Helm";
  // Cleared first, so that a wrong mapping of "Helm" to HelmCatalog would show.
  bare.object.spec.type = config::CatalogType::CatalogTypeNotSet;
  ASSERT_TRUE(bare.conv->ConvertFrom(*bare.hub));
  EXPECT_EQ(bare.object.spec.type, config::CatalogType::CatalogTypeNotSet);
  EXPECT_TRUE(bare.object.metadata.annotations.empty());  // no hub annotations: no description
  EXPECT_TRUE(bare.object.spec.helmRepository.repository);  // always written, here with an empty name
}

// The digest loop has no early exit, so each later CatalogSync condition overwrites the earlier
// one: Failed "r1" followed by Success "r2" gives StatusOK and "r2". A status that is neither
// Failed nor Success, such as InProgress, becomes StatusSubmitted.
TEST(Catalog, StatusDigest) {
  struct Case {
    const char* name;
    std::vector<config::CatalogCondition> conditions;
    const char* type;
    commonpb::ConditionStatus status;
    const char* reason;
  } cases[] = {
      {"none", {}, "", commonpb::ConditionStatus::StatusNotSet, ""},
      {"last decides",
       {{config::CatalogConditionType::CatalogSync, CS::Failed, record::Time::Unix(1), "r1", 0},
        {config::CatalogConditionType::CatalogSync, CS::Success, record::Time::Unix(2), "r2", 0}},
       "CatalogSync", commonpb::ConditionStatus::StatusOK, "r2"},
      {"failed", {{config::CatalogConditionType::CatalogSync, CS::Failed, record::Time::Unix(1), "r1", 0}}, "CatalogSync",
       commonpb::ConditionStatus::StatusFailed, "r1"},
      {"in progress", {{config::CatalogConditionType::CatalogSync, CS::InProgress, record::Time::Unix(2), "r3", 0}},
       "CatalogSync", commonpb::ConditionStatus::StatusSubmitted, "r3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.status.conditions = c.conditions;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& st = *fx.rec().status;
    ExpectDigest(st, c.type, c.status, c.reason);
    EXPECT_EQ(static_cast<bool>(st.lastUpdated), !c.conditions.empty());
    if (st.lastUpdated) {
      // Compared with the last condition, since that one decides; the optional time is absent in
      // the "none" case.
      EXPECT_EQ(st.lastUpdated->seconds, HubTime(c.conditions.back().lastUpdated).seconds);
    }
  }
}

TEST(Catalog, Sharing) {
  // Stored to hub.
  struct ReadCase {
    const char* name;
    config::ShareMode mode;
    // Project ids of the stored rows; the owner is 10 in every case.
    std::vector<std::string> rows;
    std::vector<std::string> ids;  // empty: no sharing record
  } reads[] = {
      {"custom, owner only", config::ShareMode::CUSTOM, {ProjectIDText(10)}, {}},
      {"custom", config::ShareMode::CUSTOM, {ProjectIDText(10), ProjectIDText(12)}, {ProjectIDText(12)}},
      {"not set", config::ShareMode::ShareModeNotSet, {ProjectIDText(12)}, {}},
  };
  for (const auto& c : reads) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.metadata.requestMeta.projectID = 10;
    fx.object.spec.shareMode = c.mode;
    for (const auto& r : c.rows) fx.object.status.projects.push_back({"", r});
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    // The owner's row does not count as sharing: rows 10 and 12 give only 12, and row 10 alone
    // gives no record. With the mode not set, even row 12 is ignored.
    ASSERT_EQ(static_cast<bool>(fx.rec().spec->sharing), !c.ids.empty());
    // The checks below dereference the sharing record, which is absent here.
    if (c.ids.empty()) continue;
    EXPECT_TRUE(fx.rec().spec->sharing->enabled);
    std::vector<std::string> ids;
    for (const auto& p : fx.rec().spec->sharing->projects) ids.push_back(p.id);
    EXPECT_EQ(ids, c.ids);
  }
  // Hub to stored: appended after the rows held.
  const std::vector<storage::SharingCase<Rec, config::ShareMode>> writes = {
      {"all", [](Rec& h) { h.spec.get()->sharing.get()->projects.push_back({"*", ""}); }, config::ShareMode::ALL, {"kept"}},
      {"custom", [](Rec&) {}, config::ShareMode::CUSTOM, {"kept", ProjectIDText(11), ProjectIDText(10)}},
      {"disabled", [](Rec& h) { h.spec.get()->sharing.get()->enabled = false; }, config::ShareMode::CUSTOM,
       {"kept", ProjectIDText(10)}},
      {"none", [](Rec& h) { h.spec.get()->sharing.reset(); }, config::ShareMode::ShareModeNotSet, {"kept"}},
  };
  // Each case edits a fresh GoodHub and converts it into a catalog that already holds the row
  // "kept". Custom sharing appends 11 and then the owner 10; disabled sharing still sets CUSTOM
  // but appends only the owner; "*" sets ALL and adds no row; without a sharing record, mode and
  // rows stay as they were.
  ASSERT_NO_FATAL_FAILURE(storage::ExpectSharingStored<Fixture>(
      writes, GoodHub, [](Fixture& fx) { fx.object.status.projects = {{"", "kept"}}; },
      [](const Fixture& fx) { return storage::ProjectIDs(fx.object.status.projects); }));
}

}  // namespace catalog_test
}  // namespace tkctl::hub::storage::apps
