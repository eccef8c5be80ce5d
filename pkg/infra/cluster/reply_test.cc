// How cluster-file replies and errors are shown.
#include <gtest/gtest.h>

#include <sstream>

#include "pkg/infra/cluster/reply.h"

namespace tkctl::cluster {
namespace {

TEST(ReplyTest, PrettyPrintingOfRepliesAndErrors) {
  struct Case {
    const char* reply;
    const char* printed;
  } cases[] = {
      {R"({"a":[1,2],"b":"x\\ny"})", "{\n  \"a\": [1, 2],\n  \"b\": \"x\\ny\"\n}\n"},
      {"plain text", "plain text\n"},
      {"", "\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    printClusterCTLResponse("ignored", c.reply, out);
    EXPECT_EQ(out.str(), c.printed) << c.reply;
  }
  EXPECT_EQ(prettyError(R"(failed: {"code":1})"), "failed:  \n {\n  \"code\": 1\n}");
  EXPECT_EQ(prettyError("failed: {not json"), "failed: {not json");
  EXPECT_EQ(prettyError(R"({"code":1})"), "{\n  \"code\": 1\n}");
}

}  // namespace
}  // namespace tkctl::cluster
