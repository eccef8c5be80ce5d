// The event service's route table (routes.h).
#include "proto/rpc/event/routes.h"

namespace tkctl::rpc::event {

namespace {

constexpr route::Binding kBindings[] = {
    {"AlertConfig", "UpdateAlertConfigSettings", "PUT", "/event/v1/{opts.urlScope=*/*}/managealerts", "*", false},
    {"AlertConfig", "GetAlertConfigSettings", "GET", "/event/v1/{opts.urlScope=*/*}/managealerts", "", true},
    {"AlertConfig", "GetAlertConfig", "GET", "/event/v1/{opts.urlScope=*/*}/alertconfig", "", true},
    {"AlertConfig", "UpdateAlertConfig", "PUT", "/event/v1/{metadata.urlScope=*/*}/alertconfig", "*", false},
    {"AlertConfig", "DeleteAlertConfig", "DELETE", "/event/v1/{opts.urlScope=*/*}/alertconfig", "", true},
    {"AlertConfig", "GetGlobalAlertConfigDefaults", "GET", "/event/v1/global/alertconfig", "", true},
    {"AlertConfig", "UpdateGlobalAlertConfigDefaults", "PUT", "/event/v1/global/alertconfig", "*", false},
    {"AlertConfig", "GetAllClustersAlertConfigsByProject", "GET", "/event/v1/{opts.urlScope=*/*}/clusters/alertconfig", "", true},
    {"AuditLog", "getAuditLog", "GET", "/event/v1/{metadata.urlScope=project/*}/auditlog", "", true},
    {"AuditLog", "getAuditLogByProjects", "GET", "/event/v1/auditlog", "", true},
    {"AuditLog", "GetAuditLogForPELVOCertRotation", "GET", "/event/v1/auditlogforcertrotation", "", true},
    {"Event", "sendEmail", "POST", "/event/v1/sendEmail", "*", false},
    {"Event", "searchAlert", "POST", "/event/v1/alert/search", "*", false},
    {"Event", "countAlert", "POST", "/event/v1/alert/count", "*", false},
    {"Event", "getAlertById", "GET", "/event/v1/alert/{alert.id}", "", true},
    {"Event", "outstandingAlertsCount", "POST", "/event/v1/alert/outstanding", "*", false},
    {"Event", "alertTypes", "POST", "/event/v1/alert/types", "*", false},
    {"Event", "searchAlertByProject", "POST", "/event/v1/{metadata.urlScope=project/*}/alert/search", "*", false},
    {"Event", "alertTypesByProject", "POST", "/event/v1/{metadata.urlScope=project/*}/alert/types", "*", false},
    {"Event", "alertDataForDashboard", "POST", "/event/v1/alert/dashboard", "*", false},
    {"Event", "alertDataForProjectDashboard", "POST", "/event/v1/{metadata.urlScope=project/*}/alert/dashboard", "*", false},
    {"Event", "closeAlertByUsecaseId", "POST", "/event/v1/alert/close", "*", false},
    {"Event", "closeAlertByUsecaseId", "POST", "/event/v1/{metadata.urlScope=project/*}/alert/close", "*", false},
    {"OpaLog", "getOpaLog", "GET", "/event/v1/{metadata.urlScope=project/*}/opalog", "", true},
    {"OpaLog", "getOpaLogByProjects", "GET", "/event/v1/opalog", "", true},
    {"RelayAudit", "getRelayAPIAudit", "GET", "/event/v1/{metadata.urlScope=project/*}/relayaudit", "", true},
    {"RelayAudit", "getRelayAPIAuditByProjects", "GET", "/event/v1/relayaudit", "", true},
    {"RelayAudit", "getRelayAudit", "GET", "/event/v1/{metadata.urlScope=project/*}/audit/relay", "", true},
    {"RelayAudit", "getRelayAuditByProjects", "GET", "/event/v1/audit/relay", "", true},
};

}  // namespace

std::span<const route::Binding> Bindings() { return kBindings; }

const route::RouteTable& Routes() {
  static const route::RouteTable table = route::RouteTable::MustCompile(kBindings);
  return table;
}

}  // namespace tkctl::rpc::event
