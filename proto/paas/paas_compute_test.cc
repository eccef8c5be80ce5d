// The stored compute records' own rules on small tables: profiles (list field numbers, optional
// counts and records, the two systemCatalog fields), and the strict text forms of the status
// enumerations of instances, services and requests.
#include <gtest/gtest.h>

#include <string>

#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/paas/compute/types/v1/compute_instance.rec.h"
#include "proto/paas/compute/types/v1/instance_request.rec.h"
#include "proto/paas/compute/types/v1/paas_profile.rec.h"
#include "proto/paas/compute/types/v1/service.rec.h"
#include "proto/paas/paas_testing.h"

namespace tkctl::paas::compute::types::v1 {
namespace paas_compute_test {

namespace tu = record::testutil;
constexpr auto Bytes = [](const auto& r) { return tu::MarshalHex(r); };

TEST(PaasStoredProfiles, ListUsesNumbersOneAndTwo) {
  // Here metadata is field 1 and items field 2, unlike the common VersionList. Tag 0a carries 2
  // bytes, 08 02, the zigzag-coded count of 1. Tag 12 carries 3 bytes, 12 01 6b, which is the
  // item's own field 2 holding "k".
  PaasProfileList list;
  list.metadata.emplace().count = 1;
  list.items.emplace_back().kind = "k";
  EXPECT_EQ(Bytes(list), "0a 02 08 02 12 03 12 01 6b");
}

TEST(PaasStoredProfiles, OptionalCountsAndRecords) {
  // An optional count keeps zero and unset apart. Set to zero it is written as 10 00, field 2 with
  // the value 0; unset it writes nothing.
  AutoscalingConfig zero, unset;
  zero.minNodeCount = 0;
  EXPECT_EQ(Bytes(zero), "10 00");
  EXPECT_EQ(Bytes(unset), "");
  // Reading through value_or(0) gives 0 in both cases, so code that must tell them apart has to
  // ask has_value.
  EXPECT_EQ(zero.GetMinNodeCount().value_or(0), 0);
  EXPECT_EQ(unset.GetMinNodeCount().value_or(0), 0);
  for (const char* hex : {"10 00", ""}) {
    AutoscalingConfig back;
    ASSERT_TRUE(back.Unmarshal(tu::Unhex(hex)));
    // The expectation comes from the input itself: a non-empty hex text means the count must be
    // present after reading, and the empty one means it must stay absent.
    EXPECT_EQ(back.minNodeCount.has_value(), *hex != '\0') << hex;
  }
  EXPECT_EQ(*zero.MarshalJSON(), R"({"minNodeCount":0})");
  EXPECT_EQ(*unset.MarshalJSON(), "{}");
  GlobalSettings g;
  EXPECT_FALSE(g.GetOverrides());
  // An empty nested record still counts as present. It is written as 1a 00, field 3 with length 0,
  // and reading those two bytes brings billing back while quota stays absent.
  g.billing.emplace();
  EXPECT_EQ(Bytes(g), "1a 00");
  GlobalSettings back;
  ASSERT_TRUE(back.Unmarshal(tu::Unhex("1a 00")));
  EXPECT_TRUE(back.GetBilling());
  EXPECT_FALSE(back.GetQuota());
}

TEST(PaasStoredProfiles, CompoundRefKeepsItsOwnSystemCatalog) {
  // The reference has a systemCatalog of its own as field 4, and its spec has another as field 14.
  // Tag 20 is 4 times 8 with wire type 0, and tag 70 is 14 times 8, nested in the spec under field
  // 3.
  PaasProfileCompoundRef ref;
  ref.systemCatalog = true;
  EXPECT_EQ(Bytes(ref), "20 01");
  // A plain bool has no presence, so setting it to false takes it out of the output. Left true, it
  // would add 20 01 after the spec's bytes.
  ref.systemCatalog = false;
  ref.spec.emplace().systemCatalog = true;
  EXPECT_EQ(Bytes(ref), "1a 02 70 01");
  EXPECT_EQ(*ref.MarshalPlainJSON(), R"({"spec":{"systemCatalog":true}})");
}

TEST(PaasStoredProfiles, EnumerationsHaveNamesOnly) {
  EXPECT_EQ(String(PaasProfile_Type::Type_Compute), "Type_Compute");
  EXPECT_EQ(String(PaasProfile_ScalabilityType::ScalabilityType_Resizeable), "ScalabilityType_Resizeable");
  EXPECT_EQ(String(static_cast<PaasProfile_ShareMode>(4)), "4");
  // Without a text form the two JSON forms split: the plain one writes the numbers, here 2 and 2,
  // and the protocol-buffers one the declared names, whose Type_ or AllocationType_ prefix belongs
  // to the name.
  PaasProfileSpec spec;
  spec.type = PaasProfile_Type::Type_Service;
  spec.allocationType = PaasProfile_AllocationType::AllocationType_Dedicated;
  EXPECT_EQ(*spec.MarshalPlainJSON(), R"({"type":2,"allocationType":2})");
  EXPECT_EQ(*spec.MarshalJSON(), R"({"type":"Type_Service","allocationType":"AllocationType_Dedicated"})");
}

// The three status enumerations start at pending and have no not-deployed value; only the
// request's goes on to the action values.
TEST(PaasStoredCompute, StrictStatusTextForms) {
  // Zero is written as the word "pending", whereas the common enumerations write null for their
  // zero value.
  EXPECT_EQ(*MarshalJSON(ComputeInstance_Status::Status_PENDING), "\"pending\"");
  EXPECT_EQ(*MarshalJSON(Service_Status::Status_PENDING), "\"pending\"");
  EXPECT_EQ(*MarshalJSON(InstanceRequest_Status::Status_PENDING), "\"pending\"");
  // The number 15 is undeclared for an instance, so ToString gives digits and MarshalJSON fails,
  // but for a request the same number is actionpending. Numbers must therefore not be carried from
  // one enumeration to the other without a check.
  EXPECT_EQ(ToString(static_cast<ComputeInstance_Status>(15)), "15");
  auto bad = MarshalJSON(static_cast<ComputeInstance_Status>(15));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Text(), "invalid enum - 15");
  EXPECT_EQ(ToString(static_cast<InstanceRequest_Status>(15)), "actionpending");
  IsEnum(Service_Status::Status_FAILED);
  // The order here must match the columns of want below, since both are indexed by i.
  const record::EnumTable* const all[] = {&ComputeInstance_Status_table, &Service_Status_table,
                                          &InstanceRequest_Status_table};
  // Reads start from 9, and a want of 9 also marks a failure, so no row can expect a successful
  // read of 9. Unlike the common forms, null and an empty word are errors: the outer bytes of null
  // are dropped, which leaves "ul" in the message.
  struct Case {
    const char* raw;
    int32_t want[3];    // after the read, from 9, per enumeration above
    const char* error;  // of the reads that leave the value at 9
  } cases[] = {
      {"\"not_deployed\"", {9, 9, 9}, "invalid enum string - not_deployed"},
      {"\"actioncomplete\"", {9, 9, 18}, "invalid enum string - actioncomplete"},
      {"\"Destroyed\"", {14, 14, 14}, nullptr},
      {"\"DESTROYED\"", {14, 14, 14}, nullptr},
      {"\"destroyed\"", {14, 14, 14}, nullptr},
      {"\"pending\"", {0, 0, 0}, nullptr},
      {"null", {9, 9, 9}, "invalid enum string - ul"},
      {"x", {9, 9, 9}, "invalid enum string - "},
      {"", {9, 9, 9}, "invalid enum string - "},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 3; ++i) testing::ExpectTextRead(*all[i], c.raw, 9, c.want[i], c.want[i] == 9 ? c.error : nullptr);
}

TEST(PaasStoredCompute, KeysAndStatusInRecords) {
  ComputeInstanceSpec spec;
  spec.environment_id = "e";
  spec.default_org_info.emplace().env_temp_api_key_id = "k";
  EXPECT_EQ(*spec.MarshalJSON(), R"({"environmentId":"e","defaultOrgInfo":{"envTempApiKeyId":"k"}})");
  EXPECT_EQ(*spec.MarshalPlainJSON(), R"({"environment_id":"e","default_org_info":{"env_temp_api_key_id":"k"}})");
  InstanceRequestStatus st;
  // Inside a record a pending status is zero and is left out, although the enumeration written by
  // itself gives "pending". A reader of this output sees no status key at all.
  EXPECT_EQ(*st.MarshalPlainJSON(), "{}");
  st.status = InstanceRequest_Status::Status_ACTIONFAILED;
  st.instance_id = "i";
  EXPECT_EQ(*st.MarshalPlainJSON(), R"({"status":"actionfailed","instance_id":"i"})");
  InstanceRequestSpec req;
  req.requestType = InstanceRequest_RequestType::RequestType_UPDATE;
  req.type = InstanceRequest_Type::Type_Service;
  EXPECT_EQ(*req.MarshalPlainJSON(), R"({"requestType":3,"type":2})");
  EXPECT_EQ(*req.MarshalJSON(), R"({"requestType":"RequestType_UPDATE","type":"Type_Service"})");
  ServiceStatus back;
  // Service statuses do not declare the action words, so the whole record read fails. The message
  // is searched for rather than compared in full, which allows the record reader to put other text
  // around it.
  auto r = back.UnmarshalPlainJSON(R"({"status":"actionpending"})");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Text().find("invalid enum string - actionpending"), std::string::npos) << r.error().Text();
}

}  // namespace paas_compute_test
}  // namespace tkctl::paas::compute::types::v1
