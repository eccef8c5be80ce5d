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

namespace {

template <class T>
void Binary(std::string_view in) {
  T r;
  if (!r.Unmarshal(in)) return;
  tkctl::record::CheckBinaryRoundTrip(r);
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

template <class T>
void Json(std::string_view in) {
  T r;
  if (!r.UnmarshalJSON(in)) return;
  (void)r.MarshalJSON();
  tkctl::record::RunOtherWriters(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::rpc::event;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Records that hold, between them, every record of the family.
  Binary<e::GetAllClustersAlertConfigsByProjectResponse>(in);
  Binary<e::AlertConfigSettings>(in);
  Binary<e::AlertConfigSettingsResponse>(in);
  Binary<e::GetAlertConfigRequest>(in);
  Binary<e::DeleteAlertConfigResponse>(in);
  Binary<e::AlertSearchRequest>(in);
  Binary<e::AlertSearchResponse>(in);
  Binary<e::GetAlertByIdRequest>(in);
  Binary<e::GetAlertByIdResponse>(in);
  Binary<e::HookMessage>(in);
  Binary<e::OutstandingAlertsResponse>(in);
  Binary<e::AlertTypeResponse>(in);
  Binary<e::AlertCountRequest>(in);
  Binary<e::AlertCountResponse>(in);
  Binary<e::AlertDashboardDataResponse>(in);
  Binary<e::UsecaseIdRequest>(in);
  Binary<e::UsecaseIdResponse>(in);
  Binary<e::SendEmailRequest>(in);
  Binary<e::Empty>(in);
  Binary<e::AuditLogSearchRequest>(in);
  Binary<e::AuditLogSearchResponse>(in);
  Binary<e::OpaLogSearchRequest>(in);
  Binary<e::OpaLogSearchResponse>(in);
  Binary<e::RelayAuditSearchRequest>(in);
  Binary<e::RelayAuditSearchResponse>(in);
  Json<e::AlertConfigRecord>(in);
  Json<e::GetAllClustersAlertConfigsByProjectResponse>(in);
  Json<e::AlertConfigSettings>(in);
  Json<e::HookMessage>(in);
  Json<e::OutstandingAlertsResponse>(in);
  Json<e::AlertSearchRequest>(in);
  Json<e::AlertSearchResponse>(in);
  Json<e::AlertDashboardDataResponse>(in);
  Json<e::AuditLogSearchRequest>(in);
  Json<e::OpaLogSearchRequest>(in);
  Json<e::RelayAuditSearchRequest>(in);
  Json<e::RelayAuditSearchResponse>(in);
  return 0;
}
