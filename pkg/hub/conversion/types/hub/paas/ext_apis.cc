/*
 * Joins the client's sub-endpoint rows with their OpenAPI texts and turns them into the kinds'
 * descriptors. KindExtApis selects a kind's table, which Described builds on first use by pairing
 * PaasExtRows with a list of Doc entries, and eaas::ExtApisOf makes the descriptors from it under
 * the kind's tag. The pairing is by position alone, so each Doc list must keep the order of the
 * client's rows. Apart from this path, StatusFilterSchema and SystemCatalogSchema build path items
 * that carry one query parameter for the kinds' own calls.
 */
#include "pkg/hub/conversion/types/hub/paas/ext_apis.h"

#include "pkg/hub/conversion/types/hub/eaas/ext_rows.h"
#include "pkg/hub/paas_ext.h"

namespace tkctl::hub::paas {
namespace {

using eaas::ExtBody;
using eaas::ExtDescriptor;
using eaas::ExtParam;

// What a sub-endpoint's path item says beyond its name, method and suffix.
struct Doc {
  const char* description;  // of the operation
  const char* reply_text;   // of both responses
  const char* schema;       // the responses' record (and the request body's, with `body`)
  std::vector<ExtParam> parameters = {};
  // Passed on unchanged to the descriptor. The rows of the two profile kinds set it; the other
  // kinds leave it false.
  bool parameters_on_operation = false;
  // Being last in an aggregate filled by position, a body can only be given after the parameters
  // and the flag, which is why rows without parameters write {} and false before it.
  const char* body = nullptr;  // the request body's description; null: no body
};

// The client's rows of `kind` with their path items, entry for entry.
std::vector<ExtDescriptor> Described(std::string_view kind, const std::vector<Doc>& docs) {
  // Name, method and suffix come from here and only the texts from docs. Nothing compares the two,
  // so a Doc in the wrong place would describe another endpoint.
  const std::vector<ExtRow>& rows = PaasExtRows(kind);
  std::vector<ExtDescriptor> out;
  // Stops at the shorter list: with four rows and three docs, the fourth row gets no descriptor. A
  // row added to the client's table therefore needs a Doc at the same index.
  for (size_t i = 0; i < rows.size() && i < docs.size(); ++i) {
    const Doc& d = docs[i];
    // The request schema is set only when there is a body, and is then the same record as the
    // reply's.
    ExtDescriptor e{rows[i].name, rows[i].method, rows[i].suffix, d.description, d.reply_text,
                    eaas::Reply::kRecord, d.schema, d.body ? d.schema : nullptr, d.parameters,
                    d.parameters_on_operation};
    // Every sub-endpoint with a body accepts it as JSON or as YAML.
    if (d.body) e.body = ExtBody{d.body, {"application/json", "application/yaml"}};
    out.push_back(std::move(e));
  }
  return out;
}

// The name has to equal the placeholder in the row's suffix, as "computeinstance" does for
// "{computeinstance}".
ExtParam Path(const char* name, const char* description) { return {.name = name, .in = "path", .description = description}; }

// Whether the parameter is required is left to the caller, since et_version is required for the
// profiles but optional for the utility.
ExtParam Query(const char* name, const char* description, bool required) {
  return {.name = name, .in = "query", .description = description, .required = required};
}

// A yes-or-no query parameter, described as a choice between the texts "true" and "false". The
// default is text as well and differs by use: "true" for with_sensitive, "false" for
// fail-on-exists.
ExtParam Flag(const char* name, const char* description, const char* default_text) {
  return {.name = name, .in = "query", .description = description, .enumeration = {"true", "false"},
          .default_text = default_text};
}

// The table is a function-local static: it is built once, on the first call, with initialization
// that C++ makes thread-safe, and the returned reference stays valid for later calls. The other
// row functions work the same way. The order here is publish, destroy, action, remove, and only
// the action has a path parameter to describe.
const std::vector<ExtDescriptor>& ComputeInstanceRows() {
  static const auto rows = Described(
      "ComputeInstance",
      {{"Publish Compute", "ComputeInstance Publish Trigger Event", "ComputeInstance"},
       {"Destroy Compute", "ComputeInstance Destroy Trigger Event", "ComputeInstance"},
       {"Execute action on compute", "ComputeInstance Execute Action Trigger Event", "ComputeInstance",
        {Path("action", "Action Name")}},
       {"Remove Compute", "ComputeInstance Remove Trigger Event", "ComputeInstance"}});
  return rows;
}

// The closing true of each entry is parameters_on_operation. The variables call replies with an
// override set, the clone with a compute profile.
const std::vector<ExtDescriptor>& ComputeProfileRows() {
  static const auto rows = Described(
      "ComputeProfile",
      {{"Get Compute Profile Variables", "ComputeProfile Get Variables", "PaasEntityOverrides",
        {Query("et_name", "Environment template name", true), Query("et_version", "Environment template version", true)},
        true},
       {"Clone Compute Profile", "Clone Compute Profile", "ComputeProfile",
        {Query("target_project", "Target project name to clone the compute profile", true),
         Query("target_profile", "Target compute profile name to clone the compute profile", true),
         Flag("with_sensitive", "Clone the compute profile with sensitive data", "true")},
        true}});
  return rows;
}

// Publish, destroy and remove, in that order; none has parameters or a body.
const std::vector<ExtDescriptor>& ServiceRows() {
  static const auto rows = Described("Service", {{"Publish Service", "Service Publish Trigger Event", "Service"},
                                                 {"Destroy Service", "Service Destroy Trigger Event", "Service"},
                                                 {"Remove Service", "Service Remove Trigger Event", "Service"}});
  return rows;
}

// Takes the same query parameters as the compute profile's rows: the template's name and version
// are required for the variables, the target project and profile for the clone, while
// with_sensitive falls back to its default.
const std::vector<ExtDescriptor>& ServiceProfileRows() {
  // Both replies name the override set's schema, the clone's too.
  static const auto rows = Described(
      "ServiceProfile",
      {{"Get Service Profile Variables", "ServiceProfile Get Variables", "PaasEntityOverrides",
        {Query("et_name", "Environment template name", true), Query("et_version", "Environment template version", true)},
        true},
       {"Clone Service Profile", "ServiceProfile Clone", "PaasEntityOverrides",
        {Query("target_project", "Target project", true), Query("target_profile", "Target profile", true),
         Flag("with_sensitive", "With sensitive", "true")},
        true}});
  return rows;
}

// Only the template's name is required here; the version may be left out, unlike in the profiles'
// variables calls.
const std::vector<ExtDescriptor>& UtilityRows() {
  static const auto rows = Described(
      "PaasUtility", {{"List of Entity Overrides", "List of Entity Overrides", "EntityOverrides",
                       {Query("et_name", "Environment template name", true),
                        Query("et_version", "Environment template version", false)}}});
  return rows;
}

// The order is the client's and not grouped by object: publish and destroy for both objects come
// first, then collaborators, computes and services, and the two removes stand at the end. Only
// computes have an action entry, so the compute and service entries do not pair up one to one.
const std::vector<ExtDescriptor>& WorkspaceRows() {
  // These three are shared by several entries below. They are made on each call but read only
  // while the static table is first built.
  const ExtParam compute = Path("computeinstance", "Workspace Compute name");
  const ExtParam service = Path("service", "Workspace Service name");
  const ExtParam action = Path("action", "Action Name");
  static const auto rows = Described(
      "Workspace",
      {
          {"Workspace Compute Publish Trigger", "Publish Workspace Compute", "WorkspaceComputeInstance", {compute}},
          {"Workspace Service Publish Trigger", "Publish Workspace Service", "WorkspaceService", {service}},
          {"Workspace Compute Destroy Trigger", "Destory Workspace Compute", "WorkspaceComputeInstance", {compute}},
          {"Workspace Service Destroy Trigger", "Destory Workspace Service", "WorkspaceService", {service}},
          {"List of Workspace Collaborators", "List of Workspace Collaborators", "WorkspaceCollaboratorList"},
          {"Apply Workspace Collaborator", "Apply Workspace Collaborator", "WorkspaceCollaborator", {}, false,
           "Workspace Collaborator Apply"},
          {"Add Workspace Collaborators", "Add Workspace Collaborators", "WorkspaceAddCollaborators", {}, false,
           "Add Workspace Collaborators"},
          {"Delete Workspace Collaborators", "Delete Workspace Collaborators", "WorkspaceDeleteCollaborators", {},
           false, "Delete Workspace Collaborators"},
          {"List of Workspace Computes", "List of Workspace Computes", "WorkspaceComputeInstanceList"},
          {"Apply Workspace Compute", "Apply Workspace Compute", "WorkspaceComputeInstance",
           {Flag("fail-on-exists", "Fail if the compute instance already exists", "false")}, false,
           "Workspace Compute Apply"},
          {"Get Workspace Compute", "Get Workspace Compute", "WorkspaceComputeInstance", {compute}},
          {"Delete Workspace Compute", "Delete Workspace Compute", "WorkspaceComputeInstance", {compute}},
          {"Execute action on compute instance", "Workspace ComputeInstance Execute Action Trigger Event",
           "WorkspaceComputeInstance", {compute, action}},
          {"List of Workspace Services", "List of Workspace Services", "WorkspaceServiceList"},
          {"Apply Workspace Service", "Apply Workspace Service", "WorkspaceService",
           {Flag("fail-on-exists", "Fail if the service instance already exists", "false")}, false,
           "Workspace Service Apply"},
          {"Get Workspace Service", "Get Workspace Service", "WorkspaceService", {service}},
          {"Delete Workspace Service", "Delete Workspace Service", "WorkspaceService", {service}},
          {"Workspace Compute Remove Trigger", "Remove Workspace Compute", "WorkspaceComputeInstance", {compute}},
          {"Workspace Service Remove Trigger", "Remove Workspace Service", "WorkspaceService", {service}},
      });
  return rows;
}

// Makes a fresh path item with a single query parameter and no operation. The parameter is not
// marked as required, and passing std::nullopt leaves it without a default.
std::shared_ptr<OpenAPIPathItem> ParameterItem(const char* name, const char* description,
                                               std::vector<std::string> enumeration,
                                               std::optional<std::string> default_text) {
  auto param = std::make_shared<OpenAPIParameter>();
  param->name = name;
  param->in = "query";
  param->description = description;
  param->enumeration = std::move(enumeration);
  param->default_text = std::move(default_text);
  auto item = std::make_shared<OpenAPIPathItem>();
  // The item takes over the pointer, so param is empty after this line and must be filled in
  // before it.
  item->parameters.push_back(std::move(param));
  return item;
}

}  // namespace

std::vector<std::unique_ptr<ExtApi>> KindExtApis(std::string_view kind) {
  // The tags are the platform's own, "ApI" included; the utility's alone ends in "API".
  if (kind == "ComputeInstance") return eaas::ExtApisOf(ComputeInstanceRows(), "Compute Instance Ext ApI");
  // Kind names are compared exactly, case included. A name that matches none of these gives an
  // empty list, not an error.
  if (kind == "ComputeProfile") return eaas::ExtApisOf(ComputeProfileRows(), "Compute Profile Ext ApI");
  if (kind == "Service") return eaas::ExtApisOf(ServiceRows(), "Service Instance Ext ApI");
  if (kind == "ServiceProfile") return eaas::ExtApisOf(ServiceProfileRows(), "Service Profile Ext ApI");
  if (kind == "PaasUtility") return eaas::ExtApisOf(UtilityRows(), "PaasUtility Ext API");
  if (kind == "Workspace") return eaas::ExtApisOf(WorkspaceRows(), "Workspace Ext ApI");
  return {};
}

// Applies to GET alone, and gives no default because leaving the filter out does not stand for any
// one of the states.
ExtendedSchema StatusFilterSchema() {
  return {{"GET", ParameterItem("filterStatus", "filter by status",
                                {"success", "failed", "pending", "inprogress", "notdeployed", "destroypending",
                                 "destroying", "destroyed", "destroyfailed", "cancelpending", "cancelling",
                                 "cancelled"},
                                std::nullopt)}};
}

ExtendedSchema SystemCatalogSchema() {
  ExtendedSchema out;
  // The item is made inside the loop so that the two methods do not share a pointer; otherwise a
  // change to the GET item would also alter the POST one.
  for (const char* method : {"GET", "POST"})
    out[method] = ParameterItem("systemCatalog", "from system catalog", {"true", "false"}, "false");
  return out;
}

}  // namespace tkctl::hub::paas
