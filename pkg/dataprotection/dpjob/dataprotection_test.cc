// The data-protection clients against the fake platform: locations and policies (bodies by
// target type, the key=value and selector readers, the update that keeps what it does not
// change), agents (versions, credentials, the update that keeps the image, deploys that name
// every cluster) and jobs (the three bodies, the backup-policy derivation, the Restic
// default by cluster type), with the errors the callers show.
#include "pkg/dataprotection/dpjob/dpjob.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "pkg/infra/cluster/cluster_testing.h"
#include "pkg/dataprotection/dpagent/dpagent.h"
#include "pkg/dataprotection/dplocation/dplocation.h"
#include "pkg/dataprotection/dppolicy/dppolicy.h"
#include "tests/fakeplatform/dataprotection_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/provider_road.h"

namespace tkctl::dpjob {
namespace dataprotection_test {

using nlohmann::json;
using ::testing::HasSubstr;

// Every test builds a fresh fixture object, so the output stream starts empty in each one and
// nothing written by one test shows in the next.
struct DataProtection : cluster::testing::EdgeTest {
  void SetUp() override {
    // The base set-up comes first; the two installs then add the data-protection and provider
    // routes to the server the tests talk to.
    EdgeTest::SetUp();
    fakeplatform::InstallDataProtectionRoad(server);
    fakeplatform::InstallProviderRoad(server);
  }
  // Parses the body of the latest request sent with the method. With no such request it gives a
  // null value instead of calling back() on an empty list, so a comparison with an expected body
  // fails rather than crashes.
  json LastBody(const std::string& method) {
    auto seen = Seen(method);
    return seen.empty() ? json() : json::parse(seen.back().body);
  }
  // Stores a cluster record in project p1. When dp is left out, the record has no data_protection
  // key at all, which is how the job tests get a source cluster without an agent.
  void Cluster(const std::string& name, const std::string& type, const json& dp = nullptr) {
    json rec = {{"name", name}, {"id", "id-" + name}, {"cluster_type", type}};
    if (!dp.is_null()) rec["data_protection"] = dp;
    fakeplatform::PutEdgeCluster(server, "p1", rec);
  }
  // Both callbacks are inert: log text is dropped and the second one returns a constant zero, so
  // logging cannot affect what a test compares.
  log::Logger logger{[](std::string_view) {}, [] { return std::int64_t{0}; }};
  // Collects what the clients print. It keeps growing across the calls of one test, so a test
  // empties it with str("") before comparing the whole text again.
  std::ostringstream out;
};

TEST_F(DataProtection, LocationBodiesByTargetType) {
  // The rows pin the config rules. Additional config wins over a field: region us-east-1 with
  // "region=eu-west-1" gives eu-west-1. Pairs are trimmed, so " k = v " gives k and v, and split
  // at the first equals sign, so "a=b=c" gives a and "b=c". Azure sends the storage account for a
  // control-plane backup but not for a volume backup. An Amazon location without a region still
  // sends an empty one, while the s3compatible row drops its region and sends the URL.
  struct Case {
    dplocation::LocationArgs args{};
    json want_config;  // null: refused with want_error
    std::string provider, target_type, type, want_error{};
  } cases[] = {
      {{.name = "s3", .region = "us-east-1", .bucket_name = "b", .prefix = "pre", .backup_type = "controlplanebackup",
        .target_type = "amazon", .kms_key_id = "kms-1", .encryption_type = "aws:kms"},
       {{"region", "us-east-1"}, {"kmsKeyId", "kms-1"}, {"serverSideEncryption", "aws:kms"}}, "aws", "Cloud",
       "K8sObjectLocation"},
      {{.name = "ssec", .backup_type = "controlplanebackup", .target_type = "amazon", .enable_sse_c = true},
       {{"region", ""}, {"customerKeyEncryptionFile", "/credentials/customer-key"}}, "aws", "Cloud",
       "K8sObjectLocation"},
      {{.name = "override", .region = "us-east-1", .backup_type = "controlplanebackup", .target_type = "amazon",
        .additional_config = "region=eu-west-1, k = v ,a=b=c"},
       {{"region", "eu-west-1"}, {"k", "v"}, {"a", "b=c"}}, "aws", "Cloud", "K8sObjectLocation"},
      {{.name = "az-vol", .backup_type = "volumebackup", .target_type = "azure", .resource_group = "rg",
        .storage_account = "sa"},
       {{"resourceGroup", "rg"}}, "azure", "Cloud", "SnapshotLocation"},
      {{.name = "az-cp", .backup_type = "controlplanebackup", .target_type = "azure", .resource_group = "rg",
        .storage_account = "sa"},
       {{"resourceGroup", "rg"}, {"storageAccount", "sa"}}, "azure", "Cloud", "K8sObjectLocation"},
      {{.name = "minio", .region = "ignored", .url = "https://minio.local", .backup_type = "volumebackup",
        .target_type = "s3compatible"},
       {{"s3Url", "https://minio.local"}}, "aws", "Minio", "SnapshotLocation"},
      {{.name = "both", .backup_type = "controlplanebackup", .target_type = "amazon", .kms_key_id = "k",
        .enable_sse_c = true},
       nullptr, "", "", "", "only one server side encryption method can be used"},
      {{.name = "bad", .backup_type = "controlplanebackup", .target_type = "amazon", .additional_config = "a=b,c"},
       nullptr, "", "", "", "invalid additional config key=value: c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.name);
    // The journal and the output are emptied for each row, so the checks below see this row's
    // request and text only.
    server.ClearJournal();
    out.str("");
    auto r = dplocation::Create(logger, Cfg(), c.args, out);
    if (c.want_config.is_null()) {
      // A failed ASSERT leaves the whole test, so the rows after it do not run; SCOPED_TRACE names
      // the row that stopped it.
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Text(), c.want_error);
      // A refused row must not reach the server at all, not even for a look-up, so the arguments
      // are checked before the first request.
      EXPECT_TRUE(server.Journal().empty());
      continue;
    }
    ASSERT_TRUE(r) << r.error().Text();
    EXPECT_EQ(out.str(), "Request submitted successfully to create location(s).\n");
    EXPECT_EQ(Target(Last()), "/v2/config/project/p1/dataProtectionLocation");
    json body = LastBody("POST");
    EXPECT_EQ(body["metadata"]["name"], c.args.name);
    EXPECT_EQ(body["dataProtectionLocationType"], c.type);
    // The whole object is compared, so a setting that should have been left out fails the row just
    // as a missing one does.
    EXPECT_EQ(body["dataProtectionLocationSpec"]["config"], c.want_config);
    EXPECT_EQ(body["dataProtectionLocationSpec"]["provider"], c.provider);
    EXPECT_EQ(body["dataProtectionLocationSpec"]["target_type"], c.target_type);
    // Bucket and prefix are sent even when they are not given: the row "ssec" expects both keys
    // with empty strings.
    EXPECT_EQ(body["dataProtectionLocationSpec"]["objectStorage"],
              json({{"bucket", c.args.bucket_name}, {"prefix", c.args.prefix}}));
    EXPECT_FALSE(body.contains("apiVersion"));
  }
}

TEST_F(DataProtection, LocationUpdateKeepsWhatItDoesNotChange) {
  // The prefix, the KMS settings and the additional config are filled in so that the update below
  // has something to keep.
  dplocation::LocationArgs args{.name = "s3", .region = "us-east-1", .bucket_name = "old", .prefix = "team-a",
                                .backup_type = "controlplanebackup", .target_type = "amazon", .kms_key_id = "kms-1",
                                .encryption_type = "aws:kms", .additional_config = "profile=backup"};
  // Creating first leaves the stored record that the update merges into.
  ASSERT_TRUE(dplocation::Create(logger, Cfg(), args, out));
  // Only the bucket differs here. A field left empty means "leave as stored", not "clear".
  auto r = dplocation::Update(logger, Cfg(),
                              {.name = "s3", .bucket_name = "new", .backup_type = "controlplanebackup",
                               .target_type = "amazon"},
                              out);
  ASSERT_TRUE(r) << r.error().Text();
  EXPECT_EQ(Target(Last()), "/v2/config/project/p1/dataProtectionLocation/s3");
  json spec = LastBody("PUT")["dataProtectionLocationSpec"];
  // The extra pair profile=backup survives too, so the update carries over the stored config as a
  // whole and not just the settings that have a field of their own.
  EXPECT_EQ(spec["config"], json({{"region", "us-east-1"}, {"kmsKeyId", "kms-1"}, {"serverSideEncryption", "aws:kms"},
                                  {"profile", "backup"}}));
  // The two parts of the object storage are merged one by one: the bucket changes from old to new
  // while the prefix team-a stays.
  EXPECT_EQ(spec["objectStorage"], json({{"bucket", "new"}, {"prefix", "team-a"}}));
  // A substring match, because the stream still holds the line printed by the create.
  EXPECT_THAT(out.str(), HasSubstr("Request submitted successfully to update a location.\n"));

  // Another target type: the old target's settings go.
  ASSERT_TRUE(dplocation::Update(logger, Cfg(),
                                 {.name = "s3", .backup_type = "controlplanebackup", .target_type = "azure",
                                  .resource_group = "rg", .storage_account = "sa"},
                                 out));
  // Region, KMS key, encryption and profile were all stored before this call; comparing the whole
  // object proves that none of them is carried over to the Azure target.
  EXPECT_EQ(LastBody("PUT")["dataProtectionLocationSpec"]["config"],
            json({{"resourceGroup", "rg"}, {"storageAccount", "sa"}}));

  // The journal holds the PUT requests of the two updates above; without this the check for no PUT
  // would fail.
  server.ClearJournal();
  auto missing = dplocation::Update(logger, Cfg(), {.name = "nope", .target_type = "amazon"}, out);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(), "location nope does not exist");
  // The stored record is looked up before anything is written, so an unknown name ends without a
  // PUT.
  EXPECT_TRUE(Seen("PUT").empty());
}

TEST_F(DataProtection, GetListAndDeleteOfLocationsAndPolicies) {
  EXPECT_EQ(dplocation::Get(logger, Cfg(), "x").error().Text(), "name x does not exist");
  EXPECT_EQ(dppolicy::Get(logger, Cfg(), "x").error().Text(), "name x does not exist");
  // The two failed look-ups may have left requests in the journal, and the range checks below need
  // it empty to show that they send nothing.
  server.ClearJournal();
  // The message names both numbers, whichever of them is negative. Here the limit 10 is fine and
  // the offset -1 is refused; the policy listing below has it the other way round.
  EXPECT_EQ(dplocation::ListDataProtectionLocation(Cfg(), 10, -1).error().Text(),
            "provided limit (10) or offset (-1) cannot be negative");
  EXPECT_EQ(dppolicy::ListDataProtectionPolicy(Cfg(), -1, 0).error().Text(),
            "provided limit (-1) or offset (0) cannot be negative");
  EXPECT_TRUE(server.Journal().empty());

  // The name holds a space on purpose, so that the paths below show whether it is escaped.
  fakeplatform::PutConfigRecord(server, "dataProtectionLocation", "p1", "a b", {{"metadata", {{"name", "a b"}}}});
  auto page = dplocation::ListDataProtectionLocation(Cfg(), 50, 0);
  ASSERT_TRUE(page) << page.error().Text();
  // The second part of the page is the count, here the one record stored above.
  EXPECT_EQ(page->second, 1);
  EXPECT_EQ(Target(Last()), "/v2/config/project/p1/dataProtectionLocation?limit=50&offset=0");
  ASSERT_TRUE(dplocation::Get(logger, Cfg(), "a b"));
  // The name goes into the path as one escaped segment: "a b" becomes a%20b. The Delete below is
  // given the same plain name.
  EXPECT_EQ(Last().path, "/v2/config/project/p1/dataProtectionLocation/a%20b");
  ASSERT_TRUE(dplocation::Delete(logger, Cfg(), "a b", out));
  // The stream was not emptied before this, so the exact match also shows that the refused calls,
  // the listing and the Get printed nothing to it.
  EXPECT_EQ(out.str(), "Request submitted successfully to delete location.\n");

  // A reply with status 200 that is not JSON must end as a list error and not as an empty page.
  // The double space in the message is where the resource name would go; a listing has none.
  server.Script("GET", "/v2/config/project/p1/dataProtectionPolicy", fakeplatform::Response::Text(200, "<html>"));
  EXPECT_EQ(dppolicy::ListDataProtectionPolicy(Cfg(), 50, 0).error().Text(),
            "could not complete operation list on resource  of type dataprotectionpolicy");
  // A failed status takes another route than an unreadable body: the message keeps the status and
  // the body, with the listing's own text in front.
  server.Script("GET", "/v2/config/project/p1/dataProtectionLocation", fakeplatform::Response::Text(502, "down"));
  EXPECT_EQ(dplocation::ListDataProtectionLocation(Cfg(), 50, 0).error().Text(),
            "there was an error while fetching data protection locations: server error [return code: 502]: down");
}

TEST_F(DataProtection, Policies) {
  // Only the location "snap" exists; "nowhere" does not, which is what separates the create from
  // the update below.
  fakeplatform::PutConfigRecord(server, "dataProtectionLocation", "p1", "snap", {{"metadata", {{"name", "snap"}}}});
  // In the selector "tier:db:x" only the first two parts count, giving tier and db, and the third
  // is dropped. The expected body below shows it.
  dppolicy::PolicyArgs args{.name = "nightly", .storage_location = "nowhere", .policy_type = "backup",
                            .snapshot_location = "snap", .retention_period = "720", .label_selector = "app:web,tier:db:x",
                            .included_namespaces = {"shop"}, .excluded_namespaces = {"kube-system"}};
  // The storage location is not looked up on create.
  ASSERT_TRUE(dppolicy::Create(logger, Cfg(), args, out));
  json body = LastBody("POST");
  EXPECT_EQ(body["dataProtectionPolicyType"], "Backup");
  // The retention period goes out as the text "720" and not as a number, and the single snapshot
  // location becomes a list.
  EXPECT_EQ(body["dataProtectionPolicySpec"],
            json({{"includedNamespaces", {"shop"}}, {"excludedNamespaces", {"kube-system"}}, {"hoursToKeep", "720"},
                  {"storageLocation", "nowhere"}, {"volumeSnapshotLocations", {"snap"}},
                  {"labelSelector", {{"app", "web"}, {"tier", "db"}}}, {"snapshotVolumes", true}}));
  EXPECT_EQ(out.str(), "Request submitted successfully to create policy(s).\n");

  // The same arguments that the create accepted are refused here, because the update does look up
  // the storage location.
  auto refused = dppolicy::Update(logger, Cfg(), args, out);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "location nowhere does not exist");
  // The policy itself must exist as well. This call gives no locations, so the missing policy is
  // what it reports.
  EXPECT_EQ(dppolicy::Update(logger, Cfg(), {.name = "other"}, out).error().Text(), "policy other does not exist");
  // The refused update left args as they were, so they are changed in place: an existing storage
  // location, no snapshot location, no selector and the other policy type.
  args.storage_location = "snap";
  args.snapshot_location.clear();
  args.policy_type = "restore";
  args.label_selector.clear();
  ASSERT_TRUE(dppolicy::Update(logger, Cfg(), args, out));
  body = LastBody("PUT");
  EXPECT_EQ(Last().path, "/v2/config/project/p1/dataProtectionPolicy/nightly");
  EXPECT_EQ(body["dataProtectionPolicyType"], "Restore");
  // The backup body above carried snapshotVolumes and volumeSnapshotLocations. After the change to
  // a restore without a snapshot location neither key may be left over from the stored policy.
  EXPECT_FALSE(body["dataProtectionPolicySpec"].contains("snapshotVolumes"));
  EXPECT_FALSE(body["dataProtectionPolicySpec"].contains("volumeSnapshotLocations"));

  // Three ways to break a pair: no colon, an empty pair after the last comma, and an empty key.
  for (const char* bad : {"app", "app:web,", ":web"}) {
    SCOPED_TRACE(bad);
    server.ClearJournal();
    auto r = dppolicy::Create(logger, Cfg(), {.name = "p", .label_selector = bad}, out);
    ASSERT_FALSE(r);
    EXPECT_THAT(r.error().Text(), HasSubstr("invalid label selector key:value"));
    // A bad selector must stop the create before its POST, so no half-valid policy is stored.
    EXPECT_TRUE(Seen("POST").empty());
  }
  server.ClearJournal();
  // Still one policy: the update replaced "nightly" instead of adding a second, and the refused
  // creates stored nothing.
  EXPECT_EQ(dppolicy::ListDataProtectionPolicy(Cfg(), 50, 0)->second, 1);
}

TEST_F(DataProtection, AgentCreateChoosesTheVersionAndTheRestic) {
  // Two versions carry the default flag and the newest, 1.11, does not. The expected choice is
  // 1.10, which a plain text comparison would place below 1.9.
  fakeplatform::PutDataProtectionVersions(
      server, {{"supportedDataProtectionVersions",
                {{{"version_name", "1.9"}, {"default_version", true}},
                 {{"version_name", "1.10"}, {"default_version", true}},
                 {{"version_name", "1.11"}}}}});
  // The two credentials differ in their provider number, 1 and 3, which the agent bodies below
  // depend on.
  fakeplatform::PutProvider(server, "p1", {{"name", "aws-cred"}, {"provider", 1}, {"IntID", 41}});
  fakeplatform::PutProvider(server, "p1", {{"name", "az-cred"}, {"provider", 3}, {"IntID", 42}});

  // No version is given, so the agent takes the default and says so in a line before the success
  // text.
  ASSERT_TRUE(dpagent::Create(logger, Cfg(), {.name = "velero", .cloud_credentials = "aws-cred", .enable_onprem = true},
                              out));
  EXPECT_EQ(out.str(),
            "Creating dp-agent with default version  1.10\n"
            "Request submitted successfully to create data agent(s).\n");
  json spec = LastBody("POST")["spec"];
  EXPECT_EQ(spec["image"], json({{"repository", "velero/velero"}, {"tag", "1.10"}, {"pullPolicy", "IfNotPresent"},
                                 {"digest", ""}}));
  // The provider number goes out as text while the credential's IntID stays a number.
  EXPECT_EQ(spec["provider"], "1");
  EXPECT_EQ(spec["cloudCredentialsID"], 41);
  EXPECT_EQ(spec["deployRestic"], true);
  EXPECT_EQ(spec["restic"], json({{"podVolumePath", "/var/lib/kubelet/pods"}, {"privileged", true}}));
  // With no optional features the list holds one empty string; it is not an empty list.
  EXPECT_EQ(spec["optionalFeatures"], json::array({""}));

  out.str("");
  // The version is given and supported, so the line about the default must not be printed.
  ASSERT_TRUE(dpagent::Create(logger, Cfg(),
                              {.name = "az", .cloud_credentials = "az-cred", .version = "1.11",
                               .optional_features = " a , b", .enable_onprem = true},
                              out));
  EXPECT_EQ(out.str(), "Request submitted successfully to create data agent(s).\n");
  spec = LastBody("POST")["spec"];
  // On-premises is switched on here as well, but with a provider 3 credential the create leaves
  // the Restic switch out. The update test below expects the opposite.
  EXPECT_FALSE(spec.contains("deployRestic"));
  // The features are split at commas and trimmed on both sides: " a , b" gives a and b.
  EXPECT_EQ(spec["optionalFeatures"], json({"a", "b"}));

  server.ClearJournal();
  // An unknown version is refused with the list of supported ones, in the order in which the
  // platform gave them.
  EXPECT_EQ(dpagent::Create(logger, Cfg(), {.name = "v", .version = "2.0"}, out).error().Text(),
            "Version: 2.0 is not supported, Supported Versions: [1.9 1.10 1.11]");
  // Credential names are compared with their case: aws-cred is stored, AWS-CRED is not found.
  EXPECT_EQ(dpagent::Create(logger, Cfg(), {.name = "v", .cloud_credentials = "AWS-CRED"}, out).error().Text(),
            "cloudCredentials AWS-CRED does not exist");
  EXPECT_TRUE(Seen("POST").empty());
}

TEST_F(DataProtection, AgentUpdateKeepsTheImageAndDeploysNameEveryCluster) {
  fakeplatform::PutProvider(server, "p1", {{"name", "az-cred"}, {"provider", 3}, {"IntID", 42}});
  // The agent is written straight into the store, so it can hold a customer key and features that
  // the update below does not mention.
  fakeplatform::PutConfigRecord(
      server, "dataprotection", "p1", "velero",
      {{"metadata", {{"name", "velero"}}},
       {"spec", {{"image", {{"repository", "velero/velero"}, {"tag", "1.10"}, {"pullPolicy", "IfNotPresent"}, {"digest", ""}}},
                 {"provider", "1"}, {"optionalFeatures", {"csi"}}, {"customerKey", "ck"}}}});
  // The update names only the credential and the switch, so what the body says about the rest must
  // come from the stored agent.
  ASSERT_TRUE(dpagent::Update(logger, Cfg(), {.name = "velero", .cloud_credentials = "az-cred", .enable_onprem = true},
                              out));
  EXPECT_EQ(out.str(), "Request submitted successfully to update the data agent.\n");
  EXPECT_EQ(Last().path, "/v2/config/project/p1/dataprotection/velero");
  json spec = LastBody("PUT")["spec"];
  EXPECT_EQ(spec["image"]["tag"], "1.10");
  EXPECT_EQ(spec["optionalFeatures"], json({"csi"}));
  EXPECT_EQ(spec["customerKey"], "ck");
  // Provider and credential id change together: the stored provider was 1, and the az-cred record
  // brings 3 and 42.
  EXPECT_EQ(spec["provider"], "3");
  EXPECT_EQ(spec["cloudCredentialsID"], 42);
  EXPECT_EQ(spec["deployRestic"], true);  // the update sends the switch whatever the provider
  EXPECT_EQ(dpagent::Update(logger, Cfg(), {.name = "ghost"}, out).error().Text(), "name ghost does not exist");

  Cluster("a", "manual");
  Cluster("b", "aws-eks");
  out.str("");
  // The empty name in the middle is skipped and not reported as a missing cluster.
  ASSERT_TRUE(dpagent::Deploy(logger, Cfg(), "velero", {"a", "", "b"}, out));
  // One request carries both clusters, unlike the jobs, which send one request for each target.
  EXPECT_EQ(fakeplatform::ActionPayload(server, "dataprotection", "p1", "velero", "deploy"),
            json({{"clusters", {"a", "b"}}}));
  EXPECT_EQ(out.str(), "Request submitted successfully to deploy data agent(s) to cluster.\n");
  out.str("");
  ASSERT_TRUE(dpagent::UnDeploy(logger, Cfg(), "velero", {"b"}, out));
  // Undeploying prints the bracketed cluster list before the success line; deploying prints the
  // success line alone.
  EXPECT_EQ(out.str(), "[b]\nRequest submitted successfully to undeploy data agent(s) to cluster.\n");

  server.ClearJournal();
  // Cluster a exists, yet the whole call is refused because c does not; there is no partial
  // deploy.
  EXPECT_EQ(dpagent::Deploy(logger, Cfg(), "velero", {"a", "c"}, out).error().Text(), "cluster c does not exist");
  EXPECT_EQ(dpagent::Deploy(logger, Cfg(), "ghost", {"a"}, out).error().Text(), "agent name ghost does not exist");
  // Once the empty names are skipped nothing is left, which is an error and not a successful call
  // that does nothing.
  EXPECT_EQ(dpagent::UnDeploy(logger, Cfg(), "velero", {"", ""}, out).error().Text(),
            "at least one cluster name is required");
  EXPECT_TRUE(Seen("POST").empty());

  // With the last three arguments empty the body leaves out the clusters key, but still sends
  // optionalFeatures as a list with one empty string.
  ASSERT_TRUE(dpagent::UpgradeDPAgent(Cfg(), "velero", "p1", "1.11", "", "", ""));
  json upgrade = LastBody("POST");
  EXPECT_EQ(Last().path, "/v2/config/project/p1/dataprotection/velero/upgrade");
  EXPECT_EQ(upgrade["name"], "velero");
  EXPECT_EQ(upgrade["version"], "1.11");
  EXPECT_FALSE(upgrade.contains("clusters"));
  EXPECT_EQ(upgrade["optionalFeatures"], json::array({""}));
  ASSERT_TRUE(dpagent::UpgradeDPAgent(Cfg(), "velero", "p1", "1.11", "a, b", "x", "key"));
  // The cluster text is split at the comma without trimming, so "a, b" gives "a" and " b" with its
  // space. The create's feature list is trimmed.
  EXPECT_EQ(LastBody("POST")["clusters"], json({"a", " b"}));
}

TEST_F(DataProtection, JobBodies) {
  // The four clusters cover the cases of the job body: a source with an agent name, a manual
  // target that defaults to Restic, an imported one that does not, and a source without an agent.
  Cluster("src", "manual", {{"agentName", "velero-src"}});
  Cluster("bare", "manual");
  Cluster("imp", "imported");
  Cluster("noagent", "aws-eks");
  fakeplatform::PutConfigRecord(server, "dataProtectionPolicy", "p1", "pol", {{"metadata", {{"name", "pol"}}}});
  // The policy "nightly" is never deployed here; it only supplies the storage and snapshot
  // locations of the restore below.
  fakeplatform::PutConfigRecord(
      server, "dataProtectionPolicy", "p1", "nightly",
      {{"metadata", {{"name", "nightly"}}},
       {"dataProtectionPolicySpec", {{"storageLocation", "store"}, {"volumeSnapshotLocations", {"snap"}}}}});
  const std::string deploy = "/v2/config/project/p1/dataProtectionPolicy/pol/deploy";

  ASSERT_TRUE(Create(logger, Cfg(), {.policy = "pol", .clusters = {"bare", "imp"}}, out));
  auto posts = Seen("POST");
  // Two targets give two requests, in the order of the arguments. ASSERT guards the indexing that
  // follows.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].path, deploy);
  // The raw text is compared, so the order of the keys counts as well as their values.
  EXPECT_EQ(posts[0].body,
            R"({"clusters":["bare"],"schedule":false,"scheduleCronJob":"","restoreFromBackup":"","agentName":"",)"
            R"("storageLocation":"","snapshotLocations":null,"defaultVolumesToRestic":true})");
  EXPECT_EQ(json::parse(posts[1].body)["defaultVolumesToRestic"], false);
  EXPECT_EQ(out.str(), "Request submitted successfully to create job(s).\n");

  server.ClearJournal();
  ASSERT_TRUE(Create(logger, Cfg(), {.policy = "pol", .schedule = "0 1 * * *", .clusters = {"imp"}}, out));
  json body = LastBody("POST");
  EXPECT_EQ(body["schedule"], true);
  EXPECT_EQ(body["scheduleCronJob"], "0 1 * * *");

  server.ClearJournal();
  // The backup policy is not given. Taking "src" out of "nightly-src-a-b" leaves "nightly--a-b",
  // whose four parts less the last three give "nightly", so store and snap come from that policy.
  ASSERT_TRUE(Create(logger, Cfg(),
                     {.policy = "pol", .source_cluster = "src", .restore_from_backup = "nightly-src-a-b",
                      .restore_type = "DisasterRecovery", .clusters = {"bare"}},
                     out));
  EXPECT_EQ(Seen("POST").back().body,
            R"({"clusters":["bare"],"schedule":false,"scheduleCronJob":"","restoreFromBackup":"nightly-src-a-b",)"
            R"("agentName":"velero-src","storageLocation":"store","snapshotLocations":["snap"],)"
            R"("source_cluster":"src","restoreType":"DisasterRecovery"})");

  out.str("");
  // A source cluster alone makes this a restore. The missing agent brings a warning but not a
  // refusal, and without a backup name no policy is derived, so the locations stay empty.
  ASSERT_TRUE(Create(logger, Cfg(), {.policy = "pol", .source_cluster = "noagent", .clusters = {"bare"}}, out));
  EXPECT_EQ(out.str(), "Please make sure agent is running on source cluster\n"
                       "Request submitted successfully to create job(s).\n");
  body = LastBody("POST");
  EXPECT_EQ(body["agentName"], "");
  EXPECT_EQ(body["snapshotLocations"], nullptr);

  // Each row is valid up to one fault. The backup "x-y" has only two parts, too few to derive a
  // policy from. The row with "missing" shows that a given backup policy is looked up instead of a
  // derived one.
  struct Refusal {
    JobArgs args{};
    std::string error{};
  } refusals[] = {
      {{.policy = "pol", .clusters = {"bare", "ghost"}}, "cluster ghost does not exist"},
      {{.policy = "pol", .clusters = {""}}, "at least one cluster name is required"},
      {{.policy = "nope", .clusters = {"bare"}}, "policy nope does not exist"},
      {{.policy = "pol", .source_cluster = "gone", .clusters = {"bare"}}, "clustername gone does not exist"},
      {{.policy = "pol", .restore_from_backup = "x-y", .clusters = {"bare"}}, "cannot find the backup policy of backup x-y"},
      {{.policy = "pol", .restore_from_backup = "other-src-a-b", .backup_policy = "missing", .clusters = {"bare"}},
       "policy missing does not exist"},
      {{.policy = "pol", .schedule = "@daily", .source_cluster = "src", .clusters = {"bare"}},
       "a schedule cannot be given together with a source cluster or a backup to restore"},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(r.error);
    server.ClearJournal();
    auto got = Create(logger, Cfg(), r.args, out);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().Text(), r.error);
    // Every refusal comes before the first POST, even where an earlier target such as "bare" is
    // valid.
    EXPECT_TRUE(Seen("POST").empty());
  }
}

TEST_F(DataProtection, BackupPolicyDerivation) {
  // The source name holds a dash itself. It is removed before the split, leaving "nightly--a-b";
  // split as it stands, the six parts less three would give "nightly-prod-src".
  EXPECT_EQ(*DeriveBackupPolicy("nightly-prod-src-a-b", "prod-src"), "nightly");
  // What is left is "my-pol--a-b" with five parts; the first two are joined again with their dash.
  EXPECT_EQ(*DeriveBackupPolicy("my-pol-prod-src-a-b", "prod-src"), "my-pol");
  // Here "-a-b" is left, just three parts, so no policy name remains and the call fails.
  EXPECT_FALSE(DeriveBackupPolicy("prod-src-a-b", "prod-src"));
}

TEST_F(DataProtection, JobListing) {
  EXPECT_EQ(ListDataProtectionJob(Cfg(), 50, -1).error().Text(), "provided limit (50) or offset (-1) cannot be negative");
  EXPECT_TRUE(server.Journal().empty());
  // A project without jobs gives a count of zero and no error.
  auto empty = ListDataProtectionJob(Cfg(), 50, 0);
  ASSERT_TRUE(empty) << empty.error().Text();
  EXPECT_EQ(empty->second, 0);
  EXPECT_EQ(Target(Last()), "/edge/v1/projects/p1/activityjobs/?dataprotection=1&limit=50&offset=0");
  fakeplatform::PutDataProtectionJobs(server, "p1", R"({"Count":1,"Results":[{"name":"b1","phase":"Completed"}]})");
  auto jobs = ListDataProtectionJob(Cfg(), 50, 0);
  ASSERT_TRUE(jobs) << jobs.error().Text();
  // ASSERT stops the test here if the list is empty, before its first element is read.
  ASSERT_EQ(jobs->second, 1);
  EXPECT_EQ(jobs->first[0].Phase, "Completed");
  // Text that cannot be decoded is reported as a list error, not taken for an empty list.
  fakeplatform::PutDataProtectionJobs(server, "p1", "not json");
  EXPECT_EQ(ListDataProtectionJob(Cfg(), 50, 0).error().Text(),
            "could not complete operation list on resource  of type dataprotectionjob");
}

}  // namespace dataprotection_test
}  // namespace tkctl::dpjob
