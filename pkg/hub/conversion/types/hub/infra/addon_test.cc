// The Addon kind, added as its schema file alone: registered in the schemes by the generated
// rows, read and written by the hub's YAML and JSON codecs, and written in a binary form that
// protoc reads as its own.
#include <gtest/gtest.h>

#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::hub::infra {
namespace {

namespace tu = record::testutil;

const schema::APIGroupVersionKind kAddonGVK{"infra", "plexora", "v3", "Addon"};

TEST(AddonScheme, RegisteredPerProjectWithDefaults) {
  for (const Scheme* s : {&types::AllScheme(), &types::ProjectScheme()}) {
    auto made = s->New(kAddonGVK);
    ASSERT_TRUE(made) << made.error().Text();
    auto* a = dynamic_cast<Addon*>(made->get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->apiVersion, "infra.plexora/v3");
    EXPECT_EQ(a->kind, "Addon");
    EXPECT_TRUE(a->metadata);
    EXPECT_TRUE(a->spec);
    EXPECT_EQ(a->Type().DisplayName(), "*infrapb.Addon");
    // No status: the kind is a Hub, not a HubStatus.
    EXPECT_EQ(dynamic_cast<HubStatus*>(made->get()), nullptr);
    auto list = s->NewList(kAddonGVK);
    ASSERT_TRUE(list) << list.error().Text();
    EXPECT_NE(dynamic_cast<AddonList*>(list->get()), nullptr);
    EXPECT_EQ((*list)->GetKind(), "AddonList");
    EXPECT_EQ((*list)->GetApiVersion(), "infra.plexora/v3");
  }
  EXPECT_FALSE(types::SystemScheme().New(kAddonGVK));
  // The kinds registered before it keep their place.
  auto kinds = types::AllScheme().KnownHubs("infra", "plexora", "v3");
  EXPECT_TRUE(kinds.contains("Addon"));
  EXPECT_TRUE(kinds.contains("Cluster"));
}

constexpr const char* kAddonYaml = R"(apiVersion: infra.plexora/v3
kind: Addon
metadata:
  name: logging
  project: p1
spec:
  version: v1
  namespace: logging
  versionState: active
  artifact:
    type: Helm
    artifact:
      repository: charts-repo
      revision: master
      chartPath:
        name: charts/logging
  sharing:
    enabled: true
    projects:
    - name: p2
)";

constexpr const char* kAddonJson =
    R"({"apiVersion":"infra.plexora/v3","kind":"Addon","metadata":{"name":"logging","project":"p1"},)"
    R"("spec":{"version":"v1","namespace":"logging","artifact":{"type":"Helm","artifact":{"repository":"charts-repo",)"
    R"("revision":"master","chartPath":{"name":"charts/logging"}}},"sharing":{"enabled":true,"projects":[{"name":"p2"}]},)"
    R"("versionState":"active"}})";

TEST(AddonCodec, DocumentThroughYamlAndJson) {
  auto yaml = codec::NewYAMLCodec(types::AllScheme());
  auto decoded = yaml->Decode(kAddonYaml);
  ASSERT_TRUE(decoded) << decoded.error().Text();
  auto* a = dynamic_cast<Addon*>(decoded->get());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->metadata->name, "logging");
  EXPECT_EQ(a->spec->version, "v1");
  EXPECT_EQ(a->spec->namespace_, "logging");
  EXPECT_EQ(a->spec->versionState, "active");
  EXPECT_EQ(a->spec->artifact->type, "Helm");
  ASSERT_TRUE(a->spec->artifact->helmInGitRepo);
  EXPECT_EQ(a->spec->artifact->helmInGitRepo->revision, "master");
  EXPECT_EQ(a->spec->artifact->helmInGitRepo->chartPath->name, "charts/logging");
  ASSERT_EQ(a->spec->sharing->projects.size(), 1u);
  EXPECT_EQ(a->spec->sharing->projects[0].name, "p2");

  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto text = json->Encode(**decoded, {});
  ASSERT_TRUE(text) << text.error().Text();
  EXPECT_EQ(*text, kAddonJson);

  // The JSON document reads back to the same record, and the YAML codec writes it again.
  auto again = json->Decode(kAddonJson);
  ASSERT_TRUE(again) << again.error().Text();
  auto* b = dynamic_cast<Addon*>(again->get());
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(static_cast<const infrapb::Addon&>(*a) == static_cast<const infrapb::Addon&>(*b));
  auto yaml_text = yaml->Encode(**again, {});
  ASSERT_TRUE(yaml_text) << yaml_text.error().Text();
  auto round = yaml->Decode(*yaml_text);
  ASSERT_TRUE(round) << round.error().Text();
  auto* c = dynamic_cast<Addon*>(round->get());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(static_cast<const infrapb::Addon&>(*a) == static_cast<const infrapb::Addon&>(*c)) << *yaml_text;
}

TEST(AddonCodec, ListItemsAsHubs) {
  auto json = codec::NewJSONLCodec(types::AllScheme());
  auto list = json->DecodeList(R"({"apiVersion":"infra.plexora/v3","kind":"AddonList","metadata":{"count":2},)"
                               R"("items":[{"apiVersion":"infra.plexora/v3","kind":"Addon","metadata":{"name":"a"}},)"
                               R"({"apiVersion":"infra.plexora/v3","kind":"Addon","metadata":{"name":"b"},)"
                               R"("spec":{"version":"v2"}}]})");
  ASSERT_TRUE(list) << list.error().Text();
  auto* addons = dynamic_cast<AddonList*>(list->get());
  ASSERT_NE(addons, nullptr);
  ASSERT_EQ(addons->items.size(), 2u);
  EXPECT_EQ(addons->items[1].spec->version, "v2");
  auto hubs = (*list)->GetHubs();
  ASSERT_EQ(hubs.size(), 2u);
  EXPECT_EQ(hubs[0]->GetMetadata()->name, "a");
  EXPECT_EQ(hubs[1]->GetMetadata()->name, "b");
}

// protoc, reading the schema file itself, agrees with the record's binary form both ways.
TEST(AddonBinary, ProtocAgrees) {
  const char* sample = R"(apiVersion: "infra.plexora/v3"
kind: "Addon"
metadata {
  name: "logging"
  project: "p1"
}
spec {
  version: "v1"
  namespace: "logging"
  artifact {
    type: "Helm"
    uploadedHelm {
      chartPath {
        name: "file://chart.tgz"
        data: "\001\002"
      }
      valuesPaths {
        name: "file://values.yaml"
      }
    }
  }
  sharing {
    enabled: true
    projects {
      name: "*"
    }
  }
  versionState: "active"
}
)";
  const std::string file = "types/hub/infrapb/addon.proto";
  const std::string type = "corvane.hub.types.infra.Addon";
  std::string err;
  std::string bytes = tu::ProtocEncode(file, type, sample, &err);
  ASSERT_FALSE(bytes.empty()) << err;
  infrapb::Addon rec;
  ASSERT_TRUE(rec.Unmarshal(bytes)) << tu::Hex(bytes);
  EXPECT_EQ(rec.metadata->project, "p1");
  EXPECT_EQ(rec.spec->namespace_, "logging");
  ASSERT_TRUE(rec.spec->artifact->uploadedHelm);
  EXPECT_EQ(rec.spec->artifact->uploadedHelm->chartPath->data, std::string("\1\2"));
  EXPECT_EQ(rec.spec->artifact->uploadedHelm->valuesPaths.at(0).name, "file://values.yaml");
  EXPECT_EQ(rec.spec->sharing->projects.at(0).name, "*");
  EXPECT_EQ(rec.spec->versionState, "active");

  auto ours = rec.Marshal();
  ASSERT_TRUE(ours) << ours.error().Text();
  EXPECT_EQ(tu::ProtocDecode(file, type, *ours, &err), sample) << err;

  // A record filled through its table (every field of every sub-record, so every member of
  // each oneof too) reads as protoc reads it: the last member of a oneof wins. Read back, it
  // writes exactly the bytes protoc writes for the same content.
  infrapb::Addon filled;
  tu::Fill(infrapb::Addon::kTable, &filled, 4);
  auto filled_bytes = filled.Marshal();
  ASSERT_TRUE(filled_bytes) << filled_bytes.error().Text();
  std::string filled_text = tu::ProtocDecode(file, type, *filled_bytes, &err);
  ASSERT_FALSE(filled_text.empty()) << err;
  infrapb::Addon reread;
  ASSERT_TRUE(reread.Unmarshal(*filled_bytes));
  ASSERT_TRUE(reread.spec->artifact->helmInCatalog);
  EXPECT_FALSE(reread.spec->artifact->uploadedYAML);
  auto reread_bytes = reread.Marshal();
  ASSERT_TRUE(reread_bytes) << reread_bytes.error().Text();
  EXPECT_EQ(tu::ProtocDecode(file, type, *reread_bytes, &err), filled_text) << err;
  EXPECT_EQ(tu::ProtocEncode(file, type, filled_text, &err), *reread_bytes) << err;
}

}  // namespace
}  // namespace tkctl::hub::infra
