/*
 * Builds one constant table of sub-endpoint rows per kind and returns a reference to the table
 * whose kind name matches. The rows go through Row, which sets only the name, the HTTP method and
 * the path suffix. The tables are function-local statics, built together on the first call and
 * shared by later callers, so a returned reference stays valid until statics are destroyed at
 * exit.
 */
#include "pkg/hub/paas_ext.h"

namespace tkctl::hub {
namespace {

// A row without an OpenAPI path item (the descriptions arrive with the kinds' schemas).
ExtRow Row(const char* name, const char* method, const char* suffix) {
  // The initializer is positional and relies on the member order of ExtRow: three texts, four null
  // pointers, then an empty last member. A reordering there must be followed here.
  return {name, method, suffix, nullptr, nullptr, nullptr, nullptr, {}};
}

}  // namespace

const std::vector<ExtRow>& PaasExtRows(std::string_view kind) {
  static const std::vector<ExtRow> compute_instance = {
      Row("ComputeInstancePublish", "POST", "/publish"),
      Row("ComputeInstanceDestroy", "POST", "/destroy"),
      Row("ComputeInstanceExecuteAction", "POST", "/action/{action}"),
      Row("ComputeInstanceRemove", "POST", "/remove"),
  };
  static const std::vector<ExtRow> compute_profile = {
      Row("ComputeProfileVariables", "GET", "/variables"),
      Row("ComputeProfileClone", "POST", "/clone"),
  };
  // This row's name does not contain its kind, unlike the rows of the other tables.
  static const std::vector<ExtRow> utility = {Row("Overrides", "GET", "/overrides")};
  static const std::vector<ExtRow> service = {
      Row("ServicePublish", "POST", "/publish"),
      Row("ServiceDestroy", "POST", "/destroy"),
      Row("ServiceRemove", "POST", "/remove"),
  };
  static const std::vector<ExtRow> service_profile = {
      Row("ServiceProfileVariables", "GET", "/variables"),
      Row("ServiceProfileClone", "POST", "/clone"),
  };
  // A suffix alone does not identify a row: "/services" is GET for ListWorkspaceServices and POST
  // for ApplyWorkspaceService. The parts in braces are literal text here; nothing in this function
  // fills them in.
  static const std::vector<ExtRow> workspace = {
      Row("WorkspaceComputePublish", "POST", "/computeinstances/{computeinstance}/publish"),
      Row("WorkspaceServicePublish", "POST", "/services/{service}/publish"),
      Row("WorkspaceComputeDestroy", "POST", "/computeinstances/{computeinstance}/destroy"),
      Row("WorkspaceServiceDestroy", "POST", "/services/{service}/destroy"),
      Row("ListWorkspaceCollaborators", "GET", "/collaborators"),
      Row("ApplyWorkspaceCollaborator", "POST", "/collaborators"),
      Row("AddWorkspaceCollaborators", "POST", "/assigncollaborators"),
      Row("DeleteWorkspaceCollaborators", "POST", "/unassigncollaborators"),
      Row("ListWorkspaceComputes", "GET", "/computeinstances"),
      Row("ApplyWorkspaceComputeInstance", "POST", "/computeinstances"),
      Row("GetWorkspaceCompute", "GET", "/computeinstances/{computeinstance}"),
      Row("DeleteWorkspaceCompute", "DELETE", "/computeinstances/{computeinstance}"),
      Row("WorkspaceComputeInstanceExecuteAction", "POST", "/computeinstances/{computeinstance}/action/{action}"),
      Row("ListWorkspaceServices", "GET", "/services"),
      Row("ApplyWorkspaceService", "POST", "/services"),
      Row("GetWorkspaceService", "GET", "/services/{service}"),
      Row("DeleteWorkspaceService", "DELETE", "/services/{service}"),
      Row("WorkspaceComputeRemove", "POST", "/computeinstances/{computeinstance}/remove"),
      Row("WorkspaceServiceRemove", "POST", "/services/{service}/remove"),
  };
  // The function returns a reference, so the empty result needs static storage too; a temporary
  // would be gone after the return.
  static const std::vector<ExtRow> none;
  // Names are compared exactly, case included: "Service" gets three rows, "service" falls through
  // to the empty table.
  if (kind == "ComputeInstance") return compute_instance;
  if (kind == "ComputeProfile") return compute_profile;
  if (kind == "PaasUtility") return utility;
  if (kind == "Service") return service;
  if (kind == "ServiceProfile") return service_profile;
  if (kind == "Workspace") return workspace;
  return none;
}

}  // namespace tkctl::hub
