// SecretSealer: type, version and revisions without keys, sharing both ways, inputs unchanged
// and the round trip.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/integrations/fixture_testing.h"

namespace tkctl::hub::storage::integrations {
namespace secret_sealer_test {

using Rec = integrationspb::SecretSealer;
using Fixture = ConvertorFixture<StorageSecretSealer, Rec>;
using config::SecretSealerRevisionStatus;
using config::ShareMode;

// Cert and key are both built from the name, "CERT-r2" and "PRIVATE-r2" for "r2", so a test can
// tell which revision a value came from and whether a key was copied in place of a cert.
config::SecretSealerRevision Revision(std::string name, SecretSealerRevisionStatus status) {
  config::SecretSealerRevision r;
  r.name = std::move(name);
  r.revision = 2;
  r.sealerID = "sid";
  r.createdAt = record::Time::Unix(5, 0);
  r.cert = "CERT-" + r.name;
  r.key = "PRIVATE-" + r.name;
  r.status = status;
  return r;
}

// The stored sealer that the To tests start from. It is shared as CUSTOM with two project rows,
// the owner and kP2, and its revisions run from r2 down to r0 because the convertor takes the hub
// version from the first entry.
config::SecretSealer GoodStored() {
  config::SecretSealer s;
  // The reserved description key is set as a label and as an annotation with different values, "x"
  // and "seals", so a test can see which of the two becomes the hub description. Creation is at 10
  // s and modification at 20 s and 3 ns, so the two times cannot be confused.
  s.metadata =
      StoredMetadata("sealer", "id1", {{"corvane/description", "x"}, {"team", "a"}}, {{"corvane/description", "seals"}},
                     10, record::Time::Unix(10, 0), record::Time::Unix(20, 3));
  s.spec.type = config::SecretSealerType::KubeSeal;
  s.spec.shareMode = ShareMode::CUSTOM;
  // The status of r0 is cast from 7 to exercise a value that has no enumerator name; its hub text
  // is then the number itself.
  s.status.revisions = {Revision("r2", SecretSealerRevisionStatus::RevisionStatusActive),
                        Revision("r1", SecretSealerRevisionStatus::RevisionStatusSuperseded),
                        Revision("r0", static_cast<SecretSealerRevisionStatus>(7))};
  s.status.projects = {{"sid", kOwner}, {"sid", kP2}};
  s.status.projectTovikID = 10;
  return s;
}

TEST(SecretSealer, StoredToHub) {
  Fixture fx;
  const config::SecretSealer before = GoodStored();
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, before));
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "sealer");
  EXPECT_EQ(h.metadata->id, "id1");
  // The description comes from the annotation "seals". The label of the same key, "x", is dropped,
  // which leaves just the team label, and no annotation remains once the description is taken out.
  EXPECT_EQ(h.metadata->description, "seals");
  EXPECT_EQ(h.metadata->labels, (std::map<std::string, std::string>{{"team", "a"}}));
  EXPECT_TRUE(h.metadata->annotations.empty());
  EXPECT_EQ(h.metadata->projectID, kOwner);
  // The stored modification time wins here; the creation time of 10 s would show up if the
  // convertor had fallen back to it.
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 20);
  EXPECT_EQ(h.metadata->modifiedAt->nanos, 3);
  EXPECT_EQ(h.spec->type, "KubeSeal");
  EXPECT_EQ(h.spec->version, "r2");
  ASSERT_TRUE(h.spec->sharing);
  // Two rows are stored but one project is listed: the owner's row is left out of the hub sharing,
  // so kP2 comes first.
  ASSERT_EQ(h.spec->sharing->projects.size(), 1u);
  EXPECT_EQ(h.spec->sharing->projects[0].id, kP2);
  ASSERT_EQ(h.revisions.size(), 3u);
  const char* statuses[] = {"RevisionStatusActive", "RevisionStatusSuperseded", "7"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(h.revisions[i].name, before.status.revisions[i].name);
    EXPECT_EQ(h.revisions[i].cert, before.status.revisions[i].cert);
    EXPECT_EQ(h.revisions[i].key, "");  // the private key stays stored
    EXPECT_EQ(h.revisions[i].status, statuses[i]);
  }
}

// A convertor writes type, version and sharing just when the stored object has something to say.
// Each case removes one source and expects the value already in the hub record to survive.
TEST(SecretSealer, StoredToHubLeavesWhatTheRecordDoesNotSay) {
  struct Case {
    const char* name;
    std::function<void(config::SecretSealer&)> set;
    const char* type;
    const char* version;
    bool sharing;  // the hub's own sharing record is replaced
  } cases[] = {
      {"no revisions, custom with only the owner", [](auto& s) {
         // An empty revision list gives no version, so "v-old" stays. With the owner as the sole
         // row, CUSTOM yields no sharing record, so the old one stays too.
         s.status.revisions.clear();
         s.status.projects = {{"", kOwner}};
       }, "KubeSeal", "v-old", false},
      {"type not set", [](auto& s) { s.spec.type = config::SecretSealerType::SecretSealerTypeNotSet; }, "t-old", "r2",
       true},
      {"share mode not set", [](auto& s) { s.spec.shareMode = ShareMode::ShareModeNotSet; }, "KubeSeal", "r2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object = GoodStored();
    c.set(fx.object);
    auto& spec = *fx.rec().spec.get();
    // The hub is filled with old values first, so a field that was left alone differs from one
    // that was cleared or overwritten.
    spec.type = "t-old";
    spec.version = "v-old";
    spec.sharing.emplace().projects.push_back({"old", ""});
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_EQ(fx.rec().spec->type, c.type);
    EXPECT_EQ(fx.rec().spec->version, c.version);
    // Both sides are booleans: the "old" entry must be first exactly when the case expects no
    // replacement. A replaced record begins with kP2, which has another name.
    EXPECT_EQ(fx.rec().spec->sharing->projects[0].name == "old", !c.sharing);
    EXPECT_EQ(fx.rec().revisions.size(), fx.object.status.revisions.size());
  }
  // With ALL the status rows are not listed one by one: owner and kP2 are stored, yet the hub gets
  // a single project named "*".
  Fixture all;
  all.object = GoodStored();
  all.object.spec.shareMode = ShareMode::ALL;
  ASSERT_TRUE(all.conv->ConvertTo(*all.hub));
  ASSERT_EQ(all.rec().spec->sharing->projects.size(), 1u);
  EXPECT_EQ(all.rec().spec->sharing->projects[0].name, "*");
}

TEST(SecretSealer, HubToStored) {
  // Builds a hub sharing record from pairs in the order name, id. The name matters just for "*";
  // ordinary projects are given by id.
  auto share = [](bool enabled, std::vector<std::pair<std::string, std::string>> projects) {
    commonpb::SharingSpec s;
    s.enabled = enabled;
    for (auto& [name, id] : projects) s.projects.push_back({name, id});
    return s;
  };
  struct Case {
    const char* name;
    const char* type;
    // An empty optional stands for a hub record without sharing, which differs from a record with
    // enabled set to false: the first leaves mode and rows alone, the second still sets CUSTOM.
    std::optional<commonpb::SharingSpec> sharing;
    config::SecretSealerType want_type;
    ShareMode mode;
    // The project ids expected after conversion, in order. New rows go behind the existing "old"
    // row, listed projects first and the owner last, so enabling kP2 gives old, kP2, owner.
    // Disabled sharing skips kP2 but still adds the owner, and a "*" anywhere in the list adds no
    // row at all.
    std::vector<std::string> rows;
  } cases[] = {
      {"enabled with p2", "KubeSeal", share(true, {{"", kP2}}), config::SecretSealerType::KubeSeal, ShareMode::CUSTOM,
       {"old", kP2, kOwner}},
      {"disabled", "KubeSeal", share(false, {{"", kP2}}), config::SecretSealerType::KubeSeal, ShareMode::CUSTOM,
       {"old", kOwner}},
      {"all", "KubeSeal", share(true, {{"", kP2}, {"*", ""}}), config::SecretSealerType::KubeSeal, ShareMode::ALL, {"old"}},
      {"no sharing, type in other case", "kubeseal", std::nullopt, config::SecretSealerType::SecretSealerTypeNotSet,
       ShareMode::ShareModeNotSet, {"old"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    // The target already holds a project row and a revision, so the test shows that From appends
    // to the first list and leaves the second alone.
    fx.object.status.projects = {{"", "old"}};
    fx.object.status.revisions = {Revision("r1", SecretSealerRevisionStatus::RevisionStatusActive)};
    Rec h;
    auto& md = h.metadata.emplace();
    md.name = "sealer";
    md.id = "not carried";
    md.projectID = kOwner;
    md.annotations = {{"a", "b"}};
    md.description = "d";
    auto& spec = h.spec.emplace();
    spec.type = c.type;
    spec.version = "not carried";
    if (c.sharing) spec.sharing = *c.sharing;
    // A hub revision with another name than the stored r1, so that a copied list would be noticed
    // below.
    h.revisions.push_back({"r9", "c", "k", "RevisionStatusActive"});
    ASSERT_NO_FATAL_FAILURE(FromHub(fx, h));
    EXPECT_EQ(fx.object.metadata.name, "sealer");
    EXPECT_EQ(fx.object.metadata.ID, "");
    // The hub description returns to its reserved annotation next to the ordinary one, the reverse
    // of what StoredToHub checks.
    EXPECT_EQ(fx.object.metadata.annotations, (std::map<std::string, std::string>{{"a", "b"}, {"corvane/description", "d"}}));
    // The type word is compared exactly, so "kubeseal" matches nothing and the fresh object's
    // unset type remains.
    EXPECT_EQ(fx.object.spec.type, c.want_type);
    EXPECT_EQ(fx.object.spec.shareMode, c.mode);
    EXPECT_EQ(storage::ProjectIDs(fx.object.status.projects), c.rows);
    // The revisions are the platform's.
    ASSERT_EQ(fx.object.status.revisions.size(), 1u);
    EXPECT_EQ(fx.object.status.revisions[0].name, "r1");
  }
}

// The input sets neither version nor revisions, because From does not store them and they could
// not come back.
TEST(SecretSealer, HubToStoredToHub) {
  Fixture fx;
  Rec in;
  auto& md = in.metadata.emplace();
  md.name = "sealer";
  md.projectID = kOwner;
  md.labels = {{"team", "a"}};
  auto& spec = in.spec.emplace();
  spec.type = "KubeSeal";
  spec.sharing = commonpb::SharingSpec{true, {{"", kP2}}};
  static_cast<Rec&>(fx.rec()) = in;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  // The way back needs this number: it gives the hub project id and lets the sharing step
  // recognise the owner's row that From added. With it, the rows kP2 and owner turn into the
  // single listed project kP2 again.
  fx.object.metadata.requestMeta.projectID = 10;  // the platform sets the owner
  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // Not carried: the modification time is the stored one.
  got.metadata.get()->modifiedAt.reset();
  ExpectEqualKinded(got, in);
}

}  // namespace secret_sealer_test
}  // namespace tkctl::hub::storage::integrations
