// The subscription records against protoc and the bytes and JSON they fix: a filled sample of
// every record agrees with protoc, the registered descriptor is protoc's, the records and
// enumerations are registered in both registries at their indexes, after the provisioner file;
// the always-written filter, zigzag ids, merge-decoding and the error texts hold.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/record_forms.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/infraprovisioner/infraprovisioner.rec.h"
#include "proto/types/infraprovisioner/subscription.rec.h"

namespace tkctl::types::infraprovisioner {
namespace subscription_records_test {

namespace tu = record::testutil;
using tu::Hex;
using tu::Unhex;
// A generic lambda, so one short name serves every record type in the tables below. Being
// constexpr at namespace scope it has internal linkage and cannot clash with a helper of the same
// name in another test.
constexpr auto Json = [](const auto& r) { return tu::RecordJson(r); };
constexpr auto Row = [](const auto& r) { return tu::ColumnRow(r); };

// The path of the schema source, which is longer than the name the file is registered under: the
// registry lookups use the bare "subscription.proto".
constexpr const char* kSchema = "types/infraprovisioner/subscription.proto";

// The order carries meaning: the position of a table here must equal its message index in the
// schema, which RegistrationIndexesAndOrder compares with path()[0]. A new record goes in at its
// schema position, not simply at the end.
const record::MessageTable* const kRecords[] = {
    &SubscriptionExpression::kTable,
    &SubscriptionFilter::kTable,
    &Subscription::kTable,
};

// Enumerations are numbered apart from messages, so this list starts again at 0 and follows the
// same rule of position.
const record::EnumTable* const kEnums[] = {
    &SubscribedResource_table,
    &SubscriptionExpressionOperator_table,
    &SubscriptionExpressionKeyOperator_table,
};

// The file imports three schemas that none of its fields uses: protoc warns about them.
TEST(SubscriptionRecords, EveryRecordAgreesWithProtoc) {
  tu::ExpectEveryRecordAgreesWithProtoc(kRecords, kSchema, 4, record::testutil::ProtocNoise::kWarnings);
}

TEST(SubscriptionRecords, RegisteredDescriptorIsProtocs) {
  // Any of the three tables would lead to the same file; Subscription's is used to reach it.
  tu::ExpectRegisteredDescriptorIsProtocs(*Subscription::kTable.file(), kSchema, "subscription.proto");
}

TEST(SubscriptionRecords, RegistrationIndexesAndOrder) {
  // The lookups compare pointers, not contents, so each registry must hand back the very table the
  // record uses; an equal copy would fail.
  for (auto reg : {record::Registry::kNameTable, record::Registry::kDescriptor}) {
    for (const auto* t : kRecords) EXPECT_EQ(record::FindMessage(t->full_name(), reg), t) << t->full_name();
    for (const auto* e : kEnums) EXPECT_EQ(record::FindEnum(e->full_name, reg), e) << e->full_name;
    ASSERT_NE(record::FindFile("subscription.proto", reg), nullptr);
  }
  // The bound of 3 covers both lists, which are the same length. If either grows, this loop has to
  // grow with it or the new entry's index goes untested.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kRecords[i]->path()[0], i) << kRecords[i]->full_name();
    EXPECT_EQ(kEnums[i]->path[0], i) << kEnums[i]->full_name;
  }
  EXPECT_EQ(Subscription::XXX_MessageName(), "corvane.infra.provisioner.types.v2.Subscription");
  EXPECT_STREQ(SubscribedResource_table.full_name, "corvane.infra.provisioner.types.v2.SubscribedResource");
  // The provisioner file of the same package registers first.
  const auto order = record::Files();
  // order.size() stands for "not found". If the provisioner file were missing, its index would
  // stay at the end and the final comparison would fail too, so only the subscription needs its
  // own presence check.
  size_t provisioner = order.size(), subscription = order.size();
  for (size_t i = 0; i < order.size(); ++i) {
    if (std::string_view(order[i]->registered_name) == "infraprovisioner.proto") provisioner = i;
    if (std::string_view(order[i]->registered_name) == "subscription.proto") subscription = i;
  }
  ASSERT_LT(subscription, order.size());
  EXPECT_LT(provisioner, subscription);
  // The filter getter gives a copy, an empty one on an absent record.
  record::Ptr<Subscription> none;
  // The getters are called through an empty pointer on purpose: they must answer with default
  // values there instead of reading a member.
  EXPECT_EQ(none->GetFilter(), SubscriptionFilter{});
  EXPECT_EQ(none->GetSubscribedResource(), SubscribedResource::SubscribedResourceNotSet);
}

TEST(SubscriptionBinary, BytesAndDecoding) {
  // These ids are zigzag-encoded, so small negative values stay short: -1 becomes 1 and 1 becomes
  // 2. Project -1 is therefore 18 01 (field 3, varint) and partner 1 is 08 02 (field 1).
  SubscriptionFilter minus, one;
  minus.projectID = -1;
  one.partnerID = 1;
  SubscriptionFilter with_empty;
  // An element with nothing set still takes a tag and a zero length, 2a 00; leaving it out would
  // lose the element from the list.
  with_empty.expressions.emplace_back();
  SubscriptionExpression defaults, set;
  set.keyPathOp = SubscriptionExpressionKeyOperator::NotEquals;
  set.expressionOp = SubscriptionExpressionOperator::Or;
  SubscriptionExpression negative;
  // No enumerator is named for -1, but the value must still be encoded. Enumerations are not
  // zigzag: -1 is sign-extended to 64 bits and takes ten varint bytes, nine in the sample's ff run
  // and a closing 01.
  negative.keyPathOp = SubscriptionExpressionKeyOperator{-1};
  Subscription runtime;
  // The filter is left untouched here, yet 2a 00 follows the resource's 10 01, because a
  // subscription writes its filter even when it is empty.
  runtime.subscribedResource = SubscribedResource::ResourceRuntime;
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"empty subscription", tu::MarshalHex(Subscription{}), "2a 00"},
      {"project -1", tu::MarshalHex(minus), "18 01"},
      {"partner 1", tu::MarshalHex(one), "08 02"},
      {"an empty expression", tu::MarshalHex(with_empty), "2a 00"},
      {"default operators", tu::MarshalHex(defaults), ""},
      {"set operators", tu::MarshalHex(set), "18 01 20 01"},
      {"negative operator", tu::MarshalHex(negative), "18 ff ff ff ff ff ff ff ff ff 01"},
      {"runtime", tu::MarshalHex(runtime), "10 01 2a 00"},
  };
  // Passing the wanted text through Unhex and Hex brings its spaced form to the spelling
  // MarshalHex gives, so the table can stay readable.
  for (const auto& c : cases) EXPECT_EQ(c.ours, Hex(Unhex(c.want))) << c.what;

  // Two filters merge; expressions append; fields 9 of wire types 0, 2 and 5 are dropped.
  Subscription s;
  // Traced: 2a 02 18 0a is a filter with project 5 (zigzag 10); 48 01 is skipped; 2a 03 22 01 78
  // adds the selector "x"; 4a 01 61 and 4d with four bytes are skipped; 2a 02 2a 00 adds one empty
  // expression. Each later filter must keep what the earlier ones set.
  ASSERT_TRUE(s.Unmarshal(Unhex("2a 02 18 0a 48 01 2a 03 22 01 78 4a 01 61 4d 01 02 03 04 2a 02 2a 00")));
  EXPECT_EQ(s.filter.projectID, 5);
  EXPECT_EQ(s.filter.labelSelector, "x");
  EXPECT_EQ(s.filter.expressions.size(), 1u);
  // Encoding again gives a single filter of seven bytes, and the skipped fields do not come back.
  EXPECT_EQ(tu::MarshalHex(s), Hex(Unhex("2a 07 18 0a 22 01 78 2a 00")));
  SubscriptionFilter ids;
  // Zigzag in the other direction: odd numbers are negative, so 1, 2 and 3 read as -1, 1 and -2.
  ASSERT_TRUE(ids.Unmarshal(Unhex("08 01 10 02 18 03")));
  EXPECT_EQ(ids.partnerID, -1);
  EXPECT_EQ(ids.organizationID, 1);
  EXPECT_EQ(ids.projectID, -2);

  // The texts are compared whole, so wording and field spelling both count. The order of checks
  // shows too: 04 has tag 0 and wire type 4, and the end-group error wins over the illegal tag. In
  // 20 01 1a 00 a valid field comes first and the failure is reported for the second. 2a 05 2a 00
  // promises five bytes and holds two.
  struct Err {
    std::string got;
    const char* want;
  } errors[] = {
      {tu::UnmarshalError<Subscription>("12 00"), "proto: wrong wireType = 2 for field SubscribedResource"},
      {tu::UnmarshalError<Subscription>("28 00"), "proto: wrong wireType = 0 for field Filter"},
      {tu::UnmarshalError<SubscriptionFilter>("0a 00"), "proto: wrong wireType = 2 for field PartnerID"},
      {tu::UnmarshalError<SubscriptionFilter>("28 00"), "proto: wrong wireType = 0 for field Expressions"},
      {tu::UnmarshalError<SubscriptionExpression>("20 01 1a 00"), "proto: wrong wireType = 2 for field KeyPathOp"},
      {tu::UnmarshalError<SubscriptionExpression>("08 00"), "proto: wrong wireType = 0 for field KeyPath"},
      {tu::UnmarshalError<Subscription>("04"), "proto: Subscription: wiretype end group for non-group"},
      {tu::UnmarshalError<SubscriptionFilter>("02"), "proto: SubscriptionFilter: illegal tag 0 (wire type 2)"},
      {tu::UnmarshalError<SubscriptionExpression>("4e"), "proto: illegal wireType 6"},
      // A nested expression's error ends the decoding unchanged.
      {tu::UnmarshalError<Subscription>("2a 04 2a 02 0c 00"),
       "proto: SubscriptionExpression: wiretype end group for non-group"},
      {tu::UnmarshalError<Subscription>("2a 05 2a 00"), "unexpected EOF"},
  };
  for (const auto& e : errors) EXPECT_EQ(e.got, e.want);
}

TEST(SubscriptionJson, WritingAndReading) {
  SubscriptionExpression set;
  set.keyPath = "a.b";
  set.keyPathOp = SubscriptionExpressionKeyOperator::NotEquals;
  set.expressionOp = SubscriptionExpressionOperator::Or;
  SubscriptionFilter ids;
  ids.partnerID = -1;
  // JSON shows the ids as plain signed numbers; zigzag belongs to the binary form alone. The
  // organization id stays zero and so has no key.
  ids.projectID = 7;
  Subscription named;
  named.name = "n";
  named.subscribedResource = SubscribedResource::ResourceRuntime;
  // One empty expression turns the "expressions" value from null into [{}], so a reader can tell
  // an empty list from a list of one default element.
  named.filter.expressions.emplace_back();
  struct Case {
    const char* what;
    std::string ours;
    const char* want;
  } cases[] = {
      {"empty subscription", Json(Subscription{}), R"({"filter":{"expressions":null}})"},
      {"default expression", Json(SubscriptionExpression{}), "{}"},
      {"set expression", Json(set), R"({"keyPath":"a.b","keyPathOp":"NotEquals","expressionOp":"Or"})"},
      {"filter ids", Json(ids), R"({"partnerID":-1,"projectID":7,"expressions":null})"},
      {"named", Json(named),
       R"({"name":"n","subscribedResource":"ResourceRuntime","filter":{"expressions":[{}]}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.ours, c.want) << c.what;

  Subscription read;
  ASSERT_TRUE(read.UnmarshalJSON(R"({"subscribedResource":"ResourceRuntime","filter":{"projectID":3}})"));
  EXPECT_EQ(read.subscribedResource, SubscribedResource::ResourceRuntime);
  EXPECT_EQ(read.filter.projectID, 3);
  // The same record is read into a second time. "Runtime" is not an enumerator's name, yet the
  // read succeeds and the field ends as not set, instead of failing or keeping the earlier
  // ResourceRuntime.
  ASSERT_TRUE(read.UnmarshalJSON(R"({"subscribedResource":"Runtime"})"));
  EXPECT_EQ(read.subscribedResource, SubscribedResource::SubscribedResourceNotSet);

  // The stored row: a column per field, the enumeration by name, the filter as JSON.
  auto row = Row(named);
  // Column names are snake case, unlike the JSON keys: subscribedResource is stored under
  // subscribed_resource.
  EXPECT_EQ(row["name"], "n");
  EXPECT_EQ(row["subscribed_resource"], "ResourceRuntime");
  EXPECT_EQ(row["filter"], R"({"expressions":[{}]})");
  // An unset template has no value at all in the row, which is different from an empty text.
  EXPECT_EQ(row["payload_template"], std::nullopt);
}

}  // namespace subscription_records_test
}  // namespace tkctl::types::infraprovisioner
