// Addon: the workload form (with and without a published snapshot and its archive) and the
// managed alert manager form in both directions, the sharing rules, inputs unchanged, and
// what stays written after each failure.
#include <gtest/gtest.h>

#include "pkg/archive/zip_testing.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"

namespace tkctl::hub::storage::infra {
namespace addon_test {

using Rec = infrapb::Addon;
namespace commonpb = ::tkctl::types::hub::commonpb;
using Fixture = ConvertorFixture<StorageAddon, Rec>;
using Map = std::map<std::string, std::string>;

// The stored records hold the owner as this number in requestMeta, while the hub metadata and the
// project rows hold its text form.
const int64_t kOwner = 11;
const std::string kOwnerID = ProjectIDText(kOwner);
const std::string kOtherID = ProjectIDText(22);

// A complete Helm add-on for the workload form. Its system label is "false" on purpose, so that a
// test can see the conversion overwrite it with "true".
Rec WorkloadHub() {
  Rec h;
  h.metadata = HubMetadata("logs", "log shipper", {{"team", "a"}, {"corvane/system", "false"}}, {{"x", "y"}}, kOwnerID);
  auto& spec = h.spec.emplace();
  spec.namespace_ = "logging";
  spec.version = "v1";
  spec.versionState = "active";
  auto& art = spec.artifact.emplace();
  art.type = "Helm";
  auto& helm = art.uploadedHelm.emplace();
  helm.chartPath = HubFile("file://artifacts/logs/chart.tgz", "chart");
  helm.valuesPaths = {HubFile("file://artifacts/logs/values.yaml", "v: 1")};
  art.helmOptions.emplace().timeout = "5m0s";
  // The owner is not listed. FromSharing appends its row to the stored projects, and SharingOf
  // leaves it out again on the way back.
  spec.sharing = SharedWith({kOtherID});
  return h;
}

// The template name decides which alert manager file the component stands for. Version and state
// stay empty here, and a test that needs them sets them on the first component, where the
// convertor reads them.
config::ManagedAddonComponent Component(const char* tmpl, const char* display, const char* content) {
  config::ManagedAddonComponent c;
  c.templateName = tmpl;
  c.metadata.displayName = display;
  c.content = content;
  return c;
}

// Writes the workload form and reads it back without a snapshot, which shows what the workload
// record alone can carry.
TEST(Addon, WorkloadHubToStoredToHub) {
  Fixture fx;
  // The conversion from the hub does not write the numeric owner. Without it the reading back
  // could neither restore the project id nor recognise the owner's row in the sharing list.
  fx.object.metadata.requestMeta.projectID = kOwner;
  // With no modified time set, the creation time 1000 is what the hub later shows as the last
  // change.
  fx.object.metadata.createdAt = record::Time::Unix(1000);
  fx.object.spec.deploymentPlan.planType = config::DeploymentPlanType::CanaryDeploymentPlan;  // stays
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, WorkloadHub()));
  const config::Workload& s = fx.object;
  // The system label is set after the hub labels are copied, so the platform's "true" replaces the
  // caller's "false".
  EXPECT_EQ(s.metadata.labels, (Map{{"team", "a"}, {"corvane/system", "true"}}));
  // The description has no stored field of its own here and becomes one more annotation beside the
  // hub's.
  EXPECT_EQ(s.metadata.annotations, (Map{{"x", "y"}, {"corvane/description", "log shipper"}}));
  EXPECT_EQ(s.spec.artifactType, config::ArtifactType::HelmChart);
  ASSERT_EQ(s.spec.artifactFiles.size(), 2u);
  // The hub text "5m0s" is stored as nanoseconds: 300 seconds times 1,000,000,000.
  EXPECT_EQ(s.spec.extra.helm->timeout, 300000000000);
  EXPECT_EQ(s.spec.namespace_, "logging");
  EXPECT_EQ(s.spec.shareMode, config::ShareMode::CUSTOM);
  ASSERT_EQ(s.status.projects.size(), 2u);
  EXPECT_EQ(s.status.projects[0].projectID, kOtherID);
  EXPECT_EQ(s.status.projects[1].projectID, kOwnerID);
  EXPECT_EQ(s.status.projects[1].workloadID, "");
  EXPECT_EQ(s.spec.deploymentPlan.planType, config::DeploymentPlanType::CanaryDeploymentPlan);

  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  Rec want = WorkloadHub();
  // Not carried without a snapshot: labels, annotations, description, version and its state;
  // the time is the stored one.
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 1000);
  got.metadata.get()->modifiedAt.reset();
  // Labels, annotations and description were stored, but the reading takes them from a snapshot,
  // and there is none, so the expected record loses them.
  auto& wmd = *want.metadata.get();
  wmd.labels.clear();
  wmd.annotations.clear();
  wmd.description.clear();
  want.spec.get()->version.clear();
  want.spec.get()->versionState.clear();
  ExpectEqualKinded(got, want);
}

// A published snapshot takes precedence over the workload for labels, description, version,
// namespace and files. The name, id, project, lineage and sharing still come from the workload.
TEST(Addon, WorkloadWithSnapshotArchive) {
  Fixture fx;
  auto& s = fx.object;
  // Of these two annotations the reading picks the lineage alone; "other" must not reach the hub,
  // because the remaining annotations come from the snapshot.
  s.metadata = StoredMetadata("logs", "w1", {}, {{"corvane/lineage", "base"}, {"other", "not carried"}}, kOwner,
                              record::Time::Unix(100), record::Time::Unix(500));
  // A draft value that differs from the snapshot's "logging", so the test can tell which record
  // the namespace was read from.
  s.spec.namespace_ = "draft-ns";
  s.spec.shareMode = config::ShareMode::ALL;
  config::WorkloadSnapshot snap;
  snap.metadata.displayName = "v2";
  snap.metadata.createdAt = record::Time::Unix(900);
  // The name and system keys are the platform's own and are filtered out, which leaves "tier".
  snap.metadata.labels = {{"corvane/name", "logs"}, {"corvane/system", "true"}, {"tier", "1"}};
  snap.metadata.annotations = {{"corvane/description", "published"}, {"k", "v"}};
  snap.spec.namespace_ = "logging";
  snap.spec.versionState = "active";
  snap.spec.artifactType = config::ArtifactType::HelmChart;
  snap.spec.extra.helm.emplace().wait = true;
  snap.spec.snapshot = archive::testing::Zip(
      {{"values.yaml", "v: 2"}, {"chart.tgz", "chart", 0},
       {"metadata.json", R"({"files":[{"name":"chart.tgz","fileType":"HelmChartFile","orginal":1,"originalPath":"c"},
                                     {"name":"values.yaml","fileType":"HelmValuesFile","orginal":2}]})"}});
  // The wrapper holds a plain pointer, so snap must live as long as the conversions, and a later
  // change to it is seen by the next one.
  fx.wrapper.Snapshot = &snap;
  // Copies taken before the conversion, to show that reading changes neither the workload nor the
  // snapshot.
  const config::Workload sb = s;
  const config::WorkloadSnapshot nb = snap;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(s, sb);
  EXPECT_EQ(snap, nb);
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "logs");
  EXPECT_EQ(h.metadata->id, "w1");
  EXPECT_EQ(h.metadata->projectID, kOwnerID);
  EXPECT_EQ(h.metadata->labels, (Map{{"tier", "1"}}));
  // The description key is removed because it has a hub field of its own, and the lineage is added
  // from the workload afterwards.
  EXPECT_EQ(h.metadata->annotations, (Map{{"k", "v"}, {"corvane/lineage", "base"}}));
  EXPECT_EQ(h.metadata->description, "published");
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 900);  // the later of the snapshot and the workload
  EXPECT_EQ(h.spec->version, "v2");
  EXPECT_EQ(h.spec->namespace_, "logging");
  EXPECT_EQ(h.spec->versionState, "active");
  ASSERT_TRUE(h.spec->artifact && h.spec->artifact->uploadedHelm);
  const auto& helm = *h.spec->artifact->uploadedHelm;
  EXPECT_EQ(helm.chartPath->name, "file://c/chart.tgz");
  EXPECT_EQ(helm.chartPath->data, "chart");
  ASSERT_EQ(helm.valuesPaths.size(), 1u);
  EXPECT_EQ(helm.valuesPaths[0].name, "file://artifacts/logs/values.yaml");  // the workload's name
  EXPECT_TRUE(h.spec->artifact->helmOptions->wait);
  EXPECT_TRUE(h.spec->sharing->enabled);
  // Sharing with all projects is shown in the hub as one entry named "*".
  ASSERT_EQ(h.spec->sharing->projects.size(), 1u);
  EXPECT_EQ(h.spec->sharing->projects[0].name, "*");

  // A workload changed after publishing gives its own time.
  s.metadata.modifiedAt = record::Time::Unix(1200);
  // The hub time is the later of the two: first 900 from the snapshot against 500 from the
  // workload, now 1200 from the workload against 900.
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 1200);

  // An archive that does not read: the metadata is written, the spec left as it was.
  snap.spec.snapshot = "not a zip";
  // A new hub record is needed here, since the one above already holds an artifact and sharing
  // that would hide what this failure leaves unwritten.
  auto bad = fx.FreshHub();
  auto& bh = dynamic_cast<Rec&>(*bad);
  // The metadata is filled before the archive is opened and the spec after it, so this value must
  // survive the error.
  bh.spec.get()->namespace_ = "kept";
  auto r = fx.conv->ConvertTo(*bad);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to extract snapshot archive: zip: not a valid zip file");
  EXPECT_EQ(bh.metadata->name, "logs");
  EXPECT_EQ(bh.metadata->description, "published");
  EXPECT_EQ(bh.spec->namespace_, "kept");
  EXPECT_FALSE(bh.spec->artifact);
  EXPECT_FALSE(bh.spec->sharing);
}

// Without a snapshot the reading assigns no labels, description or version, so what the caller put
// into the hub record stays. The namespace, artifact and sharing are assigned in either case.
TEST(Addon, WorkloadWithoutSnapshotLeavesTheCallersMetadata) {
  Fixture fx;
  auto& s = fx.object;
  s.metadata =
      StoredMetadata("logs", "", {{"from", "workload"}},
                     {{"corvane/lineage", "l1"}, {"corvane/description", "ignored"}}, kOwner, record::Time::Unix(300));
  s.spec.namespace_ = "ns";
  s.spec.artifactType = config::ArtifactType::TovikWizardWorkload;  // no hub form
  s.spec.shareMode = config::ShareMode::CUSTOM;
  s.status.projects = {{"", kOwnerID}};
  auto& h = fx.rec();
  h.metadata.get()->labels = {{"caller", "1"}};
  h.metadata.get()->description = "caller's";
  h.spec.get()->version = "v9";
  // A value to be replaced: unlike the version, the artifact is assigned even when the stored type
  // has no hub form, and so ends up unset.
  h.spec.get()->artifact.emplace().type = "Yaml";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(h.metadata->labels, (Map{{"caller", "1"}}));
  // The lineage is the one annotation read from the workload itself. Its description annotation is
  // passed over.
  EXPECT_EQ(h.metadata->annotations, (Map{{"corvane/lineage", "l1"}}));
  EXPECT_EQ(h.metadata->description, "caller's");
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 300);
  EXPECT_EQ(h.spec->version, "v9");
  EXPECT_EQ(h.spec->namespace_, "ns");
  EXPECT_FALSE(h.spec->artifact);  // no hub form: cleared
  // CUSTOM listing only the owner, and no share mode, give disabled sharing without projects.
  for (auto mode : {config::ShareMode::CUSTOM, config::ShareMode::ShareModeNotSet}) {
    // SharingOf gives no record for these two modes, and the convertor then puts in an empty
    // SharingSpec. The hub field is therefore set but disabled.
    s.spec.shareMode = mode;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    ASSERT_TRUE(h.spec->sharing);
    EXPECT_FALSE(h.spec->sharing->enabled);
    EXPECT_TRUE(h.spec->sharing->projects.empty());
  }
}

TEST(Addon, ManagedAlertManagerToHub) {
  Fixture fx;
  config::ManagedAddon m;
  // The annotation "own" is a fallback for the description. It is not used while the first
  // component has a version, and its key is taken out of the hub annotations in both cases.
  m.metadata = StoredMetadata("alerts", "m1", {{"a", "b"}}, {{"corvane/description", "own"}, {"k", "v"}}, kOwner,
                              record::Time::Unix(100), record::Time::Unix(200));
  m.spec.type = "Alertmanager";
  auto c1 = Component("alertmanager-secret", "old.yaml", "s1");
  // Version and state are read from the first component alone, so "v3" is what the snapshot
  // references are matched against.
  c1.version = "v3";
  c1.versionState = "active";
  // Two components share the secret template, and the later one wins. Its path is cleaned:
  // "alerts/../s.yaml" becomes "s.yaml". The component with an unknown template is left out of the
  // hub record.
  m.spec.managedAddonComponents = {c1, Component("alertmanager-configmap", "cm.yaml", "cm"),
                                   Component("alertmanager-secret", "../s.yaml", "s2"),
                                   Component("other-template", "x", "x")};
  ::tkctl::types::common::TovikMeta r1, r2, r3;
  // Two references carry the version in use. The loop does not stop at the first match, so both
  // have a say in the description and the time.
  r1.displayName = r2.displayName = "v3";
  r1.createdAt = record::Time::Unix(700);
  r1.annotations = {{"corvane/description", "first"}};
  // Older than the first reference but later in the list. The description follows list order and
  // becomes "second", while the time keeps the maximum of 200, 700 and 400, which is 700.
  r2.createdAt = record::Time::Unix(400);
  r2.annotations = {{"corvane/description", "second"}};
  r3.displayName = "v2";
  // By far the latest time, but for version "v2", so it must not count.
  r3.createdAt = record::Time::Unix(9000);
  m.spec.snapshotRefs = {r1, r2, r3};
  m.spec.shareMode = config::ShareMode::CUSTOM;
  m.status.projects = {{kOtherID, ""}, {kOwnerID, ""}};
  fx.wrapper.ManagedAddon = &m;  // the managed form wins over the workload
  fx.object.metadata.name = "workload";
  const config::ManagedAddon mb = m;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(m, mb);
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "alerts");
  EXPECT_EQ(h.metadata->id, "m1");
  EXPECT_EQ(h.metadata->labels, (Map{{"a", "b"}}));
  EXPECT_EQ(h.metadata->annotations, (Map{{"k", "v"}}));
  EXPECT_EQ(h.metadata->description, "second");          // the last matching reference
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 700);        // the latest matching time
  EXPECT_EQ(h.spec->version, "v3");
  EXPECT_EQ(h.spec->versionState, "active");
  const auto& art = *h.spec->artifact;
  EXPECT_EQ(art.type, "AlertManager");
  ASSERT_TRUE(art.managedAlertManger);
  EXPECT_EQ(art.managedAlertManger->secret->name, "file://s.yaml");  // the later one, cleaned
  EXPECT_EQ(art.managedAlertManger->secret->data, "s2");
  EXPECT_EQ(art.managedAlertManger->configmap->name, "file://alerts/cm.yaml");
  EXPECT_FALSE(art.managedAlertManger->configuration);
  EXPECT_FALSE(art.managedAlertManger->statefulset);
  EXPECT_TRUE(h.spec->sharing->enabled);
  ASSERT_EQ(h.spec->sharing->projects.size(), 1u);
  // The stored list also holds the owner, which the hub list leaves out.
  EXPECT_EQ(h.spec->sharing->projects[0].id, kOtherID);

  // No components: no version, the description from the record's own annotation.
  m.spec.managedAddonComponents.clear();
  // With no components the version is empty and the snapshot references are not looked at, so the
  // time falls back from 700 to the record's own 200.
  auto second = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*second));
  const Rec& h2 = dynamic_cast<Rec&>(*second);
  EXPECT_EQ(h2.spec->version, "");
  EXPECT_EQ(h2.spec->versionState, "");
  EXPECT_EQ(h2.metadata->description, "own");
  EXPECT_EQ(h2.metadata->modifiedAt->seconds, 200);
  EXPECT_EQ(h2.metadata->annotations.count("corvane/description"), 0u);

  // A type of another spelling fails after the metadata; the spec is left alone.
  m.spec.type = "alertmanager";
  // The stored spelling is "Alertmanager", and the comparison is exact. The artifact is converted
  // before the spec is first assigned, so a refusal leaves the spec unset.
  auto third = fx.FreshHub();
  auto r = fx.conv->ConvertTo(*third);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(),
            "unable to convert to managed addon artifact spec: invalid Type: invalid managed addon type alertmanager");
  // Wrapping adds text in front but keeps the error's identity, so a caller can test for the kind
  // without comparing texts.
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  const Rec& h3 = dynamic_cast<Rec&>(*third);
  EXPECT_EQ(h3.metadata->name, "alerts");
  EXPECT_FALSE(h3.spec->artifact);
  EXPECT_FALSE(h3.spec->sharing);
}

// Writes the managed form over a record that already holds data, which shows what is replaced and
// what is added to.
TEST(Addon, ManagedAlertManagerFromHub) {
  Fixture fx;
  config::ManagedAddon m;
  // The component list is assigned as a whole, so this one must disappear. The project row below
  // must stay, since sharing only appends.
  m.spec.managedAddonComponents = {Component("stale", "", "")};
  m.status.projects = {{"earlier", ""}};
  fx.wrapper.ManagedAddon = &m;
  Rec h;
  auto& md = h.metadata.emplace();
  md.name = "alerts";
  md.projectID = kOwnerID;
  auto& spec = h.spec.emplace();
  spec.version = "v1";  // not carried
  auto& art = spec.artifact.emplace();
  art.type = "AlertManager";
  art.managedAlertManger.emplace().statefulset = HubFile("file://alerts/sts.yaml", "sts");
  art.managedAlertManger.get()->secret = HubFile("file://alerts/secret.yaml", "sec");
  auto& sharing = spec.sharing.emplace();
  sharing.enabled = true;
  // The star stands between two ordinary projects. It still makes the mode ALL, and neither "a"
  // nor "b" is stored.
  sharing.projects = {{"a", "ida"}, {"*", ""}, {"b", "idb"}};
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, h));
  EXPECT_EQ(m.metadata.name, "alerts");
  EXPECT_EQ(m.metadata.annotations, (Map{{"corvane/description", ""}}));  // written even when empty
  EXPECT_EQ(m.spec.type, "Alertmanager");
  ASSERT_EQ(m.spec.managedAddonComponents.size(), 2u);
  // The secret comes first although the statefulset was set first above: the conversion fixes the
  // order of the components.
  EXPECT_EQ(m.spec.managedAddonComponents[0].templateName, "alertmanager-secret");
  EXPECT_EQ(m.spec.managedAddonComponents[0].content, "sec");
  EXPECT_EQ(m.spec.managedAddonComponents[1].templateName, "alertmanager-statefulset");
  EXPECT_EQ(m.spec.managedAddonComponents[1].metadata.displayName, "");  // names are not kept
  EXPECT_EQ(m.spec.shareMode, config::ShareMode::ALL);
  EXPECT_EQ(m.status.projects.size(), 1u);  // nothing appended
  EXPECT_EQ(fx.object, config::Workload());  // the workload is not touched

  // And back to the hub: the same add-on except what the managed record does not carry (the
  // version, the file names, the projects next to "*").
  m.metadata.requestMeta.projectID = kOwner;
  // The numeric owner set just above is needed for this reading, as the conversion from the hub
  // does not write it.
  auto back = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*back));
  Rec got = dynamic_cast<Rec&>(*back);
  Rec want = h;
  // The record built by hand has neither of these two, so they are taken over to keep them out of
  // the comparison.
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  want.spec.get()->version.clear();
  want.spec.get()->sharing.get()->projects = {{"*", ""}};
  auto& files = *want.spec.get()->artifact.get()->managedAlertManger.get();
  // Display names are not stored, so the path built on the way back ends at the add-on's name.
  files.secret.get()->name = files.statefulset.get()->name = "file://alerts";
  got.metadata.get()->modifiedAt.reset();
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();

  // Disabled sharing: CUSTOM with the owner's row after the earlier ones.
  fx.rec().spec.get()->sharing.get()->enabled = false;
  // The same stored record is written a second time. Disabled sharing appends the owner behind
  // "earlier", which makes two rows.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(m.spec.shareMode, config::ShareMode::CUSTOM);
  ASSERT_EQ(m.status.projects.size(), 2u);
  EXPECT_EQ(m.status.projects[1].projectID, kOwnerID);
  EXPECT_EQ(m.status.projects[1].managedAddonID, "");

  // The managed type with another member fails after the metadata.
  config::ManagedAddon m2;
  // An empty record takes the place of the filled one, so that what the failing conversion writes
  // can be told apart.
  fx.wrapper.ManagedAddon = &m2;
  auto& a2 = *fx.rec().spec.get()->artifact.get();
  a2.managedAlertManger.reset();
  // The type text is still "AlertManager", which selects the managed form. The refusal comes from
  // the member the artifact holds.
  a2.uploadedYAML.emplace();
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(),
            "unable to convert from managed addon artifact spec: invalid Type: invalid artifact type "
            "*commonpb.ArtifactSpec_UploadedYAML");
  EXPECT_EQ(m2.metadata.name, "alerts");
  // The artifact is converted into a local value and moved into the record only on success, so
  // type and share mode are untouched here.
  EXPECT_TRUE(m2.spec.type.empty());
  EXPECT_EQ(m2.spec.shareMode, config::ShareMode::ShareModeNotSet);
}

// The form is chosen by the hub's artifact type text on writing. The wrapper must hold the record
// for that form, and the other record is no substitute.
TEST(Addon, FormChoiceAndFailures) {
  // Only "AlertManager" exactly takes the managed form.
  for (const char* type : {"Alertmanager", "alertmanager", "Helm"}) {
    Fixture fx;
    config::ManagedAddon m;
    // Both records are present, so the choice can rest on the type text alone.
    fx.wrapper.ManagedAddon = &m;
    Rec h = WorkloadHub();
    h.spec.get()->artifact.get()->type = type;
    static_cast<Rec&>(fx.rec()) = h;
    // The odd type texts do no harm in the workload form, because the artifact still holds an
    // uploaded Helm chart.
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub)) << type;
    EXPECT_EQ(fx.object.metadata.name, "logs") << type;
    EXPECT_EQ(m.metadata.name, "") << type;
  }

  // The managed artifact under another type: the workload form, which refuses it after the
  // metadata; the spec is left as it was.
  Fixture fx;
  fx.object.spec.namespace_ = "kept";
  Rec h = WorkloadHub();
  auto& art = *h.spec.get()->artifact.get();
  art.uploadedHelm.reset();
  art.managedAlertManger.emplace();
  static_cast<Rec&>(fx.rec()) = h;
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(),
            "unable to convert from workload artifact spec: invalid Type: invalid artifact type "
            "*commonpb.ArtifactSpec_ManagedAlertManger");
  EXPECT_EQ(fx.object.metadata.name, "logs");
  // The system label is set before the artifact is converted, so it is written even when the
  // artifact is refused.
  EXPECT_EQ(fx.object.metadata.labels.at("corvane/system"), "true");
  EXPECT_EQ(fx.object.metadata.annotations.at("corvane/description"), "log shipper");
  EXPECT_EQ(fx.object.spec.namespace_, "kept");
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::ShareModeNotSet);

  // No artifact at all.
  fx.rec().spec.get()->artifact.reset();
  // With no artifact there is no type to compare, so the workload form is taken, and its artifact
  // step reports the error.
  r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to convert from workload artifact spec: artifact details not provided in spec");

  // A form whose record the wrapper does not hold: an error, nothing written.
  Fixture only_workload;
  // This fixture's wrapper has no managed record. The check comes before any writing, which is why
  // the workload must stay equal to an empty one.
  Rec managed = WorkloadHub();
  managed.spec.get()->artifact.get()->type = "AlertManager";
  static_cast<Rec&>(only_workload.rec()) = managed;
  r = only_workload.conv->ConvertFrom(*only_workload.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "storage addon managed addon is not set");
  EXPECT_EQ(only_workload.object, config::Workload());

  config::ManagedAddon m;
  // The opposite case: the managed record is present and the workload pointer is null.
  StorageAddon managed_only{nullptr, nullptr, &m};
  // Init points the existing convertor at another wrapper, so managed_only has to live until the
  // conversion below is done.
  ASSERT_TRUE(only_workload.conv->Init(StorageAddon::StaticType(), &managed_only));
  static_cast<Rec&>(only_workload.rec()) = WorkloadHub();
  r = only_workload.conv->ConvertFrom(*only_workload.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "storage addon object is not set");
}

}  // namespace addon_test
}  // namespace tkctl::hub::storage::infra
