// `create cluster` through the built binary against the fake platform: the file dispatch and
// its refusals, imported clusters (flags and file) with their bootstrap manifest, vSphere
// clusters, and bare-metal (Pelvo) clusters of the current form with their nodes reached over
// a loopback sshd whose forced command stands in for the node.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/cluster_create_road.h"
#include "tests/fakeplatform/edge_road.h"
#include "tests/fakeplatform/fake_platform.h"
#include "tests/sshd/sshd_fixture.h"

namespace tkctl::tests::e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Gives the create tests a platform with two locations, and blueprints in the projects p1 and p2.
// Tests run the command, then use Calls for the order of requests under some path prefixes and
// Requests for the full requests to one exact path, whose bodies they parse. Both read the journal
// from its start or its last clearing.
struct CreateClusterTest : ApplyFixture {
  void SetUp() override {
    ApplyFixture::SetUp();
    fakeplatform::InstallClusterCreateRoad(server);
    fakeplatform::AddLocation(server, "sanjose-us");
    // The second location lets a test tell a file's location from a flag's, as one names
    // sanjose-us and the other dallas.
    fakeplatform::AddLocation(server, "dallas");
    fakeplatform::AddBlueprint(server, "p1", "default", true, true);
    fakeplatform::AddBlueprint(server, "p1", "bp-pub", false, true);
    // With both switches false, this is the blueprint the tests expect to be refused as not
    // published; it differs from bp-pub in the last switch.
    fakeplatform::AddBlueprint(server, "p1", "bp-draft", false, false);
    // The project beta of the file tests is p2, and its default blueprint is looked up there and
    // not in p1.
    fakeplatform::AddBlueprint(server, "p2", "default", true, true);
  }

  using ApplyFixture::Calls;
  // "METHOD path" of the requests to these prefixes, in order.
  std::vector<std::string> Calls(const std::vector<std::string>& prefixes) const {
    Args out;
    for (const auto& req : server.Journal())
      for (const auto& p : prefixes)
        if (req.path.starts_with(p)) {
          out.push_back(req.method + " " + req.path);
          // A request that matches two of the prefixes must be listed once, so the search stops at
          // the first match.
          break;
        }
    return out;
  }
  // Paths are compared whole: asking for .../id-bm1/ does not return the requests to
  // .../id-bm1/labels/. The requests are copied out, so the result stays usable after the journal
  // is cleared.
  std::vector<fakeplatform::Request> Requests(const std::string& method, const std::string& path) const {
    std::vector<fakeplatform::Request> out;
    for (const auto& req : server.Journal())
      if (req.method == method && req.path == path) out.push_back(req);
    return out;
  }
};

// Checks the help output of the command tree by fragments, so that texts can be added around them
// without breaking the test. The first row goes through the alias c, which must lead to the same
// command as cluster.
TEST_F(CreateClusterTest, TreeRowsShowTheirTextsAndFlags) {
  struct Case {
    Args args;
    Args texts;
  } cases[] = {
      {{"create", "c", "--help"},
       {"Provision a cluster or import an existing cluster.", "Aliases:\n  cluster, c",
        "Blueprint to apply. Will cause the command to error out if the blueprint doesn't exist. Defaults to 'default' "
        "blueprint.",
        "Use this flag to create a cluster using a YAML file", "imported", "pelvo", "vsphere"}},
      {{"create", "cluster", "imported", "--help"},
       {"Import an existing cluster.", "type of imported cluster aks|gke|openshift",
        "Location to set. Will cause the command to error out if the location doesn't exist", "\"sanjose-us\""}},
      {{"create", "cluster", "pelvo", "--help"}, {"Provision a PELVO cluster.", "type of imported cluster aks|gke", "--force"}},
      {{"create", "cluster", "vsphere", "--help"}, {"Provision an Vmware Vsphere cluster from config file"}},
  };
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    // The third word labels a failure. It is the sub-command in most rows and --help in the alias
    // row, and a row needs at least three words for this index to hold.
    EXPECT_EQ(r.exit_code, 0) << c.args[2];
    for (const auto& text : c.texts) EXPECT_THAT(r.out, HasSubstr(text)) << c.args[2];
  }
}

// Covers the checks made on a file before one of the cluster flows takes it, and their order: the
// extension is judged before the content, and the kind before the type.
TEST_F(CreateClusterTest, FileDispatchRefusalsNameWhatIsWrong) {
  // The type eks would be accepted, but the kind is wrong, and the expected message speaks of the
  // kind.
  const std::string eks_kind =
      env.WriteFile("cc.yaml", "kind: ClusterConfig\nmetadata:\n  name: e1\nspec:\n  type: eks\n");
  // The type vsphere has its own sub-command and is not taken by the plain file road.
  const std::string vsphere = env.WriteFile("vs.yaml", "kind: Cluster\nmetadata:\n  name: v1\nspec:\n  type: vsphere\n");
  // Types are matched with their case: aks is on the supported list, AKS is not.
  const std::string upper = env.WriteFile("up.yaml", "kind: Cluster\nmetadata:\n  name: a1\nspec:\n  type: AKS\n");
  // The bracket is left open, so the YAML parser itself fails. The expected text stops at "line"
  // and leaves the parser's details after it open.
  const std::string broken = env.WriteFile("broken.yaml", "kind: [Cluster\n");
  const std::string json_file = env.WriteFile("c.json", "{}");
  // The extension is matched with its case too, so .YML is refused although the content is a
  // proper start of a cluster file.
  const std::string upper_ext = env.WriteFile("c.YML", "kind: Cluster\n");
  // The directory name has a dot and the file name has none. The extension must come from the last
  // part of the path, so the message ends with an empty one and not with ".d/cluster".
  const std::string no_ext = env.WriteFile("dir.d/cluster", "kind: Cluster\n");
  // The file is complete for an imported cluster apart from its project, which does not exist on
  // the platform.
  const std::string unknown_project =
      env.WriteFile("np.yaml", "kind: Cluster\nmetadata:\n  name: i1\n  project: nosuch\nspec:\n  type: imported\n");
  struct Case {
    Args args;
    std::string error;
  } cases[] = {
      {{"create", "cluster"}, "Error: accepts 1 arg(s), received 0\n"},
      {{"create", "cluster", "kind"}, "Error: other cluster types except for [imported|gke] is not supported, type is kind\n"},
      {{"create", "cluster", "-f", eks_kind, "extra"}, "Error: unknown command \"extra\" for \"tkctl create cluster\"\n"},
      {{"create", "cluster", "-f", env.Home() + "/missing.yaml"}, "file " + env.Home() + "/missing.yaml does not exist"},
      {{"create", "cluster", "-f", json_file}, "file must a yaml file, file type is .json\n"},
      {{"create", "cluster", "-f", upper_ext}, "file must a yaml file, file type is .YML\n"},
      {{"create", "cluster", "-f", no_ext}, "file must a yaml file, file type is \n"},
      {{"create", "cluster", "-f", broken}, "Error: invalid resource: Error parsing config file: yaml: line"},
      {{"create", "cluster", "-f", eks_kind},
       "Error: please provide a correct yaml config for resource cluster, kind was ClusterConfig\n"},
      {{"create", "cluster", "-f", vsphere},
       "Error: other cluster types except for [imported|aks|gke|eks] is not supported yet, type is vsphere\n"},
      {{"create", "cluster", "-f", upper},
       "Error: other cluster types except for [imported|aks|gke|eks] is not supported yet, type is AKS\n"},
  };
  // The journal is left to grow through these runs, so the one look at it after the loop covers
  // them together.
  for (const auto& c : cases) {
    auto r = env.Run(c.args);
    // The last argument labels the failure, since it is the file or the word that sets the row
    // apart.
    EXPECT_EQ(r.exit_code, 1) << c.args.back();
    EXPECT_THAT(r.err, HasSubstr(c.error)) << c.args.back();
  }
  // Nothing was created by any of them.
  EXPECT_TRUE(Calls({"/edge/v1/projects/p1/edges/", "/v2/infra"}).empty());
  // A project named in the file that does not exist stops the run before any flow.
  auto r = env.Run({"create", "cluster", "-f", unknown_project});
  EXPECT_EQ(r.exit_code, 1);
  // The first prefix takes in the edges of whatever project, the second the location look-up, so
  // neither the start of an import nor its checks can have taken place. The journal still holds
  // the runs of the table as well.
  EXPECT_TRUE(Calls({"/edge/v1/projects/", "/edge/v1/metros/"}).empty());
}

// An import makes a record and then prints what the platform wants applied to the existing
// cluster, so standard output must hold the manifest and nothing else.
TEST_F(CreateClusterTest, ImportedClustersPrintTheirBootstrapManifest) {
  const std::string manifest = "apiVersion: v1\nkind: Namespace\nmetadata:\n  name: corvane-system\n";
  fakeplatform::SetBootstrap(server, "imp1", manifest);
  auto r = env.Run({"create", "cluster", "imported", "imp1", "-l", "dallas", "--type", "openshift"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The manifest already ends in a newline and the command adds one, so the output ends in two.
  EXPECT_EQ(r.out, manifest + "\n");
  auto posts = Requests("POST", "/edge/v1/projects/p1/edges/");
  // A hard assertion, because the next line indexes the list.
  ASSERT_EQ(posts.size(), 1u);
  auto body = nlohmann::json::parse(posts[0].body);
  EXPECT_EQ(body["name"], "imp1");
  EXPECT_EQ(body["cluster_type"], "imported");
  EXPECT_EQ(body["metro"]["name"], "dallas");
  // One flag decides two fields: --type openshift gives the provider in capitals and the
  // environment ONPREM.
  EXPECT_EQ(body["provision_params"]["kubernetesProvider"], "OPENSHIFT");
  EXPECT_EQ(body["provision_params"]["provisionEnvironment"], "ONPREM");
  EXPECT_EQ(body["provision_params"]["provisionType"], "IMPORT");
  // The default blueprint is not checked on the flag road.
  EXPECT_TRUE(Calls({"/v2/config/"}).empty());
  // The manifest is fetched once, by cluster name and not by the record's id.
  EXPECT_THAT(Calls({"/v2/scheduler/"}), ElementsAre("GET /v2/scheduler/project/p1/cluster/imp1/download"));

  struct Case {
    Args args;
    std::string error;
  } refusals[] = {
      {{"create", "cluster", "imported", "x1", "--type", "AKS"}, "Error: imported cluster type AKS is not supported\n"},
      {{"create", "cluster", "imported", "x2", "-l", "mars"}, "location"},
      {{"create", "cluster", "imported", "x3", "-b", "bp-draft"}, "Error: blueprint bp-draft is not published\n"},
      {{"create", "cluster", "imported"}, "Error: accepts 1 arg(s), received 0\n"},
  };
  for (const auto& c : refusals) {
    // The successful import above left a POST in the journal, which the check at the end of this
    // loop would find.
    server.ClearJournal();
    auto bad = env.Run(c.args);
    EXPECT_EQ(bad.exit_code, 1) << c.args.back();
    EXPECT_THAT(bad.err, HasSubstr(c.error)) << c.args.back();
    // Standard output is what a user would pipe onward as a manifest, so a refusal must leave it
    // empty.
    EXPECT_EQ(bad.out, "") << c.args.back();
    EXPECT_TRUE(Requests("POST", "/edge/v1/projects/p1/edges/").empty()) << c.args.back();
  }
}

// The same file goes through the plain command and through the imported sub-command, and the
// record must come out the same, since the file decides over the flags.
TEST_F(CreateClusterTest, ImportedClusterFilesGoThroughBothCommands) {
  fakeplatform::SetBootstrap(server, "imp2", "kind: List\n");
  const std::string file = env.WriteFile(
      "imp2.yaml", "kind: Cluster\nmetadata:\n  name: imp2\n  project: beta\nspec:\n  type: imported\n"
                   "  location: sanjose-us\n  blueprintversion: v7\n");
  for (const std::string sub : {"", "imported"}) {
    // Each round expects exactly one POST, so the one from the round before has to go.
    server.ClearJournal();
    std::vector<std::string> args = {"create", "cluster"};
    args.insert(args.end(), {"-f", file});
    if (!sub.empty()) args.insert(args.end(), {sub, "--type", "aks", "-l", "dallas"});
    auto r = env.Run(args);
    ASSERT_EQ(r.exit_code, 0) << sub << r.err;
    // The manifest's own newline and the one the command adds.
    EXPECT_EQ(r.out, "kind: List\n\n");
    // The file's project, location and version; the flags' type and location are ignored and
    // the default blueprint is checked (it is global).
    auto posts = Requests("POST", "/edge/v1/projects/p2/edges/");
    // The file's project beta is p2, so the record is expected under p2 although the configured
    // project is another one.
    ASSERT_EQ(posts.size(), 1u) << sub;
    auto body = nlohmann::json::parse(posts[0].body);
    EXPECT_EQ(body["metro"]["name"], "sanjose-us");
    EXPECT_EQ(body["cluster_blueprint"], "default");
    EXPECT_EQ(body["cluster_blueprint_version"], "v7");
    // Passes when the key is missing or its value is empty. Had --type aks been followed, a
    // provider would stand here, as OPENSHIFT does in the flag test.
    EXPECT_FALSE(body["provision_params"].contains("kubernetesProvider") &&
                 body["provision_params"]["kubernetesProvider"] != "");
    // One blueprint look-up, in the file's project. The flag road makes none for the default
    // blueprint.
    EXPECT_THAT(Calls({"/v2/config/"}), ElementsAre("GET /v2/config/project/p2/blueprint"));
  }
  // The file road insists on a location, and none of the arguments here supplies one either.
  const std::string no_location =
      env.WriteFile("nl.yaml", "kind: Cluster\nmetadata:\n  name: imp3\nspec:\n  type: imported\n");
  auto r = env.Run({"create", "cluster", "imported", "-f", no_location});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: location is required\n"));
  // The plain command dispatches on the type, but the imported sub-command has a fixed one and
  // refuses a file that says otherwise.
  const std::string not_imported =
      env.WriteFile("ni.yaml", "kind: Cluster\nmetadata:\n  name: imp4\nspec:\n  type: gke\n");
  r = env.Run({"create", "cluster", "imported", "-f", not_imported});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: cluster types in file is not imported, type is gke\n"));
}

// The command passes the file's bytes on and leaves their meaning to the platform, so even a
// broken file is accepted.
TEST_F(CreateClusterTest, VsphereClustersSendTheFileUnread) {
  // Deliberately not valid YAML: a parse on the way would fail the run.
  const std::string text = "not: [yaml at all\n";
  const std::string file = env.WriteFile("vs.yml", text);
  auto r = env.Run({"create", "cluster", "vsphere", "-f", file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Request submitted successfully to create a vsphere cluster\n");
  auto posts = Requests("POST", "/v2/infra/project/p1/cluster");
  ASSERT_EQ(posts.size(), 1u);
  auto body = nlohmann::ordered_json::parse(posts[0].body);
  EXPECT_EQ(body["spec"]["clusterType"], "Vmware_vsphere");
  // The Base64 form of the text above. Its 18 bytes, the final newline included, give 24
  // characters without padding, so a trimmed or rewritten file would show.
  EXPECT_EQ(body["spec"]["config"], "bm90OiBbeWFtbCBhdCBhbGwK");
  // The POST is one of two requests under this prefix; a further one would mean that the flow has
  // changed.
  EXPECT_EQ(Calls({"/v2/infra/"}).size(), 2u);

  // The two runs below share this cleared journal: the first has no file and ends quietly with
  // success, the second has a word too many and fails, and neither may reach these parts of the
  // platform.
  server.ClearJournal();
  r = env.Run({"create", "cluster", "vsphere"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Calls({"/v2/", "/edge/"}).empty());
  r = env.Run({"create", "cluster", "vsphere", "-f", file, "extra"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(Calls({"/v2/", "/edge/"}).empty());
}

// The Pelvo file entry: only "infra.plexora/v3" takes the current form; a missing or any
// other apiVersion takes the older one, which (unlike the current) requires a location.
TEST_F(CreateClusterTest, PelvoFilesChooseTheirFormByApiVersion) {
  // The file has no location, which makes the two forms tell themselves apart: the older one
  // refuses it for that, the current one goes on.
  const std::string body = "kind: Cluster\nmetadata:\n  name: bm5\nspec:\n  type: pelvo\n";
  // No version, another version, the right one with a capital V, and the version without its
  // group. The comparison is exact, so these four go to the older form.
  for (const std::string api : {"", "apiVersion: infra.plexora/v2\n", "apiVersion: infra.plexora/V3\n",
                                "apiVersion: v3\n"}) {
    const std::string file = env.WriteFile("older.yaml", api + body);
    // The sub-command and the plain file road must choose alike, so each spelling is run through
    // both.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"create", "cluster", "pelvo", "-f", file},
                                                 std::vector<std::string>{"create", "cluster", "-f", file}}) {
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 1) << api << args[2];
      EXPECT_THAT(r.err, HasSubstr("Error: location is required\n")) << api << args[2];
    }
  }
  // Four spellings through two roads make eight runs, and none of them may have left a record.
  EXPECT_TRUE(Requests("POST", "/edge/v1/projects/p1/edges/").empty());
  // The current form creates the record of the same file (it has no nodes: nothing more).
  auto r = env.Run({"create", "cluster", "pelvo", "-f", env.WriteFile("current.yaml", "apiVersion: infra.plexora/v3\n" + body)});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The journal was not cleared, so this single POST is also the only one of the whole test.
  EXPECT_EQ(Requests("POST", "/edge/v1/projects/p1/edges/").size(), 1u);
}

TEST_F(CreateClusterTest, PelvoWithoutAFileDoesNothingAndWithOneTakesNoArgument) {
  const std::string file = env.WriteFile(
      "bm6.yaml", "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: bm6\nspec:\n  type: pelvo\n");
  // The checks below want a completely empty journal, look-ups included, so whatever came before
  // has to go.
  server.ClearJournal();
  // A name without a file is accepted and does nothing: no output, no error and no request.
  auto r = env.Run({"create", "cluster", "pelvo", "bm6"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(server.Journal().empty());

  struct Case {
    Args args;
    std::string error;
  } refusals[] = {
      {{"create", "cluster", "pelvo", "-f", file, "bm6"}, "Error: unknown command \"bm6\" for \"tkctl create cluster pelvo\"\n"},
      {{"create", "cluster", "pelvo"}, "Error: accepts 1 arg(s), received 0\n"},
      {{"create", "cluster", "pelvo", "a", "b"}, "Error: accepts 1 arg(s), received 2\n"},
  };
  for (const auto& c : refusals) {
    auto bad = env.Run(c.args);
    EXPECT_EQ(bad.exit_code, 1) << c.args.back();
    EXPECT_THAT(bad.err, HasSubstr(c.error)) << c.args.back();
    EXPECT_EQ(bad.out, "") << c.args.back();
  }
  // Still the journal cleared at the top, so none of the four runs has sent a request.
  EXPECT_TRUE(server.Journal().empty());
}

// Bare-metal clusters of the current form: the node is the loopback sshd, whose forced
// command notes every command and its standard input and answers as a node would.
struct PelvoTest : CreateClusterTest {
  // The loopback server that plays the node. It belongs to the fixture, so it lives as long as the
  // test and goes away with it.
  testing::Sshd sshd;
  // Holds the node's script, the answers it gives and the logs it writes. It lies in the test's
  // own home directory, so tests don't see each other's logs.
  std::string dir;

  void SetUp() override {
    CreateClusterTest::SetUp();
    // The directory below is built from the home directory that the base SetUp prepares, so there
    // is no going on after a fatal failure there.
    if (HasFatalFailure()) return;
    dir = env.Home() + "/node";
    std::filesystem::create_directories(dir);
    const std::string script = dir + "/node.sh";
    {
      // The stream lives in this inner block so that the script is written out and closed before
      // it is made executable and run.
      std::ofstream out(script);
      // The script sorts commands into three kinds. The host name and address queries are answered
      // from files; whatever else arrives counts as the installer, whose standard input is kept,
      // which prints one line and exits with the status in installer_exit. The files are read when
      // a command comes in, so a test can change an answer between two runs without restarting the
      // server.
      out << "#!/bin/sh\n"
          << "printf '%s\\n' \"$SSH_ORIGINAL_COMMAND\" >> " << dir << "/commands.log\n"
          << "case \"$SSH_ORIGINAL_COMMAND\" in\n"
          << "  'echo $HOSTNAME') cat " << dir << "/hostname ;;\n"
          << "  *'ip -f inet addr show'*) cat " << dir << "/addresses ;;\n"
          << "  *) cat >> " << dir << "/stdin.log; echo installer ran; exit $(cat " << dir << "/installer_exit) ;;\n"
          << "esac\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // This is the name File gives its node, so the host name check passes unless a test changes
    // it.
    Answer("hostname", "n1\n");
    Answer("installer_exit", "0\n");
    Answer("addresses", "    inet 127.0.0.1/8 scope host lo\n    inet 10.0.0.12/24 brd 10.0.0.255 scope global eth1\n");
    // With ForceCommand the server runs this script whatever the client asks for, and hands over
    // the requested command in SSH_ORIGINAL_COMMAND, on which the script decides.
    auto started = sshd.Start("ForceCommand " + script);
    // A machine where the server cannot be started skips these tests instead of failing them. A
    // derived SetUp goes on after this return, so it has to ask for the skip itself.
    if (!started) GTEST_SKIP() << started.error().Text();
    // Points the command at the known hosts file that goes with this server, so the host key check
    // works without the user's own file.
    env.Set("TKCTL_SSH_KNOWN_HOSTS", sshd.KnownHosts());
    // A library loaded into the command takes its pauses over and notes their length in seconds in
    // sleeps.log. Waits of a minute cost no time, and tests can check them.
    env.Set("LD_PRELOAD", TK_FASTSLEEP_LIB);
    env.Set("TK_FASTSLEEP_LOG", dir + "/sleeps.log");
  }

  // What the node answers to a query.
  void Answer(const std::string& what, const std::string& text) const {
    // Opening the file empties it, so a new answer replaces the old one. The temporary stream
    // closes at the end of the statement, and the text is in place before the next command reads
    // it.
    std::ofstream(dir + "/" + what) << text;
  }

  // Writes a cluster file with the node n1, which leads to the loopback server. The argument is
  // YAML for further nodes; it is put straight behind n1 in the list, so it has to start with six
  // spaces and a dash.
  std::string File(const std::string& extra_node = "") const {
    auto node = [&](const std::string& host) {
      return "      - hostname: " + host + "\n        arch: amd64\n        operatingSystem: Ubuntu22.04\n" +
             "        interface: eth1\n        roles: [ControlPlane, Worker]\n" +
             "        ssh:\n          ipAddress: 127.0.0.1\n          port: \"" + sshd.PortText() +
             "\"\n          privateKeyPath: " + sshd.ClientKey() + "\n          username: " + sshd.User() + "\n";
    };
    // The file name is fixed, so a second call overwrites the first file.
    return env.WriteFile("pelvo.yaml",
                         "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: bm1\n  project: alpha\n"
                         "  labels:\n    env: lab\nspec:\n  type: pelvo\n  blueprint:\n    name: default\n"
                         "  config:\n    location: sanjose-us\n    kubernetesVersion: v1.28.5\n"
                         "    network:\n      cni:\n        name: calico\n        version: 3.26.1\n"
                         "      podSubnet: 10.244.0.0/16\n      serviceSubnet: 10.96.0.0/12\n"
                         "    nodes:\n" + node("n1") + extra_node);
  }
};

// Follows a cluster with one node from the file to provisioning, and looks at it from three sides:
// the requests the platform saw, the commands the node saw and the output the user saw.
TEST_F(PelvoTest, CurrentFormInstallsChecksApprovesConfiguresAndProvisions) {
  fakeplatform::SetRegisteringNodes(server, "bm1", {{"n1", {{"eth0", "10.0.0.5"}, {"eth1", "192.168.1.5"}}}});
  auto r = env.Run({"create", "cluster", "-f", File(), "--wait"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;

  const std::string edge = "/edge/v1/projects/p1/edges/";
  // The whole sequence is fixed. The record is created, completed and labelled before the node is
  // dealt with; the node is approved before its roles are sent; provisioning comes after both,
  // because it works on what was configured up to then.
  EXPECT_THAT(Calls({edge}), ElementsAre("POST " + edge, "PUT " + edge + "id-bm1/", "PUT " + edge + "id-bm1/labels/",
                                         "GET " + edge + "id-bm1/", "GET " + edge, "PUT " + edge +
                                         "id-bm1/nodes/node-1/approve/", "GET " + edge, "GET " + edge,
                                         "PUT " + edge + "id-bm1/nodes/node-1/update/",
                                         "PUT " + edge + "id-bm1/provision-v2/", "GET " + edge));
  // The record is completed before it is sent back.
  auto put = nlohmann::json::parse(Requests("PUT", edge + "id-bm1/").at(0).body);
  // Name and version are joined with a dash: calico and 3.26.1.
  EXPECT_EQ(put["cni_provider"], "calico-3.26.1");
  EXPECT_EQ(put["cluster_cidr_map"], (nlohmann::json{{"PodNetworkCidr", "10.244.0.0/16"}, {"ServiceCidr", "10.96.0.0/12"}}));
  EXPECT_EQ(put["provision_params"]["state"], "PROVISION");
  // The node gets the roles of the file and the interface it names, with that address.
  auto update = nlohmann::json::parse(Requests("PUT", edge + "id-bm1/nodes/node-1/update/").at(0).body);
  EXPECT_EQ(update["roles"], (nlohmann::json{"ControlPlane", "Worker"}));
  EXPECT_EQ(update["ipv4_interface"], (nlohmann::json{{"eth1", "192.168.1.5"}}));
  EXPECT_EQ(update["private_ip"], "192.168.1.5");

  // One installer command ran on the node; the credentials reached it on standard input only.
  const std::string commands = ReadFile(dir + "/commands.log");
  EXPECT_THAT(commands, HasSubstr("quillop-linux-amd64.tar.bz2"));
  EXPECT_THAT(commands, HasSubstr("-edge-name='bm1'"));
  // A command line can be read by other users of a machine, so the pass phrase must not be on it.
  EXPECT_THAT(commands, Not(HasSubstr("node-pass-phrase")));
  EXPECT_THAT(ReadFile(dir + "/stdin.log"), Not(HasSubstr("node-pass-phrase")));  // base64 on the wire
  // Without this the negative check before it would also pass if nothing had been sent.
  EXPECT_FALSE(ReadFile(dir + "/stdin.log").empty());
  EXPECT_THAT(r.out, HasSubstr("Waiting for node to get Approved\n"));
  EXPECT_THAT(r.out, HasSubstr("Cluster is being Provisioned, Provisioning might take upto 15-20 Mins\n\n"));
  // Neither output stream may show the pass phrase to the user.
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("node-pass-phrase")));
  // The pause that lets the nodes register was asked for, and took no time here.
  EXPECT_THAT(ReadFile(dir + "/sleeps.log"), HasSubstr("60\n"));
}

TEST_F(PelvoTest, ANodeTheFileDoesNotNameStopsTheRunBeforeAnyApproval) {
  // Two nodes register, but the file knows n1 alone. The run must stop at n9 and must not approve
  // n1 first.
  fakeplatform::SetRegisteringNodes(server, "bm1", {{"n1", {{"eth1", "192.168.1.5"}}}, {"n9", {{"eth0", "10.0.0.9"}}}});
  auto r = env.Run({"create", "cluster", "-f", File()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: n9  Hostname does not match. Please update hostname in spec file. \n"));
  // The record and the installer come before this point, so the other calls are left open and just
  // the two steps that must not happen are looked for.
  for (const auto& call : Calls({"/edge/v1/projects/p1/edges/"})) {
    EXPECT_THAT(call, Not(HasSubstr("/approve/")));
    EXPECT_THAT(call, Not(HasSubstr("/provision-v2/")));
  }
}

// Nodes none of which can be given the installer (no bundle for their architecture) leave
// nothing to approve or provision: the run fails rather than report a cluster being
// provisioned, and no node is contacted.
TEST_F(PelvoTest, NodesWithoutAnInstallerBundleFailTheRunBeforeAnyApproval) {
  // No node registers in this test, as none is given the installer.
  fakeplatform::SetRegisteringNodes(server, "bm1", {});
  std::string file = ReadFile(File());
  // Replaces the 11 characters of "arch: amd64". The file has one node, so the first place found
  // is the only one.
  file.replace(file.find("arch: amd64"), 11, "arch: i386");
  // Saved under another name, so the changed copy stands apart from the pelvo.yaml that File
  // writes.
  auto r = env.Run({"create", "cluster", "-f", env.WriteFile("i386.yaml", file), "--wait"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: Error at nodeWork(): Failed to run quillop on all the nodes\n"));
  EXPECT_THAT(r.out, HasSubstr("Corresponding Quillop file not found, arch: i386, os: Ubuntu22.04\n"));
  EXPECT_THAT(r.out, HasSubstr("No new node has an installer bundle for its architecture and operating system\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("Cluster is being Provisioned")));
  // The node's script writes this log with the first command it gets, so empty text means that no
  // command ran there.
  EXPECT_EQ(ReadFile(dir + "/commands.log"), "");
  const std::string edge = "/edge/v1/projects/p1/edges/";
  // The same first four requests as in the full run. The run ends where the list of nodes would be
  // asked for.
  EXPECT_THAT(Calls({edge}), ElementsAre("POST " + edge, "PUT " + edge + "id-bm1/", "PUT " + edge + "id-bm1/labels/",
                                         "GET " + edge + "id-bm1/"));
}

TEST_F(PelvoTest, FileChecksComeBeforeAnythingIsCreated) {
  // The first node has a usable key and the second does not, so the check must go through the
  // whole list before the record is created.
  const std::string missing_key =
      File("      - hostname: n2\n        arch: arm64\n        operatingSystem: Ubuntu22.04\n"
           "        ssh:\n          ipAddress: 127.0.0.1\n          port: \"22\"\n"
           "          privateKeyPath: /nonexistent/key\n          username: u\n");
  auto r = env.Run({"create", "cluster", "pelvo", "-f", missing_key});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: SSHKeyfile /nonexistent/key not exist for Node of n2\n"));
  EXPECT_TRUE(Requests("POST", "/edge/v1/projects/p1/edges/").empty());

  // The refusal names the blueprint together with its version, as {bp-draft v2}.
  const std::string draft = env.WriteFile(
      "draft.yaml", "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: bm2\nspec:\n  type: pelvo\n"
                    "  blueprint:\n    name: bp-draft\n    version: v2\n");
  r = env.Run({"create", "cluster", "-f", draft});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("Error: blueprint {bp-draft v2} is not published\n"));
  EXPECT_TRUE(Requests("POST", "/edge/v1/projects/p1/edges/").empty());

  // Without nodes the record is created and configured, and nothing more happens.
  const std::string bare = env.WriteFile(
      "bare.yaml", "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: bm3\nspec:\n  type: pelvo\n"
                   "  blueprint:\n    name: default-upstream\n  config:\n    dedicatedMastersEnabled: true\n"
                   "    highAvailability: true\n    network:\n      cni:\n        name: cilium\n"
                   "      ipv6:\n        serviceSubnet: fd00::/108\n    proxy:\n      enabled: true\n"
                   "      httpProxy: http://proxy:3128\n      tlsTerminate: true\n");
  // The fixture has no blueprint of this name, and an unknown one would be refused, so it is added
  // before the run.
  fakeplatform::AddBlueprint(server, "p1", "default-upstream", true, true);
  // There is nothing to wait for without nodes, so --wait must not keep the run from ending.
  r = env.Run({"create", "cluster", "pelvo", "-f", bare, "--wait"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // The two refused runs sent no POST, so the first one in the journal belongs to bm3.
  auto post = nlohmann::json::parse(Requests("POST", "/edge/v1/projects/p1/edges/").at(0).body);
  EXPECT_EQ(post["cluster_blueprint"], "default-upstream");
  auto puts = Requests("PUT", "/edge/v1/projects/p1/edges/id-bm3/");
  ASSERT_EQ(puts.size(), 1u);
  auto record = nlohmann::json::parse(puts[0].body);
  EXPECT_EQ(record["is_master_dedicated"], true);
  EXPECT_EQ(record["ha_enabled"], true);
  // Without a version the name stands alone, with no dash behind it.
  EXPECT_EQ(record["cni_provider"], "cilium");
  // Giving an IPv6 subnet is enough to switch the support on; the file has no switch of its own
  // for it.
  EXPECT_EQ(record["feature_switches"], (nlohmann::json{{"ipv6_support", "enabled"}}));
  // The IPv4 entries are sent as empty strings when the file leaves them out, while of the IPv6
  // entries just the one that was given appears.
  EXPECT_EQ(record["cluster_cidr_map"],
            (nlohmann::json{{"PodNetworkCidr", ""}, {"ServiceCidr", ""}, {"ServiceIPv6Cidr", "fd00::/108"}}));
  // The file's tlsTerminate is sent as allowInsecureBootstrap, and proxy settings the file leaves
  // out are not sent at all.
  EXPECT_EQ(record["proxy_config"],
            (nlohmann::json{{"httpProxy", "http://proxy:3128"}, {"allowInsecureBootstrap", true}, {"enabled", true}}));
  // The file names no storage class, so this is the value the command fills in.
  EXPECT_EQ(post["default_storage_class"], "rook-ceph");
  // The other end of the rule: a cluster without nodes is configured but not provisioned.
  EXPECT_TRUE(Requests("PUT", "/edge/v1/projects/p1/edges/id-bm3/provision-v2/").empty());
}

// A node that really runs the installer command, with stand-ins: its home directory is
// <dir>/home, wget hands out a real bundle whose quillop notes its arguments, and sudo
// behaves as on a node whose system directories cannot be written (a read-only /usr, as on
// Flatcar): as root it runs only what lies in the home directory, and the bzip2 preparation.
struct PelvoNodeRunsTest : PelvoTest {
  void SetUp() override {
    PelvoTest::SetUp();
    // The base SetUp may have ended in a skip as well as in a failure. Both return from that
    // function only, and without the server or its directory the rest here makes no sense.
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string bin = dir + "/bin", home = dir + "/home", src = dir + "/src";
    for (const auto& d : {bin, home, src}) std::filesystem::create_directories(d);
    Script(dir + "/node.sh",
           "printf '%s\\n' \"$SSH_ORIGINAL_COMMAND\" >> " + dir + "/commands.log\n"
           "case \"$SSH_ORIGINAL_COMMAND\" in\n"
           "  'echo $HOSTNAME') cat " + dir + "/hostname ;;\n"
           "  *'ip -f inet addr show'*) cat " + dir + "/addresses ;;\n"
           "  *) HOME=" + home + " PATH=" + bin + ":$PATH exec /bin/sh -c \"$SSH_ORIGINAL_COMMAND\" ;;\n"
           "esac\n");
    // Notes the address it was asked for and copies the local bundle to the place named after -O,
    // so nothing is fetched over the network.
    Script(bin + "/wget",
           "out=\nwhile [ $# -gt 0 ]; do\n"
           "  case \"$1\" in -O) out=$2; shift ;; https://*) printf '%s\\n' \"$1\" >> " + dir + "/downloads.log ;; esac\n"
           "  shift\ndone\ncp " + dir + "/bundle.tar.bz2 \"$out\"\n");
    // Notes its arguments, then refuses those that start with a slash and lie outside the home
    // directory. A bare word such as bash passes, and so does -creds-file=/..., since it starts
    // with a dash; otherwise the command is run as it is.
    Script(bin + "/sudo",
           "printf '%s\\n' \"$*\" >> " + dir + "/sudo.log\n"
           "for a in \"$@\"; do\n"
           "  case \"$a\" in \"$HOME\"/*) ;; /*) echo \"sudo: $a: Read-only file system\" >&2; exit 1 ;; esac\n"
           "done\nexec \"$@\"\n");
    // Writes its arguments one to a line beside itself, so the file's place also tells from which
    // directory it was run.
    Script(src + "/quillop", "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/quillop.args\"\n");
    // A real archive, so that the installer command has to unpack it as it would on a node. The
    // tool's output is kept to explain a failure.
    auto packed = testing::RunProgram({"/bin/sh", "-c", "tar -cjf " + dir + "/bundle.tar.bz2 -C " + src + " quillop"},
                                      dir + "/tar.out");
    // The first half covers a program that could not be started, the second one that ended with an
    // error.
    ASSERT_TRUE(packed && *packed == 0) << ReadFile(dir + "/tar.out");
  }

  static void Script(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
};

TEST_F(PelvoNodeRunsTest, TheInstallerIsUnpackedAndRunInTheUsersHomeDirectory) {
  fakeplatform::SetRegisteringNodes(server, "bm1", {{"n1", {{"eth1", "192.168.1.5"}}}});
  std::string file = ReadFile(File());
  // Replaces the 11 characters of the system's name and keeps the rest of the node, its amd64
  // architecture included, which still leads to the same bundle.
  file.replace(file.find("Ubuntu22.04"), 11, "Flatcar Linux");
  auto r = env.Run({"create", "cluster", "-f", env.WriteFile("flatcar.yaml", file)});
  // A refused path is noted in sudo.log, so the log is printed with a failure.
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err << ReadFile(dir + "/sudo.log");
  EXPECT_THAT(r.out, HasSubstr("Installer ran successfully on 1 node\nn1 (127.0.0.1)\n"));

  // Bundle, credentials and installer all in the home directory; root ran only the bzip2
  // preparation and the installer there, never writing a system directory.
  const std::string home = dir + "/home";
  EXPECT_THAT(ReadFile(dir + "/downloads.log"), ::testing::EndsWith("/publish/quillop-linux-amd64.tar.bz2\n"));
  EXPECT_TRUE(std::filesystem::exists(home + "/quillop-linux-amd64.tar.bz2"));
  // The exact text fixes the arguments and their order, and shows that the paths were already
  // expanded to the home directory when the installer started.
  EXPECT_EQ(ReadFile(home + "/quillop.args"), "-edge-name=bm1\n-passphrase-file=" + home + "/bm1-passphrase.txt\n"
                                               "-creds-file=" + home + "/bm1-credentials.pem\n-m\n-mv=3006.1\n");
  EXPECT_EQ(ReadFile(home + "/bm1-credentials.pem"),
            "-----BEGIN CERTIFICATE-----\nnode-cert\n-----END CERTIFICATE-----\n");
  // Without a newline at the end: the pass phrase must be stored byte for byte.
  EXPECT_EQ(ReadFile(home + "/bm1-passphrase.txt"), "node-pass-phrase");
  // Both files hold secrets, so their mode must be exactly 0600: read and write for the owner and
  // nothing for others.
  for (const char* f : {"/bm1-credentials.pem", "/bm1-passphrase.txt"})
    EXPECT_EQ(std::filesystem::status(home + f).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << f;
  // Two lines, so root was used twice: for a shell that does the bzip2 preparation and for the
  // installer itself. A third use would show up here.
  EXPECT_EQ(ReadFile(dir + "/sudo.log"), "bash\n" + home + "/quillop -edge-name=bm1 -passphrase-file=" + home +
                                             "/bm1-passphrase.txt -creds-file=" + home +
                                             "/bm1-credentials.pem -m -mv=3006.1\n");
  const std::string provision = "/edge/v1/projects/p1/edges/id-bm1/provision-v2/";
  // The run got past the installer to provisioning, and asked for it once.
  EXPECT_THAT(Calls({provision}), ElementsAre("PUT " + provision));
}

// The typed road of `apply -f`: the new node is checked over SSH before anything is applied,
// and the platform's installer command for its architecture runs on it after the apply.
TEST_F(PelvoTest, TypedRoadChecksNewNodesBeforeTheApplyAndRunsTheInstallerAfterIt) {
  // The arm64 command stands first, so taking the first entry would be noticed. The file below
  // says x86_64, which has to be matched with amd64.
  fakeplatform::SetInstallerCmds(server, "p1", "edge1",
                                 {{"commands", {{{"arch", "arm64"}, {"osFamily", "linux"}, {"cmd", "install-arm"}},
                                                {{"arch", "amd64"}, {"osFamily", "linux"}, {"cmd", "install-amd --tok t"}}}}});
  // Just the private IP differs between the runs. Port, user and key stand once at the cluster's
  // level, and the node gives its address alone, so the node has to take the rest from there.
  auto doc = [&](const std::string& ip) {
    return env.WriteFile("edge1.yaml",
                         "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: edge1\n  project: p1\n"
                         "spec:\n  type: Pelvo\n  config:\n    kubernetesVersion: v1.28.5\n"
                         "    ssh:\n      port: \"" + sshd.PortText() + "\"\n      username: " + sshd.User() +
                         "\n      privateKeyPath: " + sshd.ClientKey() + "\n    nodes:\n      - hostname: n1\n"
                         "        arch: x86_64\n        operatingSystem: Ubuntu22.04\n        interface: eth1\n"
                         "        privateIP: " + ip + "\n        ssh:\n          ipAddress: 127.0.0.1\n");
  };
  // 10.0.0.1 is a part of the node's 10.0.0.12, not its address: nothing is applied.
  auto r = env.Run({"apply", "-f", doc("10.0.0.1"), "--v3"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("private IP 10.0.0.1 not assigned to interface eth1 on node n1"));
  // The single status query is how the command learns which nodes are new; the POST that applies
  // the file must not follow it.
  EXPECT_THAT(Calls(), ElementsAre("GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/status"));

  // A node answering with another host name: nothing is applied either.
  server.ClearJournal();
  // Stays in force until it is set back, which happens before the next run that has to succeed.
  Answer("hostname", "n2\n");
  r = env.Run({"apply", "-f", doc("10.0.0.12"), "--v3"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("cluster Apply failed.\nUpstream Error details: wrong hostname provided, expected: n1, got: n2"));
  EXPECT_THAT(Calls(), ElementsAre("GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/status"));

  server.ClearJournal();
  Answer("hostname", "n1\n");
  r = env.Run({"apply", "-f", doc("10.0.0.12"), "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("Cluster not found, proceeding with the creation\n"));
  EXPECT_THAT(r.out, HasSubstr("Running echo $HOSTNAME to verify hostname\n"));
  EXPECT_THAT(r.out, HasSubstr("Running PATH=$PATH:/usr/sbin ip -f inet addr show 'eth1' to verify interface on n1\n"));
  EXPECT_THAT(r.out, HasSubstr("\"tasksetId\""));
  // The installer command is asked for after the apply, since the platform has it for a cluster it
  // knows, and a status query closes the run.
  EXPECT_THAT(Calls(), ElementsAre("GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/status",
                                   "POST /apis/infra.plexora/v3/projects/p1/clusters",
                                   "GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/installer",
                                   "GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/status"));
  const std::string commands = ReadFile(dir + "/commands.log");
  EXPECT_THAT(commands, HasSubstr("install-amd --tok t\n"));
  EXPECT_THAT(commands, Not(HasSubstr("install-arm")));
  // The typed road pauses for 30 seconds, not for the 60 of the other form.
  EXPECT_THAT(ReadFile(dir + "/sleeps.log"), HasSubstr("30\n"));

  // An installer that keeps failing is tried five times, five seconds apart, and fails the run.
  server.ClearJournal();
  // The pauses of this run are compared as a whole further down, so the ones noted earlier have to
  // go.
  std::filesystem::remove(dir + "/sleeps.log");
  Answer("installer_exit", "3\n");
  r = env.Run({"apply", "-f", doc("10.0.0.12"), "--v3"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.out, HasSubstr("Installer failed to run on n1 (127.0.0.1), attempt 5, error: installer execution failed: "
                               "command exited with status 3, exit code: 3, combined output: installer ran\n"));
  EXPECT_THAT(r.err, HasSubstr("installer failed to run on n1 (127.0.0.1) after 5 attempts"));
  // The 30 seconds after the apply, then one pause of 5 seconds for each of the five failed
  // attempts, the last one included.
  EXPECT_EQ(ReadFile(dir + "/sleeps.log"), "30\n5\n5\n5\n5\n5\n");
  Answer("installer_exit", "0\n");

  // Once the platform lists the node, a second apply checks and installs nothing.
  server.ClearJournal();
  // The checks below want to see that no command ran, so the commands of the earlier runs are
  // removed.
  std::filesystem::remove(dir + "/commands.log");
  // The object was stored by the earlier applies. The value is edited here and takes effect when
  // it is put back under the same key.
  auto stored = server.Get("apis/infra.plexora/v3/p1/clusters/edge1");
  ASSERT_TRUE(stored.has_value());
  (*stored)["status"]["pelvo"]["nodes"] = nlohmann::json::array({{{"hostname", "n1"}, {"status", "Ready"}}});
  server.Put("apis/infra.plexora/v3/p1/clusters/edge1", *stored);
  r = env.Run({"apply", "-f", doc("10.0.0.12"), "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Node n1 already exists in the cluster\n"));
  // Neither the host name nor the address was queried, as a node that is already listed is not
  // checked again.
  EXPECT_EQ(ReadFile(dir + "/commands.log"), "");
  // The apply itself still takes place, but the installer command is not asked for.
  EXPECT_THAT(Calls(), ElementsAre("GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/status",
                                   "POST /apis/infra.plexora/v3/projects/p1/clusters",
                                   "GET /apis/infra.plexora/v3/projects/p1/clusters/edge1/status"));
}

// The typed road's other ways through: a cluster reached with cloud credentials is applied
// at once (no status, no node), a Windows node is left to the user, and an installer reply
// without a body is an error.
TEST_F(PelvoTest, TypedRoadCloudCredentialsWindowsNodesAndAnEmptyInstallerReply) {
  // The first argument goes between the type and the config, so it needs two spaces of indentation
  // and a newline at its end, or must be empty. The node names no interface, which changes the
  // address query.
  auto doc = [&](const std::string& extra_spec, const std::string& os) {
    return env.WriteFile("edge2.yaml",
                         "apiVersion: infra.plexora/v3\nkind: Cluster\nmetadata:\n  name: edge2\n  project: p1\n"
                         "spec:\n  type: Pelvo\n" + extra_spec + "  config:\n    kubernetesVersion: v1.28.5\n"
                         "    ssh:\n      port: \"" + sshd.PortText() + "\"\n      username: " + sshd.User() +
                         "\n      privateKeyPath: " + sshd.ClientKey() + "\n    nodes:\n      - hostname: n1\n"
                         "        arch: amd64\n        operatingSystem: " + os + "\n"
                         "        privateIP: 10.0.0.12\n        ssh:\n          ipAddress: 127.0.0.1\n");
  };
  // The one command on offer is for Windows, so the Windows run below has something it could run
  // and must still leave it alone.
  fakeplatform::SetInstallerCmds(server, "p1", "edge2",
                                 {{"commands", {{{"arch", "amd64"}, {"osFamily", "windows"}, {"cmd", "install-amd"}}}}});
  const std::string clusters = "/apis/infra.plexora/v3/projects/p1/clusters";

  auto r = env.Run({"apply", "-f", doc("  cloudCredentials: bm-creds\n", "Ubuntu22.04"), "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  // The POST comes first: with cloud credentials the command doesn't ask beforehand which nodes
  // exist.
  EXPECT_THAT(Calls(), ElementsAre("POST " + clusters, "GET " + clusters + "/edge2/status"));
  EXPECT_EQ(ReadFile(dir + "/commands.log"), "");
  EXPECT_THAT(r.out, Not(HasSubstr("Cluster not found")));

  server.ClearJournal();
  r = env.Run({"apply", "-f", doc("", "Windows Server 2022"), "--v3"});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("download and run quillop on windows node manually: n1 \n"));
  // Checked over SSH, then nothing run on it.
  EXPECT_EQ(ReadFile(dir + "/commands.log"), "echo $HOSTNAME\nPATH=$PATH:/usr/sbin ip -f inet addr show\n");
  // The installer command is asked for even though it is not run on the node.
  EXPECT_THAT(Calls(), ElementsAre("GET " + clusters + "/edge2/status", "POST " + clusters,
                                   "GET " + clusters + "/edge2/installer", "GET " + clusters + "/edge2/status"));

  server.ClearJournal();
  // Replaces the route's normal answer with a success that has an empty body, so the status code
  // alone must not be enough for the command to go on.
  server.Script("GET", clusters + "/edge2/installer", fakeplatform::Response::Text(200, ""));
  r = env.Run({"apply", "-f", doc("", "Ubuntu22.04"), "--v3"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.err, HasSubstr("cluster Apply failed.\nUpstream Error details: empty response from installer cmd API"));
  // The log still holds the checks of this test's runs, so it is searched for the installer
  // command and not expected to be empty.
  EXPECT_THAT(ReadFile(dir + "/commands.log"), Not(HasSubstr("install-amd")));
}

}  // namespace
}  // namespace tkctl::tests::e2e
