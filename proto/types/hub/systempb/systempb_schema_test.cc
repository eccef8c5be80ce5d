// Every schema file of the system group against protoc: each record, filled through its table,
// survives our encoder, protoc's decoder and encoder and our decoder unchanged, and the
// descriptor each file carries is the compiler's own.
#include <gtest/gtest.h>

#include "pkg/runtime/record/registry.h"
#include "pkg/runtime/record/testing/schema_file_checks.h"
#include "proto/types/hub/eaaspb/common.rec.h"
#include "proto/types/hub/infrapb/testing/support.h"
#include "proto/types/hub/systempb/aiconversation.rec.h"
#include "proto/types/hub/systempb/breakglassaccess.rec.h"
#include "proto/types/hub/systempb/chargeback.rec.h"
#include "proto/types/hub/systempb/chargeback_common_services_policy.rec.h"
#include "proto/types/hub/systempb/chargebackreport.rec.h"
#include "proto/types/hub/systempb/chargebackshare.rec.h"
#include "proto/types/hub/systempb/customrole.rec.h"
#include "proto/types/hub/systempb/globalsettings.rec.h"
#include "proto/types/hub/systempb/hovupolicy.rec.h"
#include "proto/types/hub/systempb/hovurule.rec.h"
#include "proto/types/hub/systempb/organization.rec.h"
#include "proto/types/hub/systempb/organizationalertconfig.rec.h"
#include "proto/types/hub/systempb/paasinventory.rec.h"
#include "proto/types/hub/systempb/partner.rec.h"
#include "proto/types/hub/systempb/project.rec.h"
#include "proto/types/hub/systempb/role.rec.h"

namespace tkctl::types::hub::systempb {
namespace {

namespace support = ::tkctl::types::hub::infrapb::testing;
namespace eaaspb = ::tkctl::types::hub::eaaspb;
namespace tu = ::tkctl::record::testutil;

struct File {
  const record::MessageTable* any;
  const char* path;
  // The name the file registers under and its descriptor carries, where it is not the path.
  const char* registered = nullptr;
};
const File kFiles[] = {
    {&AIConversation::kTable, "types/hub/systempb/aiconversation.proto", "types/hub/systempb/conversation.proto"},
    {&BreakGlassAccess::kTable, "types/hub/systempb/breakglassaccess.proto"},
    {&ChargebackGroup::kTable, "types/hub/systempb/chargeback.proto"},
    {&ChargebackCommonServicesPolicy::kTable, "types/hub/systempb/chargeback_common_services_policy.proto"},
    {&ChargebackGroupReport::kTable, "types/hub/systempb/chargebackreport.proto"},
    {&ChargebackShare::kTable, "types/hub/systempb/chargebackshare.proto"},
    {&CustomRole::kTable, "types/hub/systempb/customrole.proto"},
    {&GlobalSettings::kTable, "types/hub/systempb/globalsettings.proto"},
    {&eaaspb::EnvData::kTable, "types/hub/eaaspb/common.proto"},
    {&HOVUPolicy::kTable, "types/hub/systempb/hovupolicy.proto"},
    {&HOVURule::kTable, "types/hub/systempb/hovurule.proto"},
    {&Organization::kTable, "types/hub/systempb/organization.proto"},
    {&OrganizationAlertConfiguration::kTable, "types/hub/systempb/organizationalertconfig.proto"},
    {&PaasInventory::kTable, "types/hub/systempb/paasinventory.proto"},
    {&Partner::kTable, "types/hub/systempb/partner.proto"},
    {&Project::kTable, "types/hub/systempb/project.proto"},
    {&Role::kTable, "types/hub/systempb/role.proto"},
};

TEST(SystemSchemas, EveryRecordAgreesWithProtoc) {
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.path);
    support::ExpectEveryRecordAgrees(*f.any->file(), f.path);
  }
}

TEST(SystemSchemas, DescriptorsAreTheCompilersOwn) {
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.path);
    if (f.registered) {
      tu::ExpectRegisteredDescriptorIsProtocs(*f.any->file(), f.path, f.registered);
      EXPECT_NE(record::FindFile(f.registered, record::Registry::kDescriptor), nullptr);
    } else {
      support::ExpectDescriptorOfSchemaFile(*f.any, f.path);
    }
  }
}

// The alert configuration declares `alerts` (2) before `emails` (1): JSON follows the
// declaration, the binary form the numbers. A present-but-empty configuration file keeps its
// presence in the binary form only.
TEST(SystemSchemas, DeclarationOrderAndPresence) {
  AlertConfigSpec spec;
  spec.emails = {"a@example.com"};
  spec.alerts.emplace().pod = true;
  EXPECT_EQ(spec.MarshalJSON().value(), R"({"alerts":{"pod":true},"emails":["a@example.com"]})");
  EXPECT_EQ(spec.Marshal().value().substr(0, 1), "\x0a");
  PaasInventoryConfig config;
  config.data = std::string();
  EXPECT_EQ(config.MarshalJSON().value(), "{}");
  EXPECT_EQ(config.Marshal().value(), std::string("\x1a\x00", 2));
}

}  // namespace
}  // namespace tkctl::types::hub::systempb
