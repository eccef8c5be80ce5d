/*
 * Checks the lookup of single fields on shared schema records and a nested test record, then the
 * walk that gathers sensitive names from a whole record tree. Expected values mirror the options
 * in the schema files, so changing an option there means changing it here.
 */
#include "proto/types/hub/optionspb/field_options.h"

#include <gtest/gtest.h>

#include "proto/types/hub/commonpb/artifacts.rec.h"
#include "proto/types/hub/commonpb/common.rec.h"
#include "proto/types/hub/optionspb/testdata/sensitive.rec.h"

namespace tkctl::types::hub::optionspb {
namespace {

// The number must be one the record declares, as the result is dereferenced without a test.
const record::FieldInfo& Field(const record::MessageTable& t, int32_t number) {
  return *record::FindField(t, number);
}

TEST(FieldOptions, ReadFromTheSchemaDescriptor) {
  auto data = FieldOptionsOf(commonpb::File::kTable, Field(commonpb::File::kTable, 2));
  ASSERT_TRUE(data) << data.error().Text();
  EXPECT_TRUE(data->to_terraform_sensitive_field);
  EXPECT_TRUE(data->diff_suppress_on_refresh_terraform_schema);
  EXPECT_EQ(data->diff_suppress_func_terraform_schema, "FileDataDiffSuppressFunc");
  EXPECT_FALSE(data->is_sensitive);
  auto projects = FieldOptionsOf(commonpb::SharingSpec::kTable, Field(commonpb::SharingSpec::kTable, 2));
  ASSERT_TRUE(projects);
  EXPECT_TRUE(projects->to_terraform_type_set);
  // A field without options is a success with an empty record.
  auto none = FieldOptionsOf(commonpb::File::kTable, Field(commonpb::File::kTable, 4));
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, FieldOptions{});
  // A type nested in Holder has a path of more than one step, which exercises the descent through
  // nested_type.
  auto nested = FieldOptionsOf(testdata::Holder_Nested::kTable, Field(testdata::Holder_Nested::kTable, 1));
  ASSERT_TRUE(nested) << nested.error().Text();
  EXPECT_TRUE(nested->is_sensitive);
  EXPECT_TRUE(nested->to_terraform_sensitive_field);
}

TEST(FieldOptions, SensitiveFieldsAcrossRecordTypesEachVisitedOnce) {
  auto names = SensitiveFieldNames(testdata::Holder::kTable);
  ASSERT_TRUE(names) << names.error().Text();
  // Compared as a whole, so the walk order counts too.
  EXPECT_EQ(*names, (std::vector<std::string>{"password", "token", "kubeconfig"}));
  auto none = SensitiveFieldNames(commonpb::Status::kTable);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace tkctl::types::hub::optionspb
