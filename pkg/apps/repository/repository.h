// The repository client on the signed REST transport: the Git and Helm repositories of a
// project, created, listed (every page), found by name, updated, deleted and validated. It
// prints nothing; the commands and the multi-document apply present what it returns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "proto/models/repository.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::repository {

// What a caller sets on a repository. Values left unset (nullopt) keep what the platform
// holds when an update merges.
struct RepositoryValues {
  std::optional<std::string> repository_type{};
  std::optional<std::string> endpoint{};
  std::optional<bool> insecure{};
  std::optional<std::string> ca_cert{};
  std::optional<models::RepoUserPassCredentials> user_pass{};
  std::optional<models::RepoSSHCredentials> ssh{};
  std::optional<std::vector<std::string>> agent_names{};
  std::optional<std::string> credential_type{};
};

utils::Result<void> CreateRepository(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                     const RepositoryValues& values);

// One page: "provided limit (%d) or offset (%d) cannot be negative" before any request.
utils::Result<std::vector<models::Repository>> ListRepos(const config::Config& cfg, const std::string& project_id,
                                                         long long limit, long long offset);
// Every page, 10000 records at a time, until a page comes back short.
utils::Result<std::vector<models::Repository>> ListAllRepos(const config::Config& cfg, const std::string& project_id);

// The record whose name equals the name exactly; ResourceNotFound of type "repository".
utils::Result<models::Repository> GetRepository(const config::Config& cfg, const std::string& name,
                                                const std::string& project_id);
utils::Result<models::Repository> GetRepositoryByName(const config::Config& cfg, const std::string& name,
                                                      const std::string& project_id);
utils::Result<void> DeleteRepository(const config::Config& cfg, const std::string& name, const std::string& project_id);

// Without `replace`, the current record is fetched and the values given are merged into its
// spec (what was not given stays); with it, the values are sent as the whole spec and
// nothing is fetched.
utils::Result<void> UpdateRepository(const config::Config& cfg, const std::string& name, const std::string& project_id,
                                     bool replace, const RepositoryValues& values);

utils::Result<models::RepositoryValidationResponse> ValidateRepository(const config::Config& cfg,
                                                                       const std::string& name,
                                                                       const std::string& project_id);

}  // namespace tkctl::repository
