// WorkloadTemplate: bound to the stored record itself; round trip, inputs unchanged, labels kept
// whole, an artifact without a hub form, the artifact failure and sharing both ways.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/fixture_testing.h"

namespace tkctl::hub::storage::apps {
namespace workloadtemplate_test {

using Rec = appspb::WorkloadTemplate;
using Spoke = WorkloadTemplateRecord;

// Binds a convertor from the project scheme to one stored record, so the tests can edit `object`
// and then convert. `object` is declared before `conv` and therefore outlives it, which matters
// because `conv` is given its address.
struct Fixture {
  config::WorkloadTemplate object;
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  Fixture() {
    conv = std::move(*types::ProjectScheme().NewConvertorForSpoke(Spoke::StaticType()));
    hub = FreshHub();
    // ConvertTo and ConvertFrom take just the hub side, so this call tells the convertor which
    // record to read and write. Changes made to `object` afterwards are seen by the next
    // conversion.
    EXPECT_TRUE(conv->Init(Spoke::StaticType(), &object));
  }
  // The reference cast throws if the scheme built another hub type, so a wrong registration fails
  // the test at once.
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*types::ProjectScheme().NewForSpoke(Spoke::StaticType())); }
};

// A hub record that survives the round trip. Its owner is project 10 and the sharing names 12 and
// 13 only, because reading drops the owner from the stored list.
Rec GoodHub() {
  Rec h;
  h.metadata = HubMetadata("tpl", "d", {{"corvane/name", "tpl"}, {"team", "a"}}, {{"k", "v"}}, ProjectIDText(10));
  auto& spec = h.spec.emplace();
  auto& art = spec.artifact.emplace();
  art.type = "Helm";
  auto& cat = art.helmInCatalog.emplace();
  cat.catalog = "cat1";
  cat.chartName = "nginx";
  cat.chartVersion = "1.2.3";
  spec.sharing = SharedWith({ProjectIDText(12), ProjectIDText(13)});
  return h;
}

// A null record of the right type and a real record of the wrong type are both refused, each with
// its own detail behind the same "invalid Type" kind.
TEST(WorkloadTemplate, InitTakesTheRecordItself) {
  auto conv = types::ProjectScheme().NewConvertorForSpoke(Spoke::StaticType());
  ASSERT_TRUE(conv);
  auto r = (*conv)->Init(Spoke::StaticType(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage workload template is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  StorageCatalog catalog;
  r = (*conv)->Init(StorageCatalog::StaticType(), &catalog);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *v2.WorkloadTemplate got *apps.StorageCatalog");
}

TEST(WorkloadTemplate, HubToStoredToHub) {
  Fixture fx;
  const Rec in = GoodHub();
  Rec got = storage::RoundTrip(fx, in, [&] {
    config::WorkloadTemplate& s = fx.object;
    EXPECT_EQ(s.spec.artifactType, config::ArtifactType::HelmCatalogApp);
    EXPECT_EQ(s.spec.catalogRef, "cat1");
    EXPECT_EQ(s.metadata.labels, in.metadata->labels);
    EXPECT_EQ(s.spec.shareMode, config::ShareMode::CUSTOM);
    // Storing puts the owner, 10, after the projects the hub names.
    EXPECT_EQ(storage::ProjectIDs(s.spec.projects),
              (std::vector<std::string>{ProjectIDText(12), ProjectIDText(13), ProjectIDText(10)}));
    // Set by hand between the two halves: the way back takes the owner from requestMeta, and it
    // needs 10 there to turn 12, 13, 10 back into 12, 13.
    s.metadata.requestMeta.projectID = 10;
    s.metadata.createdAt = record::Time::Unix(70);
  });
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 70);  // createdAt without modifiedAt
  // The input has no modification time, so the one derived from createdAt is taken out before the
  // whole records are compared.
  got.metadata.get()->modifiedAt.reset();
  // The label "corvane/name" is kept: this kind removes no label key.
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
}

TEST(WorkloadTemplate, ArtifactWithoutHubFormAndFailure) {
  Fixture fx;
  fx.object.metadata.name = "tpl";
  fx.object.metadata.annotations = {{"corvane/description", "d"}, {"a", "b"}};
  // ToArtifactSpec has no case for this type and returns none. The conversion still succeeds and
  // fills the metadata and the sharing.
  fx.object.spec.artifactType = config::ArtifactType::TovikWizardWorkload;
  fx.object.spec.artifactFiles = {{}};
  fx.object.spec.shareMode = config::ShareMode::ALL;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec->artifact);
  // The description travels as an annotation in the stored form; on reading it moves to its own
  // field and leaves the other annotations behind.
  EXPECT_EQ(fx.rec().metadata->description, "d");
  EXPECT_EQ(fx.rec().metadata->annotations, (std::map<std::string, std::string>{{"a", "b"}}));
  ASSERT_EQ(fx.rec().spec->sharing->projects.size(), 1u);
  // Sharing with all is one project entry named "*" on the hub side.
  EXPECT_EQ(fx.rec().spec->sharing->projects[0].name, "*");

  // No hub artifact: the metadata is written, the spec left as it was.
  Fixture back;
  Rec h = GoodHub();
  h.spec.get()->artifact.reset();
  static_cast<Rec&>(back.rec()) = h;
  back.object.spec.catalogRef = "old";
  auto r = back.conv->ConvertFrom(*back.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to convert to artifact spec: artifact details not provided in spec");
  EXPECT_EQ(back.object.metadata.name, "tpl");
  EXPECT_EQ(back.object.metadata.annotations.at("corvane/description"), "d");
  // The convertor writes the artifact fields and then the sharing after FromArtifactSpec has
  // succeeded, so an early error leaves both untouched.
  EXPECT_EQ(back.object.spec.catalogRef, "old");
  EXPECT_EQ(back.object.spec.shareMode, config::ShareMode::ShareModeNotSet);
}

TEST(WorkloadTemplate, Sharing) {
  Fixture read;
  read.object.metadata.requestMeta.projectID = 10;
  read.object.spec.shareMode = config::ShareMode::CUSTOM;
  read.object.spec.projects = {{"", ProjectIDText(10)}, {"", ProjectIDText(12)}};
  ASSERT_TRUE(read.conv->ConvertTo(*read.hub));
  // The stored list holds 10 and 12; 10 is the owner and is left out.
  ASSERT_EQ(read.rec().spec->sharing->projects.size(), 1u);
  EXPECT_EQ(read.rec().spec->sharing->projects[0].id, ProjectIDText(12));

  // Each case gives a name, an edit of GoodHub, the expected share mode and the expected stored
  // project ids. The record starts with the project "kept", which shows whether the old list
  // survives: disabled sharing adds the owner to it, while the other two leave it as it was.
  const std::vector<storage::SharingCase<Rec, config::ShareMode>> cases = {
      {"disabled", [](Rec& h) { h.spec.get()->sharing.get()->enabled = false; }, config::ShareMode::CUSTOM,
       {"kept", ProjectIDText(10)}},
      {"all", [](Rec& h) { h.spec.get()->sharing.get()->projects.push_back({"*", ""}); }, config::ShareMode::ALL, {"kept"}},
      {"none", [](Rec& h) { h.spec.get()->sharing.reset(); }, config::ShareMode::ShareModeNotSet, {"kept"}},
  };
  ASSERT_NO_FATAL_FAILURE(storage::ExpectSharingStored<Fixture>(
      cases, GoodHub, [](Fixture& fx) { fx.object.spec.projects = {{"", "kept"}}; },
      [](const Fixture& fx) { return storage::ProjectIDs(fx.object.spec.projects); }));
}

}  // namespace workloadtemplate_test
}  // namespace tkctl::hub::storage::apps
