// The reading of the project look-up by id: the reply is any JSON object, and its "name", when
// it is a text, is the project's name.
#include <gtest/gtest.h>

#include "pkg/services/config/config.h"

namespace tkctl::config {
namespace project_name_test {

TEST(ProjectNameInReply, ReadsTheNameOfAnObjectOfAnyMembers) {
  struct Case {
    const char* reply;
    const char* want;  // the name, or the error
    bool ok;
  } cases[] = {
      {R"({"id":"p1","name":"alpha","extra":[1,{"a":null}]})", "alpha", true},
      {R"({"name":""})", "", true},
      // Not a text, or not there: no name.
      {R"({"name":5})", "can not find the project name for id: p1", false},
      {R"({"name":null})", "can not find the project name for id: p1", false},
      {R"({"id":"p1"})", "can not find the project name for id: p1", false},
      {"null", "can not find the project name for id: p1", false},
      // A reply that is no object fails as the platform's reader fails it.
      {R"([{"name":"alpha"}])", "json: cannot unmarshal array into Go value of type map[string]interface {}", false},
      {R"("alpha")", "json: cannot unmarshal string into Go value of type map[string]interface {}", false},
      {"7", "json: cannot unmarshal number into Go value of type map[string]interface {}", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    auto name = ProjectNameInReply(c.reply, "p1");
    ASSERT_EQ(name.has_value(), c.ok);
    EXPECT_EQ(c.ok ? *name : name.error().Text(), c.want);
  }
}

}  // namespace project_name_test
}  // namespace tkctl::config
