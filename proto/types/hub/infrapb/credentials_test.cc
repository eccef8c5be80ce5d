// The credentials kind's schema file against protoc, and its spec record's JSON form: each
// provider's credentials read from its documented shape (current and older member-keyed) and
// written back, and credentials no reader can place reported with the field at fault rather
// than dropped.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/credentials.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"

namespace tkctl::types::hub::infrapb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

// Checks the records against protoc, the descriptor against the schema file, and one hand-filled
// record against its text form. The number 11 is the length of the name list below, so a record
// added to the schema changes both.
TEST(CredentialsSchema, AgreesWithProtocAndRegistersInDeclarationOrder) {
  ts::ExpectEveryRecordAgrees(kFile_credentials, "types/hub/infrapb/credentials.proto");
  auto fd = ts::ExpectDescriptorOfSchemaFile(Credentials::kTable, "types/hub/infrapb/credentials.proto");
  EXPECT_EQ(fd.message_type_size(), 11);
  ts::ExpectRegistration(Credentials::kTable, "corvane.hub.types.infra",
                         {"AgentMeta", "CredentialsSpecAwsRole", "CredentialsSpecAwsAccessKey", "CredentialsSpecGcp",
                          "CredentialsSpecAzure", "CredentialsSpecVSphere", "CredentialsSpecMinio",
                          "CredentialsSpecSshRemote", "CredentialsSpec", "Credentials", "CredentialsList"},
                         {});
  // The sample sets a nested list entry, a text port and the sealed file, which shows that the
  // binary form carries `secret`, a field the JSON reader leaves unset.
  Credentials c;
  auto& spec = c.spec.emplace();
  spec.provider = "pelvo";
  auto& ssh = spec.sshRemote.emplace();
  ssh.agents.emplace_back().name = "a1";
  ssh.port = "22";
  spec.secret.emplace().name = "sealed";
  ts::ExpectProtocAgrees(Credentials::kTable, &c, "types/hub/infrapb/credentials.proto",
                         R"(spec { provider: "pelvo" sshRemote { agents { name: "a1" } port: "22" } )"
                         R"(secret { name: "sealed" } })");
}

// A row holds one reading: `in` goes to the reader as it stands, and `out` is compared byte for
// byte, so its keys must stand in the order the writer uses.
struct Case {
  const char* in;   // the spec object
  const char* out;  // the spec record written back, or "error: <text>"
};

// Reads a row's input, turns the outcome into one text and compares it with the expected one.
// Success and failure share that text, so a row that should fail but reads well shows the JSON it
// gave. Rows that read are then taken once more from their own output, which must give an equal
// record.
void ExpectCases(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    // A fresh record for the row: nothing set by an earlier row can show up in this one's output.
    CredentialsSpec s;
    auto r = s.UnmarshalJSON(c.in);
    std::string got = r ? ts::Write(s) : "error: " + r.error().Text();
    EXPECT_EQ(got, c.out);
    // After a failed reading `got` holds an error text, which is no JSON to read back.
    if (!r) continue;
    // What is written reads back into the same record.
    CredentialsSpec back;
    auto again = back.UnmarshalJSON(got);
    // ASSERT leaves the helper at once, so the rows after a failed second reading are not tried;
    // the EXPECT checks let the loop go on.
    ASSERT_TRUE(again) << got << ": " << again.error().Text();
    EXPECT_EQ(back, s) << got;
  }
}

// The provider picks the member, and for AWS the inner type picks between role and access key. The
// outer type is another field: the access-key row has "DataBackup" outside and "AccessKey" inside.
// That row also gives the provider first and gets the type first, since the writer keeps its own
// order. In the last row null credentials are written as {}, not left out.
TEST(CredentialsSpecJson, EachProviderFromItsDocumentedShape) {
  ExpectCases({
      {R"({"provider":"aws","credentials":{"type":"Role","arn":"arn:aws:iam::1:role/r","externalId":"x","accountId":"1"}})",
       R"({"provider":"aws","credentials":{"type":"Role","arn":"arn:aws:iam::1:role/r","externalId":"x","accountId":"1"}})"},
      {R"({"provider":"aws","type":"DataBackup","credentials":{"type":"AccessKey","accessId":"AK","secretKey":"SK"}})",
       R"({"type":"DataBackup","provider":"aws","credentials":{"type":"AccessKey","accessId":"AK","secretKey":"SK"}})"},
      {R"({"provider":"gcp","credentials":{"file":"{\"type\":\"service_account\"}"}})",
       R"({"provider":"gcp","credentials":{"file":"{\"type\":\"service_account\"}"}})"},
      {R"({"provider":"azure","credentials":{"tenantId":"t","subscriptionId":"s","clientId":"c","clientSecret":"cs"}})",
       R"({"provider":"azure","credentials":{"tenantId":"t","subscriptionId":"s","clientId":"c","clientSecret":"cs"}})"},
      {R"({"provider":"vsphere","credentials":{"gatewayId":"g","vsphereServer":"vc.invalid","username":"u","password":"p"}})",
       R"({"provider":"vsphere","credentials":{"gatewayId":"g","vsphereServer":"vc.invalid","username":"u","password":"p"}})"},
      {R"({"provider":"minio","credentials":{"accessId":"a","secretKey":"s"}})",
       R"({"provider":"minio","credentials":{"accessId":"a","secretKey":"s"}})"},
      {R"({"provider":"pelvo","credentials":{"agents":[{"name":"a1","id":"x"}],"privateKey":"K","username":"root","port":"22"}})",
       R"({"provider":"pelvo","credentials":{"agents":[{"name":"a1","id":"x"}],"privateKey":"K","username":"root","port":"22"}})"},
      {R"({"sharing":{"enabled":true,"projects":[{"name":"p2"}]},"provider":"gcp","credentials":null})",
       R"({"sharing":{"enabled":true,"projects":[{"name":"p2"}]},"provider":"gcp","credentials":{}})"},
  });
}

// The inner object sits here under a member's name, and the writer brings it to the flat form.
// This shape is looser with values: accountId 123 becomes the text "123", while the flat form
// refuses the number. The key outranks the inner type, so "AwsRole" with the type "AccessKey" is
// written as a Role.
TEST(CredentialsSpecJson, OlderMemberKeyedShapes) {
  ExpectCases({
      {R"({"provider":"aws","credentials":{"AwsRole":{"type":"Role","arn":"A","externalId":"x","accountId":123}}})",
       R"({"provider":"aws","credentials":{"type":"Role","arn":"A","externalId":"x","accountId":"123"}})"},
      {R"({"provider":"aws","credentials":{"AwsAccesskey":{"type":"AccessKey","accessId":"AK","secretKey":"SK"}}})",
       R"({"provider":"aws","credentials":{"type":"AccessKey","accessId":"AK","secretKey":"SK"}})"},
      // The member key in either spelling keeps its values; the key names the type, which the
      // current form needs to choose the member.
      {R"({"provider":"aws","credentials":{"AwsAccessKey":{"accessId":"AK","secretKey":"SK"}}})",
       R"({"provider":"aws","credentials":{"type":"AccessKey","accessId":"AK","secretKey":"SK"}})"},
      {R"({"provider":"aws","credentials":{"AwsRole":{"type":"AccessKey","arn":"A"}}})",
       R"({"provider":"aws","credentials":{"type":"Role","arn":"A"}})"},
      {R"({"provider":"gcp","credentials":{"Gcp":{"file":"F"}}})", R"({"provider":"gcp","credentials":{"file":"F"}})"},
      {R"({"provider":"azure","credentials":{"Azure":{"tenantId":"t","subscriptionId":"s","clientId":"c","clientSecret":"cs"}}})",
       R"({"provider":"azure","credentials":{"tenantId":"t","subscriptionId":"s","clientId":"c","clientSecret":"cs"}})"},
      // Without its tenant the member-keyed object still gives the values it holds.
      {R"({"provider":"azure","credentials":{"Azure":{"clientId":"c","clientSecret":"cs"}}})",
       R"({"provider":"azure","credentials":{"clientId":"c","clientSecret":"cs"}})"},
      {R"({"provider":"vsphere","credentials":{"Vsphere":{"gatewayId":"g","vsphereServer":"vc","username":"u","password":"p"}}})",
       R"({"provider":"vsphere","credentials":{"gatewayId":"g","vsphereServer":"vc","username":"u","password":"p"}})"},
      {R"({"provider":"minio","credentials":{"Minio":{"accessId":"a","secretKey":"s"}}})",
       R"({"provider":"minio","credentials":{"accessId":"a","secretKey":"s"}})"},
  });
}

// Names are compared with their case: "role" and "AWS" are both refused. Missing credentials are
// an error for gcp but not for aws. For a member-keyed object the error names the member and then
// the inner field, so a nested arn is reported under credentials.AwsRole as arn.
TEST(CredentialsSpecJson, UnplaceableCredentialsNameTheField) {
  ExpectCases({
      {R"({"provider":"aws","credentials":{"arn":"A"}})",
       R"(error: credentials.type: AWS credentials want the type "Role" or "AccessKey", not "")"},
      {R"({"provider":"aws","credentials":{"type":"role","arn":"A"}})",
       R"(error: credentials.type: AWS credentials want the type "Role" or "AccessKey", not "role")"},
      {R"({"provider":"aws","credentials":{"AwsRole":{"arn":{"nested":1}}}})",
       "error: credentials.AwsRole: arn: want a text, a number or a bool, not object"},
      {R"({"provider":"AWS","credentials":{"type":"Role"}})",
       R"(error: provider: no credentials of provider "AWS" (want aws, gcp, azure, vsphere, minio or pelvo))"},
      {R"({"provider":"aws","credentials":{"type":"Role","accountId":123}})",
       "error: json: cannot unmarshal number 123 into Go struct field CredentialsSpecAwsRole.accountId of type string"},
      {R"({"provider":"pelvo","credentials":{"port":22}})",
       "error: json: cannot unmarshal number 22 into Go struct field CredentialsSpecSshRemote.port of type string"},
      {R"({"provider":"gcp"})", "error: unexpected end of JSON input"},
      // AWS without credentials and a spec record without a provider read as they stand.
      {R"({"provider":"aws"})", R"({"provider":"aws"})"},
      {R"({"type":"CostManagement"})", R"({"type":"CostManagement"})"},
  });
}

// In JSON `secret` goes one way: the writer puts it out and the reader leaves it unset. A record
// that holds one is therefore not equal after the round trip that ExpectCases asks for, and needs
// a test of its own.
TEST(CredentialsSpecJson, SecretFileWrittenNotRead) {
  CredentialsSpec s;
  s.provider = "minio";
  s.minio.emplace().accessId = "a";
  s.secret.emplace().name = "sealed";
  // The contents are bytes, which JSON carries in base64: the four bytes "data" become "ZGF0YQ==".
  s.secret.get()->data = "data";
  EXPECT_EQ(ts::Write(s), R"({"provider":"minio","credentials":{"accessId":"a"},"secret":{"name":"sealed","data":"ZGF0YQ=="}})");
  CredentialsSpec read;
  // The reading must have succeeded before the fields are looked at, since read.minio is
  // dereferenced below.
  ASSERT_TRUE(read.UnmarshalJSON(ts::Write(s)));
  EXPECT_FALSE(read.secret);
  EXPECT_EQ(read.minio->accessId, "a");
  // A member of another provider is written as it is and read back as the provider says.
  CredentialsSpec other;
  other.provider = "azure";
  other.awsRole.emplace().arn = "A";
  EXPECT_EQ(ts::Write(other), R"({"provider":"azure","credentials":{"arn":"A"}})");
  CredentialsSpec back;
  ASSERT_TRUE(back.UnmarshalJSON(ts::Write(other)));
  EXPECT_FALSE(back.awsRole);
  ASSERT_TRUE(back.azure);
  // The member is set although the object {"arn":"A"} held none of its documented keys; its client
  // secret just stays empty.
  EXPECT_EQ(back.azure->clientSecret, "");
}

}  // namespace
}  // namespace tkctl::types::hub::infrapb
