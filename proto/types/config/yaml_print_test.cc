// The client's YAML printout of configuration records: the embedded type header, object header,
// spec and status nested under their type names (not inlined as in JSON), a list's named header
// under its field name, enumerations as numbers and durations as nanoseconds.
#include <string>

#include <gtest/gtest.h>

#include "pkg/runtime/record/record.h"
#include "proto/types/config/config.rec.h"

namespace tkctl::types::config {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace yaml_print_test {

using record::PrintYAML;

TEST(PrintYAML, EmbeddedPartsStandUnderTheirTypeNames) {
  ManagedAddon a;
  a.typeMeta.apiVersion = "config.plexora/v3";
  a.typeMeta.kind = "Addon";
  a.metadata.name = "a1";
  a.spec.type = "helm";
  a.spec.shareMode = ShareMode::CUSTOM;
  a.status.publishPending = true;
  std::string text = PrintYAML(a);
  EXPECT_EQ(text.substr(0, text.find("\n  displayname:") + 1),
            "toviktypemeta:\n"
            "  apiversion: config.plexora/v3\n"
            "  kind: Addon\n"
            "tovikmeta:\n"
            "  name: a1\n");
  EXPECT_EQ(text.substr(text.find("\nmanagedaddonspec:")),
            "\nmanagedaddonspec:\n"
            "  type: helm\n"
            "  managedaddoncomponents: []\n"
            "  snapshotrefs: []\n"
            "  sharemode: 2\n"
            "managedaddonstatus:\n"
            "  publishedgeneration: \"\"\n"
            "  publishpending: true\n"
            "  projects: []\n");

  // In JSON the type header's keys stand beside metadata.
  auto json = a.MarshalJSON();
  ASSERT_TRUE(json);
  EXPECT_EQ(json->rfind(R"({"apiVersion":"config.plexora/v3","kind":"Addon","metadata":{)", 0), 0u) << *json;
}

TEST(PrintYAML, ListHeaderUnderItsFieldName) {
  ManagedAddonList l;
  l.metadata.count = 1;
  l.Items.emplace_back().metadata.name = "x";
  std::string text = PrintYAML(l);
  EXPECT_EQ(text.substr(0, text.find("items:\n- toviktypemeta:\n")),
            "toviktypemeta:\n"
            "  apiversion: \"\"\n"
            "  kind: \"\"\n"
            "metadata:\n"
            "  count: 1\n"
            "  offset: 0\n"
            "  limit: 0\n");
  EXPECT_NE(text.find("items:\n- toviktypemeta:\n    apiversion: \"\"\n    kind: \"\"\n  tovikmeta:\n    name: x\n"),
            std::string::npos)
      << text;
}

TEST(PrintYAML, DurationsAsNanoseconds) {
  HelmExtra h;
  h.timeout = 90'000'000'000;  // 1m30s
  h.set = {"a=1"};
  EXPECT_EQ(PrintYAML(h),
            "atomic: false\n"
            "wait: false\n"
            "force: false\n"
            "nohooks: false\n"
            "maxhistory: 0\n"
            "rendersubchartnotes: false\n"
            "resetvalues: false\n"
            "reusevalues: false\n"
            "set:\n"
            "- a=1\n"
            "skipcrds: false\n"
            "timeout: 90000000000\n"
            "cleanuponfail: false\n"
            "description: \"\"\n"
            "disableopenapivalidation: false\n"
            "keephistory: false\n"
            "waitforjobs: false\n"
            "waitforuninstall: false\n");
}

}  // namespace yaml_print_test
}  // namespace tkctl::types::config
