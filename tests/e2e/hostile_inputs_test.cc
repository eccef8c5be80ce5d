// `apply -f`, `apply -t` and `delete -f` through the built binary against inputs and a
// platform that misbehave: resource files that are no regular file or too large, templates
// that render without end, and error replies that are huge or hold terminal escapes. Every
// case ends with a message that names what failed, never with memory running out.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/e2e/apply_fixture.h"
#include "tests/fakeplatform/delivery_road.h"

namespace tkctl::tests::e2e {
namespace {

using testing::HasSubstr;
using testing::Not;

using HostileInputTest = ApplyFixture;

// A reply body that tries to retitle the terminal, ring its bell and colour what follows,
// padded to 1 MiB.
const std::string kEscapes = "\x1b]0;owned\x07\x1b[31mred";
std::string HostileReplyBody() { return kEscapes + std::string(size_t{1} << 20, 'x'); }
// What a message shows of it: the first 4096 bytes with the escapes written out, and how
// much was left out.
std::string QuotedHostileReplyBody() {
  const std::string shown = "\\x1b]0;owned\\x07\\x1b[31mred";
  return shown + std::string(4096 - kEscapes.size(), 'x') + " ... (" +
         std::to_string(HostileReplyBody().size() - 4096) + " more bytes)";
}

// The message (the text before the body) and the quoted body after it; what the run
// printed is shown in part only when it does not hold them.
void ExpectQuotedBody(const RunResult& r, const std::string& message) {
  EXPECT_NE(r.err.find(message + QuotedHostileReplyBody()), std::string::npos)
      << "wanted: " << message << "\nin: " << r.err.substr(0, 400);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.err.find('\x07'), std::string::npos);
  EXPECT_LT(r.err.size(), 16384u);
}

TEST_F(HostileInputTest, ResourceFilesMustBeRegularFilesWithinTheLimit) {
  // Opening a pipe waits for a writer: a run that did would be cut short here.
  env.timeout = std::chrono::seconds(20);
  const std::string dir = env.Home() + "/x.yaml";
  std::filesystem::create_directory(dir);
  const std::string zero = env.Home() + "/zero.yaml";
  std::filesystem::create_symlink("/dev/zero", zero);
  const std::string fifo = env.Home() + "/fifo.yaml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = env.WriteFile("big.yaml", AddonDoc("a1"));
  struct Case {
    std::string path;
    std::string limit;  // TKCTL_MAX_FILE_BYTES ("" unset)
    std::string error;
  };
  const Case cases[] = {
      {dir, "", "Error: read " + dir + ": is a directory\n"},
      {zero, "", "Error: file " + zero + " is not a regular file\n"},
      {fifo, "", "Error: file " + fifo + " is not a regular file\n"},
      {big, "64", "Error: file " + big + " is larger than the limit of 64 bytes\n"},
      {big, "lots", "Error: TKCTL_MAX_FILE_BYTES: not a number of bytes: \"lots\"\n"},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"apply", "-f", c.path}, {"delete", "-f", c.path, "--confirm-delete"}}) {
      SCOPED_TRACE(args[0] + " " + c.path + " " + c.limit);
      if (c.limit.empty()) env.Unset("TKCTL_MAX_FILE_BYTES");
      else env.Set("TKCTL_MAX_FILE_BYTES", c.limit);
      auto r = env.Run(args);
      EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
      EXPECT_EQ(r.err, c.error);
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(Calls().empty());
    }
  }
  // At the limit the file is applied.
  env.Set("TKCTL_MAX_FILE_BYTES", std::to_string(AddonDoc("a1").size()));
  auto r = env.Run({"apply", "-f", big});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(server.Get("apis/infra.plexora/v3/p1/addons/a1"));
}

// Ranges in ranges ask for terabytes; the rendering stops at its budget with the template
// engine's own error, nothing is written or applied, and nothing aborts.
TEST_F(HostileInputTest, TemplateRenderingStopsAtItsBudget) {
  const std::string line(64, 'y');
  auto tmpl = env.WriteFile("blowup.tmpl", "{{ range 1000000 }}{{ range 1000000 }}" + line + "{{ end }}{{ end }}");
  auto values = env.WriteFile("v.yaml", "name: x\n");
  const std::string out = env.Home() + "/out.yaml";
  struct Case {
    std::string budget;  // TKCTL_MAX_TEMPLATE_OUTPUT_BYTES ("" unset: the default)
    std::string limit_text;
  };
  for (const Case& c : {Case{"1000", "1000"}, Case{"", std::to_string(size_t{64} << 20)}}) {
    SCOPED_TRACE(c.limit_text);
    if (c.budget.empty()) env.Unset("TKCTL_MAX_TEMPLATE_OUTPUT_BYTES");
    else env.Set("TKCTL_MAX_TEMPLATE_OUTPUT_BYTES", c.budget);
    auto r = env.Run({"apply", "-t", tmpl, "--values", values, "--write", out, "--test-template"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_THAT(r.err, HasSubstr("template: " + tmpl + ":1:39: executing \"" + tmpl + "\" at <" + line +
                                 ">: rendered output exceeds the limit of " + c.limit_text + " bytes\n"));
    EXPECT_TRUE(r.err.ends_with("Error: failed to render from templates\n")) << r.err;
    EXPECT_THAT(r.err, Not(HasSubstr("PANIC")));
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // Within the budget the same kind of template renders.
  env.Set("TKCTL_MAX_TEMPLATE_OUTPUT_BYTES", "1000");
  auto small = env.WriteFile("small.tmpl", "{{ range 10 }}" + line + "\n{{ end }}");
  auto r = env.Run({"apply", "-t", small, "--values", values, "--test-template"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr(line + "\n" + line + "\n"));
}

// A failed document is named, with its place in the file, around the message its row
// gives; a reply body in that message is cut short and its control characters escaped.
TEST_F(HostileInputTest, FailedDocumentsAreNamedAndReplyBodiesQuoted) {
  fakeplatform::InstallDeliveryRoutes(server);
  fakeplatform::PutDeliveryObject(server, "addon", "p1", "a1", nlohmann::json::parse(R"({"kind":"Addon"})"));
  const std::string blueprint =
      "apiVersion: infra.plexora/v3\nkind: Blueprint\nmetadata:\n  name: b1\n  project: p1\nspec:\n  version: v1\n";
  const std::string cluster_template =
      "apiVersion: infra.plexora/v3\nkind: ClusterTemplate\nmetadata:\n  name: t1\n  project: alpha\n";
  const auto text = [](int status) { return fakeplatform::Response::Text(status, HostileReplyBody()); };
  struct Case {
    const char* name;
    Args args;  // the file's path is appended
    Args docs;
    std::string method, path;
    fakeplatform::Response reply;
    std::string message;  // the identity and the row's own text, before the quoted body
  };
  const Case cases[] = {
      // A typed row: its error ends the run.
      {"typed apply", {"apply"}, {ClusterDoc("c1"), AddonDoc("a1")}, "POST",
       "/apis/infra.plexora/v3/projects/p1/addons", text(500),
       "Error: Addon a1 (document 2 of %s): unable to complete request code 500, body "},
      {"current-form cluster", {"apply"}, {blueprint, ClusterDoc("c1")}, "POST",
       "/apis/infra.plexora/v3/projects/p1/clusters", text(503),
       "Error: Cluster c1 (document 2 of %s): cluster Apply failed.\nUpstream Error details: unable to complete "
       "request code 503, body "},
      // A row that reports its failure and goes on.
      {"cluster template", {"apply"}, {AddonDoc("a9"), cluster_template}, "POST",
       "/clusterconfig/v1/projects/p1/templates", text(500),
       "ClusterTemplate t1 (document 2 of %s): Reason: server error [return code: 500]: "},
      {"typed delete", {"delete", "--confirm-delete"}, {blueprint}, "DELETE",
       "/apis/infra.plexora/v3/projects/p1/blueprints/b1", text(500),
       "Blueprint b1 (document 1 of %s): Failed to delete Blueprint. Reason: unable to complete request code 500, "
       "body "},
      {"refused add-on delete", {"delete", "--confirm-delete"}, {blueprint, AddonDoc("a1", "alpha")}, "DELETE",
       "/v2/config/project/p1/addon/a1", fakeplatform::Response::Json(500, {{"error", HostileReplyBody()}}),
       "Addon a1 (document 2 of %s): Failed to delete Addon. Reason: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = env.WriteFile("hostile.yaml", Join(c.docs));
    server.Script(c.method, c.path, c.reply);
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, {"-f", file});
    auto r = env.Run(args);
    EXPECT_EQ(r.exit_code, 1) << r.err.substr(0, 400);
    std::string message = c.message;
    message.replace(message.find("%s"), 2, file);
    ExpectQuotedBody(r, message);
  }
}

}  // namespace
}  // namespace tkctl::tests::e2e
