// The rows of the kinds that the program holds, linked as the program links them: every
// registration of the program's list (rows.cc) holds rows and the program holds no others, each
// kind has one row, found by its name, and the count of them.
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/cmd.h"
#include "pkg/hub/client/road/rows.h"

namespace tkctl::cmd {
namespace rows_test {

namespace road = hub::client::road;

// The kinds on the typed road: the delivery, GitOps, cluster, fleet plan, provisioner and
// credentials kinds, the governance kinds, the secret store and the environment-manager kinds.
constexpr std::size_t kRowsOfTheProgram = 54;

TEST(ProgramRows, EveryRegistrationIsListedAndEveryKindHasOneRow) {
  std::size_t listed = 0;
  std::set<const road::KindRoad*> of_the_list;
  for (const road::RowRegistration* registration : RowRegistrations()) {
    const std::vector<const road::KindRoad*> rows = registration->Rows();
    EXPECT_FALSE(rows.empty()) << "a registration of the list holds no row";
    listed += rows.size();
    of_the_list.insert(rows.begin(), rows.end());
  }
  // A registration that the list does not name is linked only while the code beside it is
  // called: it would drop out of the link unnoticed.
  const std::vector<const road::KindRoad*> held = road::Rows();
  EXPECT_EQ(held.size(), listed);
  for (const road::KindRoad* row : held)
    EXPECT_TRUE(of_the_list.contains(row)) << "no registration of the program's list registers the row of "
                                           << testing::PrintToString(road::KindsOf(*row));
  EXPECT_EQ(held.size(), kRowsOfTheProgram);

  // One row a kind, which the look-up by name finds (a row standing for several kinds by each).
  std::map<std::string_view, int> rows_of;
  for (const road::KindRoad* row : held) {
    const std::vector<std::string_view> kinds = road::KindsOf(*row);
    EXPECT_FALSE(kinds.empty()) << "a row names no kind";
    for (std::string_view kind : kinds) {
      ++rows_of[kind];
      EXPECT_EQ(road::FindRow(kind), row) << kind;
    }
  }
  for (const auto& [kind, rows] : rows_of) EXPECT_EQ(rows, 1) << kind << " is registered " << rows << " times";
}

// The rows that carry an older delete are the kinds' only rows: a delete of such a kind through
// its registered row takes the older road, whoever looks the row up.
TEST(ProgramRows, TheOlderDeletesAreOnTheRegisteredRows) {
  const struct {
    std::string_view kind;
    bool reads_first;  // the record is read through the typed road before it is deleted
  } cases[] = {{"Addon", false}, {"Namespace", false}, {"Workload", true}, {"Pipeline", false}};
  for (const auto& c : cases) {
    const road::KindRoad* row = road::FindRow(c.kind);
    ASSERT_NE(row, nullptr) << c.kind;
    EXPECT_NE(row->deletes.older, nullptr) << c.kind;
    EXPECT_EQ(row->deletes.reads_first, c.reads_first) << c.kind;
  }
}

}  // namespace rows_test
}  // namespace tkctl::cmd
