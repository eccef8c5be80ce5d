// Credentials: the round trip of every provider member (minus what is not carried), inputs
// unchanged, the sharing table both ways, a values type without its record, and a values type
// whose values record is absent (an error naming it).
#include <gtest/gtest.h>

#include <functional>

#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "proto/types/infra/v1/credentials.rec.h"

namespace tkctl::hub::storage::infra {
namespace credentials_test {

using Rec = infrapb::Credentials;
using Fixture = ConvertorFixture<StorageCredentials, Rec>;
using VT = infrav1::CredentialsValuesType;
namespace commonpb = ::tkctl::types::hub::commonpb;

const std::string kOwn = ProjectIDText(10);
const std::string kOther = ProjectIDText(11);

Rec GoodHub() {
  Rec h;
  h.metadata = HubMetadata("aws-1", "provisioning role", {{"team", "a"}}, {{"k", "v"}}, kOwn);
  auto& spec = h.spec.emplace();
  spec.type = "ClusterProvisioning";
  spec.provider = "aws";
  spec.sharing = SharedWith({kOther});
  return h;
}

// One hub member per provider, with the stored values type and a check of the stored record.
struct Member {
  const char* name;
  std::function<void(infrapb::CredentialsSpec&)> set;
  VT type;
  std::function<void(const infrav1::CredentialsValues&)> check;
};

std::vector<Member> Members() {
  return {
      {"awsRole", [](auto& s) { s.awsRole.emplace() = {"Role", "arn:aws:iam::1:role/r", "ext", "1"}; }, VT::AwsRoleBased,
       [](const auto& v) { EXPECT_EQ(v.aws_rolebased->external_id, "ext"); }},
      {"awsAccessKey", [](auto& s) { s.awsAccessKey.emplace() = {"AccessKey", "AKIA", "secret", "token"}; },
       VT::AwsAccessBased, [](const auto& v) { EXPECT_EQ(v.aws_accessbased->session_token, "token"); }},
      {"gcp", [](auto& s) { s.gcp.emplace().file = "{\"private_key\":\"k\"}"; }, VT::Gcp,
       [](const auto& v) { EXPECT_EQ(v.gcp->file, "{\"private_key\":\"k\"}"); }},
      {"azure", [](auto& s) { s.azure.emplace() = {"t", "sub", "c", "cs"}; }, VT::Azure,
       [](const auto& v) { EXPECT_EQ(v.azure->client_secret, "cs"); }},
      {"vsphere", [](auto& s) { s.vsphere.emplace() = {"gw", "vc.example", "admin", "pw"}; }, VT::VSphere,
       [](const auto& v) { EXPECT_EQ(v.vsphere->vsphere_server, "vc.example"); }},
      {"minio", [](auto& s) { s.minio.emplace() = {"mk", "ms"}; }, VT::MinioV,
       [](const auto& v) { EXPECT_EQ(v.minio->secret_key, "ms"); }},
      {"sshRemote",
       [](auto& s) {
         auto& r = s.sshRemote.emplace();
         r.agents = {{"agent-a", ""}, {"agent-b", ""}};
         r.privateKey = "-----BEGIN KEY-----";
         r.username = "ops";
         r.port = "2222";
         r.passphrase = "pp";
       },
       VT::SshRemote, [](const auto& v) { ASSERT_EQ(v.ssh_remote->agents.size(), 2u); }},
  };
}

TEST(Credentials, EveryMemberRoundTrips) {
  for (const auto& m : Members()) {
    SCOPED_TRACE(m.name);
    Fixture fx;
    Rec in = GoodHub();
    m.set(*in.spec.get());
    // The stored record held another provider's values before: they are replaced.
    fx.object.spec.credentials.emplace().minio.emplace().access_id = "old";
    if (m.type == VT::MinioV) fx.object.spec.credentials.emplace().gcp.emplace().file = "old";
    Rec got = RoundTrip(fx, in, [&] {
      const auto& s = fx.object;
      EXPECT_EQ(s.spec.credentialsVType, m.type);
      int held = 0;
      const auto& v = *s.spec.credentials;
      held += !!v.aws_rolebased + !!v.aws_accessbased + !!v.gcp + !!v.azure + !!v.vsphere + !!v.minio + !!v.ssh_remote;
      EXPECT_EQ(held, 1);
      m.check(v);
      EXPECT_EQ(s.spec.description, "provisioning role");
      EXPECT_TRUE(s.metadata.annotations == in.metadata->annotations);  // not in an annotation
      EXPECT_EQ(s.spec.shareMode, infrav1::ShareMode::CUSTOM);
      EXPECT_EQ(ProjectIDs(s.status.projects), (std::vector<std::string>{kOther, kOwn}));
      fx.object.metadata.requestMeta.projectID = 10;  // the platform's own project
      fx.object.metadata.ID = "c1";
    });
    // Not carried: apiVersion, kind, displayName, the secret, an agent's id. The id, project id
    // and time come from the stored record.
    EXPECT_EQ(got.metadata->id, "c1");
    EXPECT_EQ(got.metadata->projectID, kOwn);
    ASSERT_TRUE(got.metadata->modifiedAt);
    EXPECT_EQ(got.metadata->modifiedAt->seconds, -62135596800);
    got.metadata.get()->id.clear();
    got.metadata.get()->modifiedAt.reset();
    EXPECT_EQ(got, in) << got.String() << "\n" << in.String();
  }
}

TEST(Credentials, SharingTable) {
  // Stored ALL: one project "*"; back, ALL again and no links.
  {
    Fixture fx;
    fx.object.spec.shareMode = infrav1::ShareMode::ALL;
    fx.object.metadata.requestMeta.projectID = 10;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const auto& sh = *fx.rec().spec->sharing;
    EXPECT_TRUE(sh.enabled);
    ASSERT_EQ(sh.projects.size(), 1u);
    EXPECT_EQ(sh.projects[0].name, "*");
    fx.object.status.projects.emplace_back().projectID = kOther;
    fx.object.spec.shareMode = infrav1::ShareMode::CUSTOM;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec.shareMode, infrav1::ShareMode::ALL);
    EXPECT_TRUE(fx.object.status.projects.empty());
  }
  // Stored CUSTOM linked only to its own project: no sharing; back, the mode stays and one more
  // own link is appended.
  {
    Fixture fx;
    fx.object.spec.shareMode = infrav1::ShareMode::CUSTOM;
    fx.object.metadata.requestMeta.projectID = 10;
    fx.object.status.projects.emplace_back().projectID = kOwn;
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    EXPECT_FALSE(fx.rec().spec->sharing);
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec.shareMode, infrav1::ShareMode::CUSTOM);
    EXPECT_EQ(ProjectIDs(fx.object.status.projects), (std::vector<std::string>{kOwn, kOwn}));
  }
  // Sharing disabled: CUSTOM with the own link alone, earlier links dropped.
  {
    Fixture fx;
    Rec h = GoodHub();
    h.spec.get()->sharing.get()->enabled = false;
    static_cast<Rec&>(fx.rec()) = h;
    fx.object.status.projects.emplace_back().projectID = kOther;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    EXPECT_EQ(fx.object.spec.shareMode, infrav1::ShareMode::CUSTOM);
    EXPECT_EQ(ProjectIDs(fx.object.status.projects), (std::vector<std::string>{kOwn}));
    EXPECT_TRUE(fx.object.status.projects[0].credentialsID.empty());
  }
}

TEST(Credentials, MissingValues) {
  // A values type whose provider record is absent: no member, no error.
  Fixture fx;
  fx.object.spec.credentialsVType = VT::Gcp;
  fx.object.spec.credentials.emplace().azure.emplace().tenant_id = "t";
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  const auto& spec = *fx.rec().spec;
  EXPECT_FALSE(spec.gcp || spec.azure || spec.awsRole || spec.awsAccessKey || spec.vsphere || spec.minio || spec.sshRemote);

  // A values type without any values record: an error naming it, after the metadata, sharing,
  // type and provider were written.
  Fixture bad;
  bad.object.metadata.name = "c";
  bad.object.spec.provider = "gcp";
  bad.object.spec.credentialsVType = VT::Gcp;
  auto r = bad.conv->ConvertTo(*bad.hub);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Text(), "spec.credentials is not set");
  EXPECT_EQ(bad.rec().metadata->name, "c");
  EXPECT_EQ(bad.rec().spec->provider, "gcp");

  // No member on the hub: the values type and values stay as they were.
  Fixture keep;
  keep.object.spec.credentialsVType = VT::Azure;
  keep.object.spec.credentials.emplace().azure.emplace().tenant_id = "t";
  const auto values = *keep.object.spec.credentials;
  static_cast<Rec&>(keep.rec()) = GoodHub();
  ASSERT_TRUE(keep.conv->ConvertFrom(*keep.hub));
  EXPECT_EQ(keep.object.spec.credentialsVType, VT::Azure);
  EXPECT_EQ(*keep.object.spec.credentials, values);
}

}  // namespace credentials_test
}  // namespace tkctl::hub::storage::infra
