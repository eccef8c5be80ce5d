// Replies as the platform sends them decode and encode back to the same JSON.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "proto/models/testutil.h"
#include "proto/models/blueprint.rec.h"
#include "proto/models/cluster.rec.h"
#include "proto/models/dataprotection.rec.h"
#include "proto/models/edge.rec.h"
#include "proto/models/namespace.rec.h"
#include "proto/models/pipeline.rec.h"
#include "proto/models/profile.rec.h"
#include "proto/models/repository.rec.h"
#include "proto/models/trigger.rec.h"
#include "proto/models/user.rec.h"
#include "proto/models/workload.rec.h"

namespace tkctl::models {
namespace {

using nlohmann::ordered_json;

// Decodes each stored reply into its record type, encodes the record again and compares the two
// JSON documents. RoundTrip hides the record type behind one function signature, so a plain table
// can pair a reply file with its record and one parameterized fixture can run both checks over
// each row. The first check feeds the reply as stored, the second feeds it with upper-cased keys.
// A decoding error leaves through the same Result as an encoding error, so the callers have one
// place to look.
template <class T>
utils::Result<std::string> RoundTrip(const std::string& text) {
  T rec;
  if (auto r = rec.UnmarshalJSON(text); !r) return std::unexpected(r.error());
  return rec.MarshalJSON();
}

struct Golden {
  const char* file;
  utils::Result<std::string> (*round_trip)(const std::string&);
};

const Golden kGolden[] = {
    {"placement_template.json", RoundTrip<PlacementTemplate>},
    {"cluster_list.json", RoundTrip<ClusterList>},
    {"edge.json", RoundTrip<Edge>},
    {"namespace.json", RoundTrip<Namespace>},
    {"workload_snapshot.json", RoundTrip<WorkloadSnapshot>},
    {"blueprint.json", RoundTrip<Blueprint>},
    {"pipeline.json", RoundTrip<Pipeline>},
    {"trigger_event_response.json", RoundTrip<TriggerEventResponseForPipelineInstance>},
    {"repository_list.json", RoundTrip<RepositoryList>},
    {"psp.json", RoundTrip<PSP>},
    {"user_response.json", RoundTrip<UserResponse>},
    {"data_protection_policy.json", RoundTrip<DataProtectionPolicy>},
    {"task_set_snapshot.json", RoundTrip<TaskSetSnapshot>},
    {"cluster_ctl_response.json", RoundTrip<ClusterCTLResponse>},
    {"group_association_roles.json", RoundTrip<GroupAssociationRoles>},
};

class GoldenTest : public ::testing::TestWithParam<Golden> {
 protected:
  // GoogleTest builds a new fixture for each row of each check, so this is in place before a body
  // runs and gone after it.
  testing::TestIDs ids_;
};

TEST_P(GoldenTest, DecodesAndEncodesToTheSameJSON) {
  std::string text = testing::ReadTestdata(GetParam().file);
  // Stops here with the file name when nothing was read; parsing an empty text further down would
  // throw instead.
  ASSERT_FALSE(text.empty()) << GetParam().file;
  auto out = GetParam().round_trip(text);
  ASSERT_TRUE(out.has_value()) << out.error().Text();
  auto want = ordered_json::parse(text);
  auto got = ordered_json::parse(*out);
  EXPECT_EQ(testing::Diff(want, got), "");
}

// The same reply with its keys in upper case reads the same; the encoding gives the declared
// keys again. (Keys that differ only in letter case from a sibling, such as a wrapper's "ID"
// beside its data's "id", keep their case: no reader could tell them apart.)
TEST_P(GoldenTest, ReadsKeysInAnyLetterCase) {
  std::string text = testing::ReadTestdata(GetParam().file);
  auto want = ordered_json::parse(text);
  std::function<ordered_json(const ordered_json&)> shout = [&](const ordered_json& v) -> ordered_json {
    if (v.is_array()) {
      ordered_json a = ordered_json::array();
      for (const auto& e : v) a.push_back(shout(e));
      return a;
    }
    if (!v.is_object()) return v;
    auto upper = [](std::string k) {
      for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return k;
    };
    ordered_json o = ordered_json::object();
    for (const auto& [k, e] : v.items()) {
      int same = 0;
      // The count includes the key itself, so 1 means unique: "name" becomes "NAME", while "ID"
      // beside "id" counts 2 for both and each keeps its case. Upper-casing both would merge them
      // into one entry and lose a value.
      for (const auto& [other, unused] : v.items()) same += upper(other) == upper(k);
      o[same > 1 ? k : upper(k)] = shout(e);
    }
    return o;
  };
  auto out = GetParam().round_trip(shout(want).dump());
  ASSERT_TRUE(out.has_value()) << out.error().Text();
  EXPECT_EQ(testing::Diff(want, ordered_json::parse(*out), /*fold_case=*/true), "");
}

INSTANTIATE_TEST_SUITE_P(Replies, GoldenTest, ::testing::ValuesIn(kGolden),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           // The file name up to its first dot names the case, as in
                           // "cluster_list". GoogleTest accepts only letters, digits and
                           // underscores there, and the names must differ, so new files have to be
                           // named accordingly.
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace tkctl::models
