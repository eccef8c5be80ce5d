// The organisation routes of the fake platform: users (search, records, roles, API keys,
// key validity), the organisation and its SSO accounts, groups with their members and
// project associations, the role list (paged), project deletion, project namespaces on the
// v2 config service, identity providers, relay networks with their manifests, and access
// reports with their downloads. Every request is journaled as usual; tests script other
// replies with Script.
#pragma once

#include "utils/json/nlohmann.h"
#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// The organisation's id is "org-1".
void InstallOrgRoad(FakePlatform& server);

// A local user (reply of the search and of the user record); its roles and API keys.
void PutUser(FakePlatform& server, const std::string& id, const std::string& username);
void SetUserRoles(FakePlatform& server, const std::string& id, const nlohmann::json& roles);
void SetUserAPIKeys(FakePlatform& server, const std::string& id, const nlohmann::json& keys);
// An SSO account of the organisation ({"accountID", "userName", ...}).
void PutSSOUser(FakePlatform& server, const nlohmann::json& account);
// A group; its project associations (the reply of /groups/<id>/projects/).
void PutGroup(FakePlatform& server, const std::string& id, const std::string& name);
void SetGroupAssociations(FakePlatform& server, const std::string& id, const nlohmann::json& associations);
// A role the platform offers; listed in the order added.
void PutRole(FakePlatform& server, const nlohmann::json& role);
// A namespace of a project (by the project's id).
void PutProjectNamespace(FakePlatform& server, const std::string& project_id, const std::string& id,
                         const std::string& name);
// An identity provider ({"id", "name", ...}); listed in the order added.
void PutIdp(FakePlatform& server, const nlohmann::json& idp);
// A relay network record (by metadata.name) and the manifests it hands out.
void PutRelay(FakePlatform& server, const nlohmann::json& relay);
void SetRelayManifest(FakePlatform& server, const std::string& manifest);
// A generated access report ({"reportID", "file_name", ...}), the file it downloads as, and
// the Content-Disposition of its download.
void PutAccessReport(FakePlatform& server, const nlohmann::json& report, const std::string& content,
                     const std::string& disposition);

}  // namespace tkctl::fakeplatform
