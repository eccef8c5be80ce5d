// The integrations group's secret-delivery kinds on the hub road: registered in the schemes,
// documents through the YAML and JSON codecs, and their companion operations.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/hub/testing/documents.h"

namespace tkctl::hub::integrations {
namespace {

using hub::testing::RecordingHydrator;

TEST(IntegrationsScheme, KindsRegisteredPerProject) {
  hub::testing::ExpectRegisteredKinds({"integrations", "plexora", "v3"},
                                      {{"SecretStore", true}, {"SecretSealer", false}, {"SecretProviderClass", false}});
}

// Each row pairs a YAML document with the JSON expected from it. The JSON follows the record's
// field order and drops false values: the sealer's `enabled: false` leaves an empty `sharing`
// object, which is itself kept, and `sharing` comes before `version` although the YAML has them
// the other way round.
const hub::testing::KindDocument kDocuments[] = {
    {"SecretStore", R"(apiVersion: integrations.plexora/v3
kind: SecretStore
metadata:
  name: vault
spec:
  provider: Vault
  config:
    vault:
      host: https://vault.invalid
      authMethod: Kubernetes
      clusters:
      - clusterName: c1
)",
     R"({"apiVersion":"integrations.plexora/v3","kind":"SecretStore","metadata":{"name":"vault"},)"
     R"("spec":{"provider":"Vault","config":{"vault":{"host":"https://vault.invalid","authMethod":"Kubernetes",)"
     R"("clusters":[{"clusterName":"c1"}]}}}})"},
    {"SecretSealer", R"(apiVersion: integrations.plexora/v3
kind: SecretSealer
metadata:
  name: sealer
spec:
  type: KubeSeal
  version: v1
  sharing:
    enabled: false
)",
     R"({"apiVersion":"integrations.plexora/v3","kind":"SecretSealer","metadata":{"name":"sealer"},)"
     R"("spec":{"type":"KubeSeal","sharing":{},"version":"v1"}})"},
    {"SecretProviderClass", R"(apiVersion: integrations.plexora/v3
kind: SecretProviderClass
metadata:
  name: spc
spec:
  provider: AWS
  artifact:
    type: Yaml
    artifact:
      repository: repo
      revision: main
      paths:
      - name: spc.yaml
  parameters:
    region: us-east-1
  secretObject:
  - secretName: db
    type: Opaque
    labels: {app: db}
    data:
    - objectName: db-password
      key: password
)",
     R"({"apiVersion":"integrations.plexora/v3","kind":"SecretProviderClass","metadata":{"name":"spc"},)"
     R"("spec":{"provider":"AWS","artifact":{"type":"Yaml","artifact":{"repository":"repo","revision":"main",)"
     R"("paths":[{"name":"spc.yaml"}]}},"parameters":{"region":"us-east-1"},"secretObject":[{"secretName":"db",)"
     R"("type":"Opaque","labels":{"app":"db"},"data":[{"objectName":"db-password","key":"password"}]}]}})"},
};

TEST(IntegrationsCodec, DocumentsThroughYamlAndJson) {
  for (const auto& d : kDocuments) hub::testing::ExpectDocumentThroughCodecs(d);
}

TEST(IntegrationsHydration, SealerWalksDisabledSharingProviderClassRefusesIt) {
  // The same text is read into both kinds, so the different outcomes come from their hydration
  // rules and not from the input. Sharing is switched off but still lists two projects.
  const char* doc = R"({"metadata":{"project":"p1"},"spec":{"sharing":{"enabled":false,"projects":[{"name":"p2"},{"name":"p3"}]}}})";
  SecretSealer sealer;
  ASSERT_TRUE(sealer.ReadJson(doc, {}));
  RecordingHydrator h1;
  ASSERT_TRUE(sealer.HydrateProject(h1.Fn()));
  // The object's own project is resolved first, then the shared ones in the order listed.
  EXPECT_EQ(h1.calls, (std::vector<std::string>{"p1", "p2", "p3"}));

  SecretProviderClass spc;
  ASSERT_TRUE(spc.ReadJson(doc, {}));
  hub::testing::ExpectSharingListRefused(spc);

  // The provider class wraps the hydrator's error and keeps its code.
  SecretProviderClass own;
  ASSERT_TRUE(own.ReadJson(R"({"metadata":{"project":"p1"}})", {}));
  // The prefix names the step that failed, here the object's own project; a failure among the
  // shared projects has a different one, as shown next.
  EXPECT_EQ(hub::testing::ExpectProjectNotFound(own).Text(),
            "unable to hydrate metadata: rpc error: code = NotFound desc = gone");

  SecretProviderClass shared;
  ASSERT_TRUE(shared.ReadJson(R"({"metadata":{"project":"p1"},"spec":{"sharing":{"enabled":true,"projects":[{"name":"p2"}]}}})", {}));
  RecordingHydrator h4;
  // Only p2 fails, so the walk gets past the object's own project p1 and the error has to come
  // from the sharing step.
  h4.fail_on = "p2";
  EXPECT_EQ(shared.HydrateProject(h4.Fn()).error().Text(), "unable to hydrate sharing project: no such project");

  SecretStore store;
  ASSERT_TRUE(store.ReadJson(R"({"metadata":{"project":"p1"},"status":{"reason":"ok"}})", {}));
  RecordingHydrator h5;
  ASSERT_TRUE(store.HydrateProject(h5.Fn()));
  EXPECT_EQ(h5.calls, std::vector<std::string>{"p1"});
  // A reference to the status interface of the same object, so the reset below also removes the
  // status from what the store writes.
  HubStatus& status = store;
  ASSERT_NE(status.DigestedStatus(), nullptr);
  status.ResetStatus();
  EXPECT_EQ(status.DigestedStatus(), nullptr);
  EXPECT_EQ(store.WriteJson()->find("status"), std::string::npos);
}

TEST(IntegrationsCompanions, VersionOfSealerAndFilesOfProviderClass) {
  SecretSealer sealer;
  // With no spec read yet, the version is an empty string and not an error.
  EXPECT_EQ(sealer.Version(), "");
  ASSERT_TRUE(sealer.ReadJson(R"({"spec":{"version":"v3"}})", {}));
  EXPECT_EQ(sealer.Version(), "v3");
  // The version state stays empty even when a version is set.
  EXPECT_EQ(sealer.VersionState(), "");

  SecretProviderClass git;
  // This artifact names a repository, so its path "a" does not count as an uploaded file: the list
  // is empty, and asking for "a" by name reports that it was not found.
  ASSERT_TRUE(git.ReadJson(R"({"spec":{"artifact":{"type":"Yaml","artifact":{"repository":"r","paths":[{"name":"a"}]}}}})", {}));
  EXPECT_TRUE(git.ArtifactList()->empty());
  EXPECT_EQ(git.ArtifactGet("a").error().Text(), "artifact not found 'a'");

  SecretProviderClass up;
  // Without a repository the same kind of paths are the uploaded files, listed in document order.
  ASSERT_TRUE(up.ReadJson(R"({"spec":{"artifact":{"type":"Yaml","artifact":{"paths":[{"name":"a"},{"name":"b"}]}}}})", {}));
  EXPECT_EQ(*up.ArtifactList(), (std::vector<std::string>{"a", "b"}));
  // Renaming changes the entry in place: b becomes c and stays second.
  ASSERT_TRUE(up.ArtifactResetName("b", "c"));
  EXPECT_EQ(*up.ArtifactList(), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
}  // namespace tkctl::hub::integrations
