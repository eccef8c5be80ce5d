#include "pkg/services/share/projects.h"

#include "proto/models/user.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::share {

// Each look-up reply is read as a project page, as every project look-up by name is: a reply
// of another shape, a page that counts or holds no project, or a project without an id all
// end the list at that name, so that no id the reply did not give goes into the request.
utils::Result<std::vector<std::string>> GetProjectIdListFromProjectsString(const authprofile::Profile& profile,
                                                                           const std::string& names) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (true) {
    const size_t comma = names.find(',', start);
    const std::string name = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    auto reply = profile.AuthAndRequest("/auth/v1/projects/?name=" + utils::QueryEscape(name), "GET", std::nullopt);
    models::ProjectResponse page;
    if (!reply || !page.UnmarshalJSON(*reply) || page.Count == 0 || page.Results.empty() ||
        page.Results.front().ID.empty())
      return utils::Fail(utils::gofmt::Sprintf("project %s was not found", name));
    ids.push_back(std::move(page.Results.front().ID));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

}  // namespace tkctl::share
