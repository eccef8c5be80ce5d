// Group associations as the identity endpoints send them: every reply of
// testdata/group_association_replies.txt is read into a GroupAssociationRoles and printed back,
// and the printed JSON must be the text the file gives for it, byte for byte. The custom roles
// inside carry the identity library's records (custom role, project, organisation, namespace
// references), so the table also pins what those records make of replies that are not in their
// own form (other letter cases, unknown keys, nulls, spaces).
//
// The file holds blocks of lines: "# <case>", "< <reply>", "> <printed>"; a line "| <text>"
// continues the reply or print above it (joined without a separator, so long documents stay
// readable); lines "= <note>" say where the print differs from the reply as the raw-JSON
// members of the past printed it (they gave back each member's bytes as they came).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "proto/models/testutil.h"
#include "proto/models/user.rec.h"

namespace tkctl::models {
namespace {

struct Reply {
  std::string name, reply, printed;
};

std::vector<Reply> Replies() {
  std::istringstream in(testing::ReadTestdata("group_association_replies.txt"));
  std::vector<Reply> out;
  std::string* last = nullptr;  // the text a "| " line continues
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("# ")) {
      out.push_back({line.substr(2), "", ""});
      last = nullptr;
    } else if (line.starts_with("< ") && !out.empty()) {
      last = &out.back().reply;
      *last = line.substr(2);
    } else if (line.starts_with("> ") && !out.empty()) {
      last = &out.back().printed;
      *last = line.substr(2);
    } else if (line.starts_with("| ") && last != nullptr) {
      *last += line.substr(2);
    }
  }
  return out;
}

TEST(GroupAssociationReplies, ReadAndPrintedBack) {
  testing::TestIDs ids;
  const auto replies = Replies();
  ASSERT_GE(replies.size(), 10u);
  for (const auto& r : replies) {
    SCOPED_TRACE(r.name);
    ASSERT_FALSE(r.reply.empty());
    ASSERT_FALSE(r.printed.empty());
    GroupAssociationRoles rec;
    auto read = rec.UnmarshalJSON(r.reply);
    ASSERT_TRUE(read.has_value()) << read.error().Text();
    auto printed = rec.MarshalJSON();
    ASSERT_TRUE(printed.has_value()) << printed.error().Text();
    EXPECT_EQ(*printed, r.printed);
    // What is printed reads back to the same print.
    GroupAssociationRoles again;
    ASSERT_TRUE(again.UnmarshalJSON(*printed).has_value());
    EXPECT_EQ(again.MarshalJSON().value_or(""), *printed);
  }
}

}  // namespace
}  // namespace tkctl::models
