// libFuzzer target of the event service records' decoders (binary and JSON) and of its route
// table: no input may crash them; what decodes writes again to the same bytes, and every other
// writer takes it; an input taken as a request path is matched against every route, and one
// that compiles as a path template builds a valid pattern. Replayed over testdata/fuzz in CTest,
// whose generated/ folder holds a filled record of each type it reads and, for each route, its
// template, a path it matches and the field paths of its filter (TkFuzzSeeds).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pkg/runtime/record/fuzz_body.h"
#include "proto/qorm/models/common/records_fuzz.h"
#include "proto/rpc/event/AlertConfig.rec.h"
#include "proto/rpc/event/auditlog.rec.h"
#include "proto/rpc/event/event.rec.h"
#include "proto/rpc/event/opalog.rec.h"
#include "proto/rpc/event/relayaudit.rec.h"
#include "proto/rpc/event/routes.h"
#ifndef TKCTL_FUZZ_BUILD
#include "proto/rpc/route_fuzz_seeds.h"
#endif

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

namespace e = tkctl::rpc::event;

// Records that hold, between them, every record of the family: read from binary, and from JSON.
using BinaryRecords = tkctl::record::Records<
    e::GetAllClustersAlertConfigsByProjectResponse, e::AlertConfigSettings, e::AlertConfigSettingsResponse,
    e::GetAlertConfigRequest, e::DeleteAlertConfigResponse, e::AlertSearchRequest, e::AlertSearchResponse,
    e::GetAlertByIdRequest, e::GetAlertByIdResponse, e::HookMessage, e::OutstandingAlertsResponse,
    e::AlertTypeResponse, e::AlertCountRequest, e::AlertCountResponse, e::AlertDashboardDataResponse,
    e::UsecaseIdRequest, e::UsecaseIdResponse, e::SendEmailRequest, e::Empty, e::AuditLogSearchRequest,
    e::AuditLogSearchResponse, e::OpaLogSearchRequest, e::OpaLogSearchResponse, e::RelayAuditSearchRequest,
    e::RelayAuditSearchResponse>;
using JsonRecords = tkctl::record::Records<
    e::AlertConfigRecord, e::GetAllClustersAlertConfigsByProjectResponse, e::AlertConfigSettings, e::HookMessage,
    e::OutstandingAlertsResponse, e::AlertSearchRequest, e::AlertSearchResponse, e::AlertDashboardDataResponse,
    e::AuditLogSearchRequest, e::OpaLogSearchRequest, e::RelayAuditSearchRequest, e::RelayAuditSearchResponse>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tkctl::common::fuzzing::InstallIdsOnce();  // the records' ids read and write JSON through it
  std::string_view in(reinterpret_cast<const char*>(data), size);
  Routes(in);
  tkctl::record::FuzzBinaryEach(BinaryRecords{}, in);
  tkctl::record::FuzzJsonEach(JsonRecords{}, in);
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
tkctl::fuzz::Seeds TkFuzzSeeds() {
  return tkctl::rpc::testing::RecordAndRouteSeeds(BinaryRecords{}, JsonRecords{}, e::Routes());
}
#endif
