// Secrets of the delivery kinds (cloud credentials, repository and registry credentials, a
// repository's webhook secret, secure Terraform variables, SSH pass phrases, secret groups)
// travel in the binary and JSON forms unchanged, but never appear in the one-line text form
// that table cells and debug output show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"

namespace tkctl::hub::types {
namespace {

// Returns a closure that parses `doc` as a K and yields two strings: first the one-line text,
// where secrets must be masked, then the JSON and binary forms joined, where they must still be
// readable. Parsing waits until the loop calls the closure, so a failure is reported under the
// test's loop and not while the table is built.
template <class K>
std::function<std::pair<std::string, std::string>()> Texts(std::string doc) {
  // Captured by copy, since the closure outlives the parameter.
  return [doc] {
    K k;
    auto r = k.ReadJson(doc, {});
    // The streamed message is evaluated only when the check fails, so error() is not called on a
    // good result. EXPECT is used because the ASSERT macros return void and this lambda returns a
    // pair.
    EXPECT_TRUE(r) << r.error().Text() << "\n" << doc;
    auto json = k.WriteJson();
    EXPECT_TRUE(json);
    auto bytes = k.Marshal();
    EXPECT_TRUE(bytes);
    return std::pair{k.String(), *json + *bytes};
  };
}

// Each row pairs a document with marker values such as SK-1 that occur nowhere else in it, so a
// match can only come from the secret field. Values not listed, such as the user name "u", are not
// checked. The Terraform row spells the variable type both "Secure" and "secure", so both
// spellings must mask.
TEST(SecretTextForm, NoSecretOfTheDeliveryKindsInTheTextForm) {
  const struct {
    std::function<std::pair<std::string, std::string>()> texts;
    std::vector<std::string> secrets;
  } cases[] = {
      {Texts<infra::Credentials>(R"({"spec":{"provider":"aws","credentials":{"type":"Role","arn":"ROLE-ARN-1"}}})"),
       {"ROLE-ARN-1"}},
      {Texts<infra::Credentials>(
           R"({"spec":{"provider":"aws","credentials":{"type":"AccessKey","secretKey":"SK-1","sessionToken":"TOK-1"}}})"),
       {"SK-1", "TOK-1"}},
      {Texts<infra::Credentials>(R"({"spec":{"provider":"gcp","credentials":{"file":"GCP-FILE-1"}}})"), {"GCP-FILE-1"}},
      {Texts<infra::Credentials>(R"({"spec":{"provider":"azure","credentials":{"clientSecret":"AZ-1"}}})"), {"AZ-1"}},
      {Texts<infra::Credentials>(R"({"spec":{"provider":"vsphere","credentials":{"password":"VS-1"}}})"), {"VS-1"}},
      {Texts<infra::Credentials>(R"({"spec":{"provider":"minio","credentials":{"secretKey":"MIN-1"}}})"), {"MIN-1"}},
      {Texts<infra::Credentials>(
           R"({"spec":{"provider":"pelvo","credentials":{"privateKey":"PK-1","passphrase":"PP-1","port":"22"}}})"),
       {"PK-1", "PP-1"}},
      {Texts<integrations::Repository>(R"({"spec":{"credentials":{"username":"u","password":"RPW-1"}},)"
                                       R"("status":{"webhookConfig":{"webhookSecret":"HOOK-1"}}})"),
       {"RPW-1", "HOOK-1"}},
      {Texts<integrations::Repository>(R"({"spec":{"credentials":{"privateKey":"RPK-1"}}})"), {"RPK-1"}},
      {Texts<integrations::ContainerRegistry>(R"({"spec":{"credentials":{"username":"u","password":"CPW-1"}}})"),
       {"CPW-1"}},
      {Texts<integrations::ContainerRegistry>(R"({"spec":{"credentials":{"accessKeyID":"a","accessSecretKey":"CSK-1"}}})"),
       {"CSK-1"}},
      {Texts<integrations::ContainerRegistry>(R"({"spec":{"credentials":{"jsonKeyData":"CJK-1"}}})"), {"CJK-1"}},
      {Texts<integrations::ContainerRegistry>(R"({"spec":{"credentials":{"servicePrincipalPassword":"CSP-1"}}})"),
       {"CSP-1"}},
      {Texts<gitops::InfraProvisioner>(R"({"spec":{"type":"Terraform","config":{"inputVars":[{"key":"a","value":"TF-1",)"
                                       R"("type":"Secure"}],"envVars":[{"key":"b","value":"TF-2","type":"secure"}]}}})"),
       {"TF-1", "TF-2"}},
      {Texts<gitops::SecretGroup>(R"({"spec":{"secrets":[{"secret":"SG-1","filePath":"f"},{"secret":"SG-2"}]}})"),
       {"SG-1", "SG-2"}},
      {Texts<gitops::Pipeline>(R"({"spec":{"stages":[{"name":"s","type":"InfraProvisioner","config":{"type":"Terraform",)"
                               R"("action":{"backendVars":[{"key":"k","value":"PL-1","type":"Secure"}]}}}]}})"),
       {"PL-1"}},
  };
  for (const auto& c : cases) {
    auto [text, forms] = c.texts();
    // Rows have no name, so the masked text identifies the failing one.
    SCOPED_TRACE(text);
    // Requires a visible mask, so an empty text or one that drops the field does not pass merely
    // by lacking the secret.
    EXPECT_NE(text.find("*****"), std::string::npos);
    for (const auto& secret : c.secrets) {
      EXPECT_EQ(text.find(secret), std::string::npos) << secret;
      // Proves the marker was really read into the record; a mistyped key in the document could
      // otherwise satisfy the check above without testing anything.
      EXPECT_NE(forms.find(secret), std::string::npos) << secret;
    }
  }
}

}  // namespace
}  // namespace tkctl::hub::types
