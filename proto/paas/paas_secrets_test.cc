// The secrets of the PaaS stored records: inventory SSH keys, pass phrases and kubeconfigs
// always, and the values of variables, environment variables and files while they (or their
// options) are marked sensitive. A secret is masked in the text form and blanked by the log's
// masking of the record; the binary and both JSON forms carry it as it is. Values that are not
// secret stay readable everywhere.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/log/redact.h"
#include "proto/paas/common/types/v1/action.rec.h"
#include "proto/paas/common/types/v1/entityoverrides.rec.h"
#include "proto/paas/common/types/v1/envdata.rec.h"
#include "proto/paas/common/types/v1/file.rec.h"
#include "proto/paas/common/types/v1/variable.rec.h"
#include "proto/paas/compute/types/v1/paas_profile.rec.h"
#include "proto/paas/inventory/types/v1/cluster_pelvo_spec.rec.h"
#include "proto/paas/inventory/types/v1/inventory.rec.h"
#include "proto/paas/workspace/types/v1/workspace_compute_instance.rec.h"

namespace tkctl::paas {
namespace paas_secrets_test {

namespace cv1 = common::types::v1;
namespace inv = inventory::types::v1;

struct SecretCase {
  const char* name;
  const record::MessageTable* table;
  std::string json;  // protocol-buffers JSON of a record holding the value
  const char* value;
  bool secret;
};

TEST(PaasStoredSecrets, MaskedInTextFormsAndLogsKeptInTheOtherForms) {
  const SecretCase cases[] = {
      // Inventories: always secret.
      {"spec ssh key", &inv::Inventory::kTable, R"({"spec":{"sshConfig":{"sshKey":"KEY-1","sshUser":"u"}}})", "KEY-1",
       true},
      {"spec pass phrase", &inv::Inventory::kTable, R"({"spec":{"sshConfig":{"passphrase":"PASS-1"}}})", "PASS-1", true},
      {"host cluster kubeconfig", &inv::Inventory::kTable,
       R"({"status":{"hostClusters":{"items":[{"name":"h","kubeConfig":"KUBE-1"}]}}})", "KUBE-1", true},
      {"node ssh key", &inv::Inventory::kTable, R"({"status":{"nodes":[{"spec":{"hostname":"n","sshkey":"KEY-2"}}]}})",
       "KEY-2", true},
      {"reference spec", &inv::InventoryCompoundRef::kTable, R"({"spec":{"sshConfig":{"sshKey":"KEY-3"}}})", "KEY-3",
       true},
      {"cluster ssh pass phrase", &inv::PelvoConfigObject::kTable, R"({"ssh":{"username":"u","passphrase":"PASS-2"}})",
       "PASS-2", true},
      {"cluster node pass phrase", &inv::PelvoConfigObject::kTable,
       R"({"nodes":[{"hostname":"n","ssh":{"ipAddress":"10.0.0.1","passphrase":"PASS-3"}}]})", "PASS-3", true},
      {"ssh user", &inv::SSHConfig::kTable, R"({"sshUser":"USER-1"})", "USER-1", false},
      // Variables: secret by their options.
      {"sensitive variable", &cv1::Variable::kTable, R"({"name":"v","value":"VAL-1","options":{"sensitive":true}})",
       "VAL-1", true},
      {"plain variable", &cv1::Variable::kTable, R"({"name":"v","value":"VAL-2","options":{"description":"d"}})",
       "VAL-2", false},
      {"variable without options", &cv1::Variable::kTable, R"({"name":"v","value":"VAL-3"})", "VAL-3", false},
      // Environment variables: by their own flag or by their options.
      {"sensitive env var", &cv1::EnvData::kTable, R"({"key":"K","value":"ENV-1","sensitive":true})", "ENV-1", true},
      {"env var with sensitive options", &cv1::EnvData::kTable,
       R"({"key":"K","value":"ENV-2","options":{"sensitive":true}})", "ENV-2", true},
      {"plain env var", &cv1::EnvData::kTable, R"({"key":"K","value":"ENV-3","options":{"required":true}})", "ENV-3",
       false},
      // Files: by their options; the content travels as base64 ("FILE-1" is RklMRS0x).
      {"sensitive file", &cv1::FileData::kTable, R"({"path":"p","content":"RklMRS0x","options":{"sensitive":true}})",
       "FILE-1", true},
      {"plain file", &cv1::FileData::kTable, R"({"path":"p","content":"RklMRS0y"})", "FILE-2", false},
      // Held by other records, in lists and nested records.
      {"overrides", &cv1::EntityOverrides::kTable,
       R"({"variables":[{"name":"a","value":"x"},{"name":"b","value":"VAL-4","options":{"sensitive":true}}]})", "VAL-4",
       true},
      {"action context", &cv1::Action::kTable,
       R"({"name":"a","context":{"data":{"envs":[{"key":"K","value":"ENV-4","sensitive":true}]}}})", "ENV-4", true},
      {"profile global overrides", &compute::types::v1::PaasProfile::kTable,
       R"({"status":{"globalSettings":{"overrides":{"files":[{"content":"RklMRS0z","options":{"sensitive":true}}]}}}})",
       "FILE-3", true},
      {"workspace instance", &workspace::types::v1::WorkspaceComputeInstance::kTable,
       R"({"spec":{"envVars":[{"key":"K","value":"ENV-5","options":{"sensitive":true}}]}})", "ENV-5", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const record::MessageTable& t = *c.table;
    void* rec = t.ops()->create();
    auto r = record::UnmarshalJSON(t, rec, c.json);
    ASSERT_TRUE(r) << r.error().Text();
    // Bytes fields show their bytes in the text form, so the raw value is what must not appear.
    std::string text = record::String(t, rec);
    EXPECT_EQ(text.find(c.value) == std::string::npos, c.secret) << text;
    EXPECT_EQ(text.find("\"*****\"") != std::string::npos, c.secret) << text;
    auto bytes = record::Marshal(t, rec);
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find(c.value), std::string::npos);
    auto proto = record::MarshalJSON(t, rec);
    auto plain = record::MarshalPlainJSON(t, rec);
    ASSERT_TRUE(proto && plain);
    EXPECT_EQ(*proto, c.json);
    void* back = t.ops()->create();
    ASSERT_TRUE(record::UnmarshalPlainJSON(t, back, *plain));
    EXPECT_EQ(*record::Marshal(t, back), *bytes);
    t.ops()->destroy(back);
    auto doc = utils::json::Parse(*proto);
    ASSERT_TRUE(doc);
    EXPECT_EQ(log::MayRedactBySchema(*proto, t), c.secret);
    EXPECT_EQ(log::RedactBySchema(*doc, t), c.secret);
    auto logged = utils::json::Marshal(*doc);
    ASSERT_TRUE(logged);
    bool blanked = logged->find("[redacted]") != std::string::npos;
    EXPECT_EQ(blanked, c.secret) << *logged;
    t.ops()->destroy(rec);
  }
}

// Told from the text alone, a record's form is said to hold nothing to blank only when the
// parsed value would have nothing blanked: a key given twice is looked at in both places, a
// "sensitive" flag written with escapes still counts, and a text the parser may refuse is
// left to the parser.
TEST(PaasStoredSecrets, TheTextSaysNothingToBlankOnlyWhenTheValueHasNone) {
  const struct {
    const char* name;
    const record::MessageTable* table;
    std::string json;
    bool may;
  } cases[] = {
      {"plain env var", &cv1::EnvData::kTable, R"({"key":"K","value":"V"})", false},
      {"empty and null values", &cv1::EnvData::kTable, R"({"key":"K","value":"","sensitive":true})", false},
      {"sensitive flag given twice", &cv1::EnvData::kTable, R"({"sensitive":true,"value":"V","sensitive":false})",
       true},
      {"value given twice", &cv1::EnvData::kTable, R"({"value":"V","sensitive":true,"value":""})", true},
      {"flag as an escaped text", &cv1::EnvData::kTable, R"({"value":"V","sensitive":"\u0074rue"})", true},
      {"flag as a text", &cv1::EnvData::kTable, R"({"value":"V","options":{"sensitive":"true"}})", true},
      {"flag false as a text", &cv1::EnvData::kTable, R"({"value":"V","options":{"sensitive":"false"}})", false},
      {"blanks around", &cv1::EnvData::kTable, " \n{\"key\" : \"K\" ,\n \"value\":\"V\"}\t", false},
      {"a lone surrogate", &cv1::EnvData::kTable, R"({"key":"\ud800","value":"V"})", true},
      {"text after the value", &cv1::EnvData::kTable, R"({"key":"K"} x)", true},
      {"not JSON", &cv1::EnvData::kTable, R"({"key":)", true},
      {"nested plain", &cv1::EntityOverrides::kTable, R"({"variables":[{"name":"a","value":"x"}],"envs":[]})", false},
      {"nested secret", &cv1::EntityOverrides::kTable,
       R"({"variables":[{"name":"a","value":"x"},{"value":"y","options":{"sensitive":true}}]})", true},
      {"always secret, empty", &inv::Inventory::kTable, R"({"spec":{"sshConfig":{"sshKey":"","sshUser":"u"}}})",
       false},
      {"always secret", &inv::Inventory::kTable, R"({"spec":{"sshConfig":{"sshKey":"k"}}})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(log::MayRedactBySchema(c.json, *c.table), c.may);
    auto doc = utils::json::Parse(c.json);
    if (!c.may) {
      ASSERT_TRUE(doc) << doc.error().Text();
      EXPECT_FALSE(log::RedactBySchema(*doc, *c.table));
    }
  }
  // Numbers the JSON grammar takes and the parser refuses (past the double's range) and the
  // like that it reads (the largest double, or too small to tell from zero): a text with
  // nothing to blank is said to hold nothing exactly when it parses.
  const struct {
    const char* name;
    std::string json;
    bool parses;
  } numbers[] = {
      {"a number past the range", R"({"key":"K","other":1e99999})", false},
      {"a negative number past the range", R"({"other":-1.5E+400,"value":"V"})", false},
      {"a number just past the range", R"({"other":1.8e308})", false},
      {"four hundred digits", "{\"other\":[1" + std::string(400, '0') + "]}", false},
      {"a fraction past the range", R"({"other":{"m":[0.001e312]}})", false},
      {"an exponent past any integer", R"({"other":1e99999999999999999999999})", false},
      {"the largest double", R"({"other":1.7976931348623157e308})", true},
      {"too small to tell from zero", R"({"other":[1e-99999,-0.0e-400,4e-330]})", true},
      {"a zero with a large exponent", R"({"other":0.000e99999})", true},
      {"three hundred digits", "{\"other\":1" + std::string(299, '0') + "}", true},
      {"an integer past 64 bits", R"({"other":-184467440737095516150})", true},
      {"range-breaking digits in texts", R"({"key":"1e99999","value":"\"1e99999","1e400":0})", true},
      {"a text ending in an escaped backslash", R"({"key":"K\\","other":1e99999})", false},
      {"an escaped quote after an escaped backslash", R"({"key":"K\\\"1e99999","other":[1,"\\\\"]})", true},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utils::json::Parse(c.json).has_value(), c.parses);
    EXPECT_EQ(log::MayRedactBySchema(c.json, cv1::EnvData::kTable), !c.parses);
  }
  // The same numbers starting at every offset within eight bytes, and ending the text.
  const struct {
    const char* name;
    std::string number;
    bool parses;
  } placed[] = {
      {"an exponent", "1e99999", false},
      {"a capital exponent after a point", "-2.5E+400", false},
      {"four hundred digits", "1" + std::string(399, '0'), false},
      {"a point in four hundred digits", std::string(200, '7') + "." + std::string(200, '7'), true},
      {"a long fraction", "0." + std::string(298, '0') + "1", true},
      {"a plain number", "12345", true},
  };
  for (const auto& c : placed) {
    for (size_t pad = 0; pad < 16; ++pad) {
      SCOPED_TRACE(std::string(c.name) + ", after " + std::to_string(pad) + " bytes");
      for (const std::string& json : {R"({"key":")" + std::string(pad, 'k') + R"(","other":)" + c.number + "}",
                                      std::string(pad, ' ') + "[" + c.number + "]"}) {
        EXPECT_EQ(utils::json::Parse(json).has_value(), c.parses);
        EXPECT_EQ(log::MayRedactBySchema(json, cv1::EnvData::kTable), !c.parses);
      }
    }
  }
}

}  // namespace paas_secrets_test
}  // namespace tkctl::paas
