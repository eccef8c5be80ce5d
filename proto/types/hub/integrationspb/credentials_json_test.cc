// The JSON forms of the repository and registry spec records on tables of cases: the member
// the credentials' keys choose, what is written back, and the cases in which credentials of two
// kinds would have lost one kind's secrets unseen.
#include <gtest/gtest.h>

#include <string>

#include "proto/types/hub/infrapb/testing/support.h"
#include "proto/types/hub/integrationspb/container_registry.rec.h"
#include "proto/types/hub/integrationspb/repository.rec.h"

namespace tkctl::types::hub::integrationspb {
namespace {

namespace ts = ::tkctl::types::hub::infrapb::testing;

struct Case {
  const char* in;   // the spec object read into a fresh record
  const char* out;  // what the record writes, or "error: <text>"
};

// What the record read from `in` writes; what it writes must read back into the same record.
template <class Spec>
std::string ReadThenWrite(const char* in) {
  Spec s;
  auto r = s.UnmarshalJSON(in);
  if (!r) return "error: " + r.error().Text();
  const std::string out = ts::Write(s);
  Spec back;
  auto again = back.UnmarshalJSON(out);
  EXPECT_TRUE(again) << out;
  EXPECT_EQ(back, s) << out;
  return out;
}

TEST(RepositorySpecJson, CredentialsChosenByTheirKeys) {
  const Case cases[] = {
      {R"({"type":"Git","endpoint":"https://git.invalid/r","credentials":{"username":"u","password":"p"}})",
       R"({"type":"Git","endpoint":"https://git.invalid/r","credentials":{"username":"u","password":"p"}})"},
      {R"({"credentials":{"privateKey":"KEY"}})", R"({"credentials":{"privateKey":"KEY"}})"},
      // A member whose keys are all empty is written with its strong key, so that it reads back.
      {R"({"credentials":{"password":null}})", R"({"credentials":{"password":""}})"},
      {R"({"credentials":{"privateKey":""}})", R"({"credentials":{"privateKey":""}})"},
      {R"({"credentials":{}})", R"({})"},
      {R"({"credentials":{"Password":"p"}})", R"({})"},
      {R"({"credentials":"text"})", R"({})"},
      // A Git user beside an SSH key keeps the key: the user name belongs to no other secret.
      {R"({"credentials":{"privateKey":"KEY","username":"git"}})", R"({"credentials":{"privateKey":"KEY"}})"},
      {R"({"credentials":{"privateKey":"KEY","password":"p"}})",
       "error: credentials hold keys of both userPass (password) and ssh (privateKey): give one kind of credentials"},
      {R"({"credentials":{"privateKey":7}})",
       "error: json: cannot unmarshal number 7 into Go struct field RepoSSHCredentials.privateKey of type string"},
      // Every plain key in its place, the secret file and sharing around the credentials.
      {R"({"sharing":{"enabled":true},"credentials":{"username":"u"},"secret":{"name":"s"},"options":{"maxRetires":3,)"
       R"("caCert":{"name":"ca"}},"agents":[{"name":"a1"}],"endpoint":"e","type":"Helm"})",
       R"({"type":"Helm","endpoint":"e","agents":[{"name":"a1"}],"options":{"maxRetires":3,"caCert":{"name":"ca"}},)"
       R"("secret":{"name":"s"},"credentials":{"username":"u"},"sharing":{"enabled":true}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string got = ReadThenWrite<RepositorySpec>(c.in);
    if (std::string(c.out).starts_with("error: ")) {
      EXPECT_TRUE(got.starts_with(c.out)) << got;
    } else {
      EXPECT_EQ(got, c.out);
    }
  }
}

TEST(RepositorySpecJson, NoCredentialsKeyKeepsTheMemberHeld) {
  RepositorySpec s;
  s.ssh.emplace().privateKey = "KEY";
  ASSERT_TRUE(s.UnmarshalJSON(R"({"type":"Git"})"));
  ASSERT_TRUE(s.ssh);
  EXPECT_EQ(s.ssh->privateKey, "KEY");
  EXPECT_EQ(s.type, "Git");
  ASSERT_TRUE(s.UnmarshalJSON(R"({"credentials":{"username":"u"}})"));
  EXPECT_FALSE(s.ssh);
  EXPECT_EQ(s.userPass->username, "u");
}

TEST(RegistrySpecJson, CredentialsChosenByTheirKeys) {
  const Case cases[] = {
      {R"({"provider":"ECR","credentials":{"region":"eu-west-1"}})",
       R"({"provider":"ECR","credentials":{"region":"eu-west-1"}})"},
      {R"({"provider":"ECR","endpoint":"e","credentials":{"region":"r","accessKeyID":"AK","accessSecretKey":"SK"}})",
       R"({"provider":"ECR","endpoint":"e","credentials":{"region":"r","accessKeyID":"AK","accessSecretKey":"SK"}})"},
      {R"({"provider":"ECR","credentials":{"jsonKeyData":"{}"}})", R"({"provider":"ECR","credentials":{"jsonKeyData":"{}"}})"},
      {R"({"credentials":{"servicePrincipalPassword":"pw"}})", R"({"credentials":{"servicePrincipalPassword":"pw"}})"},
      {R"({"credentials":{"username":"u","password":"p"}})", R"({"credentials":{"username":"u","password":"p"}})"},
      {R"({"credentials":{}})", R"({})"},
      {R"({"credentials":{"region":""}})", R"({"credentials":{"accessKeyID":""}})"},
      {R"({"credentials":{"jsonKeyData":null}})", R"({"credentials":{"jsonKeyData":""}})"},
      // A user name beside AWS keys keeps the keys.
      {R"({"credentials":{"username":"u","accessKeyID":"AK"}})", R"({"credentials":{"accessKeyID":"AK"}})"},
      {R"({"credentials":{"password":"p","accessSecretKey":"SK"}})",
       "error: credentials hold keys of both userPass (password) and aws (accessSecretKey): give one kind of credentials"},
      // The sealed secret is never part of the form, in either direction.
      {R"({"provider":"Quay","secret":{"name":"s","data":"ZGF0YQ=="}})", R"({"provider":"Quay"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string got = ReadThenWrite<ContainerRegistrySpec>(c.in);
    if (std::string(c.out).starts_with("error: ")) {
      EXPECT_TRUE(got.starts_with(c.out)) << got;
    } else {
      EXPECT_EQ(got, c.out);
    }
  }
}

TEST(RegistrySpecJson, SealedSecretStaysWhenJsonIsRead) {
  ContainerRegistrySpec s;
  s.secret.emplace().name = "kept";
  ASSERT_TRUE(s.UnmarshalJSON(R"({"provider":"ACR","secret":{"name":"other"},"credentials":{"servicePrincipalID":"id"}})"));
  EXPECT_EQ(s.secret->name, "kept");
  EXPECT_EQ(s.azure->servicePrincipalID, "id");
  EXPECT_EQ(ts::Write(s), R"({"provider":"ACR","credentials":{"servicePrincipalID":"id"}})");
}

}  // namespace
}  // namespace tkctl::types::hub::integrationspb
