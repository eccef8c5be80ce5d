/*
 * Builds the REST paths and bodies for a project's repositories and hands the requests to the
 * shared helpers for older documents. Create and update both put the caller's values on a record
 * through one merge, which starts from an empty record or from the stored one. Delete and a
 * merging update first look the name up by walking the pages of the list, while validation asks
 * for the record by its path. Errors go back to the caller, and no state is held between calls.
 */
#include "pkg/apps/repository/repository.h"

#include "utils/json/nlohmann.h"

#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::repository {
namespace {

// The server pages at most this many records at a time.
constexpr long long kPage = 10000;

std::string Collection(const std::string& project_id) {
  return "/v2/config/project/" + utils::PathSegment(project_id) + "/repository";
}
// Escaping keeps a name in one segment: "a/b" in project "p1" gives
// /v2/config/project/p1/repository/a%2Fb.
std::string One(const std::string& project_id, const std::string& name) {
  return Collection(project_id) + "/" + utils::PathSegment(name);
}

// Sets on the spec what the values give; the rest stays.
void Merge(models::RepositorySpec& spec, const RepositoryValues& v) {
  // What counts is whether a value is present, not what it is: an empty string or `false`
  // overwrites the stored field, and only nullopt leaves it alone.
  if (v.repository_type) spec.RepositoryType = *v.repository_type;
  if (v.endpoint) spec.Endpoint = *v.endpoint;
  if (v.insecure) spec.Insecure = *v.insecure;
  if (v.ca_cert) spec.CaCert = *v.ca_cert;
  // Credentials are replaced as a whole, username and password together, so a caller who changes
  // one must give both.
  if (v.user_pass) *spec.Credentials.UserPass.mutable_get() = *v.user_pass;
  if (v.ssh) *spec.Credentials.Ssh.mutable_get() = *v.ssh;
  // The list given takes the place of the stored agents; it isn't added to them.
  if (v.agent_names) spec.AgentNames = *v.agent_names;
  if (v.credential_type) spec.CredentialType = *v.credential_type;
}

}  // namespace

utils::Result<void> CreateRepository(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                     const RepositoryValues& values) {
  models::Repository rec;
  rec.TovikMeta.Name = name;
  Merge(rec.RepositorySpec, values);
  return documents::SendReadBack(cfg, Collection(project_id), "POST", rec);
}

utils::Result<std::vector<models::Repository>> ListRepos(const config::Config& cfg, const std::string& project_id,
                                                         long long limit, long long offset) {
  return documents::ListOlderPage<models::RepositoryList>(
      cfg, Collection(project_id), "?options.limit=%d&options.offset=%d", limit, offset,
      "there was an error while fetching repositories", rerror::CrudErr{"repository", "", "list", ""});
}

utils::Result<std::vector<models::Repository>> ListAllRepos(const config::Config& cfg, const std::string& project_id) {
  std::vector<models::Repository> all;
  // A page shorter than kPage is the last. With 10001 records the offsets are 0 and 10000, and the
  // second page holds one; with exactly 10000 a second, empty page is still fetched. A failure on
  // a later page drops what was gathered before it.
  for (long long offset = 0;; offset += kPage) {
    auto page = ListRepos(cfg, project_id, kPage, offset);
    if (!page) return std::unexpected(page.error());
    const bool full = static_cast<long long>(page->size()) >= kPage;
    all.insert(all.end(), std::make_move_iterator(page->begin()), std::make_move_iterator(page->end()));
    if (!full) return all;
  }
}

utils::Result<models::Repository> GetRepository(const config::Config& cfg, const std::string& name,
                                                const std::string& project_id) {
  // The name is searched for in the full list, so this costs a request for every page, where
  // GetRepositoryByName makes one request to the record's own path.
  return documents::FindNamed(ListAllRepos(cfg, project_id), "repository", name);
}

utils::Result<models::Repository> GetRepositoryByName(const config::Config& cfg, const std::string& name,
                                                      const std::string& project_id) {
  return documents::GetRecord<models::Repository>(cfg, One(project_id, name));
}

utils::Result<void> DeleteRepository(const config::Config& cfg, const std::string& name, const std::string& project_id) {
  // The path is built from the name of the record that was found. A look-up that fails is passed
  // on, and no DELETE is sent.
  return documents::DeleteFound(cfg, GetRepository(cfg, name, project_id),
                                [&](const std::string& found) { return One(project_id, found); });
}

utils::Result<void> UpdateRepository(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                     bool replace, const RepositoryValues& values) {
  models::Repository rec;
  // A replacement carries the repository's name too, not only the path.
  rec.TovikMeta.Name = name;
  if (!replace) {
    auto found = GetRepository(cfg, name, project_id);
    if (!found) return std::unexpected(found.error());
    // The whole stored record is taken over, so labels and other fields outside the spec are sent
    // back with it. Without this the PUT would carry only the name and the values given.
    rec = std::move(*found);
  }
  // On a replacement the spec is still empty here, so the merge yields just the caller's values.
  Merge(rec.RepositorySpec, values);
  return documents::SendReadBack(cfg, One(project_id, name), "PUT", rec);
}

utils::Result<models::RepositoryValidationResponse> ValidateRepository(const config::Config& cfg,
                                                                       const std::string& name,
                                                                       const std::string& project_id) {
  // Asking for the repository first makes a missing one fail with the look-up's error, before any
  // validation is requested.
  if (auto found = GetRepositoryByName(cfg, name, project_id); !found) return std::unexpected(found.error());
  return documents::GetRecord<models::RepositoryValidationResponse>(cfg, One(project_id, name) + "/validate");
}

}  // namespace tkctl::repository
