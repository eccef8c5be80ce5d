// Repository: the round trip, inputs unchanged, options and certificate, credentials by type,
// agents, status and sharing both ways.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/integrations/fixture_testing.h"

namespace tkctl::hub::storage::integrations {
namespace repository_test {

using Rec = integrationspb::Repository;
using Fixture = ConvertorFixture<StorageRepository, Rec>;
using Map = std::map<std::string, std::string>;
using config::RepositoryCredentialType;
using config::RepositoryProvider;
using config::RepositoryType;
using config::ShareMode;

// A stored record with nearly every converted part filled; the webhook is left out. Project 10 is
// the owner, and its choices (Git, user and password, Bitbucket) differ from those of GoodHub, so
// a value that was not converted shows up.
config::Repository GoodStored() {
  config::Repository s;
  // The two corvane/ entries are reserved: the hub maps come out without them, and the description
  // moves to its own hub field.
  s.metadata = StoredMetadata("repo", "id1", {{"corvane/name", "repo"}, {"team", "a"}},
                              {{"corvane/description", "git repo"}, {"note", "n"}}, 10, record::Time::Unix(100, 1));
  s.spec.repositoryType = RepositoryType::GitRepository;
  s.spec.endpoint = "https://git.example/r.git";
  s.spec.agentNames = {"a1", "a2"};
  s.spec.credentialType = RepositoryCredentialType::UserPassCredential;
  auto& u = s.spec.credentials.userPass.emplace();
  u.username = "u";
  u.password = "pw";
  u.clientCertData = "cert";
  s.spec.maxRetires = 3;
  s.spec.provider = RepositoryProvider::Bitbucket;
  s.spec.caCert = "-----BEGIN CERTIFICATE-----\n";
  s.spec.shareMode = ShareMode::CUSTOM;
  // Both rows reach the hub status, but the hub sharing lists kP2 alone because the owner is left
  // out there.
  s.status.projects = {{"rid", kOwner}, {"rid", kP2}};
  s.status.agents = {{"a1", "agentid"}};
  return s;
}

// The hub-side counterpart, with an SSH key and Helm. It has no agents and no sharing, so tests
// that need them add them, and the others see how the conversion treats their absence.
Rec GoodHub() {
  Rec h;
  h.metadata = HubMetadata("repo", "git repo", {{"team", "a"}}, {{"note", "n"}}, kOwner);
  auto& spec = h.spec.emplace();
  spec.type = "Helm";
  spec.endpoint = "https://charts.example";
  auto& o = spec.options.emplace();
  o.insecure = true;
  o.enableLFS = true;
  o.enableSubmodules = true;
  o.maxRetires = 5;
  o.provider = "Gitlab";
  auto& ca = o.caCert.emplace();
  ca.name = "ca-cert.pem";
  ca.data = "CA";
  spec.ssh.emplace().privateKey = "KEY";
  return h;
}

TEST(Repository, StoredToHub) {
  Fixture fx;
  // A fatal assertion inside a helper returns from the helper alone; this wrapper ends the test as
  // well, so the checks below do not read a half-converted record.
  ASSERT_NO_FATAL_FAILURE(ToHub(fx, GoodStored()));
  const Rec& h = fx.rec();
  EXPECT_EQ(h.metadata->name, "repo");
  EXPECT_EQ(h.metadata->id, "id1");
  EXPECT_EQ(h.metadata->labels, (Map{{"team", "a"}}));
  // The whole map is compared, so a description left behind among the annotations would fail here.
  EXPECT_EQ(h.metadata->annotations, (Map{{"note", "n"}}));
  EXPECT_EQ(h.metadata->description, "git repo");
  EXPECT_EQ(h.metadata->projectID, kOwner);
  EXPECT_EQ(h.metadata->modifiedAt->seconds, 100);
  EXPECT_EQ(h.spec->type, "Git");
  EXPECT_EQ(h.spec->endpoint, "https://git.example/r.git");
  ASSERT_EQ(h.spec->agents.size(), 2u);
  EXPECT_EQ(h.spec->agents[1].name, "a2");
  // The id is empty although the stored status knows a1 by id: the spec's agents are built from
  // names, and the two lists are not joined.
  EXPECT_EQ(h.spec->agents[1].id, "");
  ASSERT_TRUE(h.spec->options);
  EXPECT_EQ(h.spec->options->maxRetires, 3);
  EXPECT_EQ(h.spec->options->provider, "Bitbucket");
  ASSERT_TRUE(h.spec->options->caCert);
  EXPECT_EQ(h.spec->options->caCert->name, "ca-cert.pem");
  EXPECT_EQ(h.spec->options->caCert->data, "-----BEGIN CERTIFICATE-----\n");
  ASSERT_TRUE(h.spec->userPass);
  EXPECT_EQ(h.spec->userPass->username, "u");
  EXPECT_EQ(h.spec->userPass->password, "pw");
  EXPECT_FALSE(h.spec->ssh);
  ASSERT_TRUE(h.spec->sharing);
  EXPECT_TRUE(h.spec->sharing->enabled);
  // Two stored rows become one project, since the owner does not share with itself.
  ASSERT_EQ(h.spec->sharing->projects.size(), 1u);
  EXPECT_EQ(h.spec->sharing->projects[0].id, kP2);
  ASSERT_TRUE(h.status);
  ASSERT_EQ(h.status->agents.size(), 1u);
  EXPECT_EQ(h.status->agents[0].id, "agentid");
  // The status copies the rows unfiltered, so the owner is counted here.
  ASSERT_EQ(h.status->projects.size(), 2u);
  EXPECT_EQ(h.status->projects[1].projectId, kP2);
  EXPECT_EQ(h.status->projects[1].repositoryId, "rid");
  // The status is present because of the agents and projects; a missing webhook stays missing
  // inside it.
  EXPECT_FALSE(h.status->webhookConfig);
  EXPECT_FALSE(h.spec->secret);
}

// Checks the two presence rules apart from each other: hub options are a record even when nothing
// is set, while the hub status exists when it has something to hold.
TEST(Repository, OptionsAndStatusPresence) {
  struct Case {
    const char* name;
    // Changes one thing on the fixture's stored object, so the outcome can be put down to that
    // field.
    std::function<void(config::Repository&)> set;
    // True when the options equal a default record. The record itself must be there in each case.
    bool options_empty;
    bool status;
  } cases[] = {
      {"nothing set gives an empty options record and no status", [](auto&) {}, true, false},
      {"max retries 0 or less counts as unset", [](auto& s) { s.spec.maxRetires = -1; }, true, false},
      {"only a webhook", [](auto& s) { s.status.webhookConfig.emplace().webhookURL = "https://hook"; }, true, true},
      {"only insecure", [](auto& s) { s.spec.insecure = true; }, false, false},
      {"only a provider", [](auto& s) { s.spec.provider = RepositoryProvider::Github; }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    c.set(fx.object);
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    const Rec& h = fx.rec();
    ASSERT_TRUE(h.spec->options);
    // Comparing with a default record covers all the option fields at once, so a stray value in
    // one of them is caught.
    EXPECT_EQ(*h.spec->options == integrationspb::RepositoryOptions{}, c.options_empty);
    EXPECT_EQ(bool(h.status), c.status);
    // The webhook case is the one row that expects a status, which is why the webhook is read
    // without a presence check. A new row with a status but no webhook would have to change this
    // block.
    if (c.status) {
      EXPECT_TRUE(h.status->agents.empty());
      EXPECT_EQ(h.status->webhookConfig->webhookURL, "https://hook");
    }
    // No case sets a share mode, so no sharing comes out.
    EXPECT_FALSE(h.spec->sharing);
  }
  // The stored count is narrowed to its low 32 bits.
  Fixture fx;
  // The value is 4294967303. It is above zero, so the options are built, and the cast then keeps
  // the remainder 7.
  fx.object.spec.maxRetires = (int64_t{1} << 32) + 7;
  ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
  EXPECT_EQ(fx.rec().spec->options->maxRetires, 7);
}

// Shows that the stored type picks the hub credential and that the matching record must exist. A
// mismatch gives no credential at all instead of falling back to the record that is there.
TEST(Repository, CredentialsByType) {
  struct Case {
    const char* name;
    RepositoryCredentialType type;
    // With both records present the type alone decides, which the first and third cases rely on.
    bool user, ssh;  // stored records present
    // The hub member expected to be set, or an empty string for neither.
    const char* want;
  } cases[] = {
      {"user and password", RepositoryCredentialType::UserPassCredential, true, true, "userPass"},
      {"user type with only ssh", RepositoryCredentialType::UserPassCredential, false, true, ""},
      {"ssh", RepositoryCredentialType::SSHCredential, true, true, "ssh"},
      {"ssh type without ssh", RepositoryCredentialType::SSHCredential, true, false, ""},
      {"no type", RepositoryCredentialType::CredentialTypeNotSet, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.spec.credentialType = c.type;
    if (c.user) fx.object.spec.credentials.userPass.emplace().username = "u";
    if (c.ssh) fx.object.spec.credentials.ssh.emplace().sshPrivateKey = "k";
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    // Wrapping the pointer in a string compares the text; two bare char pointers would compare
    // addresses. Both members are checked in each case, so a second one set by mistake fails too.
    EXPECT_EQ(bool(fx.rec().spec->userPass), std::string(c.want) == "userPass");
    EXPECT_EQ(bool(fx.rec().spec->ssh), std::string(c.want) == "ssh");
  }
}

// Starts from a stored record with old values and shows the three outcomes side by side: provider
// and credentials are replaced, agent names are added to, and the share mode is kept.
TEST(Repository, HubToStored) {
  Fixture fx;
  fx.object.spec.agentNames = {"a1"};
  fx.object.spec.provider = RepositoryProvider::Bitbucket;
  fx.object.spec.shareMode = ShareMode::CUSTOM;
  // A user record left from before; it must be gone once the hub brings an SSH key.
  fx.object.spec.credentials.userPass.emplace().username = "old";
  Rec in = GoodHub();
  // The id has no place in the stored spec, so just b1 is expected back.
  in.spec.get()->agents = {{"b1", "bid"}};
  ASSERT_NO_FATAL_FAILURE(FromHub(fx, in));
  const auto& s = fx.object;
  EXPECT_EQ(s.metadata.name, "repo");
  EXPECT_EQ(s.metadata.labels, (Map{{"team", "a"}}));
  // The hub description returns to the annotations under its reserved key, next to the hub's own
  // entry.
  EXPECT_EQ(s.metadata.annotations, (Map{{"note", "n"}, {"corvane/description", "git repo"}}));
  EXPECT_EQ(s.spec.repositoryType, RepositoryType::HelmRepository);
  EXPECT_EQ(s.spec.endpoint, "https://charts.example");
  EXPECT_TRUE(s.spec.insecure && s.spec.enableLFS && s.spec.enableSubmodules);
  EXPECT_EQ(s.spec.maxRetires, 5);
  EXPECT_EQ(s.spec.caCert, "CA");
  EXPECT_EQ(s.spec.provider, RepositoryProvider::Gitlab);
  EXPECT_EQ(s.spec.credentialType, RepositoryCredentialType::SSHCredential);
  EXPECT_FALSE(s.spec.credentials.userPass);
  ASSERT_TRUE(s.spec.credentials.ssh);
  EXPECT_EQ(s.spec.credentials.ssh->sshPrivateKey, "KEY");
  // The stored name comes first and the hub's is appended.
  EXPECT_EQ(s.spec.agentNames, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_TRUE(s.spec.internalNetworkAccessOnly);
  // No hub sharing: the owner's row only, the share mode as it was.
  EXPECT_EQ(s.spec.shareMode, ShareMode::CUSTOM);
  // The fixture starts without rows, so the one found here was added by the conversion.
  ASSERT_EQ(s.status.projects.size(), 1u);
  EXPECT_EQ(s.status.projects[0].projectID, kOwner);
  EXPECT_EQ(s.status.projects[0].repositoryID, "");
}

// Each case takes the same stored record and GoodHub, removes or alters one hub value, and checks
// that the stored value stays. The annotation cases at the end are different: there the hub does
// replace what is stored.
TEST(Repository, HubToStoredLeavesWhatTheHubDoesNotSay) {
  struct Case {
    const char* name;
    // Edits the hub record before the conversion runs.
    std::function<void(Rec&)> set;
    // Looks at the stored record afterwards.
    std::function<void(const config::Repository&)> check;
  } cases[] = {
      {"type other than Git or Helm", [](Rec& h) { h.spec.get()->type = "git"; },
       [](const auto& s) { EXPECT_EQ(s.spec.repositoryType, RepositoryType::GitRepository); }},
      {"provider Bitbucket keeps the stored one", [](Rec& h) { h.spec.get()->options.get()->provider = "Bitbucket"; },
       [](const auto& s) { EXPECT_EQ(s.spec.provider, RepositoryProvider::Github); }},
      {"options without a certificate", [](Rec& h) { h.spec.get()->options.get()->caCert.reset(); },
       [](const auto& s) { EXPECT_EQ(s.spec.caCert, "old-ca"); }},
      {"no options",
       [](Rec& h) { h.spec.get()->options.reset(); },
       [](const auto& s) {
         // Without an options record the whole options step is skipped, so the stored 9 stays. A
         // record with a count of 0 would have written 0.
         EXPECT_EQ(s.spec.maxRetires, 9);
         EXPECT_EQ(s.spec.caCert, "old-ca");
       }},
      {"no credential variant",
       [](Rec& h) { h.spec.get()->ssh.reset(); },
       [](const auto& s) {
         // Type and record stay together, since neither credential branch runs.
         EXPECT_EQ(s.spec.credentialType, RepositoryCredentialType::UserPassCredential);
         EXPECT_EQ(s.spec.credentials.userPass->username, "old");
       }},
      {"no agents",
       [](Rec&) {},
       [](const auto& s) {
         // GoodHub has no agents to begin with, so the case changes nothing.
         EXPECT_EQ(s.spec.agentNames, (std::vector<std::string>{"a1"}));
         EXPECT_FALSE(s.spec.internalNetworkAccessOnly);
       }},
      {"no annotations keep the description",
       [](Rec& h) { h.metadata.get()->annotations.clear(); },
       [](const auto& s) { EXPECT_EQ(s.metadata.annotations, (Map{{"corvane/description", "git repo"}})); }},
      {"no annotations and no description",
       [](Rec& h) {
         // Both have to go: with the description left, the reserved annotation would be written,
         // as in the case above.
         h.metadata.get()->annotations.clear();
         h.metadata.get()->description.clear();
       },
       [](const auto& s) { EXPECT_TRUE(s.metadata.annotations.empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object.spec.repositoryType = RepositoryType::GitRepository;
    fx.object.spec.provider = RepositoryProvider::Github;
    fx.object.spec.caCert = "old-ca";
    fx.object.spec.maxRetires = 9;
    fx.object.spec.agentNames = {"a1"};
    fx.object.spec.credentialType = RepositoryCredentialType::UserPassCredential;
    fx.object.spec.credentials.userPass.emplace().username = "old";
    // This entry appears in neither expected map, which shows that stored annotations are replaced
    // and not merged.
    fx.object.metadata.annotations = {{"x", "y"}};
    Rec h = GoodHub();
    c.set(h);
    // Assigns the Rec part of the fixture's hub object, which is what ConvertFrom reads next.
    static_cast<Rec&>(fx.rec()) = h;
    ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
    c.check(fx.object);
  }
}

// The first table goes from hub to stored, the second from stored to hub. The directions are not
// mirror images: a CUSTOM mode is read on the way out, but a hub project list does not set it on
// the way in.
TEST(Repository, SharingBothWays) {
  // Pairs are name first, then id, so a project has an empty name and the entry for everyone has
  // the name * and an empty id.
  auto share = [](std::vector<std::pair<std::string, std::string>> projects, bool enabled) {
    commonpb::SharingSpec s;
    s.enabled = enabled;
    for (auto& [name, id] : projects) s.projects.push_back({name, id});
    return s;
  };
  // Each row gives a label, the hub sharing, the expected mode and the expected project ids.
  // Stored rows start as old; a listed p2 gives old, p2, owner, while the * entry sets ALL and
  // adds no rows, not even the owner's. The enabled flag makes no difference in this direction.
  const std::vector<storage::SharingSpecCase<ShareMode>> from = {
      {"p2 listed", share({{"", kP2}}, true), ShareMode::ShareModeNotSet, {"old", kP2, kOwner}},
      {"disabled is not read", share({{"", kP2}}, false), ShareMode::ShareModeNotSet, {"old", kP2, kOwner}},
      {"no sharing", std::nullopt, ShareMode::ShareModeNotSet, {"old", kOwner}},
      {"all", share({{"", kP2}, {"*", ""}}, false), ShareMode::ALL, {"old"}},
  };
  // Each case starts from one stored row, so the expected lists show whether rows were added or
  // replaced.
  ASSERT_NO_FATAL_FAILURE(storage::ExpectSharingStored<Fixture>(
      from, GoodHub, [](Fixture& fx) { fx.object.status.projects = {{"", "old"}}; },
      [](const Fixture& fx) { return storage::ProjectIDs(fx.object.status.projects); }));
  struct To {
    const char* name;
    ShareMode mode;
    // Stored project ids. An id such as "bad id" is passed on as it is.
    std::vector<std::string> rows;
    // Whether the hub sharing is present afterwards. It takes a share mode as well as rows: p2
    // with no mode gives none.
    bool sharing;
    std::vector<std::string> ids;
  } to[] = {
      {"custom with only the owner clears the hub sharing", ShareMode::CUSTOM, {kOwner}, false, {}},
      {"custom", ShareMode::CUSTOM, {kOwner, kP2, "bad id"}, true, {kP2, "bad id"}},
      {"all", ShareMode::ALL, {kOwner}, true, {""}},
      {"not set", ShareMode::ShareModeNotSet, {kP2}, false, {}},
  };
  for (const auto& c : to) {
    SCOPED_TRACE(c.name);
    Fixture fx;
    fx.object = GoodStored();
    fx.object.spec.shareMode = c.mode;
    // GoodStored brings two rows of its own, which would mix with those of the case.
    fx.object.status.projects.clear();
    for (const auto& id : c.rows) fx.object.status.projects.push_back({"", id});
    fx.rec().spec.get()->sharing.emplace().enabled = true;  // cleared when there is none
    ASSERT_TRUE(fx.conv->ConvertTo(*fx.hub));
    ASSERT_EQ(bool(fx.rec().spec->sharing), c.sharing);
    // Without a sharing record there is nothing to list below.
    if (!c.sharing) continue;
    std::vector<std::string> ids;
    for (const auto& p : fx.rec().spec->sharing->projects) ids.push_back(p.id);
    EXPECT_EQ(ids, c.ids);
    // The list of ids shows just one empty string for ALL; the mark for everyone is in the name,
    // so it needs its own check.
    if (c.mode == ShareMode::ALL) {
      EXPECT_EQ(fx.rec().spec->sharing->projects[0].name, "*");
    }
  }
}

// Sends a hub record through the stored form and back. The steps between the conversions fill in
// what the stored side needs but the hub does not give.
TEST(Repository, HubToStoredToHub) {
  Fixture fx;
  Rec in = GoodHub();
  // The id is empty on purpose: the stored spec keeps names, so another id would not come back and
  // the final comparison would fail.
  in.spec.get()->agents = {{"b1", ""}};
  in.spec.get()->sharing = commonpb::SharingSpec{true, {{"", kP2}}};
  static_cast<Rec&>(fx.rec()) = in;
  ASSERT_TRUE(fx.conv->ConvertFrom(*fx.hub));
  fx.object.metadata.requestMeta.projectID = 10;  // the platform sets the owner
  // Without this the mode would still be unset and the sharing would come back absent, although p2
  // has its row.
  fx.object.spec.shareMode = ShareMode::CUSTOM;   // stored only as ALL by this conversion
  Rec got;
  ASSERT_NO_FATAL_FAILURE(ReadBack(fx, got));
  // Not carried: the modification time, the options' provider Gitlab comes back, the status is
  // the platform's (here: the sharing rows).
  EXPECT_EQ(got.metadata->modifiedAt->seconds, -62135596800);
  // The input has no modification time and no status, so both are taken off before the records are
  // compared.
  got.metadata.get()->modifiedAt.reset();
  ASSERT_TRUE(got.status);
  // The rows are p2 from the hub list and the owner added by the conversion.
  EXPECT_EQ(got.status->projects.size(), 2u);
  got.status.reset();
  ExpectEqualKinded(got, in);
}

}  // namespace repository_test
}  // namespace tkctl::hub::storage::integrations
