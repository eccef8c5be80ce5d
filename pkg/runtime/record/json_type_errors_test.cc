// The text of a value of the wrong type read into a record: a field names its place, whether
// it holds a scalar or a record, as the field itself, a list item or a map value; only a
// record read on its own (no field around it) says "Go value".
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "proto/tkctl/testdata/sample.rec.h"

namespace tkctl::record {
namespace {

using testdata::Sample;

TEST(JsonTypeErrors, AFieldNamesItsPlaceWhetherItHoldsAScalarOrARecord) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      // The field itself.
      {R"({"text":5})", "json: cannot unmarshal number 5 into Go struct field Sample.text of type string"},
      {R"({"opt_leaf":5})", "json: cannot unmarshal number 5 into Go struct field Sample.opt_leaf of type Leaf"},
      {R"({"opt_leaf":"x"})", "json: cannot unmarshal string into Go struct field Sample.opt_leaf of type Leaf"},
      {R"({"opt_leaf":[{}]})", "json: cannot unmarshal array into Go struct field Sample.opt_leaf of type Leaf"},
      {R"({"opt_leaf":true})", "json: cannot unmarshal bool into Go struct field Sample.opt_leaf of type Leaf"},
      // A list given as something else, and a list item of the wrong type.
      {R"({"names":"x"})", "json: cannot unmarshal string into Go struct field Sample.names of type string"},
      {R"({"leaves":"x"})", "json: cannot unmarshal string into Go struct field Sample.leaves of type Leaf"},
      {R"({"names":["a",7]})", "json: cannot unmarshal number 7 into Go struct field Sample.names of type string"},
      {R"({"leaves":[{},7]})", "json: cannot unmarshal number 7 into Go struct field Sample.leaves of type Leaf"},
      {R"({"leaves":[["a"]]})", "json: cannot unmarshal array into Go struct field Sample.leaves of type Leaf"},
      // A map value of the wrong type: the map entry's value field, for a scalar and a record.
      {R"({"labels":{"a":5}})", "json: cannot unmarshal number 5 into Go struct field Sample.value of type string"},
      {R"({"leaf_map":{"a":5}})", "json: cannot unmarshal number 5 into Go struct field Sample.value of type Leaf"},
      {R"({"leaf_map":{"a":"x"}})", "json: cannot unmarshal string into Go struct field Sample.value of type Leaf"},
      // Within a record held by a field, that record's own field.
      {R"({"opt_leaf":{"name":5}})", "json: cannot unmarshal number 5 into Go struct field Leaf.name of type string"},
      {R"({"leaves":[{"count":"x"}]})", "json: cannot unmarshal string into Go struct field Leaf.count of type int64"},
      {R"({"leaf_map":{"a":{"tags":{}}}})",
       "json: cannot unmarshal object into Go struct field Leaf.tags of type string"},
      // A record read on its own has no field to name.
      {"5", "json: cannot unmarshal number into Go value of type Sample"},
      {R"(["x"])", "json: cannot unmarshal array into Go value of type Sample"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Sample s;
    auto r = UnmarshalJSON(Sample::kTable, &s, c.json);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
  }
}

// A list read one item at a time reads each item as the whole list does: the item names the
// list's field, only the outermost record read takes the place, and a key that names no list of
// records changes nothing.
TEST(JsonTypeErrors, AnItemReadAloneNamesTheListItStandsIn) {
  using testdata::Leaf;
  struct Case {
    const char* field;
    const char* json;
    const char* error;
  } cases[] = {
      {"leaves", "5", "json: cannot unmarshal number 5 into Go struct field Sample.leaves of type Leaf"},
      {"leaves", R"("x")", "json: cannot unmarshal string into Go struct field Sample.leaves of type Leaf"},
      {"leaves", R"({"name":[1]})", "json: cannot unmarshal array into Go struct field Leaf.name of type string"},
      {"names", "5", "json: cannot unmarshal number into Go value of type Leaf"},
      {"opt_leaf", "5", "json: cannot unmarshal number into Go value of type Leaf"},
      {"nothing", "5", "json: cannot unmarshal number into Go value of type Leaf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.json);
    Leaf leaf;
    Result<void> r;
    {
      json::ItemScope in_list(Sample::kTable, c.field);
      r = UnmarshalJSON(Leaf::kTable, &leaf, c.json);
    }
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Text(), c.error);
    // Out of the scope the record stands alone again.
    auto alone = UnmarshalJSON(Leaf::kTable, &leaf, "5");
    ASSERT_FALSE(alone);
    EXPECT_EQ(alone.error().Text(), "json: cannot unmarshal number into Go value of type Leaf");
  }
  // The whole list's text, for the same item.
  Sample s;
  auto whole = UnmarshalJSON(Sample::kTable, &s, R"({"leaves":[5]})");
  ASSERT_FALSE(whole);
  EXPECT_EQ(whole.error().Text(), cases[0].error);
}

}  // namespace
}  // namespace tkctl::record
