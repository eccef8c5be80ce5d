// `apply -f`, `apply -t` and `delete -f` through the built binary against inputs that
// misbehave: resource files that are no regular file or too large, and templates that
// render without end. Every case ends with a message that names what failed, never with
// memory running out.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/e2e/apply_fixture.h"

namespace tkctl::tests::e2e {
namespace {

using testing::HasSubstr;
using testing::Not;

using HostileInputTest = ApplyFixture;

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

}  // namespace
}  // namespace tkctl::tests::e2e
