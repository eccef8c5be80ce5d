/*
 * Matches a sub-endpoint call to a table row and builds one audit event from it. ExtDetails picks
 * the table by kind and searches it by suffix and method; Detail then finds the object's name,
 * chooses the success or failure text by whether an error was passed, and fills the name in. The
 * tables are constant and no state is kept between calls; the one side effect is a diagnostic line
 * on the scope when a request body cannot be read. OutcomeDetails serves plain applies and deletes
 * by choosing the word pair to hand to the hub's function of that name.
 */
#include "pkg/hub/conversion/types/hub/paas/audit.h"

#include <ostream>
#include <span>
#include <string>

#include "pkg/runtime/record/record.h"
#include "proto/types/hub/paaspb/compute_instance.rec.h"
#include "proto/types/hub/paaspb/service.rec.h"

namespace tkctl::hub::paas {
namespace {

namespace paaspb = ::tkctl::types::hub::paaspb;

// Where the object's name comes from.
enum class NameFrom { kScope, kParam, kComputeBody, kServiceBody };

// One audited call. The last two members have defaults, so a row that takes its name from the
// scope ends after the failure text. The suffix is compared as a route template, with placeholders
// such as "{service}" left in, not as the path actually requested.
struct ExtAuditRow {
  std::string_view suffix;
  std::string_view method;  // empty: any method
  const char* event;        // before ".success" / ".failure"
  const char* done;         // message on success, "%s" the scope's name or the URL parameter
  const char* failed;       // ... on failure
  NameFrom name = NameFrom::kScope;
  const char* param = "";   // the URL parameter of kParam
};

// The empty method lets these rows match whatever method the call used. No name source is given,
// so the instance's name comes from the scope.
constexpr ExtAuditRow kComputeInstanceRows[] = {
    {"/remove", "", "computeinstance.remove", "ComputeInstance %s force remove successful",
     "ComputeInstance %s force remove failed"},
    {"/destroy", "", "computeinstance.destroy", "ComputeInstance %s destroyed", "ComputeInstance %s destroy failed"},
    {"/publish", "", "computeinstance.publish", "ComputeInstance %s published", "ComputeInstance %s publish failed"},
};

// Built like the compute instance's rows: any method, and the service's name from the scope.
constexpr ExtAuditRow kServiceRows[] = {
    {"/publish", "", "service.publish", "Service %s published", "Service %s publish failed"},
    {"/destroy", "", "service.destroy", "Service %s destroyed", "Service %s destroy failed"},
    {"/remove", "", "service.remove", "Service %s force remove successful", "Service %s force remove failed"},
};

// Short names for the workspace rows below. kCompute and kService are keys into the URL parameters
// and must equal the placeholder in the row's suffix: a row for "/services/{service}" looks up
// "service". A key that differs would give an empty name.
constexpr NameFrom kParam = NameFrom::kParam;
constexpr const char* kCompute = "computeinstance";
constexpr const char* kService = "service";

// The failures of a collaborators apply and a service apply are reported in the form of the
// other pairs: workspace, the object, the operation, failure.
constexpr ExtAuditRow kWorkspaceRows[] = {
    {"/collaborators", "POST", "workspace.collaborators.apply", "collaborators %s applied",
     "collaborators %s apply failed"},
    {"/assigncollaborators", "POST", "workspace.collaborators.add", "collaborators %s Added",
     "collaborators %s add failed"},
    {"/unassigncollaborators", "POST", "workspace.collaborators.delete", "collaborators %s deleted",
     "collaborators %s delete failed"},
    {"/computeinstances", "POST", "workspace.computeinstance.apply", "ComputeInstance %s applied",
     "ComputeInstance %s apply failed", NameFrom::kComputeBody},
    {"/computeinstances/{computeinstance}", "DELETE", "workspace.computeinstance.delete",
     "ComputeInstance %s deleted", "ComputeInstance %s delete failed", kParam, kCompute},
    {"/computeinstances/{computeinstance}/publish", "POST", "workspace.computeinstance.publish",
     "ComputeInstance %s published", "ComputeInstance %s publish failed", kParam, kCompute},
    {"/computeinstances/{computeinstance}/destroy", "POST", "workspace.computeinstance.destroy",
     "ComputeInstance %s destroy triggered", "ComputeInstance %s destroy trigger failed", kParam, kCompute},
    {"/computeinstances/{computeinstance}/remove", "POST", "workspace.computeinstance.remove",
     "ComputeInstance %s force remove successful", "ComputeInstance %s force remove failed", kParam, kCompute},
    {"/services", "POST", "workspace.service.apply", "Service %s applied", "Service %s apply failed",
     NameFrom::kServiceBody},
    {"/services/{service}", "DELETE", "workspace.service.delete", "service %s deleted", "service %s delete failed",
     kParam, kService},
    {"/services/{service}/publish", "POST", "workspace.service.publish", "service %s published",
     "service %s publish failed", kParam, kService},
    {"/services/{service}/destroy", "POST", "workspace.service.destroy", "service %s destroy triggered",
     "service %s destroy trigger failed", kParam, kService},
    {"/services/{service}/remove", "POST", "workspace.service.remove", "service %s force remove successful",
     "service %s force remove failed", kParam, kService},
};

// Replaces the first "%s" only, as plain text and not through printf, so percent signs in a name
// are harmless. A text without the marker is returned unchanged.
std::string Filled(const char* text, const std::string& name) {
  std::string out(text);
  if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, name);
  return out;
}

// The metadata name of the body read as a document of kind T; a body that cannot be read gives a
// diagnostic line and whatever name was read.
template <class T>
std::string BodyName(const AuditScope& scope) {
  T doc;
  // A read error does not end the audit: it is noted in the diagnostics and the event is still
  // built from what doc holds.
  if (auto r = record::UnmarshalJSON(T::kTable, &doc, scope.GetBody()); !r) {
    scope.GetDiagnostics() << "Error unmarshalling body: " << r.error().Text() << "\n";
  }
  // A document without metadata gives an empty name.
  return doc.metadata ? doc.metadata->name : "";
}

// Two names are tracked because the event's metadata and its message can differ. For a body row
// only the metadata name is replaced: applying instance "ci1" in workspace "ws" gives the name
// "ci1" in Meta and the message "ComputeInstance ws applied".
AuditEventDetail Detail(const ExtAuditRow& row, const AuditScope& scope, const utils::Error* error) {
  std::string name = scope.GetName();  // the meta name
  std::string shown = name;            // the name in the message
  switch (row.name) {
    case NameFrom::kScope:
      break;
    case NameFrom::kParam: {
      // The parameters are kept in a local so that the iterator stays valid until the value is
      // read.
      auto params = scope.GetURLParams();
      auto it = params.find(row.param);
      // A URL parameter replaces both names; if it is absent, both become empty and the event is
      // still produced.
      name = shown = it == params.end() ? "" : it->second;
      break;
    }
    case NameFrom::kComputeBody:
      name = BodyName<paaspb::ComputeInstance>(scope);
      break;
    case NameFrom::kServiceBody:
      name = BodyName<paaspb::Service>(scope);
      break;
  }
  AuditEventDetail d;
  // A non-null error alone marks the failure: "workspace.service.delete" becomes
  // "workspace.service.delete.failure" with one and "workspace.service.delete.success" without.
  d.EventType = std::string(row.event) + (error ? ".failure" : ".success");
  d.Detail.Message = Filled(error ? row.failed : row.done, shown);
  d.Detail.Meta = {{"name", name}, {"project", scope.GetProjectName()}};
  return d;
}

}  // namespace

std::vector<AuditEventDetail> ExtDetails(AuditedKind kind, std::string_view suffix, std::string_view method,
                                         const AuditScope& scope, const utils::Error* error) {
  using Rows = std::span<const ExtAuditRow>;
  // Every kind other than the compute instance and the service falls through to the workspace
  // table, so a new AuditedKind needs its own branch here.
  Rows rows = kind == AuditedKind::kComputeInstance ? Rows(kComputeInstanceRows)
              : kind == AuditedKind::kService       ? Rows(kServiceRows)
                                                    : Rows(kWorkspaceRows);
  for (const ExtAuditRow& row : rows) {
    // The first match wins, and as no suffix occurs twice within a table, the order of rows does
    // not matter. A method that is given must match exactly: "POST" on "/collaborators" is
    // audited, "GET" is not.
    if (row.suffix == suffix && (row.method.empty() || row.method == method)) return {Detail(row, scope, error)};
  }
  return {};
}

std::vector<AuditEventDetail> OutcomeDetails(const AuditWords& apply, const AuditWords& del, AuditedOperation op,
                                             const AuditScope& scope, const utils::Error* error) {
  // The hub:: qualifier selects the function that takes a single word pair. Any operation other
  // than kApply uses the delete words.
  return hub::OutcomeDetails(op == AuditedOperation::kApply ? apply : del, op, scope, error);
}

}  // namespace tkctl::hub::paas
