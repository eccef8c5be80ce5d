// Replies of the wrong shape through the built binary against the fake platform: a reply that
// the command reads as a record of the delivery, secrets and chargeback families, given a
// text where a list stands, a number where a text stands, an array where an object stands or
// a whole list, fails the step that reads it (its text, its stream, exit code 1) and nothing
// after that step is sent; the same command with a reply of the right shape still passes. An
// id or name taken from a reply that is the empty text is refused before it goes into a path.
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/chargeback_road.h"
#include "tests/fakeplatform/delivery_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/ops_road.h"
#include "tests/fakeplatform/secrets_road.h"
#include "tests/fakeplatform/typed_road.h"
#include "tests/fakeplatform/workload_road.h"

namespace tkctl::tests::e2e {
namespace delivery_reply_shapes_test {

namespace fs = std::filesystem;
using fakeplatform::FakePlatform;
using fakeplatform::Response;
using Json = nlohmann::json;
using testing::HasSubstr;
using testing::Not;

// The p1 in these paths is the project that SetUp adds to the server and writes into the
// configuration, so the two must change together. Each constant is a path without its method; the
// tests put "GET " before it for the journal.
constexpr char kStatus[] = "/v2/config/project/p1/aggregate/status/web";
constexpr char kSealer[] = "/v2/config/project/p1/secretsealer/s1";
// This one already holds the method and stops at "r1-": the report is looked up under a longer
// name whose tail is not fixed here. It can stand in a sent list because RunCases compares by
// prefix.
constexpr char kReportLookUp[] = "GET /v2/config/organization/org-7/chargebackgroup/r1/chargebackreportname/r1-";

FakePlatform::Options ShapesPlatform() {
  FakePlatform::Options o;
  // A regular expression of two path prefixes: /apis/, where the chargeback report is posted, and
  // /reports/, where its CSV file is fetched.
  o.unsigned_paths = "^/apis/|^/reports/";
  return o;
}

// One command and one reply: what the platform answers (set up before the run), what the run
// must end with, and the requests it sends, in order (each entry the start of "METHOD path").
struct Case {
  // Goes into SCOPED_TRACE, so a failed expectation names the case it belongs to.
  std::string name;
  Args args;
  // Called by RunCases after the journal is cleared and the work folder is rebuilt, and before the
  // binary starts. It may set up several things at once, such as a stored object and a scripted
  // reply.
  std::function<void(FakePlatform&)> reply;
  int exit_code;
  // Matched as a substring. Some commands, such as the `workload` group, print their errors on
  // standard output, so for them the expected error text stands here and err stays empty.
  std::string out;  // part of standard output ("": nothing checked)
  std::string err;  // part of standard error ("": standard error holds no "Error")
  // The number of requests must match exactly, while each entry needs to be just the start of the
  // request at the same position. This is what shows that nothing was sent after a failed step.
  Args sent;
};

// GoogleTest builds a new fixture for every TEST_F, so the server and the environment are not
// shared between tests. The cases inside one RunCases call do share them.
struct DeliveryReplyShapes : testing::Test {
  FakePlatform server{ShapesPlatform()};
  Env env;
  // Absolute path of the folder the binary runs in; RunCases deletes and rebuilds it for every
  // case, so nothing a test puts there beforehand survives.
  std::string work;

  void SetUp() override {
    // A fatal assertion in SetUp keeps GoogleTest from running the test body, so no case runs
    // against a server that did not start. It comes first because the steps below hand the server
    // on or ask it for its certificate file.
    ASSERT_TRUE(server.Start());
    server.AddProject("p1", "alpha");
    fakeplatform::InstallTypedRoad(server, "test-api-key");
    fakeplatform::InstallOpsRoad(server);
    fakeplatform::InstallWorkloadRoutes(server);
    fakeplatform::InstallSecretsRoad(server);
    fakeplatform::InstallChargebackRoad(server);
    fakeplatform::InstallDeliveryRoutes(server);
    fakeplatform::InstallBlueprintRoutes(server);
    fakeplatform::PutOrganization(server, "org-7", "acme");
    // The id and name given here are those of AddProject above; the request paths expected
    // throughout the tests carry this p1.
    WritePlatformConfig(env, server, "p1", "alpha");
    work = env.Home() + "/work";
    fs::create_directories(work);
    // Relative arguments resolve from here: --download=out means work/out, and payload.yaml is the
    // file that RunCases writes.
    env.SetWorkDir(work);
    // The report wait ticks once a second: the ticks return at once.
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    // SSL_CERT_FILE is the usual variable for naming the root certificates a TLS client accepts.
    // With the fake platform's own certificate there, the binary can verify the server it connects
    // to.
    env.Set("SSL_CERT_FILE", server.CertFile());
  }

  // "METHOD path" of every request but the project look-ups.
  Args Calls() const {
    // The journal's order is kept, so entry i here lines up with entry i of a case's sent list.
    Args out;
    for (const auto& r : server.Journal())
      if (!r.path.starts_with("/auth/v1/projects")) out.push_back(r.method + " " + r.path);
    return out;
  }

  // The checks are EXPECT and not ASSERT, so one failing case does not keep the later ones from
  // running. Nothing is cleaned after the last case, which lets a test inspect the files that case
  // left in work/out.
  void RunCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // Without this the requests of the case before would be counted among this one's.
      server.ClearJournal();
      // Removes downloads of the case before. The next line creates work again together with
      // work/out, so the working directory set in SetUp exists when the binary starts.
      fs::remove_all(work);
      fs::create_directories(work + "/out");
      // Input for the `workload update` case, which has to get as far as the workload's id and not
      // stop at a missing file. The other commands do not name it.
      env.WriteFile("work/payload.yaml", "kind: ConfigMap\n");
      // One server serves all the cases of a test, so every case sets its own replies here, before
      // the run that reads them.
      c.reply(server);
      auto r = env.Run(c.args);
      EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
      if (!c.out.empty()) {
        EXPECT_THAT(r.out, HasSubstr(c.out));
      }
      if (c.err.empty()) {
        EXPECT_THAT(r.err, Not(HasSubstr("Error"))) << r.err;
      } else {
        EXPECT_THAT(r.err, HasSubstr(c.err));
      }
      // The texts of nlohmann::json's exceptions begin with "[json.exception.". Finding that in
      // either stream means the library's own message reached the user in place of the command's
      // error.
      EXPECT_THAT(r.out + r.err, Not(HasSubstr("json.exception")));
      const Args calls = Calls();
      // Prints the whole list on a mismatch, since the loop below compares just the part that both
      // lists have.
      EXPECT_EQ(calls.size(), c.sent.size()) << testing::PrintToString(calls);
      // Bounded by the shorter list: with a request too many or too few the loop stays in range,
      // and the size check above has already reported the difference.
      for (size_t i = 0; i < std::min(calls.size(), c.sent.size()); ++i)
        EXPECT_TRUE(calls[i].starts_with(c.sent[i])) << calls[i] << " is not " << c.sent[i];
    }
  }
};

// The body is sent exactly as written, with status 200, so a case can give any JSON shape. The
// closure copies its three arguments and can be stored in a Case and called later, after the
// caller's strings are gone.
std::function<void(FakePlatform&)> Scripted(std::string method, std::string path, std::string body) {
  return [=](FakePlatform& s) {
    Response r = Response::Text(200, body);
    // The reply is built as text, so it has to be labelled as JSON here.
    r.content_type = "application/json";
    s.Script(method, path, r);
  };
}

// Unknown keys and nulls must be tolerated, while a value of the wrong type must end the run with
// exit code 1. The errors are expected on standard output, and the empty err also demands that
// standard error holds no "Error".
TEST_F(DeliveryReplyShapes, WorkloadStatusReadsTheAggregateStatusRecord) {
  const std::string get = std::string("GET ") + kStatus;
  // The shared start of the error, in the wording of Go's encoding/json. Each case adds the type
  // that was found and, in most, the place: "string" plus "into Go struct field
  // WorkloadAggregateStatus.readyClusters" for a text in place of the ready clusters.
  const std::string failed = "Error: Internal CLI error. Error: json: cannot unmarshal ";
  RunCases({
      {"a well-formed status",
       {"workload", "status", "web", "-o", "json"},
       Scripted("GET", kStatus,
                R"({"readyClusters":[{"clusterName":"c1"}],"failedClusters":[{"clusterName":"c2","reason":"boom"}],)"
                R"("assignedClusters":[{"clusterName":"c1"},{"clusterName":"c3"}],"unknown":{"x":1},"namespace":null})"),
       0,
       "\"info\": \"boom\",\n         \"name\": \"c2\",\n         \"status\": \"Failed\"",
       "",
       {get}},
      {"a status of no clusters prints an empty result",
       {"workload", "status", "web", "-o", "json"},
       Scripted("GET", kStatus, R"({"readyClusters":null})"),
       0,
       "\"result\": []",
       "",
       {get}},
      {"a text where the ready clusters stand",
       {"workload", "status", "web"},
       Scripted("GET", kStatus, R"({"readyClusters":"c1"})"),
       1,
       failed + "string into Go struct field WorkloadAggregateStatus.readyClusters",
       "",
       {get}},
      {"a number for a cluster's name",
       {"workload", "status", "web"},
       Scripted("GET", kStatus, R"({"failedClusters":[{"clusterName":5,"reason":"r"}]})"),
       1,
       failed + "number",
       "",
       {get}},
      {"an object for a reason",
       {"workload", "status", "web"},
       Scripted("GET", kStatus, R"({"failedClusters":[{"clusterName":"c2","reason":{"text":"r"}}]})"),
       1,
       failed + "object into Go struct field ClusterWorkloadStatus.reason",
       "",
       {get}},
      {"the whole reply a list",
       {"workload", "status", "web"},
       Scripted("GET", kStatus, R"([{"readyClusters":[]}])"),
       1,
       failed + "array into Go value of type ",
       "",
       {get}},
  });
}

// The exit record of `workload status` holds the message and the underlying error, for a
// failed request and for a reply that does not read alike.
TEST_F(DeliveryReplyShapes, WorkloadStatusExitRecordHoldsMessageAndError) {
  const std::string get = std::string("GET ") + kStatus;
  // Full text of the decoding error, down to the offending value 5. The record repeats it, once as
  // the message and once inside "[Err = ... ]", so the case below uses it twice.
  const std::string mismatch =
      "json: cannot unmarshal number 5 into Go struct field ClusterWorkloadStatus.clusterName of type string";
  // The expected texts run to the line's end, newline included, so anything printed after the
  // closing bracket would fail the match. In the refused request the bracket holds the server's
  // error and its body "boom".
  RunCases({
      {"a refused request",
       {"workload", "status", "web"},
       [](FakePlatform& s) { s.Script("GET", kStatus, Response::Text(500, "boom")); },
       1,
       "Error: Failed to get workload published status for workload web. Was the workload published? [Err = server "
       "error [return code: 500]: boom ]\n",
       "",
       {get}},
      {"a reply that does not read",
       {"workload", "status", "web"},
       Scripted("GET", kStatus, R"({"readyClusters":[{"clusterName":5}]})"),
       1,
       "Error: Internal CLI error. Error: " + mismatch + " [Err = " + mismatch + " ]\n",
       "",
       {get}},
      {"a reply that reads",
       {"workload", "status", "web"},
       Scripted("GET", kStatus, R"({"readyClusters":[{"clusterName":"c1"}]})"),
       0,
       "CLUSTER   PUBLISH STATUS   MORE INFO   \nc1        Ready                        \n",
       "",
       {get}},
  });
}

// The detailed status reply is an object of lists of cluster summaries, read whole by the
// summary's reader: a reply that does not read shows no cluster, is no error, and asks for no
// events.
TEST_F(DeliveryReplyShapes, DetailedStatusReadsTheClusterSummaries) {
  const std::string scheduler = "/v2/scheduler/project/p1/workload/web/status";
  const std::string events = "/v2/debug/kubectlview/project/p1/cluster/c1";
  // These must be whole paths, because this test compares the lists for equality and not by prefix
  // as RunCases does.
  const Args asked = {"GET /config/v1/projects/p1/workloads/list/basic_info/", "GET " + scheduler};
  Args fetched = asked;
  fetched.push_back("GET " + events);
  // Has no exit code or error text: every reply here, readable or not, must end with exit code 0,
  // and each one is run in both output forms.
  struct DetailedCase {
    std::string name;
    std::string reply;
    bool shown;  // c1's object and events are printed, and its events asked for
  };
  // The one readable summary, reused in the replies below. Its namespace, prod, is the one named
  // in the "No events found in prod" line.
  const std::string good = R"({"clusterName":"c1","objectsSummaries":[{"objectName":"deploy/web","namespace":"prod"}]})";
  // Three of the unreadable replies put the good c1 summary before the broken part. That c1 must
  // still not be shown proves that one bad entry discards the whole reply and not just itself. The
  // keys a, b and c are arbitrary, and a null or empty list under a key is accepted.
  const DetailedCase cases[] = {
      {"a well-formed reply", R"({"a":[)" + good + R"(],"b":null,"c":[]})", true},
      {"a text where a list stands", R"({"a":[)" + good + R"(],"b":"x"})", false},
      {"a text where a summary stands", R"({"a":[)" + good + R"(,"c2"]})", false},
      {"a number for a cluster's name", R"({"a":[)" + good + R"(,{"clusterName":5}]})", false},
      {"a number for an object's name",
       R"({"a":[{"clusterName":"c1","objectsSummaries":[{"objectName":7,"namespace":"prod"}]}]})", false},
      {"the whole reply a list", "[" + good + "]", false},
  };
  for (const auto& c : cases) {
    for (const bool as_json : {false, true}) {
      SCOPED_TRACE(c.name + (as_json ? " (json)" : " (table)"));
      server.ClearJournal();
      fakeplatform::PutWorkloadList(server, "p1", {{{"name", "web"}, {"id", "id-web"}, {"type", "Helm3"}}});
      Scripted("GET", scheduler, c.reply)(server);
      // Scripted for the unreadable replies too. Should the command ask for events there, it gets
      // an answer, and the comparison of requests at the end of the loop reports the extra one.
      server.Script("GET", events, Response::Text(200, ""));
      Args args = {"status", "workload", "web", "--detailed"};
      if (as_json) args.insert(args.end(), {"-o", "json"});
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
      EXPECT_THAT(r.err, Not(HasSubstr("Error"))) << r.err;
      if (as_json) {
        // True on the left means the output holds nothing but spaces, newlines and braces, so no
        // data was printed. For example "{}" gives npos, hence true, which must equal !shown;
        // output naming c1 contains quotes, gives a position, hence false, and matches shown =
        // true.
        EXPECT_EQ(r.out.find_first_not_of(" \n{}") == std::string::npos, !c.shown) << r.out;
      } else {
        // The table form prints the heading even when no cluster could be read, so it is checked
        // for every reply.
        EXPECT_THAT(r.out, HasSubstr("\nEvents: \n"));
      }
      if (c.shown) {
        EXPECT_THAT(r.out, HasSubstr("deploy/web"));
        EXPECT_THAT(r.out, HasSubstr("No events found in prod"));
      } else {
        EXPECT_THAT(r.out, Not(HasSubstr("c1")));
        EXPECT_THAT(r.out, Not(HasSubstr("deploy/web")));
      }
      // With c1 shown there are three requests, the last for its events; otherwise the two
      // look-ups are all that may be sent.
      EXPECT_EQ(Calls(), c.shown ? fetched : asked);
    }
  }
}

// A repository's validation is printed from its record: one row per agent that reported.
TEST_F(DeliveryReplyShapes, RepositoryValidationReadsTheValidationRecord) {
  const std::string repo = "/v2/config/project/p1/repository/r0";
  // Stores the repository, which the command reads first, and scripts the answer to its validate
  // request. The captures are by value because the returned function runs later, inside RunCases.
  auto validated = [repo](std::string reply) {
    return [repo, reply](FakePlatform& s) {
      fakeplatform::PutDeliveryObject(s, "repository", "p1", "r0", {{"metadata", {{"name", "r0"}}}});
      Scripted("GET", repo + "/validate", reply)(s);
    };
  };
  // "GET " + repo is also a prefix of the validate request, so the first entry alone would match
  // either. The exact count and the longer second entry settle the order.
  const Args sent = {"GET " + repo, "GET " + repo + "/validate"};
  const Args validate = {"validate", "repository", "r0"};
  // The reply lists a2 before a1, yet the rows are expected in name order. A successful agent's
  // comment is left out, and a null result reads as Failed with no comment. With no agents, a
  // single row without an agent name carries the record's own comment.
  RunCases({
      {"agents that reported",
       validate,
       validated(R"({"isValidated":false,"comment":"x","resultByAgent":{"a2":{"isRepoValidated":false,)"
                 R"("comment":"no route"},"a1":{"isRepoValidated":true,"comment":"ignored"},"a3":null}})"),
       0,
       "| a1         | Successful        |          |\n"
       "+------------+-------------------+----------+\n"
       "| a2         | Failed            | no route |\n"
       "+------------+-------------------+----------+\n"
       "| a3         | Failed            |          |\n",
       "",
       sent},
      {"no agent reported",
       validate,
       validated(R"({"isValidated":false,"comment":"unreachable","resultByAgent":{}})"),
       0,
       "|            | Failed            | unreachable |\n",
       "",
       sent},
      {"a text for an agent's verdict",
       validate,
       validated(R"({"resultByAgent":{"a1":{"isRepoValidated":"yes"}}})"),
       1,
       "",
       "json: cannot unmarshal string into Go struct field RepositoryValidationAgentResult.isRepoValidated of type bool",
       sent},
      {"a number for the comment",
       validate,
       validated(R"({"isValidated":true,"comment":7})"),
       1,
       "",
       "json: cannot unmarshal number 7 into Go struct field RepositoryValidationResponse.comment of type string",
       sent},
  });
}

// The version argument picks the revision by name: with r2 asked for, CERT-2 is printed and not
// CERT-1. Unlike the workload status, decoding errors are expected on standard error here, with
// the sealer's name in front.
TEST_F(DeliveryReplyShapes, SealerVersionReadsTheSealerRecord) {
  const std::string get = std::string("GET ") + kSealer;
  // Cases that end in just "number" or "array into Go " leave the rest of the message open; they
  // fix which kind of value was found, not where.
  const std::string failed = "failed to decode sealer s1 json: cannot unmarshal ";
  RunCases({
      {"a well-formed sealer",
       {"get", "secretsealer", "version", "s1", "r2"},
       Scripted("GET", kSealer,
                R"({"metadata":{"name":"s1"},"status":{"revisions":[{"name":"r1","cert":"CERT-1"},)"
                R"({"name":"r2","cert":"CERT-2","extra":[1]}]}})"),
       0,
       "CERT-2\n",
       "",
       {get}},
      {"a null certificate reads as none",
       {"get", "secretsealer", "version", "s1", ""},
       Scripted("GET", kSealer, R"({"status":{"revisions":[{"name":"r1","cert":null}]}})"),
       0,
       "\n",
       "",
       {get}},
      {"a text where the revisions stand",
       {"get", "secretsealer", "version", "s1", "r1"},
       Scripted("GET", kSealer, R"({"status":{"revisions":"r1"}})"),
       1,
       "",
       failed + "string into Go struct field SecretSealerStatus.revisions",
       {get}},
      {"a number for a certificate",
       {"get", "secretsealer", "version", "s1", "r1"},
       Scripted("GET", kSealer, R"({"status":{"revisions":[{"name":"r1","cert":5}]}})"),
       1,
       "",
       failed + "number",
       {get}},
      {"an array where the status stands",
       {"get", "secretsealer", "version", "s1", "r1"},
       Scripted("GET", kSealer, R"({"status":[{"revisions":[]}]})"),
       1,
       "",
       failed + "array into Go ",
       {get}},
      {"the whole reply a list",
       {"get", "secretsealer", "version", "s1", "r1"},
       Scripted("GET", kSealer, R"([])"),
       1,
       "",
       failed + "array into Go value of type ",
       {get}},
  });
}

// A report download takes four steps: post the report, look up the organisation, look up the
// stored report, fetch its CSV file. The broken replies are given at the third step, so the fourth
// must not happen.
TEST_F(DeliveryReplyShapes, ReportLookUpReadsTheStoredReportRecord) {
  // The address is written into the stored report's reply, and the binary fetches the file from
  // there.
  const std::string url = server.BaseURL() + "/reports/r1.csv";
  fakeplatform::PutReportFile(server, "r1.csv", 200, "group,cost\nteam-a,1\n");
  const Args before = {"POST /apis/system.plexora/v3/chargebackgroupreports", "GET /auth/v1/organizations/"};
  auto reply = [](std::string text) {
    return [text](FakePlatform& s) { fakeplatform::PutChargebackReportReply(s, "r1", text); };
  };
  // The two spaces in "resource  of type" are part of the expected text and must stay. The
  // decoding error that may follow is not checked.
  const std::string failed =
      "getChargebackReportCSV error:GetChargebackGroupReportForName error: could not complete operation get on "
      "resource  of type chargebackgroupreport ";
  const Args download = {"create", "chargebackgroupreport", "r1", "--download=out"};
  Args done = before;
  done.push_back(kReportLookUp);
  done.push_back("GET /reports/r1.csv");
  // The list for a report that does not read: it ends with the look-up and has no GET for the CSV
  // file. The metadata case makes this strict, since its reply still carries a usable address and
  // the status Completed.
  Args looked = before;
  looked.push_back(kReportLookUp);
  RunCases({
      {"a well-formed report",
       download,
       reply(R"({"metadata":{"name":"r1"},"spec":{"reportUrl":")" + url +
             R"(","startDate":null},"status":{"status":"Completed","more":{}}})"),
       0,
       "chargeback report: out/r1-",
       "",
       done},
      {"a list where the metadata stands", download,
       reply(R"({"metadata":[],"spec":{"reportUrl":")" + url + R"("},"status":{"status":"Completed"}})"), 1, "", failed,
       looked},
      {"a number for the report's address", download,
       reply(R"({"spec":{"reportUrl":7},"status":{"status":"Completed"}})"), 1, "", failed, looked},
      {"the whole reply a list", download, reply(R"([{"status":{"status":"Completed"}}])"), 1, "", failed, looked},
  });
  // RunCases empties the folder before each case, so this looks at what the last one left. That
  // case must remain a failing one, or a saved report would be found here.
  EXPECT_TRUE(fs::is_empty(work + "/out"));
}

// The download looks its report up under the key's organisation: a listing that does not read
// as the list record, or that lists none, names no organisation, and nothing is looked up or
// fetched after it (the report itself was applied before).
TEST_F(DeliveryReplyShapes, ReportDownloadNeedsTheOrganisation) {
  const std::string url = server.BaseURL() + "/reports/r1.csv";
  fakeplatform::PutReportFile(server, "r1.csv", 200, "group,cost\nteam-a,1\n");
  const Args before = {"POST /apis/system.plexora/v3/chargebackgroupreports", "GET /auth/v1/organizations/"};
  // The report itself is stored as Completed with a working address, so the listing is the one
  // thing that can stop the download.
  auto listing = [url](std::string body) {
    return [url, body](FakePlatform& s) {
      fakeplatform::PutChargebackReport(s, "r1", {"Completed"}, url);
      Scripted("GET", "/auth/v1/organizations/", body)(s);
    };
  };
  // A listing of the wrong shape ends in the same message as an empty one; no decoding error is
  // expected in its place.
  const std::string refused = "there was an error while Getting the OrganizationId: no organization found for the API key";
  const Args download = {"create", "chargebackgroupreport", "r1", "--download=out"};
  Args done = before;
  done.push_back(kReportLookUp);
  done.push_back("GET /reports/r1.csv");
  // The well-formed listing has to stay last: the check after this call counts the files in
  // work/out, which holds just the last case's download.
  RunCases({
      {"an empty listing", download, listing(R"({"count":0,"next":null,"previous":null,"results":[]})"), 1, "",
       refused, before},
      {"a count given as a text", download, listing(R"({"count":"1","results":[{"id":"org-7","name":"acme"}]})"), 1,
       "", refused, before},
      {"results given as a text", download, listing(R"({"count":1,"results":"org-7"})"), 1, "", refused, before},
      {"an organisation without an id", download, listing(R"({"count":1,"results":[{"name":"acme"}]})"), 1, "",
       refused, before},
      // A listing the platform refuses is the look-up's error, which the download's step wraps.
      {"the listing refused", download,
       [url](FakePlatform& s) {
         fakeplatform::PutChargebackReport(s, "r1", {"Completed"}, url);
         s.Script("GET", "/auth/v1/organizations/", Response::Text(503, "down"));
       },
       1, "", "there was an error while Getting the OrganizationId: there was an error while Getting the OrganizationId: ",
       before},
      {"a well-formed listing", download,
       listing(R"({"count":1,"next":null,"previous":null,"results":[{"id":"org-7","name":"acme"}]})"), 0,
       "chargeback report: out/r1-", "", done},
  });
  // The last run, the well-formed one, saved its report.
  EXPECT_EQ(std::distance(fs::directory_iterator(work + "/out"), fs::directory_iterator()), 1);
}

// The workload's id from the list goes into the path of the action: an empty one is refused
// before the action is sent, on both roads.
TEST_F(DeliveryReplyShapes, AnEmptyWorkloadIdIsNotSent) {
  // The publish route is scripted under the same id as the list, even an empty one, which gives
  // ".../workloads//publish/". A command that sent it would get a 200, and the case would fail on
  // its exit code and on the extra request.
  auto list = [](std::string id) {
    return [id](FakePlatform& s) {
      fakeplatform::PutWorkloadList(s, "p1", {{{"name", "web"}, {"id", id}, {"type", "NativeHelm"}}});
      s.Script("POST", "/config/v1/projects/p1/workloads/" + id + "/publish/", Response::Json(200, Json::object()));
    };
  };
  const std::string listed = "GET /config/v1/projects/p1/workloads/list/basic_info/";
  // Both command forms share the look-up but report differently: `workload publish` and `workload
  // update` put the error on standard output, `publish workload` puts it on standard error.
  RunCases({
      {"the older group with an id", {"workload", "publish", "web"}, list("id-web"), 0, "", "",
       {listed, "POST /config/v1/projects/p1/workloads/id-web/publish/"}},
      {"the older group with an empty id", {"workload", "publish", "web"}, list(""), 1,
       "Failed to determine the workload id [Err = the workload web has an empty id", "", {listed}},
      {"publish workload with an id", {"publish", "workload", "web"}, list("id-web"), 0, "", "",
       {listed, "POST /config/v1/projects/p1/workloads/id-web/publish/"}},
      {"publish workload with an empty id", {"publish", "workload", "web"}, list(""), 1, "",
       "failed to determine the workload id", {listed}},
      {"workload update with an empty id", {"workload", "update", "web", "payload.yaml"}, list(""), 1,
       "Failed to determine the workload id [Err = the workload web has an empty id", "", {listed}},
  });
}

// The waits after a publish read each status as its record: the workload's wait asks again
// after a reply that does not read, the namespace's wait ends on it.
TEST_F(DeliveryReplyShapes, PublishWaitsReadTheStatusRecord) {
  const std::string listed = "GET /config/v1/projects/p1/workloads/list/basic_info/";
  const std::string posted = "POST /config/v1/projects/p1/workloads/id-web/publish/";
  // Scripts one status reply per text. The case with two of them relies on the server handing them
  // out in the order they were added.
  auto workload = [](std::vector<std::string> replies) {
    return [replies](FakePlatform& s) {
      fakeplatform::PutWorkloadList(s, "p1", {{{"name", "web"}, {"id", "id-web"}}});
      s.Script("POST", "/config/v1/projects/p1/workloads/id-web/publish/", Response::Json(200, Json::object()));
      for (const auto& text : replies) Scripted("GET", kStatus, text)(s);
    };
  };
  const std::string ns = "/v2/config/project/p1/namespace/ns1";
  // Stores the namespace, so that its publish request has an object to act on, then scripts the
  // reply to the GET that the wait sends.
  auto space = [ns](std::string reply) {
    return [ns, reply](FakePlatform& s) {
      fakeplatform::PutDeliveryObject(s, "namespace", "p1", "ns1", {{"metadata", {{"name", "ns1"}}}});
      Scripted("GET", ns, reply)(s);
    };
  };
  // In the repeated workload case the first reply has a text for readyClusters, so a second GET
  // follows; the second reply reads and ends the wait with exit code 0, although c1 stands under
  // failedClusters. For the namespace a single unreadable reply gives exit code 1 after one GET.
  RunCases({
      {"a workload status that reads at once", {"publish", "workload", "web", "--wait"},
       workload({R"({"readyClusters":[]})"}), 0, "", "", {listed, posted, "GET " + std::string(kStatus)}},
      {"a workload status of the wrong shape is asked again", {"publish", "workload", "web", "--wait"},
       workload({R"({"readyClusters":"c1"})", R"({"failedClusters":[{"clusterName":"c1"}]})"}), 0, "", "",
       {listed, posted, "GET " + std::string(kStatus), "GET " + std::string(kStatus)}},
      {"a namespace published on its clusters", {"publish", "namespace", "ns1", "--wait"},
       space(R"({"metadata":{"name":"ns1"},"status":{"assignedClusters":[{"clusterName":"c1"}],)"
             R"("readyClusters":[{"clusterName":"c1"}]}})"),
       0, "", "", {"POST " + ns + "/publish", "GET " + ns}},
      {"a namespace status of the wrong shape", {"publish", "namespace", "ns1", "--wait"},
       space(R"({"status":{"readyClusters":"c1"}})"), 1, "", "Error: failed to publish namespace ns1\n",
       {"POST " + ns + "/publish", "GET " + ns}},
      {"a namespace reply that is a list", {"publish", "namespace", "ns1", "--wait"}, space(R"([])"), 1, "",
       "Error: failed to publish namespace ns1\n", {"POST " + ns + "/publish", "GET " + ns}},
  });
}

// A refused add-on delete is told by the reply's error record.
TEST_F(DeliveryReplyShapes, RefusedAddonDeleteReadsTheErrorRecord) {
  const std::string addon = "/v2/config/project/p1/addon/a1";
  // The add-on has to be stored first, because the command reads it before it sends the DELETE
  // that is answered with 409 and the given body.
  auto refused = [addon](Json body) {
    return [addon, body](FakePlatform& s) {
      fakeplatform::PutDeliveryObject(s, "addon", "p1", "a1", {{"kind", "Addon"}, {"metadata", {{"name", "a1"}}}});
      s.Script("DELETE", addon, Response::Json(409, body));
    };
  };
  // The nested braces in the first case build details as a list holding one object, {"detail":
  // "b1"}. In the last case the reason "x" is readable, but a text for details makes the whole
  // record unreadable, so the decoding error is what must be shown.
  RunCases({
      {"the platform's reason", {"delete", "addon", "a1"},
       refused({{"error", "a1 is in use by blueprint b1"}, {"details", {{{"detail", "b1"}}}}}), 1, "",
       "a1 is in use by blueprint b1", {"GET " + addon, "DELETE " + addon}},
      {"a number for the reason", {"delete", "addon", "a1"}, refused({{"error", 5}}), 1, "",
       "json: cannot unmarshal number", {"GET " + addon, "DELETE " + addon}},
      {"a text for the details", {"delete", "addon", "a1"}, refused({{"error", "x"}, {"details", "b1"}}), 1, "",
       "json: cannot unmarshal string into Go struct field DeleteAddonErrorResponse.details", {"GET " + addon, "DELETE " + addon}},
  });
}

// The snapshot name of a blueprint version goes into the path of its enable or disable.
TEST_F(DeliveryReplyShapes, AnEmptySnapshotNameIsNotSent) {
  // One version, whose displayName v1 is what the user types and whose metadata name is what the
  // request needs. Passing an empty name leaves the version findable but without a usable path.
  auto snapshots = [](std::string name) {
    return [name](FakePlatform& s) {
      fakeplatform::PutBlueprintData(
          s, "snapshots/p1/bp1", Json::array({{{"metadata", {{"name", name}, {"displayName", "v1"}}}, {"spec", {{"enabled", false}}}}}));
    };
  };
  const std::string listed = "GET /v2/config/project/p1/blueprint/bp1/snapshot";
  // Traced for the first case: v1 matches the displayName, its name is snap-1, and the POST goes
  // to .../blueprint/-/snapshot/snap-1/enable, with "-" where the blueprint's name would stand.
  // With an empty name the listing is the last request.
  RunCases({
      {"a named snapshot", {"set", "blueprintversion", "bp1", "v1", "enable"}, snapshots("snap-1"), 0,
       "Blueprint bp1 version v1 is successfully enabled", "",
       {listed, "POST /v2/config/project/p1/blueprint/-/snapshot/snap-1/enable"}},
      {"a snapshot without a name", {"set", "blueprintversion", "bp1", "v1", "enable"}, snapshots(""), 1, "",
       "the platform's blueprint version has no name", {listed}},
  });
}

// The name of the add-on's record goes into the path of the share requests.
TEST_F(DeliveryReplyShapes, AnAddonRecordWithoutANameIsNotShared) {
  const std::string addon = "/v2/config/project/p1/addon/a1";
  // The add-on is stored under a1 whatever name its record carries, so the look-up succeeds and
  // just the name inside the record differs. The share route is scripted in both cases, so a
  // request sent by mistake would be answered and counted.
  auto stored = [addon](std::string name) {
    return [addon, name](FakePlatform& s) {
      fakeplatform::PutDeliveryObject(s, "addon", "p1", "a1", {{"kind", "Addon"}, {"metadata", {{"name", name}}}});
      s.Script("POST", addon + "/assignproject", Response::Json(200, Json::object()));
    };
  };
  // The managed add-on is asked for before the project's own, and both requests come before the
  // name is checked. The refused case must therefore end with exactly these two.
  const Args looked = {"GET /v2/config/project/p1/managedAddon/a1", "GET " + addon};
  Args shared = looked;
  shared.push_back("POST " + addon + "/assignproject");
  RunCases({
      {"a named add-on", {"share", "addon", "a1", "--all-projects"}, stored("a1"), 0, "", "", shared},
      {"an add-on record without a name", {"share", "addon", "a1", "--all-projects"}, stored(""), 1, "",
       "the platform's addon record has no name", looked},
  });
}

}  // namespace delivery_reply_shapes_test
}  // namespace tkctl::tests::e2e
