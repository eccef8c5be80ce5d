// The package's registration: the eight spokes after the group's hub kinds, each giving its
// hub kind; a second registration in the same scheme stops the program.
#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/eaas/eaas.h"

namespace tkctl::hub::storage::eaas {
namespace register_test {

TEST(EaasRegistration, RowsOnAFreshSchemeAfterTheHubKinds) {
  Scheme s;
  ASSERT_TRUE(hub::eaas::AddToScheme(s));
  ASSERT_TRUE(AddToScheme(s));
  struct Row {
    const TypeInfo* wrapper;
    const char* kind;
  } rows[] = {
      {&StorageDriver::StaticType(), "Driver"},
      {&StorageWorkflowHandler::StaticType(), "WorkflowHandler"},
      {&StorageConfigContext::StaticType(), "ConfigContext"},
      {&StorageResource::StaticType(), "Resource"},
      {&StorageResourceTemplate::StaticType(), "ResourceTemplate"},
      {&StorageEnvironmentTemplate::StaticType(), "EnvironmentTemplate"},
      {&StorageEnvironment::StaticType(), "Environment"},
      {&StorageEnvironmentUtility::StaticType(), "EnvironmentUtility"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.wrapper->DisplayName());
    EXPECT_TRUE(s.IsSpokeRegistered(*r.wrapper));
    auto hub = s.NewForSpoke(*r.wrapper);
    ASSERT_TRUE(hub);
    EXPECT_EQ((*hub)->GetKind(), r.kind);
    EXPECT_EQ((*hub)->GetApiVersion(), "eaas.zenthal/v1");
    // Every scheme that holds the group has the rows; the system scheme does not.
    EXPECT_TRUE(types::AllScheme().IsSpokeRegistered(*r.wrapper));
    EXPECT_TRUE(types::ProjectScheme().IsSpokeRegistered(*r.wrapper));
    EXPECT_FALSE(types::SystemScheme().IsSpokeRegistered(*r.wrapper));
  }
  // The first row stops it.
  EXPECT_DEATH((void)AddToScheme(s), "spoke of type \\*eaas.StorageDriver already registered");
}

}  // namespace register_test
}  // namespace tkctl::hub::storage::eaas
