// ContainerRegistry: the provider table and credentials both ways, inputs unchanged, the round
// trip, the log lines without credentials, and the JSON forms of the older registry record.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/storage/integrations/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/integrations/registry_testing.h"

namespace tkctl::hub::storage::integrations {
namespace container_registry_test {

using Rec = integrationspb::ContainerRegistry;
using Fixture = ConvertorFixture<StorageContainerRegistry, Rec>;

using registrytesting::AllFields;
using registrytesting::Stored;

// Runs each stored provider name through the conversion and checks both the mapped name and which
// credential member appears. AllFields fills the credential for every provider, so a missing
// member shows that the provider, not the data, decided it. The "aws ecr" row shows that names
// match by exact case: it maps to an empty provider, takes no credentials and still succeeds.
TEST(ContainerRegistry, StoredToHubByProvider) {
  // Half of the AWS pair: the conversion succeeds but sets no member.
  V1RegistryCredential only_key;
  only_key.aws_access_key_id = "key-id";
  // A password without a user name, which is not enough for MCR.
  V1RegistryCredential no_user;
  no_user.password = "p";
  struct Case {
    const char* provider;
    // Empty for "System", which works because the credential is looked at just for the AWS, Azure
    // and MCR names.
    std::optional<V1RegistryCredential> credential;
    const char* hub_provider;
    const char* want;  // the credential member set, or ""
  } cases[] = {
      {"AWS ECR", AllFields(), "ECR", "aws"},
      {"AWS ECR", only_key, "ECR", ""},
      {"Azure ACR", AllFields(), "ACR", "azure"},
      {"Microsoft MCR", AllFields(), "MCR", "userPass"},
      {"Microsoft MCR", no_user, "MCR", ""},
      {"Docker Hub", AllFields(), "DockerHub", ""},
      {"GCP GCR", AllFields(), "GCR", ""},
      {"Quay By RedHat", AllFields(), "Quay", ""},
      {"Nexus By Sonatype", AllFields(), "Nexus", ""},
      {"JFrog Artifactory", AllFields(), "JFrog", ""},
      {"Harbor", AllFields(), "Harbor", ""},
      {"Custom", AllFields(), "Custom", ""},
      {"System", std::nullopt, "System", ""},
      {"aws ecr", AllFields(), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.provider);
    Fixture fx;
    ASSERT_NO_FATAL_FAILURE(ToHub(fx, Stored(c.provider, c.credential)));
    const Rec& h = fx.rec();
    EXPECT_EQ(h.metadata->name, "reg");
    EXPECT_EQ(h.metadata->id, "r1");
    EXPECT_EQ(h.metadata->projectID, "p1");
    // Seconds and nanoseconds both match the creation time of the Stored record, 1000 s and 5 ns.
    EXPECT_EQ(h.metadata->modifiedAt->seconds, 1000);
    EXPECT_EQ(h.metadata->modifiedAt->nanos, 5);
    EXPECT_EQ(h.spec->provider, c.hub_provider);
    EXPECT_EQ(h.spec->endpoint, "registry.example:5000");
    const std::string want = c.want;
    // Comparing each member's presence with `want` also catches a second member set by mistake,
    // not just a missing one.
    EXPECT_EQ(bool(h.spec->aws), want == "aws");
    EXPECT_EQ(bool(h.spec->azure), want == "azure");
    EXPECT_EQ(bool(h.spec->userPass), want == "userPass");
    // Holds for "GCP GCR" too, although AllFields includes JSON key data: the conversion to the
    // hub returns before it reads the credential.
    EXPECT_FALSE(h.spec->gcp);
    if (want == "aws") {
      EXPECT_EQ(h.spec->aws->accessKeyID, "key-id");
      EXPECT_EQ(h.spec->aws->accessSecretKey, "aws-secret");
      // The stored credential has no region, so the hub's stays empty.
      EXPECT_EQ(h.spec->aws->region, "");
    } else if (want == "azure") {
      EXPECT_EQ(h.spec->azure->servicePrincipalID, "sp-id");
      EXPECT_EQ(h.spec->azure->servicePrincipalPassword, "sp-secret");
    } else if (want == "userPass") {
      EXPECT_EQ(h.spec->userPass->username, "user");
      EXPECT_EQ(h.spec->userPass->password, "pass-secret");
    }
    // Not carried: the scheme; the hub description, labels, creation time and secret stay unset.
    EXPECT_EQ(h.metadata->description, "");
    EXPECT_TRUE(h.metadata->labels.empty());
    EXPECT_FALSE(h.metadata->createdAt);
    EXPECT_FALSE(h.spec->secret);
  }
}

// Uses a modification time later than the creation time of 1000 s, so 2000 in the result shows
// that the former is preferred when it is set.
TEST(ContainerRegistry, StoredToHubTimesAndOneCredentialMember) {
  Fixture fx;
  fx.object = Stored("AWS ECR", AllFields());
  fx.object.modified_at = record::Time::Unix(2000, 0);
  // A member the hub held before is replaced: the credentials are one of four.
  fx.rec().spec.get()->gcp.emplace().jsonKeyData = "old";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().metadata->modifiedAt->seconds, 2000);
  EXPECT_TRUE(fx.rec().spec->aws);
  EXPECT_FALSE(fx.rec().spec->gcp);
}

// A provider that carries credentials fails when the stored record has none at all, unlike the
// half-filled credentials above, which pass without a member.
TEST(ContainerRegistry, CredentialProvidersWithoutCredentialFail) {
  for (const char* provider : {"AWS ECR", "Azure ACR", "Microsoft MCR"}) {
    SCOPED_TRACE(provider);
    Fixture fx;
    fx.object = Stored(provider, std::nullopt);
    auto r = fx.conv->ConvertTo(*fx.hub);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), "credential is not set");
    // What comes before the credential is written.
    EXPECT_EQ(fx.rec().metadata->name, "reg");
    EXPECT_EQ(fx.rec().spec->endpoint, "registry.example:5000");
    // The three providers map to different hub names, so the check asks just for a name that is
    // not empty.
    EXPECT_NE(fx.rec().spec->provider, "");
  }
}

// Builds a hub record without credentials, apiVersion or kind; the callers add the credential
// member they test.
Rec Hub(std::string provider) {
  Rec h;
  auto& md = h.metadata.emplace();
  md.name = "reg";
  md.id = "r1";
  md.projectID = "p1";
  auto& spec = h.spec.emplace();
  spec.provider = std::move(provider);
  spec.endpoint = "registry.example:5000";
  return h;
}

// Each case starts from a stored record that already holds a full credential, the scheme "old" and
// set times. The result therefore shows what the conversion replaces (the credential as a whole),
// what it changes in some cases (the scheme) and what it leaves alone (the times).
TEST(ContainerRegistry, HubToStoredByVariant) {
  struct Case {
    const char* name;
    const char* provider;
    std::function<void(integrationspb::ContainerRegistrySpec&)> set;
    const char* stored_provider;
    const char* scheme;
    // The whole credential expected afterwards; a field left empty here must have been cleared.
    V1RegistryCredential want;
  };
  V1RegistryCredential user_pass, aws, gcp, azure;
  user_pass.username = "u";
  user_pass.password = "pw";
  aws.aws_access_key_id = "k";
  aws.aws_secret_access_key = "s";
  gcp.json_key_data = "{}";
  azure.service_principal_id = "id";
  azure.service_principal_password = "pw";
  // Generic, so that it can be stored in the std::function of a case; shared by the three user and
  // password rows, which differ just in provider and scheme.
  auto up = [](auto& s) {
    s.userPass.emplace().username = "u";
    s.userPass.get()->password = "pw";
  };
  const Case cases[] = {
      {"docker hub keeps the scheme", "DockerHub", up, "Docker Hub", "old", user_pass},
      {"quay sets https", "Quay", up, "Quay By RedHat", "HTTPS", user_pass},
      {"unknown provider", "quay", up, "", "HTTPS", user_pass},
      {"aws without region",
       "ECR",
       [](auto& s) {
         auto& a = s.aws.emplace();
         // Set on purpose although `want` has no place for it: the region is dropped on the way to
         // the stored record.
         a.region = "eu-west-1";
         a.accessKeyID = "k";
         a.accessSecretKey = "s";
       },
       "AWS ECR", "old", aws},
      {"gcp", "GCR", [](auto& s) { s.gcp.emplace().jsonKeyData = "{}"; }, "GCP GCR", "old", gcp},
      {"azure",
       "ACR",
       [](auto& s) {
         s.azure.emplace().servicePrincipalID = "id";
         s.azure.get()->servicePrincipalPassword = "pw";
       },
       "Azure ACR", "old", azure},
      {"no variant drops the former credential", "Harbor", [](auto&) {}, "Harbor", "old", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    // AllFields puts values in all the credential fields, so a leftover from the former provider
    // would break the comparison with `want`.
    fx.object = Stored("System", AllFields());
    fx.object.scheme = "old";
    fx.object.modified_at = record::Time::Unix(7, 0);
    Rec h = Hub(c.provider);
    c.set(*h.spec.get());
    ASSERT_NO_FATAL_FAILURE(FromHub(fx, h));
    EXPECT_EQ(fx.object.name, "reg");
    EXPECT_EQ(fx.object.id, "r1");
    EXPECT_EQ(fx.object.project_id, "p1");
    EXPECT_EQ(fx.object.registry_host, "registry.example:5000");
    // The "quay" row expects an empty name here: an unknown hub provider is stored as "" without
    // an error, and the scheme still becomes HTTPS.
    EXPECT_EQ(fx.object.registry_provider, c.stored_provider);
    EXPECT_EQ(fx.object.scheme, c.scheme);
    // The credential is present even in the row without a variant, where it is an empty object and
    // not an absent one.
    ASSERT_TRUE(fx.object.credential);
    EXPECT_EQ(*fx.object.credential, c.want);
    // The times are left as they were.
    EXPECT_EQ(fx.object.created_at, record::Time::Unix(1000, 5));
    EXPECT_EQ(fx.object.modified_at, record::Time::Unix(7, 0));
  }
}

// Sends a hub record to the stored form and back. The way in stores all four credential members,
// but the way back restores them for ECR, ACR and MCR alone, so Quay and GCR lose theirs.
TEST(ContainerRegistry, HubToStoredToHub) {
  struct Case {
    const char* provider;
    std::function<void(integrationspb::ContainerRegistrySpec&)> set;
    bool kept;  // the credentials come back
  } cases[] = {
      {"ECR",
       [](auto& s) {
         s.aws.emplace().accessKeyID = "k";
         s.aws.get()->accessSecretKey = "s";
       },
       true},
      {"ACR",
       [](auto& s) {
         s.azure.emplace().servicePrincipalID = "i";
         s.azure.get()->servicePrincipalPassword = "p";
       },
       true},
      {"MCR",
       [](auto& s) {
         s.userPass.emplace().username = "u";
         s.userPass.get()->password = "p";
       },
       true},
      {"Quay",
       [](auto& s) {
         s.userPass.emplace().username = "u";
         s.userPass.get()->password = "p";
       },
       false},
      {"GCR", [](auto& s) { s.gcp.emplace().jsonKeyData = "{}"; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.provider);
    Fixture fx;
    Rec in = Hub(c.provider);
    c.set(*in.spec.get());
    static_cast<Rec&>(fx.rec()) = in;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    Rec got;
    ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
    // Not carried: the modification time comes from the stored creation time (zero here).
    EXPECT_EQ(got.metadata->modifiedAt->seconds, -62135596800);
    // Removed because the input has no modification time, and the comparison below covers the full
    // record.
    got.metadata.get()->modifiedAt.reset();
    // Hub() sets neither field, so both are taken over from the result to leave the carried fields
    // as the subject of the comparison.
    in.apiVersion = got.apiVersion;
    in.kind = got.kind;
    if (!c.kept) {
      auto& s = *in.spec.get();
      // Resetting these two is enough, since the rows that are not kept use just userPass or gcp.
      s.userPass.reset();
      s.gcp.reset();
    }
    EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
  }
}

// Counts the log lines after each step, so an added or missing line fails the test as well as a
// leaked value. The checks by index rely on the order: two lines from Init, one from ConvertFrom,
// two from the credential reader.
TEST(ContainerRegistry, LogLinesHoldNoCredentials) {
  Fixture fx;  // Init has logged the empty record
  ASSERT_EQ(fx.lines.size(), 1u);
  fx.object = Stored("AWS ECR", AllFields());
  // A second Init on the same wrapper logs the record again, this time with a filled credential
  // that must not show.
  ASSERT_TRUE(fx.conv->Init(StorageContainerRegistry::StaticType(), &fx.wrapper));
  ASSERT_EQ(fx.lines.size(), 2u);
  EXPECT_NE(fx.lines[1].find("\"msg\":\"common init return_val:\""), std::string::npos) << fx.lines[1];
  EXPECT_NE(fx.lines[1].find("\"level\":\"info\""), std::string::npos);
  EXPECT_NE(fx.lines[1].find("registry.example:5000"), std::string::npos) << fx.lines[1];
  EXPECT_NE(fx.lines[1].find("\"cr\""), std::string::npos);

  Rec h = Hub("ECR");
  h.spec.get()->aws.emplace().accessKeyID = "key-id";
  h.spec.get()->aws.get()->accessSecretKey = "aws-secret";
  static_cast<Rec&>(fx.rec()) = h;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  ASSERT_EQ(fx.lines.size(), 3u);
  EXPECT_NE(fx.lines[2].find("\"msg\":\"common convert from input:\""), std::string::npos) << fx.lines[2];
  EXPECT_NE(fx.lines[2].find("\"src\""), std::string::npos);
  EXPECT_NE(fx.lines[2].find("registry.example:5000"), std::string::npos) << fx.lines[2];

  // The credential reader logs its failures without the text it read.
  V1RegistryCredential c;
  // The text breaks off inside the password, so the parser fails while a secret is in its input;
  // the error line must not quote it.
  EXPECT_FALSE(c.UnmarshalJSON(R"({"password":"pass-secret)", fx.logger));
  EXPECT_TRUE(c.UnmarshalJSON(R"({"password":"pass-secret"})", fx.logger));
  ASSERT_EQ(fx.lines.size(), 5u);
  EXPECT_NE(fx.lines[3].find("\"msg\":\"common_UnmarshalJSON err:\""), std::string::npos) << fx.lines[3];
  EXPECT_NE(fx.lines[4].find("\"msg\":\"common_UnmarshalJSON c:\""), std::string::npos) << fx.lines[4];

  // Searches the lines of all steps together, after the last one has been logged.
  const std::string all = fx.All();
  // The identifiers "key-id" and "sp-id" are kept out of the log too. "gcp" stands for the JSON
  // key data of AllFields, whose text is {"gcp":"secret"}; a log that printed a field of that name
  // would fail here as well.
  for (const char* secret : {"sp-secret", "pass-secret", "aws-secret", "key-id", "gcp", "sp-id"})
    EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in\n" << all;
}

// The writer encodes twice: the fields become a JSON object, and that object's text becomes a JSON
// string.
TEST(RegistryJson, CredentialWriter) {
  V1RegistryCredential c;
  c.username = "u";
  c.password = "p<";
  auto text = c.MarshalJSON();
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, R"("{\"username\":\"u\",\"password\":\"p\\u003c\"}")");
  EXPECT_EQ(*V1RegistryCredential{}.MarshalJSON(), R"("{}")");
  // All keys, in field order.
  auto all = AllFields().MarshalJSON();
  ASSERT_TRUE(all);
  // The first parse yields the outer string and the second the object inside it.
  auto inner = utils::json::Parse(*all);
  ASSERT_TRUE(inner && inner->is_string());
  auto obj = utils::json::Parse(inner->get<std::string>());
  ASSERT_TRUE(obj);
  std::vector<std::string> keys;
  for (auto it = obj->begin(); it != obj->end(); ++it) keys.push_back(it.key());
  // This order is not alphabetical, so the check also depends on Parse keeping the keys in the
  // order of the text.
  EXPECT_EQ(keys, (std::vector<std::string>{"service_principal_id", "service_principal_password", "username", "password",
                                            "aws_access_key_id", "aws_secret_access_key", "json_key_data"}));
  // The key data is itself JSON text but stays a plain string and is not nested as an object.
  EXPECT_EQ((*obj)["json_key_data"], "{\"gcp\":\"secret\"}");
}

// The credential starts with the user name "old", which tells three outcomes apart. A two-byte
// text such as {} or [] succeeds and changes nothing. A real object replaces the whole credential,
// so the row with just a key id ends with an empty user name. An error leaves "old" in place.
TEST(RegistryJson, CredentialReader) {
  struct Case {
    const char* raw;
    // "*" accepts any error; it is used for the truncated text, where the parser's wording is not
    // pinned.
    const char* error;  // "" for success
    const char* username;
    const char* key_id;
  } cases[] = {
      {"{}", "", "old", ""},
      {R"("")", "", "old", ""},
      {"[]", "", "old", ""},
      {R"({"aws_access_key_id":"k"})", "", "", "k"},
      {R"({"username":"u","other":1})", "", "u", ""},
      {R"("{\"username\":\"u\"}")", "", "u", ""},  // the writer's own form
      {R"("\"text\"")", "json: cannot unmarshal string into Go value of type integrations.V1RegistryCredential", "old", ""},
      {R"({"username":5})", "json: cannot unmarshal number into Go struct field V1RegistryCredential.username of type string",
       "old", ""},
      {"123", "json: cannot unmarshal number into Go value of type integrations.V1RegistryCredential", "old", ""},
      {"{\"username\":", "*", "old", ""},
  };
  LogCapture quiet;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    V1RegistryCredential cred;
    cred.username = "old";
    auto r = cred.UnmarshalJSON(c.raw, quiet.logger);
    // Wrapped in std::string so that the contents are compared; comparing the char pointers would
    // test addresses.
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(r) << r.error().Text();
    } else {
      ASSERT_FALSE(r);
      if (std::string(c.error) != "*") {
        EXPECT_EQ(r.error().Text(), c.error);
      }
    }
    EXPECT_EQ(cred.username, c.username);
    EXPECT_EQ(cred.aws_access_key_id, c.key_id);
  }
}

// Pins the exact text of the record writer, then reads it back, and follows the credential through
// its string, object, two-byte and null forms.
TEST(RegistryJson, RecordWriterAndReader) {
  LogCapture quiet;
  V1ContainerRegistryObject empty;
  // The creation time is written even when it is zero, while a zero modification time and empty
  // fields are left out.
  EXPECT_EQ(*empty.MarshalJSON(), R"({"created_at":"0001-01-01T00:00:00Z"})");

  V1ContainerRegistryObject s = Stored("Docker Hub", std::nullopt);
  // 1704164645 is 2024-01-02T03:04:05Z. The half second is written as ".5" without trailing zeros,
  // and the whole second below has no fraction at all.
  s.created_at = record::Time::Unix(1704164645, 500000000);
  s.modified_at = record::Time::Unix(1704164645, 0);
  auto text = s.MarshalJSON();
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            R"({"id":"r1","project_id":"p1","created_at":"2024-01-02T03:04:05.5Z","modified_at":"2024-01-02T03:04:05Z",)"
            R"("name":"reg","scheme":"HTTP","registry_host":"registry.example:5000","registry_provider":"Docker Hub"})");
  V1ContainerRegistryObject back;
  // Full equality also shows that a record without a credential reads back without one, not with
  // an empty one.
  ASSERT_TRUE(back.UnmarshalJSON(*text, quiet.logger));
  EXPECT_EQ(back, s);

  // The credential is written as a string holding its object, and read back from that form.
  s.credential = V1RegistryCredential{};
  s.credential->username = "u";
  text = s.MarshalJSON();
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("credential":"{\"username\":\"u\"}")"), std::string::npos) << *text;
  // Reads into the record filled above, which had no credential, so the reader has to create it.
  ASSERT_TRUE(back.UnmarshalJSON(*text, quiet.logger));
  EXPECT_EQ(back, s);
  // A string that holds no object is refused with the reader's type error.
  auto r = back.UnmarshalJSON(R"({"credential":"\"text\""})", quiet.logger);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "json: cannot unmarshal string into Go value of type integrations.V1RegistryCredential");
  // The object form of the credential is read.
  V1ContainerRegistryObject obj;
  ASSERT_TRUE(obj.UnmarshalJSON(R"({"name":"n","credential":{"username":"u","password":"p"}})", quiet.logger));
  ASSERT_TRUE(obj.credential);
  EXPECT_EQ(obj.credential->password, "p");
  ASSERT_TRUE(obj.UnmarshalJSON(R"({"credential":{}})", quiet.logger));
  EXPECT_EQ(obj.credential->password, "p");  // two bytes leave it as it was
  // Unlike {}, null removes the credential that the record held before.
  ASSERT_TRUE(obj.UnmarshalJSON(R"({"credential":null})", quiet.logger));
  EXPECT_FALSE(obj.credential);

  // Errors name the record type for a wrong top-level value, and the type and field for a wrong
  // member. Callers can see these texts, so they are compared in full.
  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {"[]", "json: cannot unmarshal array into Go value of type integrations.V1ContainerRegistryObject"},
      {R"({"name":1})", "json: cannot unmarshal number into Go struct field V1ContainerRegistryObject.name of type string"},
      {R"({"created_at":5})",
       "json: cannot unmarshal number into Go struct field V1ContainerRegistryObject.created_at of type time"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.text);
    V1ContainerRegistryObject o;
    auto e = o.UnmarshalJSON(b.text, quiet.logger);
    ASSERT_FALSE(e);
    EXPECT_EQ(e.error().Text(), b.error);
  }
  V1ContainerRegistryObject o;
  // A string is the right JSON type here but not a valid time, so it fails past the type check;
  // just the failure is checked, not its wording.
  EXPECT_FALSE(o.UnmarshalJSON(R"({"created_at":"yesterday"})", quiet.logger));
}

// The lookups match the exact spelling in both directions and give "" for an unknown name, as with
// "Docker hub" and "ecr".
TEST(RegistryJson, ProviderTable) {
  EXPECT_EQ(HubProvider("Nexus By Sonatype"), "Nexus");
  EXPECT_EQ(StoredProvider("JFrog"), "JFrog Artifactory");
  EXPECT_EQ(StoredProvider("MCR"), "Microsoft MCR");
  EXPECT_EQ(HubProvider("Docker hub"), "");
  EXPECT_EQ(StoredProvider("ecr"), "");
  // Going to the stored name and back must give the same hub name, which breaks if a row is
  // missing or if two hub names share one stored name.
  for (const char* hub : {"System", "DockerHub", "Custom", "ECR", "GCR", "ACR", "Quay", "Nexus", "JFrog", "Harbor", "MCR"})
    EXPECT_EQ(HubProvider(StoredProvider(hub)), hub);
}

}  // namespace container_registry_test
}  // namespace tkctl::hub::storage::integrations
