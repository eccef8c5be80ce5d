// The blueprint, workload template and add-on commands through the built binary against the
// fake platform: their argument checks, the requests each sends, their tables and their
// JSON and YAML output, and the files a download writes.
#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "pkg/services/hashid/hashid.h"
#include "tests/e2e/harness.h"
#include "tests/e2e/platform_config.h"
#include "tests/e2e/print_cases.h"
#include "tests/fakeplatform/blueprint_road.h"
#include "tests/fakeplatform/component_road.h"
#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::tests::e2e {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Gives a project the string id that stands in request paths and in the keys of the fake platform.
// The tests use both forms for one project: a record with projectID 1 is shown as "self" in the
// project whose id is Hash(1). The encoder's result is dereferenced without a check, so n must be
// a number it can encode.
std::string Hash(int64_t n) { return *hashid::Encoder().Encode({n}); }

// One failing command line and a piece of the error text it must print. The message is matched as
// a substring of stderr, so an entry may leave out the text around it, such as a prefix or the
// rest of a long example.
struct Refusal {
  Args args;
  std::string message;
};

// Fixture for the component tests. googletest builds a new object for each test, so records,
// journal and home directory do not carry over. A test seeds the server, runs the binary through
// env, then checks the printed text, the journal of requests, or the stored records and calls.
struct ComponentCommands : testing::Test {
  fakeplatform::FakePlatform server{fakeplatform::FakePlatform::Options{}};
  Env env;
  // The ids of the two projects that SetUp registers. As plain members they are ready before SetUp
  // runs, which needs them for AddProject and for the written configuration.
  const std::string p1 = Hash(1), p2 = Hash(2);

  // Starts the server before anything refers to it and ends by writing a configuration that points
  // at it. A failed start is a fatal assertion, so this function returns at once and googletest
  // skips the test body.
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.AddProject(p1, "alpha");
    server.AddProject(p2, "beta");
    fakeplatform::InstallComponentRoutes(server);
    // Makes alpha the configured project. A command that names no project therefore sends its
    // requests below Base(p1), while a file with "project: beta" moves them to Base(p2); several
    // tests tell the two cases apart by that path.
    WritePlatformConfig(env, server, p1, "alpha");
  }

  // "METHOD path" of the requests below /v2/config/.
  std::vector<std::string> Calls() const {
    // Keeps the order in which the server received the requests, so ElementsAre checks sequence as
    // well as content, and Calls().back() is the latest one.
    Args out;
    // Requests outside this prefix are left out. An empty result therefore means that nothing was
    // sent on the REST road, and a lookup on some other path does not disturb an exact list of
    // expected calls.
    for (const auto& req : server.Journal())
      if (req.path.starts_with("/v2/config/")) out.push_back(req.method + " " + req.path);
    return out;
  }
  // Finds the body of the first journal entry with this method and path. A test that sends the
  // same request twice must clear the journal in between, as the label update test does, or it
  // would read the older body again.
  json Body(const std::string& method, const std::string& path) const {
    // The false argument makes the parser return a discarded value for text that is not JSON,
    // where it would otherwise throw.
    for (const auto& req : server.Journal())
      if (req.method == method && req.path == path) return json::parse(req.body, nullptr, false);
    // No such request gives a JSON null. Indexing a non-const null by key yields null again, so a
    // check like Body(...)["spec"]["type"] fails as an ordinary comparison and does not end the
    // test with an exception.
    return nullptr;
  }
  // The result ends with a slash, so callers append the collection directly: Base(p1) +
  // "blueprint/web" is the path of one record and Base(p1) + "blueprint" that of the collection.
  std::string Base(const std::string& project) const { return "/v2/config/project/" + project + "/"; }
  // The command ends with code 1 and the message (before any request, when `silent`).
  void ExpectRefused(const Refusal& c, bool silent) {
    // Adds the arguments to any failure reported below. The callers loop over tables, and without
    // this the report would not say which row failed.
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Drops the requests of earlier rows, so that Calls() speaks for this command alone. A caller
    // may also read Calls() after this function returns, as the refusal test for blueprint
    // versions does to look for a PUT.
    server.ClearJournal();
    auto r = env.Run(c.args);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr(c.message));
    if (silent) { EXPECT_THAT(Calls(), IsEmpty()); }
  }
  // Seeds one REST record. The project is the string id and not the name, and the collection is
  // spelled as in the request path: Put("managedAddon", p1, "am", ...) is the record that requests
  // to Base(p1) + "managedAddon/am" work on.
  void Put(const std::string& collection, const std::string& project, const std::string& name, const json& record) {
    server.Put("rest:" + collection + "/" + project + "/" + name, record);
  }
};

// Argument and flag checks end the command with code 1 before any request.
TEST_F(ComponentCommands, ArgumentChecksRefuseBeforeAnyRequest) {
  // This file has to exist, so that rows passing it with -f fail for their extra argument and not
  // for a missing file. The same path also serves as a values file and, for --output-dir, as
  // something that exists but is not a directory.
  env.WriteFile("bp.yaml", "metadata:\n  name: x\n");
  const std::string bp = env.Home() + "/bp.yaml";
  // Rows that look alike check different rules. "Helm" with a capital is refused, so add-on types
  // are case sensitive; yaml requires a namespace while alertmanager forbids one; an output
  // directory that is a file and one that is absent give different messages.
  const Refusal cases[] = {
      {{"create", "blueprint"}, "accepts 1 arg(s), received 0"},
      {{"create", "blueprint", "-f", bp, "extra"}, "when providing the -f flag, no other local flags or arguments are "
                                                   "needed. See examples: \n\n    tkctl create blueprint simple-blueprint"},
      {{"create", "blueprint", "b", "--type", "silver"}, "valid types are [custom, golden]"},
      {{"get", "blueprint", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"delete", "blueprint"}, "requires at least 1 arg(s), only received 0"},
      {{"delete", "blueprint", "--v3", "a", "b"}, "accepts 1 arg(s), received 2"},
      {{"publish", "blueprint", "a"}, "accepts 2 arg(s), received 1"},
      {{"set", "blueprintversion", "--v3", "a", "b", "enable"}, "this command is not yet supported by --v3"},
      {{"set", "blueprintversion", "a", "b"}, "accepts 3 arg(s), received 2"},
      {{"share", "blueprint", "a"}, "atleast one flag in [none|all-projects|projects|unassign-projects] expected"},
      {{"share", "blueprint", "--projects", "", "a"}, "empty project list to assign"},
      {{"status", "blueprint"}, "requires at least 1 arg(s), only received 0"},
      {{"status", "blueprint", "a", "1", "2"}, "accepts at most 2 arg(s), received 3"},
      {{"create", "workloadtemplate"}, "please provide config file for creating a workloadtemplate. See examples: \n\n"
                                       "--- Example Git repo with Helm\napiVersion: config.corvane/v2\n"},
      {{"update", "workloadtemplate"}, "please provide config file for creating a pipeline. See examples: \n"},
      {{"delete", "workloadtemplate", "-f", bp}, "requires at least 1 arg(s), only received 0"},
      {{"get", "workloadtemplate", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"create", "addon", "Helm", "web"}, "invalid argument Helm, must one of "
                                           "[helm|yaml|helm3|alertmanager|helmingit|helminhelm|yamlingit]"},
      {{"create", "addon", "alertmanager", "am", "-n", "ns"}, "cannot specify namespace flag with addon type 'alertmanager'"},
      {{"create", "addon", "yaml", "web"}, "required flag(s) \"namespace\" not set"},
      {{"create", "addon", "-f", "missing.yaml"}, "addon config file missing.yaml does not exist"},
      {{"get", "addon", "a", "b"}, "accepts at most 1 arg(s), received 2"},
      {{"get", "addon", "a", "-L", "team:a"}, "accepts 0 arg(s) with --label, received 1"},
      {{"delete", "addon", "--v3", "-f", bp, "a"}, "when providing the -f flag, no other local flags or arguments"},
      {{"delete", "addon"}, "requires at least 1 arg(s), only received 0"},
      {{"download", "addon", "a", "--output-dir", bp}, "path " + bp + " is not a dir"},
      {{"download", "addon", "a", "--output-dir", env.Home() + "/none"}, "directory " + env.Home() + "/none does not exist"},
      {{"download", "addon", "a", "b", "c"}, "accepts at most 2 arg(s), received 3"},
      {{"create", "addon", "version", "a"}, "accepts 2 arg(s), received 1"},
      {{"create", "addon", "version", "a", "v1"}, "must provide proper flags to create an addon version"},
      {{"create", "addon", "version", "a", "v1", "--values-file", bp},
       "cannot provide --values-file without --chart-file flags when creating an addon version"},
      {{"create", "addon", "version", "a", "v1", "-y", bp, "--am-secret", bp},
       "cannot provide conflicting flags when creating an addon version"},
      {{"create", "addon", "version", "a", "v1", "--chart-file", "no.tgz"}, "chart file no.tgz does not exist"},
      {{"create", "addon", "version", "-f", bp, "a"}, "when providing the -f flag"},
  };
  // The true argument adds the check that no request below /v2/config/ was made, which is what
  // ties these rules to the command line alone.
  for (const auto& c : cases) ExpectRefused(c, true);
}

// The project in the file wins over the configured one: the configuration says alpha, the file
// says beta, and the single POST goes to p2.
TEST_F(ComponentCommands, CreateBlueprintInTheProjectItsFileNames) {
  auto file = env.WriteFile("deploy/bp.yaml", "kind: Blueprint\nmetadata:\n  name: web\n  project: beta\nspec: {}\n");
  // --type is accepted next to -f, although an additional argument there is refused. The file has
  // an empty spec, so the GoldenBlueprint in the body comes from the flag.
  auto r = env.Run({"create", "blueprint", "-f", file, "--type", "golden"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(Calls(), ElementsAre("POST " + Base(p2) + "blueprint"));
  auto body = Body("POST", Base(p2) + "blueprint");
  EXPECT_EQ(body["metadata"]["name"], "web");
  EXPECT_EQ(body["spec"]["type"], "GoldenBlueprint");

  // The extension test is case sensitive and needs an extension to be present: .YAML is refused
  // just like .json, and "bp" is refused with an empty file type.
  for (const std::string name : {"bp.json", "bp.YAML", "bp"}) {
    auto other = env.WriteFile(name, "metadata:\n  name: x\n");
    // Cuts from the dot to the end, so "bp.json" gives ".json" and "bp" gives an empty string. The
    // newline in the expected text below matters for that last case: without it an empty extension
    // would match whatever type was printed.
    const std::string ext = name.find('.') == std::string::npos ? "" : name.substr(name.find('.'));
    auto bad = env.Run({"create", "blueprint", "-f", other});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_THAT(bad.err, HasSubstr("file must a yaml file, file type is " + ext + "\n"));
  }
  // Without a file or --type the blueprint goes to the configured project as a custom one. The
  // successful POST above went to p2, so it cannot be mistaken for this one when the body is
  // looked up under p1.
  ASSERT_EQ(env.Run({"create", "blueprint", "plain"}).exit_code, 0);
  EXPECT_EQ(Body("POST", Base(p1) + "blueprint")["spec"]["type"], "CustomBlueprint");
}

// Debug lines name the files read; the text of a file never reaches the log.
TEST_F(ComponentCommands, DebugLinesNameFilesNotTheirText) {
  // The marker word sits in a value inside the document. If a debug line printed the text of the
  // file, or the parsed document, the word would show up in the output.
  auto bp = env.WriteFile("bp.yaml", "metadata:\n  name: web\n  annotations:\n    token: hunter2\n");
  // This file is reached through the secretFile field of the version file and is not named on the
  // command line, so the second command also covers a file that is read because another file
  // refers to it.
  env.WriteFile("am/secret.yaml", "kind: Secret\ndata:\n  password: hunter2\n");
  auto version = env.WriteFile("am/v.yaml", "kind: AddonVersion\nmetadata:\n  name: v1\nspec:\n  addon: am\n"
                                            "  template:\n    type: alertmanager\n    secretFile: " +
                                                env.Home() + "/am/secret.yaml\n");
  // The add-on named by the version file already exists in its managed form, with an empty
  // component list.
  Put("managedAddon", p1, "am", {{"metadata", {{"name", "am"}}}, {"spec", {{"managedAddonComponents", json::array()}}}});
  // Both argument lists end with the file path followed by --debug. The check below takes the path
  // by position, args.size() - 2, so a new entry has to keep that order.
  for (const auto& args : {std::vector<std::string>{"create", "blueprint", "-f", bp, "--debug"},
                           std::vector<std::string>{"create", "addon", "version", "-f", version, "--debug"}}) {
    auto r = env.Run(args);
    EXPECT_THAT(r.err, HasSubstr(args[args.size() - 2]));  // the file is named
    EXPECT_THAT(r.out + r.err, Not(HasSubstr("hunter2")));
  }
}

TEST_F(ComponentCommands, GetBlueprintShowsOwnershipFleetAndVersionsOrOnlyJSON) {
  // Each part of the record feeds one heading line: projectID 1 is the configured project and
  // gives "self", shareMode ALL gives "shared with all projects", and autoPublish gives ENABLED.
  Put("blueprint", p1, "web",
      {{"metadata", {{"name", "web"}, {"projectID", 1}}},
       {"spec", {{"shareMode", "ALL"}, {"placement", {{"placementType", "ClusterFleet"}, {"fleetValues", {"x", "y"}}, {"autoPublish", true}}}}},
       {"status", {{"lastPublishedRevision", 7}}}});
  // Versions are seeded apart from the blueprint record. Their displayName is what the user sees
  // and types, such as v1, while metadata.name is the snapshot's own name. The second one has no
  // components, which leaves its cell empty.
  fakeplatform::PutBlueprintData(server, "snapshots/" + p1 + "/web",
                                 json::array({{{"metadata", {{"name", "s1"}, {"displayName", "v1"}, {"createdAt", "2024-03-05T10:04:05Z"}}},
                                               {"spec", {{"components", {{{"name", "a"}}, {{"name", "b"}}}}, {"enabled", true}, {"versionState", "active"}}}},
                                              {{"metadata", {{"name", "s2"}, {"displayName", "v2"}, {"createdAt", "2024-03-06T10:04:05Z"}}},
                                               {"spec", {{"enabled", false}}}}}));
  auto r = env.Run({"get", "blueprint", "web"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // StartsWith fixes the heading lines and their order before the table. The table itself is
  // compared in full in TablesGolden, so here a few cells are enough.
  EXPECT_THAT(r.out, StartsWith("OWNERSHIP:\tself\nDETAILS:\tshared with all projects\nFLEET VALUES: x, y\n"
                                "LAST PUBLISHED JOB ID: 7\nAUTO PUBLISH: ENABLED\n"));
  EXPECT_THAT(r.out, HasSubstr("BLUEPRINT VERSION NAME"));
  EXPECT_THAT(r.out, HasSubstr("Tue Mar  5 10:04:05 UTC 2024"));
  EXPECT_THAT(r.out, HasSubstr("a, b"));

  // The JSON form leaves out the heading lines and prints the array of versions. json::parse
  // throws on any text before or after the array, and googletest reports that as a failure, so the
  // parse is itself the check.
  auto j = env.Run({"get", "blueprint", "web", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  auto versions = json::parse(j.out);  // nothing but JSON
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0]["metadata"]["displayName"], "v1");
  auto y = env.Run({"get", "blueprint", "web", "-o", "yaml"});
  ASSERT_EQ(y.exit_code, 0) << y.err;
  EXPECT_THAT(y.out, Not(HasSubstr("OWNERSHIP")));
  // The YAML output spells its keys in lower case, displayname, where the JSON output keeps
  // displayName.
  EXPECT_THAT(y.out, HasSubstr("displayname: v1"));
  // "table" is not a name for the default form: one gets the table by leaving -o out. The empty
  // stdout shows that the value is refused before anything is printed.
  auto t = env.Run({"get", "blueprint", "web", "-o", "table"});
  EXPECT_EQ(t.exit_code, 1);
  EXPECT_EQ(t.out, "");
  EXPECT_THAT(t.err, HasSubstr("output value must be json or yaml"));
}

// Covers the list without a blueprint name, which is built from summaries. Clusters are added up
// over the versions: two snapshots with 3 and 2 clusters give 2 versions and 5 clusters.
TEST_F(ComponentCommands, BlueprintSummaryCountsVersionsAndClusters) {
  fakeplatform::PutBlueprintData(
      server, "summaries/" + p1,
      json::array({{{"blueprintName", "gold"}, {"type", "GoldenBlueprint"}, {"projectID", p2}, {"createdAt", "2024-03-05T10:04:05Z"},
                    {"snapshots", {{{"clusters", {{{"clusterName", "a"}}, {{"clusterName", "b"}}, {{"clusterName", "c"}}}}},
                                   {{"clusters", {{{"clusterName", "d"}}, {{"clusterName", "e"}}}}}}},
                    {"fleets", {"f1"}}, {"lastPublishedRevision", 3}}}));
  auto r = env.Run({"get", "blueprint"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("LATEST PUBLISHED REVISION"));
  // The spaces are matched as runs, so the column widths do not matter here. The record has no
  // autoPublish and shows false; it has no modification time and shows its creation time; its
  // project is p2, which makes it inherited.
  EXPECT_THAT(r.out, testing::ContainsRegex("gold +\\| 2 +\\| 5 +\\| f1 +\\| 3 +\\| false +\\| Tue Mar  5 10:04:05 UTC 2024 +\\| inherited +\\| golden"));
}

// The command looks up the version by its display name, compares its present state with the wanted
// one, and calls the platform when they differ.
TEST_F(ComponentCommands, SetBlueprintVersionEnablesOnlyWhatIsNotSoAlready) {
  fakeplatform::PutBlueprintData(server, "snapshots/" + p1 + "/web",
                                 json::array({{{"metadata", {{"name", "snap-1"}, {"displayName", "v1"}}}, {"spec", {{"enabled", true}}}}}));
  // v1 is seeded as enabled, so this is a success with its own message and not an error.
  auto same = env.Run({"set", "blueprintversion", "web", "v1", "enable"});
  ASSERT_EQ(same.exit_code, 0) << same.err;
  EXPECT_EQ(same.out, "Blueprint web version v1 is already enabled\n");
  auto off = env.Run({"set", "blueprintversion", "web", "v1", "disable"});
  ASSERT_EQ(off.exit_code, 0) << off.err;
  EXPECT_EQ(off.out, "Blueprint web version v1 is successfully disabled\n");
  // The recorded call carries the snapshot's name, snap-1, and not the v1 given on the command
  // line. The path has a dash where the blueprint's name would otherwise stand.
  EXPECT_EQ(server.Get("call:blueprint/" + p1 + "/-/disable"), json("snap-1"));
  // The state word is case sensitive: "Enable" is refused although "enable" is accepted above.
  auto bad = env.Run({"set", "blueprintversion", "web", "v1", "Enable"});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_THAT(bad.err, HasSubstr("wrong option given. See example: \n  Using command(s):"));
  auto missing = env.Run({"set", "blueprintversion", "web", "v9", "enable"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_THAT(missing.err, HasSubstr("blueprint version does not exist"));
}

// When several sharing flags are given, one is acted on and the others are passed over without an
// error. The two pairs below fix part of that precedence.
TEST_F(ComponentCommands, ShareBlueprintChoosesTheFirstFlagThatApplies) {
  Put("blueprint", p1, "web", {{"metadata", {{"name", "web"}}}, {"spec", {{"shareMode", "ALL"}}}});
  // --projects comes before --unassign-projects: the call is assignproject, and alpha does not
  // appear in its payload.
  ASSERT_EQ(env.Run({"share", "blueprint", "web", "--projects", "beta", "--unassign-projects", "alpha"}).exit_code, 0);
  // Project names are turned into ids before sending, so beta appears as p2. A share with chosen
  // projects carries the mode CUSTOM.
  EXPECT_EQ(server.Get("call:blueprint/" + p1 + "/web/assignproject")->at("payload"),
            json({{"projects", {{{"project_id", p2}}}}, {"shareMode", "CUSTOM"}}));
  // --none comes before --all-projects. It is sent as an unassignproject call with an empty
  // project list and the mode ALL, which takes the blueprint back from all projects at once.
  ASSERT_EQ(env.Run({"share", "blueprint", "web", "--none", "--all-projects"}).exit_code, 0);
  EXPECT_EQ(server.Get("call:blueprint/" + p1 + "/web/unassignproject")->at("payload"),
            json({{"projects", json::array()}, {"shareMode", "ALL"}}));

  // Makes the platform refuse the next unassign call with a 400. The command then explains what to
  // do, naming the --none form, in place of passing on the bare "no".
  server.Script("POST", Base(p1) + "blueprint/web/unassignproject", fakeplatform::Response::Json(400, {{"error", "no"}}));
  auto r = env.Run({"share", "blueprint", "web", "--unassign-projects", "beta"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Blueprint web is shared across all projects. If you want to unassign, use \"share "
                               "blueprint web --none\" command and then assign to the required projects."));
  // One unknown name fails the whole command, even though beta in the same list exists. SetUp
  // registers alpha and beta and no gamma.
  auto unknown = env.Run({"share", "blueprint", "web", "--projects", "beta,gamma"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_THAT(unknown.err, HasSubstr("project gamma was not found"));
}

TEST_F(ComponentCommands, BlueprintJobsDeleteAndPublish) {
  // Both clusters are listed as failed, but c1 has no reason. That covers the N/A text next to a
  // real reason.
  fakeplatform::PutBlueprintData(
      server, "jobs/" + p1 + "/web",
      json::array({{{"spec", {{"blueprint", "web"}, {"version", "v1"}, {"fleetValues", {"f1", "f2"}}, {"revision", 4}}},
                    {"status", {{"assignedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}}}},
                                {"failedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}, {"reason", "boom"}}}}}}}}));
  auto r = env.Run({"status", "blueprint", "web"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The two failure texts are checked apart because the cell is wrapped: the line breaks between
  // "c2" and its "(Failure Reason: boom)", as the expected table in TablesGolden shows.
  EXPECT_THAT(r.out, HasSubstr("c1 (Failure Reason: N/A), c2"));
  EXPECT_THAT(r.out, HasSubstr("(Failure Reason: boom)"));
  EXPECT_THAT(r.out, HasSubstr("f1, f2"));
  auto y = env.Run({"status", "blueprint", "web", "-o", "yaml"});
  ASSERT_EQ(y.exit_code, 0) << y.err;
  EXPECT_THAT(y.out, StartsWith("- "));

  Put("blueprint", p1, "a", {{"metadata", {{"name", "a"}}}});
  Put("blueprint", p1, "b", {{"metadata", {{"name", "b"}}}});
  // Removes the requests of the status commands, so that the exact list below holds the deletes
  // alone.
  server.ClearJournal();
  // Three names give three DELETE requests in the order given, with no read before them. The name
  // c was not seeded, so its delete fails and the exit code becomes 1, while the requests for a
  // and b have already been sent.
  ASSERT_EQ(env.Run({"delete", "blueprint", "a", "b", "c"}).exit_code, 1);
  EXPECT_THAT(Calls(), ElementsAre("DELETE " + Base(p1) + "blueprint/a", "DELETE " + Base(p1) + "blueprint/b",
                                   "DELETE " + Base(p1) + "blueprint/c"));

  // The jobs seeded above are kept apart from the blueprint record, so the record is put here
  // before publishing it. The name "nope" below has no record and shows the failing case.
  Put("blueprint", p1, "web", {{"metadata", {{"name", "web"}}}});
  ASSERT_EQ(env.Run({"publish", "blueprint", "web", "v1"}).exit_code, 0);
  EXPECT_EQ(server.Get("call:blueprint/" + p1 + "/web/publishtofleet")->at("payload"), json({{"version", "v1"}}));
  auto gone = env.Run({"publish", "blueprint", "nope", "v1"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_THAT(gone.err, HasSubstr("failed to publish blueprint (nope) due to error: "));
}

// One document shared by the create and the update below. It names beta as its project, so both
// requests are expected under p2 although alpha is configured.
const char* kTemplate =
    "apiVersion: config.corvane/v2\nkind: WorkloadTemplate\nmetadata:\n  name: tpl\n  displayName: tpl\n  project: beta\n"
    "spec:\n  artifactType: GitRepoWithHelm\n  repositoryRef: repo\n  extra:\n    repo:\n      git:\n        revision: main\n"
    "        repoArtifactFiles:\n        - name: chart\n          relPath: charts/x\n          fileType: HelmChartFile\n";

// Follows a template through its commands in one server: create and update from a file, list over
// more than one page, read one, share and delete.
TEST_F(ComponentCommands, WorkloadTemplatesAreCreatedListedSharedAndDeleted) {
  auto file = env.WriteFile("deploy/t.yaml", kTemplate);
  auto r = env.Run({"create", "workloadtemplate", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(Calls(), ElementsAre("POST " + Base(p2) + "workloadtemplate"));
  EXPECT_EQ(Body("POST", Base(p2) + "workloadtemplate")["spec"]["repositoryRef"], "repo");
  // The same text under the other extension, .yml, which is accepted as well. The update is a PUT
  // whose path ends with the name taken from the document, tpl, where the create posts to the
  // collection.
  auto yml = env.WriteFile("deploy/t.yml", kTemplate);
  ASSERT_EQ(env.Run({"update", "workloadtemplate", "-f", yml}).exit_code, 0);
  EXPECT_EQ(Calls().back(), "PUT " + Base(p2) + "workloadtemplate/tpl");

  // Sixty records do not fit into one page of 50, so the list needs a second request for the
  // remaining 10.
  for (int i = 0; i < 60; ++i) {
    char name[8];
    // Zero padding gives t00 to t59, so sorting the names as text keeps their number order. The
    // longest name takes three characters and the terminator, well within the buffer of 8.
    std::snprintf(name, sizeof name, "t%02d", i);
    Put("workloadtemplate", p1, name,
        {{"metadata", {{"name", name}, {"displayName", name}, {"projectID", 1}, {"createdAt", "2024-03-05T10:04:05Z"}}},
         {"spec", {{"artifactType", "Helm3"}, {"artifactFiles", {{{"name", "a.tgz"}}, {{"name", "values.yaml"}}}}}}});
  }
  // Needed for the count of two list requests below; the create and update requests would
  // otherwise be counted too.
  server.ClearJournal();
  auto list = env.Run({"get", "workloadtemplate"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  EXPECT_THAT(list.out, HasSubstr("t59"));  // every page, not the first 50 only
  EXPECT_THAT(list.out, HasSubstr("WORKLOAD TEMPLATE NAME"));
  EXPECT_EQ(Calls().size(), 2u);
  auto j = env.Run({"get", "workloadtemplate", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  // The JSON form collects the pages into one array as well, so it has 60 entries and not one
  // array for each page.
  EXPECT_EQ(json::parse(j.out).size(), 60u);
  auto one = env.Run({"get", "workloadtemplate", "t01", "-o", "yaml"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  EXPECT_THAT(one.out, HasSubstr("displayname: t01"));

  ASSERT_EQ(env.Run({"share", "workloadtemplate", "t01", "--all-projects"}).exit_code, 0);
  // The call for templates is named assignprojects, in the plural, while the one for blueprints is
  // assignproject.
  EXPECT_EQ(server.Get("call:workloadtemplate/" + p1 + "/t01/assignprojects")->at("payload")["shareMode"], "ALL");

  server.ClearJournal();
  ASSERT_EQ(env.Run({"delete", "workloadtemplate", "t01", "t02"}).exit_code, 0);
  EXPECT_THAT(Calls(), ElementsAre("DELETE " + Base(p1) + "workloadtemplate/t01", "DELETE " + Base(p1) + "workloadtemplate/t02"));
}

// Covers the argument form and the file form, for an ordinary type and for alertmanager, which is
// kept in a collection of its own.
TEST_F(ComponentCommands, CreateAddonOfEachForm) {
  auto r = env.Run({"create", "addon", "yaml", "web", "-n", "ns1"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The notice goes to stdout and is the whole output there, while the command still succeeds. The
  // add-on type yaml is sent as the artifact type NativeYAML.
  EXPECT_EQ(r.out, "Deprecated, please use 'tkctl create addon version -f <path-to-addon-version-yaml>' from now on\n");
  auto body = Body("POST", Base(p1) + "addon");
  EXPECT_EQ(body["spec"]["artifactType"], "NativeYAML");
  EXPECT_EQ(body["spec"]["namespace"], "ns1");
  // With -o json the notice is left out, so a program reading stdout gets no stray text. The
  // alertmanager type is posted to managedAddon and needs no namespace.
  auto quiet = env.Run({"create", "addon", "alertmanager", "am", "-o", "json"});
  ASSERT_EQ(quiet.exit_code, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(Calls().back(), "POST " + Base(p1) + "managedAddon");

  // The rule that alertmanager takes no namespace holds for a file as it does for the -n flag, but
  // with a message of its own.
  auto file = env.WriteFile("a.yaml", "kind: Addon\nmetadata:\n  name: al\nspec:\n  type: alertmanager\n  namespace: x\n");
  auto refused = env.Run({"create", "addon", "-f", file});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_THAT(refused.err, HasSubstr("when creating alertmanager addons, you cannot specifiy a namespace"));
  // helm3 becomes the artifact type HelmChart, and the project in the file again decides the path.
  auto helm = env.WriteFile("h.yaml", "kind: Addon\nmetadata:\n  name: h\n  project: beta\nspec:\n  type: helm3\n  namespace: x\n");
  ASSERT_EQ(env.Run({"create", "addon", "-f", helm}).exit_code, 0);
  EXPECT_EQ(Body("POST", Base(p2) + "addon")["spec"]["artifactType"], "HelmChart");
}

// Covers the forms of the get command for add-ons: the list, one add-on with its versions, JSON,
// the selection by label, and the errors for an unknown add-on and for one without versions.
TEST_F(ComponentCommands, GetAddonViews) {
  // zeta is stored before alpha on purpose, since the list must come out sorted by name. It has
  // one label of the user's and one under corvane/, of which the list shows the first.
  fakeplatform::PutAddonSummary(server, p1, {{"addonName", "zeta"}, {"type", "System"}, {"subtype", "HelmRepo"},
                                             {"namespace", "n1"}, {"projectID", p1}, {"createdAt", "2024-03-05T10:04:05Z"},
                                             {"labels", {{"team", "a"}, {"corvane/hidden", "x"}}}});
  // The type Managed with the subtype Alertmanager is shown as "System [Alertmanager]". This
  // add-on has no labels at all, which the checks on its row below depend on.
  fakeplatform::PutAddonSummary(server, p1, {{"addonName", "alpha"}, {"type", "Managed"}, {"subtype", "Alertmanager"},
                                             {"projectID", p2}, {"createdAt", "2024-03-05T10:04:05Z"}});
  auto all = env.Run({"get", "addon"});
  ASSERT_EQ(all.exit_code, 0) << all.err;
  // Compares the positions of the two names in the output. If alpha were missing, its position
  // would be npos, which is not less than any other, and the check would fail.
  EXPECT_LT(all.out.find("alpha"), all.out.find("zeta"));
  EXPECT_THAT(all.out, HasSubstr("System [Alertmanager]"));
  EXPECT_THAT(all.out, HasSubstr("Helm 3 - Helm Repo"));
  EXPECT_THAT(all.out, HasSubstr("{\"team\":\"a\"}"));
  EXPECT_THAT(all.out, Not(HasSubstr("corvane/hidden")));
  // An add-on without labels has an empty labels cell; one whose labels were all the
  // platform's own shows an empty object.
  auto row_of = [](const std::string& out, const std::string& name) {
    // Walks the output line by line and returns the first line that contains the name. Without a
    // match the result is an empty string, which contains no brace either, so the presence of a
    // row has to be known from another check, such as the order check above.
    for (size_t at = 0; at < out.size();) {
      size_t end = out.find('\n', at);
      std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (line.find(name) != std::string::npos) return line;
      // Goes on after the newline, or to the end when the last line has none, which ends the loop.
      at = end == std::string::npos ? out.size() : end + 1;
    }
    return std::string();
  };
  EXPECT_THAT(row_of(all.out, "alpha"), Not(HasSubstr("{")));
  fakeplatform::PutAddonSummary(server, p1, {{"addonName", "omega"}, {"type", "System"}, {"subtype", "HelmRepo"},
                                             {"projectID", p1}, {"createdAt", "2024-03-05T10:04:05Z"},
                                             {"labels", {{"corvane/hidden", "x"}}}});
  auto with_omega = env.Run({"get", "addon"});
  ASSERT_EQ(with_omega.exit_code, 0) << with_omega.err;
  EXPECT_THAT(row_of(with_omega.out, "omega"), HasSubstr("{}"));
  EXPECT_THAT(row_of(with_omega.out, "alpha"), Not(HasSubstr("{")));

  // Stores one version of zeta in the "workload" form. An add-on of another kind keeps its
  // versions under "taskset", as is done for alpha below.
  fakeplatform::PutAddonVersions(server, "workload", p1, "zeta",
                                 json::array({{{"metadata", {{"name", "s1"}, {"displayName", "v1"}, {"createdAt", "2024-03-05T10:04:05Z"}}},
                                               {"spec", {{"versionState", "active"}}}}}));
  auto one = env.Run({"get", "addon", "zeta"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  // The DETAILS line is printed even when there is nothing to say, with just the tab after it. The
  // hidden label is left out here as well.
  EXPECT_THAT(one.out, StartsWith("OWNERSHIP:\tself\nDETAILS:\t\nLABELS:\n  team: a\n"));
  EXPECT_THAT(one.out, HasSubstr("active"));
  auto j = env.Run({"get", "addon", "zeta", "-o", "json"});
  ASSERT_EQ(j.exit_code, 0) << j.err;
  EXPECT_EQ(json::parse(j.out)[0]["metadata"]["displayName"], "v1");  // the versions alone

  // An unknown add-on fails with the JSON form too, and stdout stays empty, so a reader does not
  // receive half a document.
  auto missing = env.Run({"get", "addon", "nope", "-o", "json"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_THAT(missing.err, HasSubstr("addon nope does not exist"));

  // alpha exists but has an empty list of versions. That is an error that tells the user to create
  // one, not a table without rows.
  fakeplatform::PutAddonVersions(server, "taskset", p1, "alpha", json::array());
  auto none = env.Run({"get", "addon", "alpha"});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_THAT(none.err, HasSubstr("missing addon versions for alpha \ncreate addon version(s)"));

  // Selects by label: zeta carries team:a and alpha has no labels. omega, whose single label has
  // another key, does not qualify either.
  auto labelled = env.Run({"get", "addon", "-L", "team:a"});
  ASSERT_EQ(labelled.exit_code, 0) << labelled.err;
  EXPECT_THAT(labelled.out, HasSubstr("zeta"));
  EXPECT_THAT(labelled.out, Not(HasSubstr("alpha")));
  auto both = env.Run({"get", "addon", "-o", "json"});
  ASSERT_EQ(both.exit_code, 0) << both.err;
  EXPECT_EQ(json::parse(both.out)[1], nullptr);
}

// Each of the two names exists in one collection only, so the journal shows both paths: am is not
// found as an ordinary add-on and is deleted as a managed one, web is found and deleted directly.
TEST_F(ComponentCommands, DeleteAddonTriesTheManagedFormSecond) {
  Put("managedAddon", p1, "am", {{"metadata", {{"name", "am"}}}});
  Put("addon", p1, "web", {{"metadata", {{"name", "web"}}}});
  auto r = env.Run({"delete", "addon", "am", "web"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The ordinary form is read before it is deleted; one that cannot be read goes to the managed form.
  EXPECT_THAT(Calls(), ElementsAre("GET " + Base(p1) + "addon/am", "DELETE " + Base(p1) + "managedAddon/am",
                                   "GET " + Base(p1) + "addon/web", "DELETE " + Base(p1) + "addon/web"));
  // ghost is in neither collection, so the second form fails too and the command reports that the
  // add-on does not exist.
  auto gone = env.Run({"delete", "addon", "ghost"});
  EXPECT_EQ(gone.exit_code, 1);
  EXPECT_THAT(gone.err, HasSubstr("addon ghost does not exist"));
}

// Covers the three things that can be downloaded: the component files of a managed add-on, a
// single named file, and the artifact of one version.
TEST_F(ComponentCommands, DownloadAddonWritesPlainNamesInsideTheDirectory) {
  const std::string dir = env.Home() + "/out";
  std::filesystem::create_directories(dir);
  // A file that is already in the target directory under this name. The download must leave it
  // alone, which the check of its text further down confirms.
  env.WriteFile("out/test_temp_dir", "keep me");
  // Each component becomes a file of its own, named after templateName with .yml added: "cm" gives
  // cm.yml.
  Put("managedAddon", p1, "am",
      {{"metadata", {{"name", "am"}}},
       {"spec", {{"managedAddonComponents", {{{"templateName", "cm"}, {"content", "kind: ConfigMap\n"}},
                                              {{"templateName", "sts"}, {"content", "kind: StatefulSet\n"}}}}}}});
  auto r = env.Run({"download", "addon", "am", "--output-dir", dir});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(ReadFile(dir + "/cm.yml"), "kind: ConfigMap\n");
  EXPECT_EQ(ReadFile(dir + "/sts.yml"), "kind: StatefulSet\n");
  EXPECT_EQ(ReadFile(dir + "/test_temp_dir"), "keep me");
  struct stat st {};
  ASSERT_EQ(stat((dir + "/cm.yml").c_str(), &st), 0);
  // Masks the permission bits for group and others, which must all be clear. A mode of 0600
  // passes; 0644 would leave 044 and fail.
  EXPECT_EQ(st.st_mode & 0077, 0u);

  // Joined to the directory as it is, this template name would lead to escape.yml in the home
  // directory, one level above "out". The command has to fail and that file must not appear.
  Put("managedAddon", p1, "evil",
      {{"metadata", {{"name", "evil"}}}, {"spec", {{"managedAddonComponents", {{{"templateName", "../escape"}, {"content", "x"}}}}}}});
  auto evil = env.Run({"download", "addon", "evil", "--output-dir", dir});
  EXPECT_EQ(evil.exit_code, 1);
  EXPECT_FALSE(std::filesystem::exists(env.Home() + "/escape.yml"));

  // An add-on that is not managed has no component list to write, so its name alone is not enough.
  // The user must add a version or --file, and the message says so.
  fakeplatform::PutAddonSummary(server, p1, {{"addonName", "web"}, {"type", "System"}, {"subtype", "HelmChart"}});
  auto one = env.Run({"download", "addon", "web", "--output-dir", dir});
  EXPECT_EQ(one.exit_code, 1);
  EXPECT_THAT(one.err, HasSubstr("addon web not a managed Addon. Please use\naddon <addon-name> <version-name> or"));
  auto file = env.Run({"download", "addon", "web", "--output-dir", dir, "--file", "values.yaml"});
  ASSERT_EQ(file.exit_code, 0) << file.err;
  EXPECT_EQ(file.out, "Addon file  values.yaml is downloaded to path: " + dir + "/values.yaml\n");
  // The fake platform answers with a text that repeats what it was asked for, so the content of
  // the file also proves that the request was made by file name.
  EXPECT_EQ(ReadFile(dir + "/values.yaml"), "artifact:web:file=values.yaml");

  // The display name v1 leads to the snapshot snap-9 with revision 9. The artifact is requested by
  // that revision and saved under the snapshot's name, not under v1.
  fakeplatform::PutAddonVersions(server, "workload", p1, "web",
                                 json::array({{{"metadata", {{"name", "snap-9"}, {"displayName", "v1"}}}, {"status", {{"revision", 9}}}}}));
  auto zip = env.Run({"download", "addon", "web", "v1", "--output-dir", dir});
  ASSERT_EQ(zip.exit_code, 0) << zip.err;
  EXPECT_EQ(ReadFile(dir + "/snap-9"), "artifact:web:revision=9");
  auto bad = env.Run({"download", "addon", "web", "v7", "--output-dir", dir});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_THAT(bad.err, HasSubstr(" invalid addon version :v7"));
}

// Sharing tries the two forms in the reverse order of deleting. am exists as a managed add-on, so
// the call ends there, and --none again wins over --projects.
TEST_F(ComponentCommands, ShareAddonTriesTheManagedFormFirst) {
  Put("managedAddon", p1, "am", {{"metadata", {{"name", "am"}}}});
  ASSERT_EQ(env.Run({"share", "addon", "am", "--none", "--projects", "beta"}).exit_code, 0);
  EXPECT_EQ(Calls().back(), "POST " + Base(p1) + "managedAddon/am/unassignproject");
  // web exists only in the ordinary form, so the command has to move on to it. The scripted 400
  // then leads to the same kind of advice as for blueprints.
  Put("addon", p1, "web", {{"metadata", {{"name", "web"}}}, {"spec", {{"shareMode", "ALL"}}}});
  server.Script("POST", Base(p1) + "addon/web/unassignproject", fakeplatform::Response::Json(400, {{"error", "no"}}));
  auto r = env.Run({"share", "addon", "web", "--unassign-projects", "beta"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("addon web is shared across all projects. If you want to unassign, use \"share addon web "
                               "--none\" command and then assign to the required projects."));
}

// A version file carries enough to create its add-on, so a missing one is made first and the
// version is uploaded and published after that. The later steps use the add-on that the first
// command left behind.
TEST_F(ComponentCommands, AddonVersionFromAFileCreatesTheMissingAddon) {
  // The version file names this manifest without a directory, so it has to be looked up next to
  // the version file and not in the working directory of the command.
  env.WriteFile("v/manifest.yaml", "kind: ConfigMap\n");
  auto file = env.WriteFile(
      "v/version.yaml",
      "kind: AddonVersion\nmetadata:\n  name: v1\n  description: first\n  labels:\n    team: a\nspec:\n  addon: web\n"
      "  namespace: ns1\n  template:\n    type: yaml\n    yamlFile: manifest.yaml\n");  // beside the file
  // -m is accepted together with -f, whereas an extra argument next to -f is refused.
  auto r = env.Run({"create", "addon", "version", "-f", file, "-m", "ignored"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The new add-on takes its type from the template in the version file, yaml becoming NativeYAML,
  // and its labels from the version's metadata.
  auto created = Body("POST", Base(p1) + "addon");
  EXPECT_EQ(created["spec"]["artifactType"], "NativeYAML");
  EXPECT_EQ(created["metadata"]["labels"]["team"], "a");
  auto upload = server.Get("call:addon/" + p1 + "/web/upload");
  ASSERT_TRUE(upload);
  // The third value of the first form part is the file content, so this shows that the manifest
  // itself was sent and not its path.
  EXPECT_EQ((*upload)["form"][0][2], "kind: ConfigMap\n");
  ASSERT_TRUE(server.Get("call:addon/" + p1 + "/web/publish"));

  // A helm version without a namespace is refused with an example of a complete file.
  auto helm = env.WriteFile("v/h.yaml", "kind: AddonVersion\nmetadata:\n  name: v1\nspec:\n  addon: web\n  template:\n    type: helm\n");
  auto ns = env.Run({"create", "addon", "version", "-f", helm});
  EXPECT_EQ(ns.exit_code, 1);
  EXPECT_THAT(ns.err, HasSubstr("field .spec.namespace cannot be empty. See example: \nkind: AddonVersion\nmetadata:\n\tname: addon01v01"));
  // web now exists as NativeYAML. This file also says yaml but points at a repository where the
  // first one gave a yamlFile, and the command refuses it for that add-on.
  auto mismatch = env.WriteFile(
      "v/g.yaml", "kind: AddonVersion\nmetadata:\n  name: v2\nspec:\n  addon: web\n  namespace: ns1\n  template:\n    type: yaml\n"
                  "    repository_ref: repo\n    repo_artifact_meta:\n      git:\n        revision: main\n");
  auto refused = env.Run({"create", "addon", "version", "-f", mismatch});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_THAT(refused.err, HasSubstr("addon web is not of type yaml"));

  // Clears the requests of the commands above, so that the empty list below proves that the
  // missing alertmanager fields are found before anything is sent.
  server.ClearJournal();
  auto am = env.WriteFile("v/am.yaml", "kind: AddonVersion\nmetadata:\n  name: v1\nspec:\n  addon: am\n  template:\n    type: alertmanager\n");
  auto none = env.Run({"create", "addon", "version", "-f", am});
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_THAT(none.err, HasSubstr("for alertmanager addons, you must provide one or more of the fields"));
  EXPECT_THAT(Calls(), IsEmpty());

  // The form with arguments does not create a missing add-on, unlike the form with a file: ghost
  // ends with an error.
  auto flags = env.Run({"create", "addon", "version", "ghost", "v1", "-y", env.Home() + "/v/manifest.yaml"});
  EXPECT_EQ(flags.exit_code, 1);
  EXPECT_THAT(flags.err, HasSubstr("addon ghost, does not exist"));
}

// A version file whose type the command cannot send for the add-on's artifact type is
// refused with a message, and no version is created.
TEST_F(ComponentCommands, AddonVersionOfAnArtifactTypeWithoutAVersionFormFails) {
  // The type in the file agrees with the stored artifact type, so it is not a mismatch that stops
  // the command. The type has to be read from the platform first, which is why one GET is
  // expected.
  Put("addon", p1, "kz", {{"metadata", {{"name", "kz"}}}, {"spec", {{"artifactType", "Kustomize"}}}});
  auto file = env.WriteFile("kz.yaml", "kind: AddonVersion\nmetadata:\n  name: v1\nspec:\n  addon: kz\n"
                                       "  template:\n    type: kustomize\n");
  auto r = env.Run({"create", "addon", "version", "-f", file});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("addon kz has artifact type Kustomize, for which no version can be created from this file"));
  EXPECT_THAT(Calls(), ElementsAre("GET " + Base(p1) + "addon/kz"));
}

// With --v3 the commands go to the typed road, in the configured project or the document's.
TEST_F(ComponentCommands, TheV3FlagTakesTheTypedRoad) {
  // Records of the typed road are stored under the project's name, alpha, and not under its string
  // id as on the REST road.
  server.Put("apis/infra.plexora/v3/alpha/blueprints/web", {{"apiVersion", "infra.plexora/v3"}, {"kind", "Blueprint"},
                                                            {"metadata", {{"name", "web"}, {"project", "alpha"}}}});
  auto got = env.Run({"get", "blueprint", "web", "--v3", "-o", "json"});
  ASSERT_EQ(got.exit_code, 0) << got.err;
  EXPECT_EQ(json::parse(got.out)["metadata"]["name"], "web");
  ASSERT_EQ(env.Run({"delete", "blueprint", "web", "--v3"}).exit_code, 0);
  EXPECT_FALSE(server.Get("apis/infra.plexora/v3/alpha/blueprints/web"));

  // Stored in beta while alpha is configured, so the delete below finds it only if the project is
  // taken from the document.
  server.Put("apis/apps.plexora/v3/beta/workloadtemplates/tpl", {{"kind", "WorkloadTemplate"}});
  auto doc = env.WriteFile("wt.yaml", "apiVersion: apps.plexora/v3\nkind: WorkloadTemplate\nmetadata:\n  name: tpl\n"
                                      "  project: beta\nspec: {}\n");
  auto r = env.Run({"delete", "workloadtemplate", "--v3", "-f", doc});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(server.Get("apis/apps.plexora/v3/beta/workloadtemplates/tpl"));
  EXPECT_THAT(Calls(), IsEmpty());  // nothing on the REST road
}

// A label update reads each add-on named in the list file, changes its labels and writes it back,
// so labels that the command does not mention have to survive.
TEST_F(ComponentCommands, UpdateAddonLabelsTheAddonsOfAListFile) {
  Put("addon", p1, "web", {{"metadata", {{"name", "web"}, {"labels", {{"a", "b"}}}}}});
  Put("addon", p1, "db", {{"metadata", {{"name", "db"}, {"labels", {{"team", "x"}, {"keep", "y"}}}}}});
  // The first line ends with CR and LF, the second with LF. The CR must not become part of the
  // name, as the PUT is expected at addon/web.
  auto list = env.WriteFile("addons.txt", "web\r\ndb\n");
  auto r = env.Run({"update", "addon", "-t", list, "-L", "team:x"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Label updation successful...");
  // The new label is merged in: {"a":"b"} with team:x becomes both labels.
  EXPECT_EQ(Body("PUT", Base(p1) + "addon/web")["metadata"]["labels"], json({{"a", "b"}, {"team", "x"}}));
  // db received a PUT in the first run as well. Body returns the first match, so without clearing
  // the journal the check below would read the body sent before the deletion.
  server.ClearJournal();
  // With --delete the given label is removed and the rest is kept, so db goes from team and keep
  // to keep alone.
  ASSERT_EQ(env.Run({"update", "addon", "-t", list, "-L", "team:x", "--delete"}).exit_code, 0);
  EXPECT_EQ(Body("PUT", Base(p1) + "addon/db")["metadata"]["labels"], json({{"keep", "y"}}));

  // The first name is valid and the second is not, because of its capital. As no request may be
  // sent, the whole list has to be checked before web is touched.
  const std::string bad = env.WriteFile("bad.txt", "web\nWeb\n");
  // The first row gives no list file, so the path at the end of its message is empty. Keys under
  // corvane/ are refused here, the same prefix that the get command hides.
  const Refusal cases[] = {
      {{"update", "addon", "-L", "team:x"}, "empty addons list found at \n"},
      {{"update", "addon", "-t", "none.txt", "-L", "team:x"}, "file none.txt does not exist"},
      {{"update", "addon", "-t", list}, "not a valid label.. please cross check from exmaples given"},
      {{"update", "addon", "-t", bad, "-L", "team:x"}, "invalid addon name: Web"},
      {{"update", "addon", "-t", list, "-L", "corvane/x:y"}, "cannot use corvane/x, reserved for kubernetes and Tovik labels"},
      {{"update", "addon", "web", "-t", list, "-L", "team:x"}, "accepts 0 arg(s), received 1"},
  };
  for (const auto& c : cases) ExpectRefused(c, true);
}

TEST_F(ComponentCommands, TreeRowsCarryTheirTexts) {
  // Each row pairs a help request with a text that must appear in it, either a flag's description
  // or the command's own. These strings are compared as printed, so a change of wording in the
  // program has to be made here too.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"get", "addon", "--help"}, "labels that are associated an addons"},
      {{"create", "blueprint", "--help"}, "provide the type of blueprint you want to create - \"custom\" or \"golden\""},
      {{"share", "workloadtemplate", "--help"}, "Comma separated list of project names that the workload template is to be unassigned from"},
      {{"download", "addon", "--help"}, "Directory to download files to. By default, it will download to current directory"},
      {{"create", "addon", "version", "--help"}, "Config map yaml file for alert manager addon version"},
      {{"status", "blueprint", "--help"}, "Usage:"},
      {{"set", "blueprintversion", "--help"}, "Set a Blueprint version to enable or disable"},
  };
  // Help is expected on stdout with exit code 0. The arguments are added to each check, since the
  // loop would otherwise hide which command failed.
  for (const auto& [args, text] : cases) {
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 0) << testing::PrintToString(args);
    EXPECT_THAT(r.out, HasSubstr(text)) << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e

namespace tkctl::tests::e2e {
namespace {

// Extends the fixture with what "create blueprint version" looks up: an existing blueprint,
// add-ons with versions, pod security policies and profiles. Tests then look at the PUT of the
// blueprint, which carries the new version.
struct BlueprintVersion : ComponentCommands {
  // The base part has to run first, as it starts the server and installs the routes that the
  // records below are served by.
  void SetUp() override {
    ComponentCommands::SetUp();
    // Both projects get the same records, so a test whose file names beta finds them there, and
    // the path of the PUT tells which project was used.
    for (const auto& project : {p1, p2}) {
      // The four excluded components behave differently when a version is created: kubevirt and
      // ingress depend on switches, while calico and keep must be carried over. The fleet value
      // "old" shows whether the placement was preserved.
      Put("blueprint", project, "web",
          {{"metadata", {{"name", "web"}, {"organizationID", 5}}},
           {"spec", {{"excludedSystemComponents", {{{"name", "kubevirt"}, {"revision", 3}}, {{"name", "v2-ingress-infra"}},
                                                   {{"name", "calico"}}, {{"name", "keep"}}}},
                     {"placement", {{"placementType", "ClusterFleet"}, {"fleetValues", {"old"}}}},
                     {"shareMode", "CUSTOM"}}}});
      // These summaries carry just a name. What tells the add-ons apart is where their versions
      // are stored: a1 and a2 under "workload", t1 under "taskset".
      fakeplatform::PutAddonSummary(server, project, {{"addonName", "a1"}});
      fakeplatform::PutAddonSummary(server, project, {{"addonName", "a2"}});
      fakeplatform::PutAddonSummary(server, project, {{"addonName", "t1"}});
      fakeplatform::PutAddonVersions(server, "workload", project, "a1",
                                     json::array({{{"metadata", {{"name", "a1-snap"}, {"displayName", "v1"}}}}}));
      fakeplatform::PutAddonVersions(server, "workload", project, "a2",
                                     json::array({{{"metadata", {{"name", "a2-snap"}, {"displayName", "v2"}}}}}));
      fakeplatform::PutAddonVersions(server, "taskset", project, "t1",
                                     json::array({{{"metadata", {{"name", "t1-snap"}, {"displayName", "v1"}}}}}));
      // am has no summary. Its versions are the snapshot references inside its own record, where
      // v3 stands for am-snap.
      Put("managedAddon", project, "am",
          {{"metadata", {{"name", "am"}}}, {"spec", {{"snapshotRefs", {{{"name", "am-snap"}, {"displayName", "v3"}}}}}}});
      fakeplatform::PutPsps(server, project, {"p-one", "p-two"});
      // The profile "default" has the single version v9. The test with flags still passes
      // "default/anything", which shows that the version given for the default profile is not
      // checked against this list.
      fakeplatform::PutProfile(server, project, "networkpolicyprofile", "default", {"v9"});
      fakeplatform::PutProfile(server, project, "opapolicy", "opa1", {"ov1"});
    }
  }
  // The body of the first update of the blueprint "web" in this project. Without such a request it
  // is null.
  json Sent(const std::string& project) const { return Body("PUT", Base(project) + "blueprint/web"); }
};

// Collects the names in their order, so ElementsAre can compare a list of references without its
// other fields. Each entry must have a name that is a string; a null gives an empty list.
std::vector<std::string> Names(const json& refs) {
  std::vector<std::string> out;
  for (const auto& r : refs) out.push_back(r["name"]);
  return out;
}

TEST_F(BlueprintVersion, FromArgumentsAndFlags) {
  // An add-on argument is name/version with an optional third part of dependencies separated by
  // commas. "a2/v2/a1," therefore means a2 at version v2, depending on a1 and on an empty name.
  // The --psp flag may be repeated.
  auto r = env.Run({"create", "blueprint", "version", "web", "v1", "a1/v1", "a2/v2/a1,", "am/v3/a1", "t1/v1", "--psp",
                    "p-one", "--psp", "p-two", "--drift-action", "BlockAndNotify", "--enable-kubevirt", "-n",
                    "default/anything", "-q", "np1/x,np2/y", "-z", "opa-prof/1", "--g", "opa1/ov1", "-m", "first"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const json spec = Sent(p1)["spec"];
  ASSERT_EQ(spec["customComponents"].size(), 4u);
  // Looks the components up by name, so the test does not depend on their order. The count above
  // ensures that none is missing or doubled.
  for (const auto& c : spec["customComponents"]) {
    if (c["name"] == "a2") {
      // The display name v2 was replaced by the name of its snapshot, and the kind of snapshot
      // goes into refType. t1, stored as a task set, gets SnapshotTaskset below.
      EXPECT_EQ(c["publishedGeneration"], "a2-snap");
      EXPECT_EQ(c["refType"], "SnapshotWorkload");
      EXPECT_EQ(c["dependsOn"], json({"a1", ""}));  // the trailing comma's empty name kept
    }
    if (c["name"] == "am") {
      // am was given a dependency, as "am/v3/a1", yet the reference to a managed add-on is sent
      // without dependsOn.
      EXPECT_EQ(c["publishedGeneration"], "am-snap");
      EXPECT_FALSE(c.contains("dependsOn"));
    }
    if (c["name"] == "t1") { EXPECT_EQ(c["refType"], "SnapshotTaskset"); }
  }
  // The two requested policies come first, and the command adds tovik-privileged-psp by itself.
  EXPECT_THAT(Names(spec["pspComponents"]), ElementsAre("p-one", "p-two", "tovik-privileged-psp"));
  // Ingress and monitoring were not asked for: excluded at the end, after the kept entries.
  EXPECT_THAT(Names(spec["excludedSystemComponents"]),
              ElementsAre("calico", "keep", "v2-ingress-infra", "v2-alertmanager", "tovik-prometheus",
                          "secrets-store-csi-driver", "v1-logging-infra"));
  // The flag's words are translated for the platform: BlockAndNotify is sent as Deny, and
  // DetectAndNotify as Notify in the test with a golden base.
  EXPECT_EQ(spec["driftAction"], "DriftReconcillationActionDeny");
  EXPECT_EQ(spec["networkPolicy"]["profile"]["name"], "default");
  // The comma in -q separates policies, so "np1/x,np2/y" gives two entries next to the one profile
  // from -n.
  EXPECT_EQ(spec["networkPolicy"]["policies"].size(), 2u);
  EXPECT_EQ(spec["opaPolicyRef"]["profile"]["name"], "opa-prof");
  EXPECT_EQ(spec["opaPolicyRef"]["OPAPolicies"][0]["policy"]["name"], "opa1");
  EXPECT_EQ(spec["placement"]["fleetValues"], json({"old"}));  // the flag road keeps the placement
  // The description from -m is stored as an annotation of the snapshot, not in the spec.
  EXPECT_EQ(Sent(p1)["status"]["snapshot"]["metadata"]["annotations"]["corvane/description"], "first");
  // The update alone does not finish the command: a publish call has to follow, and its payload
  // names the new version.
  auto published = server.Get("call:blueprint/" + p1 + "/web/publish");
  ASSERT_TRUE(published);
  EXPECT_THAT((*published)["payload"].dump(), HasSubstr("v1"));
}

// The form with a file fills the same update from a document, with different defaults for what is
// left out.
TEST_F(BlueprintVersion, FromAFileInTheProjectItNames) {
  // The document lists a1 with v1 twice and expects a single component. On the command line,
  // giving one add-on twice with different versions is an error.
  auto file = env.WriteFile(
      "bv.yaml",
      "kind: BlueprintVersion\nmetadata:\n  name: v2\n  project: beta\n  description: d\nspec:\n  blueprint: web\n"
      "  addons:\n  - name: a1\n    version: v1\n  - name: a1\n    version: v1\n  psps: [p-one]\n  pspScope: namespace-scoped\n"
      "  kubevirt: true\n  tovikLogging: true\n  networkPolicy:\n    profile:\n      name: default\n      version: v9\n"
      "  prometheusCustomization:\n    nodeExporter:\n      disable: true\n"
      "  secretStoreCSIDriverCustomization:\n    providers:\n      aws: true\n");
  auto r = env.Run({"create", "blueprint", "version", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const json spec = Sent(p2)["spec"];
  EXPECT_THAT(Names(spec["customComponents"]), ElementsAre("a1"));
  // Absent switches keep ingress and monitoring; a given secret store keeps its driver.
  EXPECT_THAT(Names(spec["excludedSystemComponents"]), ElementsAre("calico", "keep"));
  // The customization is sent with capitalised keys, so nodeExporter.disable becomes
  // NodeExporter.Disable. Parts that the file does not mention are sent too, with null for their
  // labels.
  EXPECT_EQ(spec["prometheusCustomization"]["NodeExporter"]["Disable"], true);
  EXPECT_EQ(spec["prometheusCustomization"]["KubeStateMetrics"]["DiscoveryConfig"]["Labels"], nullptr);
  EXPECT_EQ(spec["secretStoreCSIDriverCustomization"]["Providers"]["Aws"], true);
  EXPECT_EQ(spec["placement"]["fleetValues"], json({"old"}));  // no placement key: the blueprint's own is kept
  // The file says nothing about drift, which is sent as an explicit "not set" value and not left
  // out.
  EXPECT_EQ(spec["driftAction"], "DriftReconcillationActionNotSet");
}

TEST_F(BlueprintVersion, RefusalsComeBeforeAnyChange) {
  // Each file is broken in one way. The first has no pspScope; the second has it, so that the
  // check goes on to the add-on without a version; the third has a capitalised extension.
  env.WriteFile("noscope.yaml", "metadata:\n  name: v1\nspec:\n  blueprint: web\n");
  env.WriteFile("nover.yaml", "metadata:\n  name: v1\nspec:\n  blueprint: web\n  pspScope: cluster-scoped\n  addons:\n  - name: a1\n");
  env.WriteFile("bv.YAML", "metadata:\n  name: v1\n");
  // These rules need nothing but the command line or the file. An add-on takes two or three parts
  // between slashes, so "a1" has too few and "a1/v1/x/y" too many, while a policy takes exactly
  // two.
  const Refusal cases[] = {
      {{"create", "blueprint", "version", "web"}, "requires at least 2 arg(s), only received 1"},
      {{"create", "blueprint", "version", "web", "v1", "a1"}, "supplied addon a1 does not have the version supplied separated by '/"},
      {{"create", "blueprint", "version", "web", "v1", "a1/v1/x/y"},
       "supplied addon a1/v1/x/y does not has invalid syntax; more than three values separated by '/"},
      {{"create", "blueprint", "version", "web", "v1", "a1/v1", "a1/v2"}, "addon a1 is supplied twice"},
      {{"create", "blueprint", "version", "web", "v1", "--psp", "p-one,p-one"}, "psp p-one is supplied twice"},
      {{"create", "blueprint", "version", "web", "v1", "-q", "n/a/b"}, "supplied policy n/a/b does not proper, had multiple chars '/"},
      {{"create", "blueprint", "version", "web", "v1", "-q", "n"}, "supplied policy n does not have the version supplied"},
      {{"create", "blueprint", "version", "web", "v1", "--g", "opa1"}, "supplied policy [opa1] does not have the version supplied separated by '/"},
      {{"create", "blueprint", "version", "web", "v1", "-j", "cost"}, "supplied service cost profile cost does not have the version supplied separated by '/"},
      {{"create", "blueprint", "version", "-f", env.Home() + "/noscope.yaml"}, "psp scope must be supplied and must be one of cluster-scoped or namespace-scoped"},
      {{"create", "blueprint", "version", "-f", env.Home() + "/nover.yaml"}, "version field is empty for addon a1"},
      {{"create", "blueprint", "version", "-f", env.Home() + "/bv.YAML"}, "file must a yaml file, file type is .YAML"},
  };
  for (const auto& c : cases) ExpectRefused(c, true);
  // Checks against the platform stop before the PUT.
  const Refusal platform[] = {
      {{"create", "blueprint", "version", "web", "v1", "zz/v1"}, "addon zz does not exist"},
      {{"create", "blueprint", "version", "web", "v1", "a1/v7"}, "addon a1 version v7 does not exist"},
      {{"create", "blueprint", "version", "web", "v1", "t1/v1/a1"}, "dependency can only be created between NativeHelm"},
      {{"create", "blueprint", "version", "web", "v1", "--psp", "p-nine"}, "psp p-nine, does not exist"},
      {{"create", "blueprint", "version", "web", "v1", "--drift-action", "blockandnotify"},
       "invalid value for spec.driftAction. Should be BlockAndNotify or DetectAndNotify"},
      {{"create", "blueprint", "version", "web", "v1", "-n", "custom/v1"}, "Couldn't validate network profile."},
      {{"create", "blueprint", "version", "web", "v1", "-z", "p/1", "--g", "opa1/ov2"}, "Couldn't validate opa policy version."},
  };
  // These rows need lookups, so requests are allowed, and the false argument turns off the check
  // for silence. What must not happen is a PUT, since that would change the blueprint before the
  // command fails.
  for (const auto& c : platform) {
    ExpectRefused(c, false);
    // ExpectRefused cleared the journal before the run, so these are the requests of this row
    // alone.
    for (const auto& call : Calls()) EXPECT_THAT(call, Not(StartsWith("PUT")));
  }
}

TEST_F(BlueprintVersion, AGoldenBaseSuppliesTheProfilesLeftOut) {
  // A blueprint version can be based on a version of another, golden blueprint. Profiles that the
  // command line leaves out are then taken from that base version.
  Put("blueprint", p1, "gold", {{"metadata", {{"name", "gold"}}}, {"spec", {{"type", "GoldenBlueprint"}}}});
  fakeplatform::PutBlueprintData(
      server, "snapshots/" + p1 + "/gold",
      json::array({{{"metadata", {{"name", "g-1"}, {"displayName", "g1"}}},
                    {"spec", {{"networkPolicy", {{"profile", {{"name", "netp"}, {"version", "n2"}}}}},
                              {"meshRef", {{"profile", {{"name", "meshp"}, {"version", "m1"}}}}}}}}}));
  // The profile has two versions and the base refers to the second. Finding n2 in the result shows
  // that the version comes from the base.
  fakeplatform::PutProfile(server, p1, "networkpolicyprofile", "netp", {"n1", "n2"});
  fakeplatform::PutProfile(server, p1, "meshprofile", "meshp", {"m1"});
  fakeplatform::PutProfile(server, p1, "costprofile", "default-cost-profile-aws", {"c1"});
  // No network or mesh profile is given here. The command supplies a mesh policy, cm1, and a
  // default cost profile with a version, "any", that is not in the seeded list.
  auto r = env.Run({"create", "blueprint", "version", "web", "v1", "-b", "gold", "--base-blueprint-version", "g1", "-u",
                    "cm1/x", "-j", "default-cost-profile-aws/any", "--drift-action", "DetectAndNotify"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const json spec = Sent(p1)["spec"];
  EXPECT_EQ(spec["networkPolicy"]["profile"]["name"], "netp");
  EXPECT_EQ(spec["networkPolicy"]["profile"]["version"], "n2");
  EXPECT_EQ(spec["meshRef"]["profile"]["name"], "meshp");
  // The policy from the command line and the profile from the golden base end up together in one
  // meshRef.
  EXPECT_EQ(spec["meshRef"]["policies"][0]["name"], "cm1");
  EXPECT_EQ(spec["costProfileRef"]["version"]["name"], "any");  // a default cost profile takes any version
  EXPECT_EQ(spec["driftAction"], "DriftReconcillationActionNotify");
  EXPECT_EQ(spec["baseSystemBlueprint"], "gold");
  // The base blueprint exists but has no version g9, and this is reported with the same message as
  // for a version missing in "set blueprintversion".
  auto missing = env.Run({"create", "blueprint", "version", "web", "v2", "-b", "gold", "--base-blueprint-version", "g9"});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_THAT(missing.err, HasSubstr("blueprint version does not exist"));
}

// "fresh" is not seeded, so the command first posts the blueprint, where --type applies, and then
// updates it with the new version.
TEST_F(BlueprintVersion, AMissingBlueprintIsCreatedFirst) {
  auto r = env.Run({"create", "blueprint", "version", "fresh", "v1", "--type", "golden"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Body("POST", Base(p1) + "blueprint")["spec"]["type"], "GoldenBlueprint");
  // Body gives null when there was no PUT, so testing for an object is enough to prove that the
  // second step took place.
  EXPECT_TRUE(Body("PUT", Base(p1) + "blueprint/fresh").is_object());
}

// The tables of the add-on, blueprint and workload template commands, byte for byte: their
// headings, the computed cells (type labels, filtered labels, times, counts, ownership, joined
// lists) and the row order.
TEST_F(ComponentCommands, TablesGolden) {
  // The add-ons are stored as zeta, alpha, legacy and expected as alpha, legacy, zeta. alpha has a
  // modification time, which its row shows; the other two have none and show their creation time.
  fakeplatform::PutAddonSummary(server, p1, {{"addonName", "zeta"}, {"type", "System"}, {"subtype", "HelmRepo"},
                                             {"namespace", "n1"}, {"projectID", p1}, {"createdAt", "2024-03-05T10:04:05Z"},
                                             {"labels", {{"team", "a"}, {"corvane/hidden", "x"}}}});
  fakeplatform::PutAddonSummary(server, p1, {{"addonName", "alpha"}, {"type", "Managed"}, {"subtype", "Alertmanager"},
                                             {"projectID", p2}, {"createdAt", "2024-03-05T10:04:05Z"},
                                             {"modifiedAt", "2024-04-06T11:05:06Z"}});
  fakeplatform::PutAddonSummary(server, p1, {{"addonName", "legacy"}, {"type", "System"}, {"subtype", "HelmChartV2"},
                                             {"namespace", "n2"}, {"projectID", p1}, {"createdAt", "2024-03-05T10:04:05Z"},
                                             {"labels", {{"team", "a"}}}});
  // The second version has no spec, so its state cell is empty. This differs from a managed
  // add-on, where a snapshot without the versionType label is shown as "unknown".
  fakeplatform::PutAddonVersions(
      server, "workload", p1, "zeta",
      json::array({{{"metadata", {{"name", "s1"}, {"displayName", "v1"}, {"createdAt", "2024-03-05T10:04:05Z"}}},
                    {"spec", {{"versionState", "active"}}}},
                   {{"metadata", {{"name", "s2"}, {"displayName", "v2"}, {"createdAt", "2024-03-07T10:04:05Z"}}}}}));
  // An add-on of an older subtype keeps task-set snapshots as its versions.
  fakeplatform::PutAddonVersions(
      server, "taskset", p1, "legacy",
      json::array({{{"metadata", {{"name", "t1"}, {"displayName", "old"}, {"createdAt", "2023-01-02T03:04:05Z"}}},
                    {"spec", {{"versionState", "deprecated"}}}}}));
  // A managed add-on lists the snapshots it refers to.
  Put("managedAddon", p1, "am",
      {{"metadata", {{"name", "am"}, {"projectID", 1}}},
       {"spec", {{"snapshotRefs", {{{"displayName", "m1"}, {"createdAt", "2024-02-03T04:05:06Z"},
                                    {"labels", {{"corvane/versionType", "stable"}}}},
                                   {{"displayName", "m2"}, {"createdAt", "2024-02-04T04:05:06Z"}}}}}}});
  // There is no autoPublish in the placement, which the heading reports as DISABLED.
  Put("blueprint", p1, "web",
      {{"metadata", {{"name", "web"}, {"projectID", 1}}},
       {"spec", {{"shareMode", "ALL"}, {"placement", {{"placementType", "ClusterFleet"}, {"fleetValues", {"x", "y"}}}}}},
       {"status", {{"lastPublishedRevision", 7}}}});
  fakeplatform::PutBlueprintData(
      server, "snapshots/" + p1 + "/web",
      json::array({{{"metadata", {{"name", "s1"}, {"displayName", "v1"}, {"createdAt", "2024-03-05T10:04:05Z"}}},
                    {"spec", {{"components", {{{"name", "a"}}, {{"name", "b"}}}}, {"enabled", true}, {"versionState", "active"}}}},
                   {{"metadata", {{"name", "s2"}, {"displayName", "v2"}, {"createdAt", "2024-03-06T10:04:05Z"}}},
                    {"spec", {{"enabled", false}}}}}));
  // gold has two versions with 2 and 0 clusters, so both counts are 2. mine has no snapshots,
  // fleets or revision, which gives zeros and an empty cell.
  fakeplatform::PutBlueprintData(
      server, "summaries/" + p1,
      json::array({{{"blueprintName", "gold"}, {"type", "GoldenBlueprint"}, {"projectID", p2}, {"createdAt", "2024-03-05T10:04:05Z"},
                    {"snapshots", {{{"clusters", {{{"clusterName", "a"}}, {{"clusterName", "b"}}}}}, {{"clusters", json::array()}}}},
                    {"fleets", {"f1", "f2"}}, {"lastPublishedRevision", 3}, {"autoPublish", true}},
                   {{"blueprintName", "mine"}, {"type", "CustomBlueprint"}, {"projectID", p1}, {"createdAt", "2024-03-05T10:04:05Z"},
                    {"modifiedAt", "2024-05-01T00:00:00Z"}}}));
  // The second job has no status, so its three cluster cells are empty. In the first, the list of
  // failures is wrapped at a space to stay within 30 characters: "c1 (Failure Reason: N/A), c2"
  // has 28, and the next word does not fit.
  fakeplatform::PutBlueprintData(
      server, "jobs/" + p1 + "/web",
      json::array({{{"spec", {{"blueprint", "web"}, {"version", "v1"}, {"fleetValues", {"f1", "f2"}}, {"revision", 4}}},
                    {"status", {{"assignedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}}}},
                                {"readyClusters", {{{"clusterName", "c3"}}}},
                                {"failedClusters", {{{"clusterName", "c1"}}, {{"clusterName", "c2"}, {"reason", "boom"}}}}}}},
                   {{"spec", {{"blueprint", "web"}, {"version", "v2"}, {"revision", 5}}}}}));
  Put("workloadtemplate", p1, "t1",
      {{"metadata", {{"name", "t1"}, {"displayName", "t1"}, {"projectID", 1}, {"createdAt", "2024-03-05T10:04:05Z"},
                     {"modifiedAt", "2024-03-08T10:04:05Z"}}},
       {"spec", {{"artifactType", "Helm3"}, {"artifactFiles", {{{"name", "a.tgz"}}, {{"name", "values.yaml"}}}},
                 {"repositoryRef", "charts"}, {"shareMode", "ALL"}}}});
  // projectID 2 belongs to beta, so this template is inherited and the details name that project.
  // It also lacks files, a repository and a modification time, which gives empty cells.
  Put("workloadtemplate", p1, "t2",
      {{"metadata", {{"name", "t2"}, {"displayName", "t2"}, {"projectID", 2}, {"createdAt", "2024-03-05T10:04:05Z"}}},
       {"spec", {{"artifactType", "Yaml"}}}});
  // Column widths follow the longest cell, so changing one seeded text can move a whole frame. The
  // label selection uses a smaller table and shows the plain type, "System", where the full list
  // shows a readable label such as "Helm 3 - Helm Repo".
  const PrintCase cases[] = {
      {{"get", "addon"},
       "+--------+-----------------------+------------------------------+-----------+-----------+--------------+\n"
       "| NAME   | TYPE                  | MODIFIED AT                  | NAMESPACE | OWNERSHIP | LABELS       |\n"
       "+--------+-----------------------+------------------------------+-----------+-----------+--------------+\n"
       "| alpha  | System [Alertmanager] | Sat Apr  6 11:05:06 UTC 2024 |           | inherited |              |\n"
       "+--------+-----------------------+------------------------------+-----------+-----------+--------------+\n"
       "| legacy | Helm 2 (Deprecated)   | Tue Mar  5 10:04:05 UTC 2024 | n2        | self      | {\"team\":\"a\"} |\n"
       "+--------+-----------------------+------------------------------+-----------+-----------+--------------+\n"
       "| zeta   | Helm 3 - Helm Repo    | Tue Mar  5 10:04:05 UTC 2024 | n1        | self      | {\"team\":\"a\"} |\n"
       "+--------+-----------------------+------------------------------+-----------+-----------+--------------+\n"},
      {{"get", "addon", "-L", "team:a"},
       "+--------+--------+-----------+--------------+\n"
       "| NAME   | TYPE   | NAMESPACE | LABELS       |\n"
       "+--------+--------+-----------+--------------+\n"
       "| legacy | System | n2        | {\"team\":\"a\"} |\n"
       "+--------+--------+-----------+--------------+\n"
       "| zeta   | System | n1        | {\"team\":\"a\"} |\n"
       "+--------+--------+-----------+--------------+\n"},
      {{"get", "addon", "zeta"},
       "OWNERSHIP:\tself\n"
       "DETAILS:\t\n"
       "LABELS:\n"
       "  team: a\n"
       "+--------------+------------------------------+---------------+\n"
       "| VERSION NAME | CREATED AT                   | VERSION STATE |\n"
       "+--------------+------------------------------+---------------+\n"
       "| v1           | Tue Mar  5 10:04:05 UTC 2024 | active        |\n"
       "+--------------+------------------------------+---------------+\n"
       "| v2           | Thu Mar  7 10:04:05 UTC 2024 |               |\n"
       "+--------------+------------------------------+---------------+\n"},
      {{"get", "addon", "am"},
       "OWNERSHIP:\tself\n"
       "DETAILS:\t\n"
       "+--------------+------------------------------+---------------+\n"
       "| VERSION NAME | CREATED AT                   | VERSION STATE |\n"
       "+--------------+------------------------------+---------------+\n"
       "| m1           | Sat Feb  3 04:05:06 UTC 2024 | stable        |\n"
       "+--------------+------------------------------+---------------+\n"
       "| m2           | Sun Feb  4 04:05:06 UTC 2024 | unknown       |\n"
       "+--------------+------------------------------+---------------+\n"},
      {{"get", "addon", "legacy"},
       "OWNERSHIP:\tself\n"
       "DETAILS:\t\n"
       "LABELS:\n"
       "  team: a\n"
       "+--------------+------------------------------+---------------+\n"
       "| VERSION NAME | CREATED AT                   | VERSION STATE |\n"
       "+--------------+------------------------------+---------------+\n"
       "| old          | Mon Jan  2 03:04:05 UTC 2023 | deprecated    |\n"
       "+--------------+------------------------------+---------------+\n"},
      {{"get", "blueprint", "web"},
       "OWNERSHIP:\tself\n"
       "DETAILS:\tshared with all projects\n"
       "FLEET VALUES: x, y\n"
       "LAST PUBLISHED JOB ID: 7\n"
       "AUTO PUBLISH: DISABLED\n"
       "+------------------------+------------+------------------------------+---------+---------------+\n"
       "| BLUEPRINT VERSION NAME | COMPONENTS | CREATED AT                   | ENABLED | VERSION STATE |\n"
       "+------------------------+------------+------------------------------+---------+---------------+\n"
       "| v1                     | a, b       | Tue Mar  5 10:04:05 UTC 2024 | true    | active        |\n"
       "+------------------------+------------+------------------------------+---------+---------------+\n"
       "| v2                     |            | Wed Mar  6 10:04:05 UTC 2024 | false   |               |\n"
       "+------------------------+------------+------------------------------+---------+---------------+\n"},
      {{"get", "blueprint"},
       "+------+----------+----------+--------------+---------------------------+--------------+------------------------------+-----------+--------+\n"
       "| NAME | VERSIONS | CLUSTERS | FLEET VALUES | LATEST PUBLISHED REVISION | AUTO PUBLISH | MODIFIED AT                  | OWNERSHIP | TYPE   |\n"
       "+------+----------+----------+--------------+---------------------------+--------------+------------------------------+-----------+--------+\n"
       "| gold | 2        | 2        | f1           | 3                         | true         | Tue Mar  5 10:04:05 UTC 2024 | inherited | golden |\n"
       "|      |          |          | f2           |                           |              |                              |           |        |\n"
       "+------+----------+----------+--------------+---------------------------+--------------+------------------------------+-----------+--------+\n"
       "| mine | 0        | 0        |              | 0                         | false        | Wed May  1 00:00:00 UTC 2024 | self      | custom |\n"
       "+------+----------+----------+--------------+---------------------------+--------------+------------------------------+-----------+--------+\n"},
      {{"status", "blueprint", "web"},
       "+-----------+---------+--------------+--------+-------------------+----------------+--------------------------------+\n"
       "| BLUEPRINT | VERSION | FLEET VALUES | JOB ID | ASSIGNED CLUSTERS | READY CLUSTERS | FAILED CLUSTERS                |\n"
       "+-----------+---------+--------------+--------+-------------------+----------------+--------------------------------+\n"
       "| web       | v1      | f1, f2       | 4      | c1, c2            | c3             | c1 (Failure Reason: N/A), c2   |\n"
       "|           |         |              |        |                   |                | (Failure Reason: boom)         |\n"
       "+-----------+---------+--------------+--------+-------------------+----------------+--------------------------------+\n"
       "| web       | v2      |              | 5      |                   |                |                                |\n"
       "+-----------+---------+--------------+--------+-------------------+----------------+--------------------------------+\n"},
      {{"get", "workloadtemplate"},
       "+------------------------+---------------+----------------+------------+------------------------------+------------------------------+-----------+--------------------------+\n"
       "| WORKLOAD TEMPLATE NAME | ARTIFACT TYPE | ARTIFACT FILES | REPOSITORY | CREATED AT                   | MODIFIED AT                  | OWNERSHIP | OWNERSHIP DETAILS        |\n"
       "+------------------------+---------------+----------------+------------+------------------------------+------------------------------+-----------+--------------------------+\n"
       "| t1                     | Helm3         | a.tgz          | charts     | Tue Mar  5 10:04:05 UTC 2024 | Fri Mar  8 10:04:05 UTC 2024 | self      | shared with all projects |\n"
       "|                        |               | values.yaml    |            |                              |                              |           |                          |\n"
       "+------------------------+---------------+----------------+------------+------------------------------+------------------------------+-----------+--------------------------+\n"
       "| t2                     | Yaml          |                |            | Tue Mar  5 10:04:05 UTC 2024 |                              | inherited | inherited from beta      |\n"
       "+------------------------+---------------+----------------+------------+------------------------------+------------------------------+-----------+--------------------------+\n"},
  };
  // The commands only read, so the rows share one seeded server and do not influence each other.
  ExpectPrints(env, cases);
}

}  // namespace
}  // namespace tkctl::tests::e2e
