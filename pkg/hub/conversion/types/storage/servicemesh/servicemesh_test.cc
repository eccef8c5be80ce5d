// The service mesh kinds: the versioned-object shape (metadata and description key, modification
// time, version name, sharing both ways), each kind's content, and what stays written on failure.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/servicemesh/servicemesh.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"

namespace tkctl::hub::storage::servicemesh {
namespace servicemesh_test {

// The object and a version in a bound wrapper, a convertor and a hub object both made by the
// project scheme, which knows the kind by the stored object record.
template <class W, class Rec>
struct Fixture {
  std::remove_pointer_t<decltype(W::Object)> object;
  W wrapper{&object, std::make_shared<typename W::Version>()};
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  Fixture() {
    conv = std::move(*types::ProjectScheme().NewConvertorForSpoke(Spoke()));
    hub = FreshHub();
    EXPECT_TRUE(conv->Init(W::StaticType(), &wrapper));
    wrapper.Snapshot->spec.emplace();
  }
  static const TypeInfo& Spoke() { return StoredType<std::remove_pointer_t<decltype(W::Object)>>(); }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*types::ProjectScheme().NewForSpoke(Spoke())); }
};

using Profile = Fixture<StorageProfile, servicemeshpb::MeshProfile>;
using ClusterPolicy = Fixture<StorageClusterPolicy, servicemeshpb::ClusterMeshPolicy>;
using ClusterRule = Fixture<StorageClusterMeshRule, servicemeshpb::ClusterMeshRule>;
using NamespaceRule = Fixture<StorageNamespaceMeshRule, servicemeshpb::NamespaceMeshRule>;

constexpr int64_t kOwner = 42;

TEST(ServiceMesh, RegisteredUnderTheStoredObjectsInTheProjectSchemes) {
  Scheme s;
  ASSERT_TRUE(hub::servicemesh::AddToScheme(s));
  ASSERT_TRUE(AddToScheme(s));
  for (const TypeInfo* t : {&StoredType<config::MeshProfile>(), &StoredType<config::ClusterMeshRule>(),
                            &StoredType<config::ClusterMeshPolicy>(), &StoredType<config::NamespaceMeshRule>(),
                            &StoredType<config::NamespaceMeshPolicy>()}) {
    EXPECT_TRUE(s.IsSpokeRegistered(*t)) << t->DisplayName();
    EXPECT_TRUE(types::ProjectScheme().IsSpokeRegistered(*t));
    EXPECT_TRUE(types::AllScheme().IsSpokeRegistered(*t));
    EXPECT_FALSE(types::SystemScheme().IsSpokeRegistered(*t));
  }
  EXPECT_FALSE(s.IsSpokeRegistered(StorageProfile::StaticType()));
  // Init takes the wrapper only: the stored object itself, or a same-named wrapper of another
  // package, is refused.
  Profile fx;
  auto r = fx.conv->Init(Profile::Spoke(), &fx.object);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *servicemesh.StorageProfile got *v2.MeshProfile");
  static const TypeInfo kSecurityProfile{"StorageProfile", "security", nullptr};
  r = fx.conv->Init(kSecurityProfile, &fx.wrapper);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: expected *servicemesh.StorageProfile got *security.StorageProfile");
  r = fx.conv->Init(StorageProfile::StaticType(), nullptr);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "invalid Type: storage mesh profile is nil");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
}

TEST(ServiceMesh, PolicyRoundTripWithSharing) {
  ClusterPolicy fx;
  auto& in = fx.rec();
  auto& md = *in.metadata.get();
  md.name = "p";
  md.labels = {{"l", "1"}};
  md.annotations = {{"a", "2"}};
  md.description = "D";
  md.projectID = ProjectIDText(kOwner);
  auto& spec = *in.spec.get();
  spec.version = "v2";
  spec.rules = {{"r1", "v1", "", false}, {"r2", "v3", "", false}};
  spec.sharing = SharedWith({ProjectIDText(7), ProjectIDText(8)});
  const servicemeshpb::ClusterMeshPolicy before = in;
  const auto old = fx.wrapper.Snapshot;
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));  // the hub's own annotations do not receive the description key
  EXPECT_EQ(old->metadata.name, "");  // the former version record is not modified
  const auto& o = fx.object;
  const auto& v = *fx.wrapper.Snapshot;
  EXPECT_EQ(o.metadata.annotations, (std::map<std::string, std::string>{{"a", "2"}, {"corvane/description", "D"}}));
  EXPECT_EQ(v.metadata.name, "v2");
  EXPECT_EQ(v.metadata.annotations, (std::map<std::string, std::string>{{"corvane/description", "D"}}));
  ASSERT_EQ(v.spec->clusterMeshPolicyRuleAssociationList.size(), 2u);
  EXPECT_EQ(v.spec->clusterMeshPolicyRuleAssociationList[1].ruleName, "r2");
  EXPECT_EQ(v.spec->clusterMeshPolicyRuleAssociationList[1].ruleVersion, "v3");
  EXPECT_EQ(o.spec.shareMode, config::ShareMode::CUSTOM);
  ASSERT_EQ(o.status->projects.size(), 3u);  // A, B, then the owner
  EXPECT_EQ(o.status->projects[2].projectID, md.projectID);

  fx.object.metadata.requestMeta.projectID = kOwner;  // the store knows the owner
  fx.object.metadata.createdAt = record::Time::Unix(100);
  auto out = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*out));
  auto got = dynamic_cast<servicemeshpb::ClusterMeshPolicy&>(*out);
  EXPECT_EQ(got.metadata->modifiedAt->seconds, 100);
  got.metadata.get()->modifiedAt.reset();  // the stored times
  servicemeshpb::ClusterMeshPolicy want = before;
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  EXPECT_EQ(got, want) << got.String();
  // The stored object keeps its description key: the hub received a copy of the map.
  EXPECT_EQ(fx.object.metadata.annotations.count("corvane/description"), 1u);
}

TEST(ServiceMesh, SharingModes) {
  struct Case {
    config::ShareMode mode;
    std::vector<std::string> ids;
    std::string want;  // the hub sharing as JSON, "" for none
  };
  const std::string owner = ProjectIDText(kOwner), other = ProjectIDText(9);
  const Case cases[] = {
      {config::ShareMode::ShareModeNotSet, {other}, ""},
      {static_cast<config::ShareMode>(5), {other}, ""},
      {config::ShareMode::ALL, {other}, R"({"enabled":true,"projects":[{"name":"*"}]})"},
      {config::ShareMode::CUSTOM, {owner}, ""},
      {config::ShareMode::CUSTOM, {owner, other}, R"({"enabled":true,"projects":[{}]})"  /* the id is left out of JSON */},
  };
  for (const auto& c : cases) {
    ClusterPolicy fx;
    fx.object.metadata.requestMeta.projectID = kOwner;
    fx.object.spec.shareMode = c.mode;
    for (const auto& id : c.ids) fx.object.status.emplace().projects.push_back({"", id});
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& s = fx.rec().spec->sharing;
    EXPECT_EQ(s ? s->MarshalJSON().value() : "", c.want) << static_cast<int>(c.mode);
    if (s && !s->projects.empty() && c.mode == config::ShareMode::CUSTOM) {
      EXPECT_EQ(s->projects[0].id, other);
    }
  }
  // Back: disabled gives the owner alone (no sharing when read again), "*" gives ALL.
  ClusterPolicy fx;
  auto& sh = fx.rec().spec.get()->sharing.emplace();
  fx.rec().metadata.get()->projectID = owner;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::CUSTOM);
  ASSERT_EQ(fx.object.status->projects.size(), 1u);
  sh.enabled = true;
  sh.projects = {{"*", ""}, {"", other}};
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::ALL);
  EXPECT_TRUE(fx.object.status->projects.empty());
  // No hub sharing: the stored sharing is left as it was.
  fx.rec().spec.get()->sharing.reset();
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::ALL);
}

TEST(ServiceMesh, MetadataAndModifiedTime) {
  ClusterPolicy fx;
  auto& o = fx.object;
  o.metadata.annotations = {{"corvane/description", "D"}, {"k", "v"}};
  const auto stored = o;
  auto& md = *fx.rec().metadata.get();
  md.labels = {{"hub", "kept"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(md.description, "D");
  EXPECT_EQ(md.annotations, (std::map<std::string, std::string>{{"k", "v"}}));
  EXPECT_EQ(md.labels, (std::map<std::string, std::string>{{"hub", "kept"}}));  // no stored labels
  EXPECT_EQ(o, stored);
  o.metadata.annotations = {{"k", "v"}};
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(md.description, "");
  o.metadata.annotations.clear();
  md.description = "kept";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(md.description, "kept");

  // Hours as seconds: the later of the version's creation and the object's last change.
  struct Case {
    std::optional<int64_t> hub, modified, created, snapshot;
    int64_t want;
  };
  const Case cases[] = {
      {std::nullopt, 10, 0, 11, 11},
      {std::nullopt, 12, 0, 11, 12},
      {std::nullopt, std::nullopt, 9, std::nullopt, 9},
      {13, 12, 0, std::nullopt, 13},
  };
  for (const auto& c : cases) {
    ClusterPolicy t;
    if (c.hub) t.rec().metadata.get()->modifiedAt = record::Timestamp{*c.hub * 3600, 0};
    if (c.modified) t.object.metadata.modifiedAt = record::Time::Unix(*c.modified * 3600);
    t.object.metadata.createdAt = record::Time::Unix(*c.created * 3600);
    if (c.snapshot) t.wrapper.Snapshot->metadata.createdAt = record::Time::Unix(*c.snapshot * 3600);
    else t.wrapper.Snapshot.reset();
    ASSERT_TRUE(t.conv->ConvertTo(*t.hub));
    EXPECT_EQ(t.rec().metadata->modifiedAt->seconds, c.want * 3600) << c.want;
  }

  // A hub without labels or annotations: empty stored maps; the description reaches the version.
  ClusterPolicy b;
  b.object.metadata.labels = {{"old", "x"}};
  b.rec().metadata.get()->description = "D";
  ASSERT_TRUE(b.conv->ConvertFrom(*b.hub));
  EXPECT_TRUE(b.object.metadata.labels.empty());
  EXPECT_TRUE(b.object.metadata.annotations.empty());
  EXPECT_EQ(b.wrapper.Snapshot->metadata.annotations.at("corvane/description"), "D");
  EXPECT_TRUE(b.wrapper.Snapshot->spec->clusterMeshPolicyRuleAssociationList.empty());
  // No snapshot: the version part of the hub is left as it was.
  b.wrapper.Snapshot.reset();
  b.rec().spec.get()->version = "kept";
  ASSERT_TRUE(b.conv->ConvertTo(*b.hub));
  EXPECT_EQ(b.rec().spec->version, "kept");
}

TEST(ServiceMesh, ProfileInstallationParameters) {
  Profile fx;
  auto& p = fx.rec().spec.get()->installationParams.emplace();
  p.enableIngress = true;
  auto& q = p.resourceQuota.emplace();
  q.cpuRequests = "500m";
  q.memoryRequests = "1Gi";
  q.cpuLimits = "1.5";
  const auto before = fx.rec();
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));  // the empty type is read as SelfSigned; the hub object is not changed
  const auto& sp = *fx.wrapper.Snapshot->spec->installationParams;
  EXPECT_EQ(sp.certType, config::MeshCertType::SelfSigned);
  EXPECT_TRUE(sp.enableIngress);
  EXPECT_EQ(sp.resourceQuota->cpuRequests, 500);
  EXPECT_EQ(sp.resourceQuota->memoryRequests, 1024);
  EXPECT_EQ(sp.resourceQuota->cpuLimits, 1500);
  EXPECT_EQ(sp.resourceQuota->memoryLimits, 0);
  EXPECT_EQ(sp.MeshType, "");
  EXPECT_EQ(fx.wrapper.Snapshot->spec->profileName, "");

  // Back to a fresh hub object: what went in, the stored records unchanged.
  fx.rec().spec.get()->version = "";
  const auto object = fx.object;
  const auto version = *fx.wrapper.Snapshot;
  auto back = fx.FreshHub();
  ASSERT_TRUE(fx.conv->ConvertTo(*back));
  EXPECT_EQ(fx.object, object);
  EXPECT_EQ(*fx.wrapper.Snapshot, version);
  auto got = dynamic_cast<servicemeshpb::MeshProfile&>(*back);
  got.metadata.get()->modifiedAt.reset();
  got.metadata.get()->projectID.clear();
  auto want = before;
  want.apiVersion = got.apiVersion;
  want.kind = got.kind;
  auto& wp = *want.spec.get()->installationParams.get();
  wp.certType = "SelfSigned";  // the empty type was stored as 0
  // The quantities come back in the stored units.
  wp.resourceQuota.get()->memoryRequests = "1024Mi";
  wp.resourceQuota.get()->cpuLimits = "1500m";
  EXPECT_EQ(got, want) << got.String();

  // Stored to hub: the four texts, the certificate type by name, a number without a name empty.
  auto& stored = fx.wrapper.Snapshot->spec.get()->installationParams.emplace();
  stored.certType = config::MeshCertType::CertManager;
  auto& sq = stored.resourceQuota.emplace() = config::ResourceQuota();
  sq.cpuRequests = 250;
  sq.memoryRequests = 512;
  sq.memoryLimits = 1024;
  sq.pods = 7;  // not carried
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& hp = *fx.rec().spec->installationParams;
  EXPECT_EQ(hp.certType, "CertManager");
  EXPECT_EQ(hp.resourceQuota->cpuRequests, "250m");
  EXPECT_EQ(hp.resourceQuota->memoryRequests, "512Mi");
  EXPECT_EQ(hp.resourceQuota->cpuLimits, "");
  EXPECT_EQ(hp.resourceQuota->memoryLimits, "1024Mi");
  stored.certType = static_cast<config::MeshCertType>(5);
  stored.resourceQuota.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->installationParams->certType, "");
  EXPECT_FALSE(fx.rec().spec->installationParams->resourceQuota);
  fx.wrapper.Snapshot->spec.get()->installationParams.reset();
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec->installationParams);
}

TEST(ServiceMesh, ProfileFailuresKeepTheFormerSnapshotAndSharing) {
  for (const char* cert : {"selfsigned", "Vault"}) {
    Profile fx;
    const auto former = fx.wrapper.Snapshot;
    fx.object.spec.shareMode = config::ShareMode::ALL;
    auto& h = fx.rec();
    h.metadata.get()->name = "written";
    h.spec.get()->sharing.emplace().enabled = false;
    h.spec.get()->installationParams.emplace().certType = cert;
    auto r = fx.conv->ConvertFrom(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "certificate management type not supported");
    EXPECT_EQ(fx.wrapper.Snapshot, former);
    EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::ALL);
    EXPECT_EQ(fx.object.metadata.name, "written");
  }
  Profile fx;
  const auto former = fx.wrapper.Snapshot;
  fx.rec().spec.get()->installationParams.emplace().resourceQuota.emplace().memoryLimits = "abc";
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Text().starts_with("quantities must match")) << r.error().Text();
  EXPECT_EQ(fx.wrapper.Snapshot, former);
}

TEST(ServiceMesh, RuleArtifacts) {
  ClusterRule fx;
  fx.object.metadata.name = "web";
  auto& v = *fx.wrapper.Snapshot->spec.get();
  v.artifactType = config::ArtifactType::NativeYAML;
  config::File f;
  f.name = "a.yaml";
  f.payload = "kind: X";
  f.fileType = config::FileType::K8sYAMLFile;
  v.artifactFiles = {f};
  v.workloadName = "not read";
  fx.wrapper.Snapshot->metadata.name = "v1";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& spec = *fx.rec().spec;
  EXPECT_EQ(spec.version, "v1");
  ASSERT_TRUE(spec.artifact && spec.artifact->uploadedYAML);
  EXPECT_EQ(spec.artifact->uploadedYAML->paths[0].name, "file://artifacts/web/a.yaml");

  // And back: a new version with the artifact; the rule and workload names stay empty.
  ASSERT_NO_FATAL_FAILURE(FromHubAsIs(fx));
  const auto& nv = *fx.wrapper.Snapshot->spec;
  EXPECT_EQ(nv.artifactType, config::ArtifactType::NativeYAML);
  ASSERT_EQ(nv.artifactFiles.size(), 1u);
  EXPECT_EQ(nv.artifactFiles[0].payload, "kind: X");
  EXPECT_EQ(nv.workloadName, "");

  // A type without a hub form: no artifact, no error.
  fx.wrapper.Snapshot->spec.get()->artifactType = config::ArtifactType::ArtifactTypeNotSet;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_FALSE(fx.rec().spec->artifact);
  // No hub artifact: type 0 and no files.
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  EXPECT_EQ(fx.wrapper.Snapshot->spec->artifactType, config::ArtifactType::ArtifactTypeNotSet);
  EXPECT_TRUE(fx.wrapper.Snapshot->spec->artifactFiles.empty());
  EXPECT_EQ(fx.wrapper.Snapshot->spec->repositoryRef, "");
}

TEST(ServiceMesh, RuleArtifactFailureComesAfterTheSnapshotAndSharing) {
  NamespaceRule fx;
  auto& h = fx.rec();
  h.spec.get()->version = "v9";
  h.spec.get()->sharing.emplace().enabled = false;
  h.spec.get()->artifact.emplace().type = "Helm";  // no variant
  auto r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "unable to convert to artifact spec: invalid Type: invalid artifact type <nil>");
  EXPECT_TRUE(r.error().Is(ErrInvalidType()));
  EXPECT_EQ(fx.wrapper.Snapshot->metadata.name, "v9");
  EXPECT_EQ(fx.wrapper.Snapshot->spec->artifactType, config::ArtifactType::ArtifactTypeNotSet);
  EXPECT_EQ(fx.object.spec.shareMode, config::ShareMode::CUSTOM);

  // The namespace rule leaves a sharing the hub object has when the store yields none.
  NamespaceRule keep;
  keep.rec().spec.get()->sharing.emplace().enabled = true;
  ASSERT_TRUE(keep.conv->ConvertTo(*keep.hub));
  ASSERT_TRUE(keep.rec().spec->sharing);
  EXPECT_TRUE(keep.rec().spec->sharing->enabled);
}

TEST(ServiceMesh, AbsentRecordsAreErrorsNotCrashes) {
  ClusterPolicy fx;
  fx.wrapper.Snapshot->spec.reset();
  auto r = fx.conv->ConvertTo(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "snapshot spec is not set");
  StorageClusterPolicy empty;
  ASSERT_TRUE(fx.conv->Init(StorageClusterPolicy::StaticType(), &empty));
  r = fx.conv->ConvertFrom(*fx.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "storage object is not set");
}

}  // namespace servicemesh_test
}  // namespace tkctl::hub::storage::servicemesh
