// Blueprint: round trip through a published version, inputs unchanged, the stored-to-hub rules
// with and without a snapshot, the policy and profile references both ways, and what stays
// written on each failure.
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "proto/types/hub/commonpb/companions.h"

namespace tkctl::hub::storage::infra {
namespace blueprint_test {

using Rec = infrapb::Blueprint;
namespace commonpb = ::tkctl::types::hub::commonpb;
using Fixture = ConvertorFixture<StorageBlueprint, Rec>;

// The shared valid input. Each profile and the cost profile carry a version, so a failure case can
// clear exactly one and reach the step it wants. The empty projectID and the "P2" are placeholders
// that Hub() replaces. Counts expected further down, such as the 10 excluded components and the
// two project rows, follow from this text, so an edit here must be matched there.
constexpr const char* kHub = R"({
  "metadata": {"name": "bp1", "description": "golden base", "projectID": "",
               "labels": {"team": "a"}, "annotations": {"corvane/lineage": "bp0", "x": "y"}},
  "spec": {
    "version": "v2", "versionState": "active", "type": "golden",
    "defaultAddons": {"enableIngress": true, "enableMonitoring": true,
                      "monitoring": {"metricsServer": {"enabled": false, "discovery": {"namespace": "kube-system"}},
                                     "resources": {"limits": {"cpu": "500m", "memory": "1Gi"}}},
                      "csiSecretStoreConfig": {"syncSecrets": true, "providers": {"aws": true}}},
    "customAddons": [{"name": "a1", "version": "v1", "dependsOn": ["a0"]}],
    "privateKubeAPIProxies": [{"name": "relay1"}],
    "sharing": {"enabled": true, "projects": [{"id": "P2"}]},
    "drift": {"enabled": true, "action": "Deny"},
    "base": {"name": "default", "version": "1.2"},
    "placement": {"fleetValues": ["f1"], "autoPublish": true},
    "opaPolicy": {"opaPolicy": [{"name": "p1", "version": "v1"}], "profile": {"name": "op", "version": "ov"}},
    "networkPolicy": {"profile": {"name": "np", "version": "nv"}, "policies": [{"name": "n1", "version": "v1"}]},
    "serviceMesh": {"profile": {"name": "mp", "version": "mv"}, "policies": [{"name": "m1", "version": "v1"}]},
    "namespaceConfig": {"enableSync": true, "syncType": "Unmanaged"},
    "costProfile": {"name": "cp", "version": "cv"},
    "driftWebhook": {"enabled": false},
    "componentsCriticality": [{"name": "c1", "version": "v3", "selector": "s", "refType": 1, "isGlobal": true,
                               "dependsOn": ["a1"], "isCriticalForSync": 1, "componentType": "Addon"}]
  }
})";

// Parses the text and puts in the project IDs that the tests compare with: 10 for the owner and 12
// for the project shared with. The JSON must have metadata, a spec and at least one sharing
// project, because these are accessed without a check.
Rec Hub(const char* json = kHub) {
  Rec h;
  // EXPECT and not ASSERT, because the ASSERT macros return without a value and so can't be used
  // in a function that returns one.
  EXPECT_TRUE(h.UnmarshalJSON(json));
  h.metadata.get()->projectID = ProjectIDText(10);
  h.spec.get()->sharing.get()->projects[0].id = ProjectIDText(12);
  return h;
}

// What the platform adds when it publishes the version that ConvertFrom attached: the owner
// project, and the snapshot's components and customisations taken from the blueprint.
config::BlueprintSnapshot Publish(config::Blueprint& b) {
  // Written to the blueprint itself, hence the non-const reference: the way back takes the owner
  // project from here. It must be the same 10 that Hub() uses, or the round trip ends with another
  // projectID.
  b.metadata.requestMeta.projectID = 10;
  // Starts from the snapshot that ConvertFrom attached, which already holds the policy, mesh and
  // cost references, the namespace configuration and the webhook configuration. It must be
  // present, as it is dereferenced unchecked.
  config::BlueprintSnapshot s = *b.status.snapshot;
  // The type "Addon" is what makes the way back list these as customAddons. The initialisers go by
  // position, so a change in the order of the SnapshotRef fields changes their meaning here.
  for (const auto& c : b.spec.customComponents) s.spec.components.push_back({c.name, "", "", 0, "", {}, c.publishedGeneration, false, "Addon", c.dependsOn, {}});
  // This entry and the next are there for the ingress and monitoring switches. Their type has to
  // be "System"; one ingress name is enough to turn enableIngress on, though two are excluded when
  // it is off.
  s.spec.components.push_back({"v2-ingress-infra", "", "", 0, "", {}, "", false, "System", {}, {}});
  s.spec.components.push_back({"tovik-prometheus", "", "", 0, "", {}, "", false, "System", {}, {}});
  // Once a snapshot is bound, ConvertTo reads these values from it and not from the blueprint.
  // Without the copies from here down, parts such as drift, the proxies and the base would be
  // missing from the result.
  s.spec.prometheusCustomization = b.spec.prometheusCustomization;
  s.spec.secretStoreCSIDriverCustomization = b.spec.secretStoreCSIDriverCustomization;
  s.spec.relayNetworkNames = b.spec.relayNetworkNames;
  s.spec.driftAction = b.spec.driftAction;
  s.spec.baseSystemBlueprint = b.spec.baseSystemBlueprint;
  s.spec.baseSystemBlueprintVersion = b.spec.baseSystemBlueprintVersion;
  return s;
}

// Converts hub to stored, checks the stored form, plays the platform's publishing step, converts
// back and compares with the input. The snapshot and its copy are declared outside the callback
// because the wrapper keeps a pointer to the first until the way back is done.
TEST(Blueprint, HubToStoredToHubThroughAPublishedVersion) {
  Fixture fx;
  Rec in = Hub();
  config::BlueprintSnapshot published;
  config::BlueprintSnapshot stored_snap;
  // ConvertFrom leaves the hub as it was: no defaultAddons of its own making.
  Rec got = RoundTrip(fx, in, [&] {
    // Runs between the two conversions, when the stored object is filled and no snapshot is bound
    // yet.
    const config::Blueprint& b = fx.object;
    // The hub's "team" label is not stored; the single label here is one that the conversion adds
    // itself.
    EXPECT_EQ(b.metadata.labels, (std::map<std::string, std::string>{{"corvane/pspPolicyType", "cluster-scoped"}}));
    // The description has no field of its own in the stored metadata and travels as an annotation.
    // Of the hub's annotations just the lineage is kept, under its own key.
    EXPECT_EQ(b.metadata.annotations,
              (std::map<std::string, std::string>{{"corvane/description", "golden base"}, {"corvane/lineage", "bp0"}}));
    EXPECT_EQ(b.spec.type, config::BlueprintType::GoldenBlueprint);
    EXPECT_EQ(b.spec.driftAction, config::DriftReconcillationAction::DriftReconcillationActionDeny);
    EXPECT_FALSE(b.spec.validatingWebhookConfig->isEnabled);
    // Of the two switches, ingress accounts for two names and monitoring for the other two: 14 - 2
    // - 2 = 10.
    EXPECT_EQ(b.spec.excludedSystemComponents.size(), 10u);  // 14 names less ingress and monitoring
    EXPECT_EQ(b.spec.opaPolicyRef->profileVersion.name, "ov");
    EXPECT_EQ(b.spec.costProfileRef->version.name, "cv");
    EXPECT_EQ(b.spec.nsConfig.syncType, config::SyncType::Unmanaged);
    EXPECT_TRUE(b.spec.nsConfig.denyOutOfBandNs);
    EXPECT_EQ(b.spec.customComponents[0].publishedGeneration, "v1");
    EXPECT_EQ(b.spec.shareMode, config::ShareMode::CUSTOM);
    // The shared project comes first and the owner is appended after it, so the rows are 12 and
    // then 10.
    ASSERT_EQ(b.status.projects.size(), 2u);
    EXPECT_EQ(b.status.projects[1].projectID, ProjectIDText(10));
    // A failed ASSERT leaves this callback at once, before Publish would dereference the missing
    // snapshot.
    ASSERT_TRUE(b.status.snapshot);
    const config::BlueprintSnapshot& snap = *b.status.snapshot;
    EXPECT_EQ(snap.metadata.displayName, "v2");
    EXPECT_EQ(snap.metadata.annotations.at("corvane/description"), "golden base");
    // The references are written twice, to the blueprint and to its new snapshot, because
    // ConvertTo takes them from a snapshot. The two copies must not drift apart.
    EXPECT_EQ(snap.spec.opaPolicyRef, b.spec.opaPolicyRef);
    EXPECT_EQ(snap.spec.networkPolicyRef, b.spec.networkPolicyRef);
    EXPECT_EQ(snap.spec.meshRef, b.spec.meshRef);
    EXPECT_EQ(snap.spec.costProfileRef, b.spec.costProfileRef);
    EXPECT_EQ(snap.spec.nsConfig, b.spec.nsConfig);
    EXPECT_EQ(snap.spec.validatingWebhookConfig, b.spec.validatingWebhookConfig);
    EXPECT_TRUE(snap.spec.components.empty());  // the platform fills them on publish
    // ConvertFrom puts the new snapshot into the status and does not bind it to the wrapper. The
    // way back would therefore run without one if the test didn't set the pointer below.
    EXPECT_EQ(fx.wrapper.Snapshot, nullptr);

    // Has to come after the checks above, as it changes the object they look at.
    published = Publish(fx.object);
    fx.wrapper.Snapshot = &published;
    // Kept for the comparison after the round trip, which shows that ConvertTo does not write to
    // the bound snapshot.
    stored_snap = published;
  });
  EXPECT_EQ(published, stored_snap);
  // Not carried: hub labels, annotations other than the lineage, the modification time and the
  // critical components' type.
  got.metadata.get()->modifiedAt.reset();
  // The input is cut down to what can survive, instead of loosening the comparison, so the
  // equality below still covers every other field.
  in.metadata.get()->labels.clear();
  in.metadata.get()->annotations.erase("x");
  in.spec.get()->componentsCriticality[0].componentType.clear();
  EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
}

// A snapshot can't stand in for the blueprint: Init refuses a null object even when a snapshot is
// given. The error is checked by its kind as well as its text, since callers can test for it with
// Is.
TEST(Blueprint, InitNeedsTheBlueprintNotTheSnapshot) {
  Fixture fx;
  config::BlueprintSnapshot snap;
  StorageBlueprint only_snapshot{nullptr, &snap};
  auto r = fx.conv->Init(StorageBlueprint::StaticType(), &only_snapshot);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage blueprint object is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
}

// With no snapshot bound, drift, proxies and base are read from the blueprint itself, while
// version, description, custom add-ons and component criticality stay empty. A second fixture
// covers a nearly empty blueprint.
TEST(Blueprint, StoredWithoutSnapshot) {
  Fixture fx;
  auto& b = fx.object;
  // Mixes platform keys with one plain label and one plain annotation. On the hub just "k" and "a"
  // should remain; the description annotation is removed without filling the description field.
  b.metadata = StoredMetadata(
      "bp1", "id1", {{"corvane/pspPolicyType", "cluster-scoped"}, {"corvane/published", "true"}, {"k", "v"}},
      {{"corvane/description", "d"}, {"corvane/resource-hash", "h"}, {"a", "b"}}, 10, record::Time::Unix(100));
  b.spec.driftAction = config::DriftReconcillationAction::DriftReconcillationActionNotify;
  b.spec.relayNetworkNames = {"r1", "r2"};
  b.spec.baseSystemBlueprint = "default";
  b.spec.baseSystemBlueprintVersion = "1.0";
  // The hub's type text is "golden" for a golden blueprint; this one, a system blueprint, reads as
  // "custom".
  b.spec.type = config::BlueprintType::SystemBlueprint;
  b.spec.shareMode = config::ShareMode::CUSTOM;
  // The owner's row is not sharing. With project 10 as the sole row, and also the owner, there is
  // nobody left to share with, so the hub gets no sharing record.
  b.status.projects = {{"", ProjectIDText(10)}};
  // Present in the blueprint but expected to be absent on the hub, because this list is converted
  // only when a snapshot is bound.
  b.spec.componentsCriticality = {{"c1", "g", "", 0, "", {}, "v1", false, "", {}, {}}};
  // This one setting is what makes defaultAddons appear at all; without it and without monitoring
  // there would be no record, as the bare fixture below shows.
  b.spec.secretStoreCSIDriverCustomization.enableSecretRotation = true;
  b.spec.placement.fleets = {"f1"};
  const config::Blueprint before = b;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(b, before);
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->description, "");  // only a snapshot carries it
  EXPECT_EQ(h.metadata->labels, (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(h.metadata->annotations, (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_EQ(h.metadata->projectID, ProjectIDText(10));
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 100);
  EXPECT_TRUE(h.spec->driftWebhook->enabled);  // no webhook config stored
  EXPECT_EQ(h.spec->drift->action, "Notify");
  ASSERT_EQ(h.spec->privateKubeAPIProxies.size(), 2u);
  EXPECT_EQ(h.spec->privateKubeAPIProxies[1].name, "r2");
  EXPECT_EQ(h.spec->base->version, "1.0");
  EXPECT_EQ(h.spec->type, "custom");
  // The hub version is the display name of the snapshot, so there is none here.
  EXPECT_EQ(h.spec->version, "");
  EXPECT_TRUE(h.spec->customAddons.empty());
  EXPECT_TRUE(h.spec->componentsCriticality.empty());
  EXPECT_FALSE(h.spec->sharing);  // CUSTOM listing only the owner
  EXPECT_FALSE(h.spec->opaPolicy);
  EXPECT_EQ(h.spec->placement->fleetValues, std::vector<std::string>{"f1"});
  // Every switch false: only the secret store customisation.
  ASSERT_TRUE(h.spec->defaultAddons);
  EXPECT_FALSE(h.spec->defaultAddons->enableIngress);
  EXPECT_TRUE(h.spec->defaultAddons->csiSecretStoreConfig->enableSecretRotation);

  // Neither customisation: no default add-ons at all; ALL sharing; golden.
  Fixture bare;
  bare.object.spec.type = config::BlueprintType::GoldenBlueprint;
  // ALL needs no project rows: it becomes a single project named "*".
  bare.object.spec.shareMode = config::ShareMode::ALL;
  ASSERT_TRUE(bare.conv->ConvertTo(*bare.hub));
  EXPECT_FALSE(bare.rec().spec->defaultAddons);
  // Unset stored values give absent records, not empty ones, so a reader can tell "not configured"
  // from "configured as off".
  EXPECT_FALSE(bare.rec().spec->drift);
  EXPECT_FALSE(bare.rec().spec->placement);
  EXPECT_FALSE(bare.rec().spec->base);
  EXPECT_EQ(bare.rec().spec->type, "golden");
  ASSERT_EQ(bare.rec().spec->sharing->projects.size(), 1u);
  EXPECT_EQ(bare.rec().spec->sharing->projects[0].name, "*");
}

// With a snapshot bound, most of the spec comes from it, while componentsCriticality still comes
// from the blueprint. The values marked as not read are set on the blueprint so that a mix-up of
// the two sources shows.
TEST(Blueprint, SnapshotPartsToHub) {
  Fixture fx;
  config::BlueprintSnapshot snap;
  fx.wrapper.Snapshot = &snap;
  // The hub takes the later of this and the snapshot's creation time: 300 against 200 gives 300.
  // The later fixture turns the order round with 100 against 500.
  fx.object.metadata.modifiedAt = record::Time::Unix(300);
  fx.object.spec.driftAction = config::DriftReconcillationAction::DriftReconcillationActionDeny;  // not read
  fx.object.spec.relayNetworkNames = {"not-read"};
  // Read from the blueprint even though a snapshot is bound; the snapshot's presence decides
  // whether the list is converted.
  fx.object.spec.componentsCriticality = {{"c1", "g", "sel", 4, "w1", config::SnapshotRefType::SnapshotWorkload, "v1",
                                           true, "Addon", {"d"}, config::IsCritical::Yes}};
  snap.metadata.createdAt = record::Time::Unix(200);
  snap.metadata.displayName = "v7";
  // The type decides where an entry goes, and it is compared exactly. "Addon" and "Managed Addon"
  // give a1, m1 and rook-ceph as custom add-ons, "System" turns on ingress, and "system" for
  // calico matches neither group.
  snap.spec.components = {{"a1", "", "", 0, "", {}, "1", false, "Addon", {"x"}, {}},
                          {"m1", "", "", 0, "", {}, "2", false, "Managed Addon", {}, {}},
                          {"rook-ceph", "", "", 0, "", {}, "", false, "Addon", {}, {}},
                          {"v2-ingress-infra", "", "", 0, "", {}, "", false, "System", {}, {}},
                          {"calico", "", "", 0, "", {}, "", false, "system", {}, {}}};
  auto& opa = snap.spec.opaPolicyRef.emplace();
  opa.profile.name = "op";  // no profile version: only the policies
  opa.OPAPolicies.push_back({});
  opa.OPAPolicies[0].policy.name = "p1";
  opa.OPAPolicies[0].version.name = "v1";
  auto& np = snap.spec.networkPolicyRef.emplace();
  np.profile.name = "np";
  np.profile.version = "nv";
  // n2 has no version and is left out, so one of the two policies reaches the hub.
  np.policies = {{"n1", "v1", {}}, {"n2", "", {}}};
  auto& mesh = snap.spec.meshRef.emplace();
  mesh.profile.name = "mp";
  mesh.profile.version = "mv";
  // The entry without a name is left out in the same way, which leaves m1 alone.
  mesh.policies = {{"", "v1", {}}, {"m1", "v1", {}}};
  snap.spec.costProfileRef.emplace().profile.name = "cp";
  snap.spec.costProfileRef.get()->version.name = "cv";
  snap.spec.nsConfig.denyOutOfBandNs = true;
  // The copy lets the check after the call show that the snapshot was only read.
  const config::BlueprintSnapshot before = snap;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(snap, before);
  const auto& spec = *fx.rec().spec;
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 300);  // the later of the two
  EXPECT_EQ(spec.version, "v7");
  ASSERT_EQ(spec.customAddons.size(), 3u);  // Addon and Managed Addon, not System
  EXPECT_EQ(spec.customAddons[0].dependsOn, std::vector<std::string>{"x"});
  EXPECT_EQ(spec.customAddons[1].name, "m1");
  EXPECT_TRUE(spec.defaultAddons->enableIngress);
  EXPECT_FALSE(spec.defaultAddons->enableRookCeph);  // not of type System
  EXPECT_FALSE(spec.defaultAddons->enableCalicoCni);  // "system" is not "System"
  ASSERT_EQ(spec.componentsCriticality.size(), 1u);
  const auto& c = spec.componentsCriticality[0];
  EXPECT_EQ(c.workloadID, "w1");
  EXPECT_EQ(c.refType, infrapb::SnapshotRefType::SnapshotWorkload);
  EXPECT_EQ(c.isCriticalForSync, infrapb::IsCritical::Yes);
  // These two fields stay empty on the hub for critical components.
  EXPECT_EQ(c.publishedGeneration, "");
  EXPECT_EQ(c.revision, "");
  // The snapshot has no drift action of its own, and the Deny on the blueprint is not used as a
  // fallback.
  EXPECT_FALSE(spec.drift);
  EXPECT_TRUE(spec.privateKubeAPIProxies.empty());
  ASSERT_TRUE(spec.opaPolicy);
  // A profile needs both name and version to be carried. This one has no version, so it is dropped
  // alone and the policies beside it still reach the hub.
  EXPECT_FALSE(spec.opaPolicy->profile);
  EXPECT_EQ(spec.opaPolicy->opaPolicy[0].version, "v1");
  ASSERT_EQ(spec.networkPolicy->policies.size(), 1u);
  EXPECT_EQ(spec.networkPolicy->profile->version, "nv");
  ASSERT_EQ(spec.serviceMesh->policies.size(), 1u);
  EXPECT_EQ(spec.serviceMesh->policies[0].name, "m1");
  EXPECT_EQ(spec.costProfile->version, "cv");
  ASSERT_TRUE(spec.namespaceConfig);
  // The snapshot sets just denyOutOfBandNs; that gives the record, with sync off and the type
  // reading as Managed.
  EXPECT_FALSE(spec.namespaceConfig->enableSync);
  EXPECT_EQ(spec.namespaceConfig->syncType, "Managed");

  // A snapshot newer than the blueprint gives its own time; references without their profile
  // or list give nothing.
  Fixture later;
  config::BlueprintSnapshot s2;
  s2.metadata.createdAt = record::Time::Unix(500);
  // A profile name with no version and no policies leaves nothing to show, so the whole
  // networkPolicy is absent. The mesh below follows the same rule.
  s2.spec.networkPolicyRef.emplace().profile.name = "np";
  s2.spec.meshRef.emplace().profile.name = "mp";
  // The reverse gap: a version without a profile name gives no cost profile either.
  s2.spec.costProfileRef.emplace().version.name = "cv";
  later.wrapper.Snapshot = &s2;
  later.object.metadata.createdAt = record::Time::Unix(100);
  ASSERT_TRUE(later.conv->ConvertTo(*later.hub));
  EXPECT_EQ(later.rec().metadata->modifiedAt->seconds, 500);
  EXPECT_FALSE(later.rec().spec->networkPolicy);
  EXPECT_FALSE(later.rec().spec->serviceMesh);
  EXPECT_FALSE(later.rec().spec->costProfile);
  EXPECT_FALSE(later.rec().spec->namespaceConfig);
  // A policy list read as present though empty still gives the record.
  record::SetPresent(*s2.spec.networkPolicyRef.get(), 2);
  // Converts into the same hub again. Nothing but the presence mark has changed since the last
  // call, so the networkPolicy that now appears is due to it; the profile is still missing, as its
  // version is empty.
  ASSERT_TRUE(later.conv->ConvertTo(*later.hub));
  ASSERT_TRUE(later.rec().spec->networkPolicy);
  EXPECT_FALSE(later.rec().spec->networkPolicy->profile);
}

// ConvertTo does not roll back: when it fails, the hub keeps what the earlier steps wrote. This
// pins the point of failure, so moving the add-ons step changes what a caller finds after an
// error.
TEST(Blueprint, ToHubFailsOnAnInvalidPrometheusLimit) {
  Fixture fx;
  fx.object.metadata.name = "bp1";
  fx.object.metadata.createdAt = record::Time::Unix(100);
  fx.object.spec.prometheusCustomization.resources.emplace().limits.emplace().cpu = "two";
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("invalid prometheus cpu/memory limit: ")) << r.error().Text();
  // Written before the failure: metadata, the drift webhook and the time; not the rest.
  EXPECT_EQ(fx.rec().metadata->name, "bp1");
  EXPECT_TRUE(fx.rec().spec->driftWebhook);
  // The blueprint has no modification time here, so its creation time of 100 is used.
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 100);
  EXPECT_FALSE(fx.rec().spec->defaultAddons);
  // The type is set after the add-ons and so is still empty, although an unset stored type would
  // otherwise become text.
  EXPECT_EQ(fx.rec().spec->type, "");
}

// Each case breaks one value of a valid hub and checks both the error and what is already stored,
// which fixes the order of the steps: OPA, network, mesh, namespace, cost, then the remaining
// parts, and the type after them. Moving a step breaks the case next to it.
TEST(Blueprint, FromHubFailuresInOrder) {
  struct Case {
    const char* name;
    std::function<void(infrapb::BlueprintSpec&)> edit;
    const char* message;
    bool status;                    // an invalid-argument status error
    std::function<void(const config::Blueprint&)> written;  // what the earlier steps wrote
  } cases[] = {
      {"opa", [](auto& s) { s.opaPolicy.get()->profile.get()->version.clear(); }, "OpaPolicy.Profile.Version cannot be empty",
       true, [](const config::Blueprint& b) {
         // The snapshot is attached and the exclusions are written before the first policy check,
         // so they exist even when the very first reference fails.
         EXPECT_TRUE(b.status.snapshot);
         EXPECT_FALSE(b.spec.excludedSystemComponents.empty());
         EXPECT_FALSE(b.spec.opaPolicyRef);
       }},
      {"network", [](auto& s) { s.networkPolicy.get()->profile.get()->version.clear(); },
       "NetworkPolicy.Profile.Version cannot be empty", true, [](const config::Blueprint& b) {
         EXPECT_TRUE(b.spec.opaPolicyRef);
         // A step that succeeds writes its reference to the blueprint and to the snapshot before
         // the next step starts, so the two agree even after a later failure.
         EXPECT_TRUE(b.status.snapshot->spec.opaPolicyRef);
         EXPECT_FALSE(b.spec.networkPolicyRef);
       }},
      {"mesh", [](auto& s) { s.serviceMesh.get()->profile.get()->version.clear(); }, "ServiceMesh.Profile.Version cannot be empty",
       true, [](const config::Blueprint& b) {
         EXPECT_TRUE(b.spec.networkPolicyRef);
         EXPECT_FALSE(b.spec.meshRef);
       }},
      {"namespace", [](auto& s) { s.namespaceConfig.get()->syncType = "sometimes"; },
       "invalid SyncType. It must be either Managed(default) or Unmanaged; case-insensitive", true,
       [](const config::Blueprint& b) {
         EXPECT_TRUE(b.spec.meshRef);
         EXPECT_FALSE(b.spec.nsConfig.denyOutOfBandNs);
       }},
      {"cost", [](auto& s) { s.costProfile.get()->version.clear(); }, "CostProfile.Version cannot be empty", true,
       [](const config::Blueprint& b) {
         // The namespace step has finished here, including its copy in the snapshot, while the
         // custom components are not reached until after the cost profile.
         EXPECT_TRUE(b.status.snapshot->spec.nsConfig.denyOutOfBandNs);
         EXPECT_FALSE(b.spec.costProfileRef);
         EXPECT_TRUE(b.spec.customComponents.empty());
       }},
      {"type", [](auto& s) { s.type = "Golden"; }, "acceptable blueprint types are [custom, golden]", false,
       [](const config::Blueprint& b) {
         // The type is compared exactly, so "Golden" with a capital is refused and the field stays
         // unset. Components, placement, sharing and labels are in place by then.
         EXPECT_EQ(b.spec.type, config::BlueprintType::BlueprintTypeNotSet);
         EXPECT_EQ(b.spec.customComponents.size(), 1u);
         EXPECT_EQ(b.spec.placement.fleets, std::vector<std::string>{"f1"});
         EXPECT_EQ(b.spec.shareMode, config::ShareMode::CUSTOM);
         EXPECT_EQ(b.metadata.labels.at("corvane/pspPolicyType"), "cluster-scoped");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case, because a failed conversion leaves its partial writes in the
    // object.
    Fixture fx;
    Rec h = Hub();
    c.edit(*h.spec.get());
    static_cast<Rec&>(fx.rec()) = h;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    // Errors for missing versions and the sync type carry the gRPC code and its text prefix. The
    // type error is a plain one, so its text has no prefix and no code is checked.
    if (c.status) {
      EXPECT_EQ(r.error().Text(), std::string("rpc error: code = InvalidArgument desc = ") + c.message);
      EXPECT_EQ(commonpb::CodeOf(r.error()), commonpb::RpcStatus::InvalidArgument);
    } else {
      EXPECT_EQ(r.error().Text(), c.message);
    }
    // The metadata is written before any step that can fail in these cases.
    EXPECT_EQ(fx.object.metadata.name, "bp1");
    c.written(fx.object);
  }
}

// Uses a stored object that already has values, to show which fields ConvertFrom appends to,
// merges or leaves alone, and a hub with parts removed or odd, to show the defaults.
TEST(Blueprint, FromHubRules) {
  Fixture fx;
  Rec h = Hub();
  auto& spec = *h.spec.get();
  h.metadata.get()->annotations.clear();
  spec.defaultAddons.reset();
  // A missing webhook record means enabled; just an explicit false turns it off.
  spec.driftWebhook.reset();
  // The action counts only while drift is enabled, so "Deny" here ends as NotSet.
  spec.drift.get()->enabled = false;  // with "Deny"
  spec.type.clear();
  // The name "default" overrides the version given with it: "nv" becomes "latest".
  spec.networkPolicy.get()->profile.get()->name = "default";
  spec.networkPolicy.get()->policies.push_back({});  // no name: dropped
  spec.serviceMesh.get()->policies.push_back({});    // no name: kept
  spec.opaPolicy.get()->profile.reset();             // only the policies
  spec.sharing.get()->projects.push_back({});
  // One "*" entry among the projects turns the sharing into ALL, even though project 12 is listed
  // too.
  spec.sharing.get()->projects.back().name = "*";
  spec.placement.get()->fleetValues.clear();
  static_cast<Rec&>(fx.rec()) = h;
  auto& b = fx.object;
  // The values from here down were there before the call; each differs from what the hub would
  // write, so a replacement can be told from an addition.
  b.metadata.labels = {{"kept", "1"}};
  b.spec.excludedSystemComponents = {{"earlier", "", "", 0, "", {}, "", false, "", {}, {}}};
  b.spec.relayNetworkNames = {"r0"};
  b.spec.placement.fleets = {"old"};
  b.status.projects = {{"", "kept"}};
  config::BlueprintSnapshot bound;
  fx.wrapper.Snapshot = &bound;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(bound, config::BlueprintSnapshot());  // the bound snapshot is not written
  EXPECT_FALSE(fx.rec().spec->defaultAddons);     // nor the caller's hub
  EXPECT_EQ(b.metadata.labels, (std::map<std::string, std::string>{{"corvane/pspPolicyType", "cluster-scoped"}, {"kept", "1"}}));
  // The description becomes an annotation of the blueprint only when the hub has annotations; the
  // snapshot gets it in either case.
  EXPECT_TRUE(b.metadata.annotations.empty());  // the hub has none
  EXPECT_EQ(b.status.snapshot->metadata.annotations.at("corvane/description"), "golden base");
  EXPECT_TRUE(b.spec.validatingWebhookConfig->isEnabled);
  EXPECT_TRUE(b.status.snapshot->spec.validatingWebhookConfig->isEnabled);
  EXPECT_EQ(b.spec.driftAction, config::DriftReconcillationAction::DriftReconcillationActionNotSet);
  EXPECT_EQ(b.spec.type, config::BlueprintType::CustomBlueprint);
  EXPECT_EQ(b.spec.excludedSystemComponents.size(), 1u + 14u);  // appended, every set excluded
  EXPECT_EQ(b.spec.excludedSystemComponents[0].name, "earlier");
  EXPECT_EQ(b.spec.networkPolicyRef->profile.version, "latest");
  EXPECT_EQ(b.spec.networkPolicyRef->policies.size(), 1u);
  EXPECT_EQ(b.spec.meshRef->policies.size(), 2u);
  EXPECT_TRUE(b.spec.opaPolicyRef->profile.name.empty());
  EXPECT_EQ(b.spec.opaPolicyRef->OPAPolicies.size(), 1u);
  // Proxies are appended, so converting twice into the same object would list relay1 twice.
  EXPECT_EQ(b.spec.relayNetworkNames, (std::vector<std::string>{"r0", "relay1"}));
  EXPECT_EQ(b.spec.placement.fleets, std::vector<std::string>{"old"});  // no fleet values given
  // Placement is merged field by field: the empty fleet list leaves "old" in place, while
  // autoPublish is still taken over.
  EXPECT_TRUE(b.spec.placement.autoPublish);
  EXPECT_EQ(b.spec.shareMode, config::ShareMode::ALL);
  EXPECT_EQ(b.status.projects.size(), 1u);  // nothing appended for "*"
  EXPECT_EQ(b.spec.componentsCriticality[0].publishedGeneration, "");
  EXPECT_EQ(b.spec.componentsCriticality[0].componentType, "");  // not carried

  // Drift and sharing variants.
  struct Case {
    // Each case starts again from the valid hub and changes one setting; rows lists the project
    // IDs expected in the status, in order. Disabled sharing still records the owner, whereas a
    // missing sharing record writes no row at all.
    const char* name;
    std::function<void(infrapb::BlueprintSpec&)> edit;
    config::DriftReconcillationAction drift;
    std::vector<std::string> rows;
  } cases[] = {
      {"notify", [](auto& s) { s.drift.get()->action = "Notify"; }, config::DriftReconcillationAction::DriftReconcillationActionNotify,
       {ProjectIDText(12), ProjectIDText(10)}},
      {"deny in lower case", [](auto& s) { s.drift.get()->action = "deny"; },
       config::DriftReconcillationAction::DriftReconcillationActionNotSet, {ProjectIDText(12), ProjectIDText(10)}},
      {"sharing disabled", [](auto& s) { s.sharing.get()->enabled = false; },
       config::DriftReconcillationAction::DriftReconcillationActionDeny, {ProjectIDText(10)}},
      {"no sharing", [](auto& s) { s.sharing.reset(); }, config::DriftReconcillationAction::DriftReconcillationActionDeny, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture v;
    Rec vh = Hub();
    c.edit(*vh.spec.get());
    static_cast<Rec&>(v.rec()) = vh;
    ASSERT_TRUE(v.conv->ConvertFrom(*v.hub));
    EXPECT_EQ(v.object.spec.driftAction, c.drift);
    EXPECT_EQ(ProjectIDs(v.object.status.projects), c.rows);
    // Empty rows also mark the case without sharing, the one where the mode stays unset; a case
    // with at least the owner's row expects CUSTOM.
    EXPECT_EQ(v.object.spec.shareMode, c.rows.empty() ? config::ShareMode::ShareModeNotSet : config::ShareMode::CUSTOM);
  }
}

}  // namespace blueprint_test
}  // namespace tkctl::hub::storage::infra
