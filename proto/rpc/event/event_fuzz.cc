// libFuzzer target of the event service records' decoders (binary and JSON) and of its route
// table: no input may crash them; what decodes writes again to the same bytes, and every other
// writer takes it; an input taken as a request path is matched against every route, and one
// that compiles as a path template builds a valid pattern. Replayed over testdata/fuzz in CTest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/rpc/event/AlertConfig.rec.h"
#include "proto/rpc/event/auditlog.rec.h"
#include "proto/rpc/event/event.rec.h"
#include "proto/rpc/event/opalog.rec.h"
#include "proto/rpc/event/relayaudit.rec.h"
#include "proto/rpc/event/routes.h"

namespace {

void Routes(std::string_view in) {
  namespace route = tkctl::route;
  for (const char* method : {"GET", "PUT", "POST", "DELETE"}) {
    auto found = tkctl::rpc::event::Routes().Find(method, in);
    // What a path sets, a query parameter may not.
    if (found)
      for (const auto& [field, value] : found->captures)
        if (found->route->filter && !route::Excludes(*found->route->filter, field)) std::abort();
  }
  for (const auto& r : tkctl::rpc::event::Routes().Routes())
    if (r.filter) (void)route::Excludes(*r.filter, in);
  auto program = route::CompileTemplate(in);
  if (!program) return;
  auto pattern = route::NewPattern(program->version, program->ops, program->pool, program->verb);
  if (!pattern) std::abort();  // a compiled template is always a valid program
  (void)route::Match(*pattern, in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace e = tkctl::rpc::event;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  Routes(in);
  // Records that hold, between them, every record of the family.
  tkctl::record::FuzzBinary<e::GetAllClustersAlertConfigsByProjectResponse>(in);
  tkctl::record::FuzzBinary<e::AlertConfigSettings>(in);
  tkctl::record::FuzzBinary<e::AlertConfigSettingsResponse>(in);
  tkctl::record::FuzzBinary<e::GetAlertConfigRequest>(in);
  tkctl::record::FuzzBinary<e::DeleteAlertConfigResponse>(in);
  tkctl::record::FuzzBinary<e::AlertSearchRequest>(in);
  tkctl::record::FuzzBinary<e::AlertSearchResponse>(in);
  tkctl::record::FuzzBinary<e::GetAlertByIdRequest>(in);
  tkctl::record::FuzzBinary<e::GetAlertByIdResponse>(in);
  tkctl::record::FuzzBinary<e::HookMessage>(in);
  tkctl::record::FuzzBinary<e::OutstandingAlertsResponse>(in);
  tkctl::record::FuzzBinary<e::AlertTypeResponse>(in);
  tkctl::record::FuzzBinary<e::AlertCountRequest>(in);
  tkctl::record::FuzzBinary<e::AlertCountResponse>(in);
  tkctl::record::FuzzBinary<e::AlertDashboardDataResponse>(in);
  tkctl::record::FuzzBinary<e::UsecaseIdRequest>(in);
  tkctl::record::FuzzBinary<e::UsecaseIdResponse>(in);
  tkctl::record::FuzzBinary<e::SendEmailRequest>(in);
  tkctl::record::FuzzBinary<e::Empty>(in);
  tkctl::record::FuzzBinary<e::AuditLogSearchRequest>(in);
  tkctl::record::FuzzBinary<e::AuditLogSearchResponse>(in);
  tkctl::record::FuzzBinary<e::OpaLogSearchRequest>(in);
  tkctl::record::FuzzBinary<e::OpaLogSearchResponse>(in);
  tkctl::record::FuzzBinary<e::RelayAuditSearchRequest>(in);
  tkctl::record::FuzzBinary<e::RelayAuditSearchResponse>(in);
  tkctl::record::FuzzJson<e::AlertConfigRecord>(in);
  tkctl::record::FuzzJson<e::GetAllClustersAlertConfigsByProjectResponse>(in);
  tkctl::record::FuzzJson<e::AlertConfigSettings>(in);
  tkctl::record::FuzzJson<e::HookMessage>(in);
  tkctl::record::FuzzJson<e::OutstandingAlertsResponse>(in);
  tkctl::record::FuzzJson<e::AlertSearchRequest>(in);
  tkctl::record::FuzzJson<e::AlertSearchResponse>(in);
  tkctl::record::FuzzJson<e::AlertDashboardDataResponse>(in);
  tkctl::record::FuzzJson<e::AuditLogSearchRequest>(in);
  tkctl::record::FuzzJson<e::OpaLogSearchRequest>(in);
  tkctl::record::FuzzJson<e::RelayAuditSearchRequest>(in);
  tkctl::record::FuzzJson<e::RelayAuditSearchResponse>(in);
  return 0;
}
