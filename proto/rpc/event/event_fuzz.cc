// libFuzzer target of the event service records' decoders (binary and JSON): no input may crash
// them; what decodes writes again to the same bytes, and every other writer takes it. Replayed
// over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/rpc/event/AlertConfig.rec.h"
#include "proto/rpc/event/auditlog.rec.h"
#include "proto/rpc/event/event.rec.h"
#include "proto/rpc/event/opalog.rec.h"
#include "proto/rpc/event/relayaudit.rec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::rpc::event;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the family.
  tkctl::record::FuzzBinaryAs<e::GetAllClustersAlertConfigsByProjectResponse>(in);
  tkctl::record::FuzzBinaryAs<e::AlertConfigSettings>(in);
  tkctl::record::FuzzBinaryAs<e::AlertConfigSettingsResponse>(in);
  tkctl::record::FuzzBinaryAs<e::GetAlertConfigRequest>(in);
  tkctl::record::FuzzBinaryAs<e::DeleteAlertConfigResponse>(in);
  tkctl::record::FuzzBinaryAs<e::AlertSearchRequest>(in);
  tkctl::record::FuzzBinaryAs<e::AlertSearchResponse>(in);
  tkctl::record::FuzzBinaryAs<e::GetAlertByIdRequest>(in);
  tkctl::record::FuzzBinaryAs<e::GetAlertByIdResponse>(in);
  tkctl::record::FuzzBinaryAs<e::HookMessage>(in);
  tkctl::record::FuzzBinaryAs<e::OutstandingAlertsResponse>(in);
  tkctl::record::FuzzBinaryAs<e::AlertTypeResponse>(in);
  tkctl::record::FuzzBinaryAs<e::AlertCountRequest>(in);
  tkctl::record::FuzzBinaryAs<e::AlertCountResponse>(in);
  tkctl::record::FuzzBinaryAs<e::AlertDashboardDataResponse>(in);
  tkctl::record::FuzzBinaryAs<e::UsecaseIdRequest>(in);
  tkctl::record::FuzzBinaryAs<e::UsecaseIdResponse>(in);
  tkctl::record::FuzzBinaryAs<e::SendEmailRequest>(in);
  tkctl::record::FuzzBinaryAs<e::Empty>(in);
  tkctl::record::FuzzBinaryAs<e::AuditLogSearchRequest>(in);
  tkctl::record::FuzzBinaryAs<e::AuditLogSearchResponse>(in);
  tkctl::record::FuzzBinaryAs<e::OpaLogSearchRequest>(in);
  tkctl::record::FuzzBinaryAs<e::OpaLogSearchResponse>(in);
  tkctl::record::FuzzBinaryAs<e::RelayAuditSearchRequest>(in);
  tkctl::record::FuzzBinaryAs<e::RelayAuditSearchResponse>(in);
  tkctl::record::FuzzJsonAs<e::AlertConfigRecord>(in);
  tkctl::record::FuzzJsonAs<e::GetAllClustersAlertConfigsByProjectResponse>(in);
  tkctl::record::FuzzJsonAs<e::AlertConfigSettings>(in);
  tkctl::record::FuzzJsonAs<e::HookMessage>(in);
  tkctl::record::FuzzJsonAs<e::OutstandingAlertsResponse>(in);
  tkctl::record::FuzzJsonAs<e::AlertSearchRequest>(in);
  tkctl::record::FuzzJsonAs<e::AlertSearchResponse>(in);
  tkctl::record::FuzzJsonAs<e::AlertDashboardDataResponse>(in);
  tkctl::record::FuzzJsonAs<e::AuditLogSearchRequest>(in);
  tkctl::record::FuzzJsonAs<e::OpaLogSearchRequest>(in);
  tkctl::record::FuzzJsonAs<e::RelayAuditSearchRequest>(in);
  tkctl::record::FuzzJsonAs<e::RelayAuditSearchResponse>(in);
  return 0;
}
