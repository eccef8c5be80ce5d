// Environments, their labels, resources and run events, and environment templates: every
// schema file against protoc and in both JSON forms, the text forms of EnvironmentState and
// ResourceType in records, declared keys, and presence of the three-state booleans.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/enum_text_checks.h"
#include "pkg/runtime/record/testing/oracle.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/eaas/types/v1/forms_testing.h"
#include "proto/common/types/v1/driver.rec.h"
#include "proto/eaas/types/v1/environment.rec.h"
#include "proto/eaas/types/v1/environmentlabel.rec.h"
#include "proto/eaas/types/v1/environmentresources.rec.h"
#include "proto/eaas/types/v1/environmenttemplate.rec.h"
#include "proto/eaas/types/v1/event.rec.h"

namespace tkctl::eaas::types::v1 {
// Named, not anonymous: the module's tests are compiled as unity files.
namespace environment_test {

namespace tu = record::testutil;

// Both the comparison with protoc and the JSON test walk this table, so a row added here brings
// its schema file under both.
const tu::SchemaFile kFiles[] = {
    {&kFile_environment, "eaas/types/v1/environment.proto", 1, 5},
    {&kFile_environmentlabel, "eaas/types/v1/environmentlabel.proto", 0, 2},
    {&kFile_environmentresources, "eaas/types/v1/environmentresources.proto", 0, 2},
    {&kFile_environmenttemplate, "eaas/types/v1/environmenttemplate.proto", 1, 8},
    {&kFile_event, "eaas/types/v1/event.proto", 0, 8},
};

TEST(EaasEnvironments, SchemaFilesAgreeWithProtoc) { tu::ExpectSchemaFilesAgreeWithProtoc(kFiles); }

TEST(EaasEnvironments, BothJsonFormsOfEveryRecord) {
  for (const auto& f : kFiles) tu::ExpectBothJsonFormsOfEveryRecord(*f.file);
}

TEST(EaasEnvironments, BytesAndJsonTheRecordsFix) {
  EnvironmentStatus zero, failed;
  // Resizing adds one default element. It still takes two bytes, 12 00 (field 2, length 0), while
  // the state left at 0 adds nothing.
  zero.resources.resize(1);
  failed.state = EnvironmentState::ENVIRONMENT_STATE_FAILED;
  EnvironmentSpec keyed;
  // One empty element per list is enough to make its key appear. The tags 2a, 3a and 4a are fields
  // 5, 7 and 9, each with length 0; the keys keep their underscores in the plain form and become
  // camel case in the other.
  keyed.env_vars.resize(1);
  keyed.schedule_optouts.resize(1);
  keyed.reconcile_resources.resize(1);
  EnvironmentResourceCompoundRef untyped, dynamic;
  untyped.name = "r";
  dynamic.type = ResourceType::RESOURCE_TYPE_DYNAMIC;
  EnvironmentTemplateCompoundRef pinned;
  pinned.versionState = common::types::v1::VersionState::VERSION_STATE_ACTIVE;
  EnvironmentTemplateSpec trigger_off, trigger_on;
  // A present false differs from an absent value: the record is written with an empty body, 62 00
  // (field 12), and true as 62 02 08 01. The third state, unset, is the default spec in the table
  // below, which gives no bytes.
  trigger_off.triggerOnChange = common::types::v1::BoolValue{};
  trigger_on.triggerOnChange = common::types::v1::BoolValue{true};
  WorkflowDetails workflow;
  // A map entry is encoded as a small record with the key in field 1 and the value in field 2: 0a
  // 01 6b 12 01 76 is six bytes, hence the 12 06 in front of it.
  workflow.labels = {{"k", "v"}};
  workflow.completedState = "cancelled";
  Event event;
  event.eventId = "e";
  event.action = "deploy";

  // FormsOf encodes its record while this array is being built, so every record has to be complete
  // before this point; later changes would not show in the table.
  const testing::FormsCase cases[] = {
      {"state 0 left out", testing::FormsOf(zero), "12 00", R"({"resources":[{}]})", nullptr},
      {"failed", testing::FormsOf(failed), "20 03", R"({"state":"failed"})", R"({"state":"ENVIRONMENT_STATE_FAILED"})"},
      {"declared keys", testing::FormsOf(keyed), "2a 00 3a 00 4a 00",
       R"({"env_vars":[{}],"schedule_optouts":[{}],"reconcile_resources":[{}]})",
       R"({"envVars":[{}],"scheduleOptouts":[{}],"reconcileResources":[{}]})"},
      {"entry of type 0", testing::FormsOf(untyped), "1a 01 72", R"({"name":"r"})", nullptr},
      {"dynamic entry", testing::FormsOf(dynamic), "08 01", R"({"type":"dynamic"})", R"({"type":"RESOURCE_TYPE_DYNAMIC"})"},
      {"read-only version state", testing::FormsOf(pinned), "18 02", R"({"versionState":"active"})",
       R"({"versionState":"VERSION_STATE_ACTIVE"})"},
      {"no trigger on change", testing::FormsOf(EnvironmentTemplateSpec{}), "", "{}", nullptr},
      {"trigger on change false", testing::FormsOf(trigger_off), "62 00", R"({"triggerOnChange":false})",
       R"({"triggerOnChange":{}})"},
      {"trigger on change true", testing::FormsOf(trigger_on), "62 02 08 01", R"({"triggerOnChange":true})",
       R"({"triggerOnChange":{"value":true}})"},
      {"workflow words are text", testing::FormsOf(workflow), "12 06 0a 01 6b 12 01 76 32 09 63 61 6e 63 65 6c 6c 65 64",
       R"({"labels":{"k":"v"},"completedState":"cancelled"})", nullptr},
      {"event without field 3", testing::FormsOf(event), "0a 01 65 3a 06 64 65 70 6c 6f 79",
       R"({"eventId":"e","action":"deploy"})", nullptr},
  };
  testing::ExpectForms(cases);
  // Presence survives both forms: absent, false and true stay apart.
  for (const auto* spec : {&trigger_off, &trigger_on}) {
    // ExpectForms compares bytes written again after a read, whereas this compares the decoded
    // records themselves. Each form gets a fresh target so that one read cannot supply what the
    // other missed.
    EnvironmentTemplateSpec from_bytes, from_plain;
    ASSERT_TRUE(from_bytes.Unmarshal(*spec->Marshal()));
    ASSERT_TRUE(from_plain.UnmarshalPlainJSON(*spec->MarshalPlainJSON()));
    EXPECT_EQ(from_bytes, *spec);
    EXPECT_EQ(from_plain, *spec);
  }
  // A JSON null leaves the boolean unset, unlike the JSON false above, which makes it present and
  // false.
  EnvironmentTemplateSpec absent;
  ASSERT_TRUE(absent.UnmarshalPlainJSON(R"({"triggerOnChange":null})"));
  EXPECT_FALSE(absent.triggerOnChange);
}

// The two enumerations' text forms, alone and in records.
TEST(EaasEnvironments, TextForms) {
  tu::ExpectTextForm(EnvironmentState_table);
  tu::ExpectTextForm(ResourceType_table);
  // For an undeclared number ToString falls back to its digits, but MarshalJSON fails, so code
  // that writes JSON has to handle the error.
  EXPECT_EQ(ToString(static_cast<EnvironmentState>(7)), "7");
  auto undeclared = MarshalJSON(static_cast<EnvironmentState>(7));
  ASSERT_FALSE(undeclared);
  EXPECT_EQ(undeclared.error().Text(), "invalid enum - 7");
  // Alone, the zero value is written as null; as a field of a record it is left out, as the first
  // case of the previous test shows.
  EXPECT_EQ(*MarshalJSON(EnvironmentState::ENVIRONMENT_STATE_UNSPECIFIED), "null");
  EXPECT_EQ(ToString(ResourceType::RESOURCE_TYPE_STATIC), "static");
  struct Case {
    const char* doc;
    int32_t state;  // after the read, from 1
    const char* error;
  } cases[] = {
      {R"({"state":"FAILED"})", 3, ""},
      {R"({"state":"failed"})", 3, ""},
      {R"({"state":"Failed"})", 3, ""},
      {R"({"state":""})", 0, ""},
      {R"({"state":null})", 0, ""},
      {R"({"state":"unspecified"})", 0, ""},
      {R"({"state":"gone"})", 1, "invalid enum string - gone"},
  };
  for (const auto& c : cases) {
    EnvironmentStatus status;
    // Starting from a state other than 0 makes the rows that expect 0 meaningful: the empty text,
    // null and "unspecified" must overwrite the old value, and a read that did nothing would fail.
    status.state = EnvironmentState::ENVIRONMENT_STATE_ACTIVE;
    auto r = status.UnmarshalPlainJSON(c.doc);
    // The message is compared whole, so the record's reader has to pass on the enumeration's error
    // without adding the field's name.
    EXPECT_EQ(r ? "" : r.error().Text(), c.error) << c.doc;
    if (r) {
      EXPECT_EQ(static_cast<int32_t>(status.state), c.state) << c.doc;
    }
  }
  EnvironmentResourceCompoundRef entry;
  // The type is matched without regard to case, while kind is ordinary text and is kept as
  // written.
  ASSERT_TRUE(entry.UnmarshalPlainJSON(R"({"type":"DYNAMIC","kind":"resourcetemplate"})"));
  EXPECT_EQ(entry.type, ResourceType::RESOURCE_TYPE_DYNAMIC);
  EXPECT_EQ(entry.kind, "resourcetemplate");
}

// Sensitive variables, environment variables and files, kubeconfigs and registry passwords are
// kept by the binary and both JSON forms and never shown by the text form; values not marked
// sensitive are shown.
TEST(EaasEnvironments, SecretsStayOutOfTheTextForm) {
  namespace c = common::types::v1;
  EnvironmentSpec spec;
  // The three variables cover the cases that decide redaction: marked sensitive, no options at
  // all, and options present without the mark. The last must stay visible, so the mere presence of
  // options must not hide a value.
  spec.variables.resize(3);
  spec.variables[0].name = "db_password";
  spec.variables[0].value = "secret-variable";
  spec.variables[0].options.mutable_get()->sensitive = true;
  spec.variables[1].name = "region";
  spec.variables[1].value = "eu-west-1";
  spec.variables[2].name = "described";
  spec.variables[2].value = "visible-value";
  spec.variables[2].options.mutable_get()->description = "not sensitive";
  spec.env_vars.resize(3);
  spec.env_vars[0].key = "TOKEN";
  spec.env_vars[0].value = "secret-env";
  // An environment variable can be marked by its own flag or, as the next one is, by the flag in
  // its options; either is enough to hide the value. The third has neither and is shown.
  spec.env_vars[0].sensitive = true;
  spec.env_vars[1].key = "API_KEY";
  spec.env_vars[1].value = "secret-env-by-options";
  spec.env_vars[1].options.mutable_get()->sensitive = true;
  spec.env_vars[2].key = "MODE";
  spec.env_vars[2].value = "fast";
  spec.files.resize(1);
  spec.files[0].path = "/etc/creds";
  spec.files[0].content = "secret-file";
  spec.files[0].sensitive = true;
  c::DriverConfig driver;
  auto* container = driver.container.mutable_get();
  container->image = "runner:1";
  container->kube_config_options.mutable_get()->kube_config = "secret-kubeconfig";
  container->image_pull_credentials.mutable_get()->password = "secret-registry-password";
  container->image_pull_credentials.mutable_get()->username = "puller";
  // Nothing marks this value as sensitive, yet the text form must hide it: the container's
  // environment variables are secret by their field, not by a flag on the entry.
  container->env_vars = {{"SECRET_NAME", "secret-container-env"}};
  container->kube_options.mutable_get()->namespace_ = "runs";

  // The four forms are taken when the array is initialized. The order of the rows matters, because
  // the read-backs after the loop pick the spec as cases[0] and the driver as cases[1].
  struct Case {
    const char* what;
    std::string text, bytes, plain, proto;
    std::vector<const char*> secrets, shown;
  } cases[] = {
      {"environment spec", spec.String(), *spec.Marshal(), *spec.MarshalPlainJSON(), *spec.MarshalJSON(),
       {"secret-variable", "secret-env", "secret-env-by-options", "secret-file"},
       {"db_password", "eu-west-1", "visible-value", "TOKEN", "API_KEY", "fast", "/etc/creds", "*****"}},
      {"driver", driver.String(), *driver.Marshal(), *driver.MarshalPlainJSON(), *driver.MarshalJSON(),
       {"secret-kubeconfig", "secret-registry-password", "secret-container-env"},
       {"runner:1", "puller", "runs"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (const char* secret : k.secrets) {
      EXPECT_EQ(k.text.find(secret), std::string::npos) << secret << " in " << k.text;
      // Finding the secret in the bytes shows that it was really set; without this, a misspelt or
      // unset secret would pass the check on the text form.
      EXPECT_NE(k.bytes.find(secret), std::string::npos) << secret;
    }
    for (const char* shown : k.shown) EXPECT_NE(k.text.find(shown), std::string::npos) << shown << " in " << k.text;
  }
  // Both JSON forms keep them: they read back to the same records.
  c::DriverConfig driver_back;
  ASSERT_TRUE(driver_back.UnmarshalPlainJSON(cases[1].plain));
  EXPECT_EQ(driver_back, driver);
  EnvironmentSpec back;
  ASSERT_TRUE(back.UnmarshalPlainJSON(cases[0].plain));
  EXPECT_EQ(back, spec);
  // The target still holds the previous read. Equality therefore also requires the lists to be
  // replaced: if they were appended to, there would be six variables instead of three.
  ASSERT_TRUE(back.UnmarshalJSON(cases[0].proto));
  EXPECT_EQ(back, spec);
}

}  // namespace environment_test
}  // namespace tkctl::eaas::types::v1
