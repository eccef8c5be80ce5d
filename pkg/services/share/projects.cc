#include "pkg/services/share/projects.h"

#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/url.h"

namespace tkctl::share {

utils::Result<std::vector<std::string>> GetProjectIdListFromProjectsString(const authprofile::Profile& profile,
                                                                           const std::string& names) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (true) {
    const size_t comma = names.find(',', start);
    const std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto missing = [&] { return utils::Fail(utils::gofmt::Sprintf("project %s was not found", name)); };
    auto reply = profile.AuthAndRequest("/auth/v1/projects/?name=" + utils::QueryEscape(name), "GET", std::nullopt);
    if (!reply) return missing();
    auto parsed = utils::json::Parse(*reply);
    if (!parsed || !parsed->is_object() || !parsed->contains("results")) return missing();
    const auto& results = (*parsed)["results"];
    if (!results.is_array() || results.empty() || !results[0].is_object() || !results[0].contains("id") ||
        !results[0]["id"].is_string())
      return missing();
    ids.push_back(results[0]["id"].get<std::string>());
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

}  // namespace tkctl::share
