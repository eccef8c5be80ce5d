// The bodies the fake platform answers the project look-ups and refused requests with, as the
// platform writes them: {"status_code": <n>, "details": [{"error_code", "detail", "info"}]} for
// an error, {"count", "next", "previous", "results": [{"id", "name"}]} for the search.
#pragma once

#include <string>
#include <vector>

#include "utils/json/nlohmann.h"

namespace tkctl::fakeplatform {

struct ProjectEntry {
  std::string id;
  std::string name;
};

nlohmann::json ErrorBody(int status, const std::string& code, const std::string& detail);
// 401: a signed path whose request does not verify, for the verifier's reason.
nlohmann::json SignatureRefusedBody(const std::string& reason);
// 404: a method and path that no route answers.
nlohmann::json NoRouteBody(const std::string& method, const std::string& path);
// 404: a project id the store lacks.
nlohmann::json ProjectNotFoundBody();
// 403: the namespaces of a project the key may not use.
nlohmann::json NoPrivilegesBody();

// The search's reply: the projects whose name holds q in any case, in the order given; with
// `exact`, only those of exactly that name.
nlohmann::json ProjectSearchBody(const std::vector<ProjectEntry>& projects, const std::string& q,
                                 const std::string* exact = nullptr);
// The look-up's reply about one project.
nlohmann::json ProjectBody(const ProjectEntry& project);

}  // namespace tkctl::fakeplatform
