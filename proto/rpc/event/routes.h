// The HTTP bindings of the event service's five services (AlertConfig, AuditLog, Event,
// OpaLog, RelayAudit): 29 bindings of 28 operations under /event/v1/, compiled on first use.
// closeAlertByUsecaseId has a further, project-scoped binding right after its first. A binding
// without a whole-request body has a query-parameter filter over the fields its path sets.
#pragma once

#include <span>

#include "pkg/runtime/route/route.h"

namespace tkctl::rpc::event {

// The bindings in the order their patterns are built: files AlertConfig.proto, auditlog.proto,
// event.proto, opalog.proto, relayaudit.proto, operations in declaration order.
std::span<const route::Binding> Bindings();

// The compiled table (built once; an invalid row would end the program).
const route::RouteTable& Routes();

}  // namespace tkctl::rpc::event
