// OPA constraint templates, constraints, policies and profiles: round trips, inputs unchanged,
// artifacts (all files or the first), the modification times, sharing, the Gatekeeper settings,
// and what stays written on a failure.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"
#include "pkg/hub/conversion/types/storage/scheme_testing.h"

namespace tkctl::hub::storage::opa {
namespace {

using Map = std::map<std::string, std::string>;
using Template = opapb::OPAConstraintTemplate;
using Constraint = opapb::OPAConstraint;
using Policy = opapb::OPAPolicy;
using Profile = opapb::OPAProfile;
using ConstraintFx = VersionedFixture<StorageConstraint, Constraint>;
using PolicyFx = VersionedFixture<StoragePolicy, Policy>;
using ProfileFx = VersionedFixture<StorageProfile, Profile>;
// Seconds in an hour, so that test times read as clock hours: At(10 * kHour) is 10:00, or 36000
// seconds.
constexpr int64_t kHour = 3600;

// Binds a plain stored record, as the template convertor needs no wrapper. The convertor works on
// this object in place, so the tests read results straight from it.
struct TemplateFx : SchemeFixture<Template> {
  config::OPAConstraintTemplate object;
  TemplateFx() : SchemeFixture(ConstraintTemplateRecord::StaticType()) {
    // Done in the constructor body because the base is built before the member object, whose
    // address is passed here.
    Bind(ConstraintTemplateRecord::StaticType(), &object);
  }
};

// Sets the seconds only, so it compares equal to a converted time that falls on a whole second.
record::Timestamp At(int64_t seconds) {
  record::Timestamp t;
  t.seconds = seconds;
  return t;
}

// A YAML artifact of n uploaded files under artifacts/<owner>.
commonpb::ArtifactSpec Yaml(const std::string& owner, int n) {
  // Yaml("c", 2) gives artifacts/c/f0.yaml holding "kind: K0" and artifacts/c/f1.yaml holding
  // "kind: K1". StoredYaml must keep the same names and contents, since tests compare the
  // converted result of one with the other.
  commonpb::ArtifactSpec a;
  a.type = "Yaml";
  auto& paths = a.uploadedYAML.emplace().paths;
  for (int i = 0; i < n; ++i)
    paths.push_back(
        HubFile("file://artifacts/" + owner + "/f" + std::to_string(i) + ".yaml", "kind: K" + std::to_string(i)));
  return a;
}

// The stored counterpart of Yaml, for both the template's spec and a constraint version's spec. It
// appends, so files already in the spec stay in front.
template <class Spec>
void StoredYaml(Spec& s, const std::string& owner, int n) {
  s.artifactType = config::ArtifactType::NativeYAML;
  for (int i = 0; i < n; ++i) {
    config::File f;
    f.name = "f" + std::to_string(i) + ".yaml";
    f.payload = "kind: K" + std::to_string(i);
    // The directory alone; the file name is held apart in name. The hub path is expected to be the
    // two joined, as in artifacts/c and f0.yaml.
    f.original_path = "artifacts/" + owner;
    s.artifactFiles.push_back(f);
  }
}

// ----- constraint templates ------------------------------------------------------------------

TEST(OPAConstraintTemplate, HubToStoredToHubWithEveryFile) {
  // The stored object starts with creation and modification times, a CRD kind and a published
  // status, so that the checks can tell a field left alone from one overwritten by the hub.
  TemplateFx fx;
  fx.object.metadata.createdAt = record::Time::Unix(9 * kHour);
  fx.object.metadata.modifiedAt = record::Time::Unix(10 * kHour);
  fx.object.spec.crdKind = "K8sRequiredLabels";
  fx.object.status.published = true;
  Template& in = fx.rec();
  in.metadata.get()->name = "required-labels";
  in.metadata.get()->annotations = {{"k", "v"}};
  in.metadata.get()->description = "labels";
  *in.spec.get()->artifact.mutable_get() = Yaml("required-labels", 3);
  // A hub modification time must not reach the stored record. The way back below yields 10:00, the
  // time stored at the start, and not 99:00.
  in.metadata.get()->modifiedAt = At(99 * kHour);
  const Template before = in;
  // A fatal assertion inside a helper function leaves only that helper. The macro ends the test as
  // well, so the checks below do not run on a half-converted record.
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(fx.object.spec.artifactType, config::ArtifactType::NativeYAML);
  EXPECT_EQ(fx.object.spec.artifactFiles.size(), 3u);
  EXPECT_EQ(fx.object.spec.crdKind, "K8sRequiredLabels");  // not converted
  EXPECT_TRUE(fx.object.status.published);
  // The description has no stored field of its own here; it becomes an annotation beside the hub's
  // own "k".
  EXPECT_EQ(fx.object.metadata.annotations, (Map{{"corvane/description", "labels"}, {"k", "v"}}));

  const auto stored = fx.object;
  auto out = fx.FreshHub();
  // Preset later than the stored 10:00, so taking the later of the two times would leave 99:00 and
  // only a plain assignment gives 10:00.
  TemplateFx::As(*out).metadata.get()->modifiedAt = At(99 * kHour);
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  EXPECT_EQ(fx.object, stored);
  Template got = TemplateFx::As(*out);
  EXPECT_EQ(*got.metadata->modifiedAt, At(10 * kHour));  // set, not raised
  // The input's time of 99:00 is put back and the project ID, which the input never set, is
  // cleared, so that the rest of the record can be compared as a whole.
  got.metadata.get()->modifiedAt = before.metadata->modifiedAt;
  got.metadata.get()->projectID.clear();
  Template want = fx.Kinded(before);
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

// Covers two failures on the way from the hub, both of which must leave the stored spec untouched,
// and an artifact type on the way to the hub that has no counterpart there.
TEST(OPAConstraintTemplate, AbsentOrRefusedArtifact) {
  TemplateFx fx;
  // One file and a repository reference are set beforehand, so a spec that was cleared or partly
  // written before the error would differ from the copy.
  StoredYaml(fx.object.spec, "t", 1);
  fx.object.spec.repositoryRef = "kept";
  const auto spec_before = fx.object.spec;
  fx.rec().metadata.get()->name = "t2";
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to convert to artifact spec: artifact details not provided in spec");
  EXPECT_EQ(fx.object.metadata.name, "t2");  // the metadata is written first
  EXPECT_EQ(fx.object.spec, spec_before);

  // Now an artifact is present, but of a kind the spec fields cannot take, which gives an invalid
  // type error instead of the one for missing details.
  fx.rec().spec.get()->artifact.emplace().managedAlertManger.emplace();
  r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  EXPECT_TRUE(r.error().Text().starts_with("unable to convert to artifact spec: invalid Type: ")) << r.error().Text();
  EXPECT_EQ(fx.object.spec, spec_before);

  // A stored type without a hub form: no hub artifact.
  TemplateFx to;
  // The hub begins with an artifact, which shows that the conversion removes it. Unlike the
  // refused hub artifact above, this direction succeeds.
  to.rec().spec.get()->artifact = Yaml("x", 1);
  to.object.spec.artifactType = config::ArtifactType::TovikWizardWorkload;
  ASSERT_TRUE(to.conv->ConvertTo(*to.hub));
  EXPECT_FALSE(to.rec().spec->artifact);
}

// ----- constraints -----------------------------------------------------------------------------

TEST(OPAConstraint, HubToStoredToHub) {
  // One hub constraint is split over two stored records: the template name goes to both, while the
  // version name, published flag and artifact go to the version only.
  ConstraintFx fx;
  fx.object.metadata.createdAt = record::Time::Unix(kHour);
  // The hub constraint names its template but has no ID for it, so an ID already on the stored
  // object has to survive.
  fx.object.spec.opaConstraintTemplateId = "tmpl-id";
  Constraint& in = fx.rec();
  auto& md = *in.metadata.get();
  md.name = "must-have-owner";
  md.id = "c-1";
  md.description = "owner label";
  md.annotations = {{"k", "v"}};
  auto& spec = *in.spec.get();
  spec.templateName = "required-labels";
  spec.version = "v3";
  spec.published = true;
  spec.artifact = Yaml("must-have-owner", 1);
  const Constraint before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(fx.object.spec.opaConstraintTemplateName, "required-labels");
  EXPECT_EQ(fx.object.spec.opaConstraintTemplateId, "tmpl-id");  // not written
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(v.metadata.name, "v3");
  // Only the description is copied to the version; the hub annotation "k" is not.
  EXPECT_EQ(v.metadata.annotations, (Map{{"corvane/description", "owner label"}}));
  EXPECT_EQ(v.spec->opaConstraintName, "must-have-owner");
  EXPECT_EQ(v.spec->opaConstraintTemplateName, "required-labels");
  EXPECT_EQ(v.spec->opaConstraintId, "c-1");
  EXPECT_EQ(v.spec->opaConstraintTemplateId, "");
  EXPECT_EQ(v.spec->artifactFiles.size(), 1u);
  EXPECT_TRUE(v.status->published);

  Constraint got = fx.ToNewHubUnchanged();
  // The input had no modification time and no project ID, but the way back may fill them in, so
  // both are cleared before the comparison.
  got.metadata.get()->modifiedAt.reset();
  got.metadata.get()->projectID.clear();
  got.metadata.get()->id.clear();  // the object's id is the caller's
  Constraint want = fx.Kinded(before);
  want.metadata.get()->id.clear();
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
}

// The two directions differ: all hub files are stored, but only the first stored file is shown. A
// constraint with three files therefore comes back from a round trip with f0.yaml alone.
TEST(OPAConstraint, FirstStoredFileOnlyAndEveryHubFile) {
  ConstraintFx fx;
  fx.object.metadata.name = "c";
  auto& v = fx.Snapshot();
  // ConvertTo requires the version's status; without this line it would fail with "snapshot status
  // is not set".
  v.status.emplace();
  StoredYaml(*v.spec.get(), "c", 3);
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  ASSERT_TRUE(fx.rec().spec->artifact);
  EXPECT_EQ(fx.rec().spec->artifact->uploadedYAML->paths, Yaml("c", 1).uploadedYAML->paths);

  ConstraintFx from;
  from.rec().spec.get()->artifact = Yaml("c", 3);
  ASSERT_TRUE(from.conv->ConvertFrom(*from.hub));
  EXPECT_EQ(from.wrapper.Snapshot->spec->artifactFiles.size(), 3u);
}

// Four cases with a fixture each, so that no value written by one conversion can satisfy the
// checks of another.
TEST(OPAConstraint, WithoutArtifactOrVersionAndFailures) {
  // A hub constraint without an artifact: the version has its name and description only.
  ConstraintFx fx;
  fx.rec().metadata.get()->name = "c";
  fx.rec().spec.get()->version = "v1";
  fx.rec().spec.get()->published = true;
  fx.rec().spec.get()->templateName = "t";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  // The hub says published and names template "t", yet both records equal freshly made ones:
  // without an artifact neither value reaches the version. The template name is still written to
  // the object.
  EXPECT_EQ(*fx.wrapper.Snapshot->spec, config::OPAConstraintVersionSpec());
  EXPECT_EQ(*fx.wrapper.Snapshot->status, config::OPAConstraintVersionStatus());
  EXPECT_EQ(fx.object.spec.opaConstraintTemplateName, "t");

  // Without a version only the object's part is written.
  ConstraintFx to;
  to.object.spec.opaConstraintTemplateName = "t";
  // This reference is read again after ConvertTo, which relies on the hub record being filled in
  // place and its spec not being replaced.
  auto& spec = *to.rec().spec.get();
  spec.version = "kept";
  spec.published = true;
  spec.artifact = Yaml("c", 1);
  ASSERT_TRUE(to.conv->ConvertTo(*to.hub));
  EXPECT_EQ(spec.templateName, "t");
  EXPECT_EQ(spec.version, "kept");
  EXPECT_TRUE(spec.published);
  EXPECT_TRUE(spec.artifact);

  // A version without its status is an error naming it, after the object's part.
  ConstraintFx nostatus;
  nostatus.object.spec.opaConstraintTemplateName = "t";
  nostatus.Snapshot().metadata.name = "v1";
  auto r = nostatus.conv->ConvertTo(*nostatus.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "snapshot status is not set");
  EXPECT_EQ(nostatus.rec().spec->templateName, "t");
  // The status is checked before any of the version's part is written, so "v1" does not show up on
  // the hub.
  EXPECT_EQ(nostatus.rec().spec->version, "");

  // A refused artifact: the metadata, template name and new version (name, description) stay.
  ConstraintFx bad;
  bad.rec().metadata.get()->name = "c";
  bad.rec().metadata.get()->description = "d";
  bad.rec().spec.get()->templateName = "t";
  bad.rec().spec.get()->version = "v2";
  bad.rec().spec.get()->published = true;
  bad.rec().spec.get()->artifact.emplace().managedAlertManger.emplace();
  r = bad.conv->ConvertFrom(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("unable to convert to artifact spec: ")) << r.error().Text();
  EXPECT_EQ(bad.object.metadata.name, "c");
  EXPECT_EQ(bad.object.spec.opaConstraintTemplateName, "t");
  EXPECT_EQ(bad.wrapper.Snapshot->metadata.name, "v2");
  EXPECT_EQ(bad.wrapper.Snapshot->metadata.annotations, (Map{{"corvane/description", "d"}}));
  // The names in the version's spec and the published flag are written only once the artifact is
  // accepted, so they still have their defaults after the error.
  EXPECT_EQ(bad.wrapper.Snapshot->spec->opaConstraintName, "");
  EXPECT_FALSE(bad.wrapper.Snapshot->status->published);
}

// The hub shows the later of the object's time and the version's. A policy uses the version's
// creation time for this, while a constraint uses its modification time.
TEST(OPAVersioned, ModifiedTimes) {
  // Object modified at 10:00, version created at 11:00 and modified at 12:00.
  auto fill = [](auto& fx) {
    fx.object.metadata.createdAt = record::Time::Unix(9 * kHour);
    fx.object.metadata.modifiedAt = record::Time::Unix(10 * kHour);
    auto& v = fx.Snapshot();
    v.metadata.createdAt = record::Time::Unix(11 * kHour);
    v.metadata.modifiedAt = record::Time::Unix(12 * kHour);
  };
  // The later of 10:00 and 11:00 is 11:00; the policy version's own change at 12:00 does not
  // count.
  PolicyFx policy;
  fill(policy);
  ASSERT_TRUE(policy.conv->ConvertTo(*policy.hub));
  EXPECT_EQ(*policy.rec().metadata->modifiedAt, At(11 * kHour));
  // With the same times the constraint compares 10:00 with 12:00 and shows 12:00. It also needs a
  // version status, which the policy does not.
  ConstraintFx constraint;
  fill(constraint);
  constraint.wrapper.Snapshot->status.emplace();
  ASSERT_TRUE(constraint.conv->ConvertTo(*constraint.hub));
  EXPECT_EQ(*constraint.rec().metadata->modifiedAt, At(12 * kHour));
  // The object later than its version, and an object without modifiedAt.
  ConstraintFx later;
  later.object.metadata.modifiedAt = record::Time::Unix(13 * kHour);
  later.Snapshot().status.emplace();
  later.wrapper.Snapshot->metadata.createdAt = record::Time::Unix(11 * kHour);
  ASSERT_TRUE(later.conv->ConvertTo(*later.hub));
  EXPECT_EQ(*later.rec().metadata->modifiedAt, At(13 * kHour));
  // With neither a version nor a modification time, the object's creation time of 9:00 is used.
  ProfileFx created;
  created.object.metadata.createdAt = record::Time::Unix(9 * kHour);
  ASSERT_TRUE(created.conv->ConvertTo(*created.hub));
  EXPECT_EQ(*created.rec().metadata->modifiedAt, At(9 * kHour));
}

// ----- policies ----------------------------------------------------------------------------------

TEST(OPAPolicy, HubToStoredToHub) {
  PolicyFx fx;
  // The owner has to match the numeric project 7 set on the stored object, because this round trip
  // compares the project ID instead of clearing it.
  const std::string owner = ProjectIDText(7), a = ProjectIDText(8);
  fx.object.metadata.requestMeta.projectID = 7;
  Policy& in = fx.rec();
  in.metadata.get()->name = "baseline";
  in.metadata.get()->projectID = owner;
  in.metadata.get()->labels = {{"tier", "1"}};
  auto& spec = *in.spec.get();
  spec.version = "v1";
  spec.constraintList = {{"must-have-owner", "v3"}, {"no-privileged", "v1"}};
  auto& sharing = spec.sharing.emplace();
  sharing.enabled = true;
  sharing.projects.emplace_back().id = a;
  const Policy before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::CUSTOM);
  // The hub shares with one project, but the owner is appended to the stored list. The way back
  // leaves the owner out again, or the comparison below would find two projects.
  ASSERT_EQ(fx.object.status->projects.size(), 2u);
  EXPECT_EQ(fx.object.status->projects[0].projectID, a);
  EXPECT_EQ(fx.object.status->projects[1].projectID, owner);
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(v.spec->policyName, "baseline");
  ASSERT_EQ(v.spec->opaConstraintIdList.size(), 2u);
  EXPECT_EQ(v.spec->opaConstraintIdList[1].constraintName, "no-privileged");
  EXPECT_EQ(v.spec->opaConstraintIdList[1].constraintVersionName, "v1");
  // The hub list gives only a name and a version for each constraint, so there is nothing to fill
  // the ID from.
  EXPECT_EQ(v.spec->opaConstraintIdList[1].constraintId, "");
  EXPECT_FALSE(v.status);
  EXPECT_TRUE(fx.object.metadata.annotations.empty());  // no hub annotations: no description

  const auto stored = fx.object;
  Policy got = fx.ToNewHub();
  EXPECT_EQ(fx.object, stored);
  got.metadata.get()->modifiedAt.reset();
  Policy want = fx.Kinded(before);
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();

  // Every project and one named "*": shared with all, read back as the single "*".
  auto& all = *fx.rec().spec.get()->sharing.get();
  // Added beside the project already listed. A single "*" outweighs the others: the stored mode
  // becomes ALL and the project list is emptied, so the individual projects cannot be read back.
  all.projects.emplace_back().name = "*";
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::ALL);
  EXPECT_TRUE(fx.object.status->projects.empty());
  got = fx.ToNewHub();
  ASSERT_EQ(got.spec->sharing->projects.size(), 1u);
  EXPECT_EQ(got.spec->sharing->projects[0].name, "*");
}

// ----- profiles ----------------------------------------------------------------------------------

TEST(OPAProfile, GatekeeperSettingsThereAndBack) {
  ProfileFx fx;
  Profile& in = fx.rec();
  in.metadata.get()->name = "default";
  auto& spec = *in.spec.get();
  spec.version = "v2";
  spec.opaVersion = "3.7.1";
  spec.syncObjects = {{"", "v1", "Namespace"}, {"apps", "v1", "Deployment"}};
  auto& ex = spec.excludedNamespaces.emplace_back();
  // Only the names are stored, so the second value of each reference has to be false here; true
  // would be lost and the round trip would not compare equal.
  ex.namespaces = {{"kube-system", false}, {"tkctl-system", false}};
  ex.processes = {"audit", "webhook"};
  auto& p = spec.installationParams.emplace();
  p.auditInterval = 60;
  p.constraintViolationsLimit = 20;
  p.auditChunkSize = 500;
  p.auditFromCache = true;
  p.auditMatchKindOnly = true;
  p.enableDeleteOperations = true;
  p.experimentalEnableMutation = true;
  p.logDenies = true;
  p.emitAdmissionEvents = true;
  p.emitAuditEvents = true;
  const Profile before = in;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  EXPECT_EQ(fx.object.spec.opaVersion, "3.7.1");
  const auto& v = *fx.wrapper.Snapshot;
  // Unlike a policy version, which records the policy's name, a profile version leaves this field
  // empty.
  EXPECT_EQ(v.spec->profileName, "");
  ASSERT_EQ(v.spec->excludedNamespaces.size(), 1u);
  EXPECT_EQ(v.spec->excludedNamespaces[0].excludedNamespaces,
            (std::vector<std::string>{"kube-system", "tkctl-system"}));
  EXPECT_EQ(v.spec->excludedNamespaces[0].processes, ex.processes);
  ASSERT_EQ(v.spec->syncObjects.size(), 2u);
  EXPECT_EQ(v.spec->syncObjects[1].kind, "Deployment");
  config::OPAInstallationParams want_params;
  want_params.auditInterval = 60;
  want_params.constraintViolationsLimit = 20;
  want_params.auditChunkSize = 500;
  want_params.auditFromCache = want_params.auditMatchKindOnly = want_params.enableDeleteOperations = true;
  want_params.experimentalEnableMutation = want_params.logDenies = true;
  want_params.emitAdmissionEvents = want_params.emitAuditEvents = true;
  EXPECT_EQ(*v.spec->installationParams, want_params);  // every other field zero

  // The stored fields without a hub field are dropped on the way back.
  fx.wrapper.Snapshot->spec.get()->installationParams.get()->replicas = 3;
  fx.wrapper.Snapshot->spec.get()->installationParams.get()->logLevel = "DEBUG";
  // Copied after the conversion from the hub, so the later comparison shows whether ConvertTo
  // changed the stored object.
  const auto stored = fx.object;
  Profile got = fx.ToNewHub();
  EXPECT_EQ(fx.object, stored);
  got.metadata.get()->modifiedAt.reset();
  got.metadata.get()->projectID.clear();
  Profile want = fx.Kinded(before);
  EXPECT_EQ(got, want) << got.String() << "\n" << want.String();

  // Empty hub lists and no parameters: none stored; read back, none on the hub.
  fx.rec().spec.get()->syncObjects.clear();
  fx.rec().spec.get()->excludedNamespaces.clear();
  fx.rec().spec.get()->installationParams.reset();
  // The same fixture is used again, and its earlier version had parameters. From writes parameters
  // only when the hub has them, so their absence below depends on starting from a fresh version.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_TRUE(fx.wrapper.Snapshot->spec->syncObjects.empty());
  EXPECT_TRUE(fx.wrapper.Snapshot->spec->excludedNamespaces.empty());
  EXPECT_FALSE(fx.wrapper.Snapshot->spec->installationParams);
  got = fx.ToNewHub();
  EXPECT_FALSE(got.spec->installationParams);
  EXPECT_TRUE(got.spec->syncObjects.empty());
}

TEST(OPAProfile, CurrentOpaVersionAndNoVersionBound) {
  ProfileFx fx;
  fx.object.spec.opaVersion = "current";
  // A version has to be bound for "current" to be translated, because To writes the OPA version
  // only after the version's settings.
  fx.Snapshot().metadata.name = "v1";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->opaVersion, "3.7.1");
  EXPECT_EQ(fx.rec().spec->version, "v1");

  // Without a version the hub's version part and OPA version stay.
  ProfileFx bare;
  bare.object.spec.opaVersion = "current";
  auto& spec = *bare.rec().spec.get();
  // Marker values: the full comparison below fails if any of them is cleared, or if "current" is
  // translated without a version.
  spec.opaVersion = "hub";
  spec.version = "hub";
  spec.installationParams.emplace().auditInterval = 5;
  spec.syncObjects = {{"g", "v", "k"}};
  spec.excludedNamespaces.emplace_back().processes = {"p"};
  const Profile before = bare.rec();
  ASSERT_TRUE(bare.conv->ConvertTo(*bare.hub));
  EXPECT_EQ(*bare.rec().spec, *before.spec);

  // A version without its spec: an error naming it, after the metadata.
  ProfileFx nospec;
  nospec.object.metadata.name = "p";
  // Made directly and not through the fixture's Snapshot(), whose version has a spec, so that the
  // spec is really absent.
  nospec.wrapper.Snapshot = std::make_shared<config::OPAProfileVersion>();
  auto r = nospec.conv->ConvertTo(*nospec.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "snapshot spec is not set");
  EXPECT_EQ(nospec.rec().metadata->name, "p");
}

// The scheme finds the convertor by the stored object's type, but Init accepts only the wrapper
// for a versioned kind. A caller who passes the object itself gets an error naming both types.
TEST(OPAInit, TheVersionedKindsTakeTheirWrapper) {
  auto conv = types::ProjectScheme().NewConvertorForSpoke(StoredType<config::OPAPolicy>());
  ASSERT_TRUE(conv);
  config::OPAPolicy object;
  auto r = (*conv)->Init(StoredType<config::OPAPolicy>(), &object);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *opa.StoragePolicy got *v2.OPAPolicy");
  auto tmpl = types::ProjectScheme().NewConvertorForSpoke(StoredType<config::OPAConstraintTemplate>());
  ASSERT_TRUE(tmpl);
  // Here the type is right and the pointer is null. The message ends with the binding's kNilText,
  // and the error still counts as an invalid type.
  r = (*tmpl)->Init(ConstraintTemplateRecord::StaticType(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage opa constraint template is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
}

}  // namespace
}  // namespace tkctl::hub::storage::opa
