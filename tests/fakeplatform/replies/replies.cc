/*
 * Builds the JSON bodies for project look-ups and refusals. Nothing here sends a reply, so the
 * caller has to pair an error body with the HTTP status it names. The refusals share ErrorBody,
 * which fixes their shape in one place.
 */
#include "tests/fakeplatform/replies/replies.h"

#include <cctype>

#include <fmt/format.h>

namespace tkctl::fakeplatform {
namespace {

// The cast matters because std::tolower is undefined for negative char values.
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

nlohmann::json ErrorBody(int status, const std::string& code, const std::string& detail) {
  // The extra pair of braces makes "details" an array holding one object.
  return {{"status_code", status}, {"details", {{{"error_code", code}, {"detail", detail}, {"info", ""}}}}};
}

nlohmann::json SignatureRefusedBody(const std::string& reason) {
  return ErrorBody(401, "unauthorized", "signature verification failed: " + reason);
}

nlohmann::json NoRouteBody(const std::string& method, const std::string& path) {
  return ErrorBody(404, "not_found", fmt::format("no route for {} {}", method, path));
}

nlohmann::json ProjectNotFoundBody() { return ErrorBody(404, "not_found", "Failed to get project"); }

nlohmann::json NoPrivilegesBody() { return ErrorBody(403, "forbidden", "You do not have enough privileges"); }

nlohmann::json ProjectSearchBody(const std::vector<ProjectEntry>& projects, const std::string& q,
                                 const std::string* exact) {
  const std::string want = Lower(q);
  nlohmann::json results = nlohmann::json::array();
  for (const auto& p : projects) {
    // The exact name is compared with case and q must match as well: for "Dev" and "dev", q "DEV"
    // with exact "dev" leaves only "dev".
    if (exact != nullptr && p.name != *exact) continue;
    if (Lower(p.name).find(want) != std::string::npos) results.push_back(ProjectBody(p));
  }
  return {{"count", results.size()}, {"next", nullptr}, {"previous", nullptr}, {"results", results}};
}

nlohmann::json ProjectBody(const ProjectEntry& project) { return {{"id", project.id}, {"name", project.name}}; }

}  // namespace tkctl::fakeplatform
