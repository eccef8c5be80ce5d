/*
 * Turns a repository document into the set of values the REST client takes, and chooses whether
 * they create, merge into or replace a record. The shared sender for older documents is given two
 * functions: one that checks the document and reads its values, and one that sends those values
 * under the name and project it passes on. The first check that fails ends the reading, so the
 * values reach the client complete or not at all.
 */
#include "pkg/apps/repository/document.h"

#include <fstream>
#include <sstream>

#include "pkg/apps/repository/repository.h"
#include "pkg/services/documents/older.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/fields.h"

namespace tkctl::repository {
namespace {

using utils::gofmt::Sprintf;
using utils::json::At;
using utils::json::Member;
using utils::json::TextField;
using DocValue = utils::json::Value;

// Opened as binary so that the key's bytes, line ends included, are sent as they stand in the
// file. An empty file gives an empty string, not an error.
utils::Result<std::string> ReadKeyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return utils::Fail(Sprintf("open %s: no such file or directory", path));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return utils::Fail(Sprintf("read %s: input/output error", path));
  return bytes.str();
}

// The values the document sets, after its checks.
utils::Result<RepositoryValues> ValuesOf(const DocValue& doc) {
  const DocValue& spec = Member(doc, "spec");
  RepositoryValues v;
  v.repository_type = TextField(Member(spec, "repositoryType"));
  // The match is exact, case included: "gitrepository" is refused.
  if (*v.repository_type != "GitRepository" && *v.repository_type != "HelmRepository")
    return utils::Fail(Sprintf("invalid repositoryType %s, must one of [%s]", *v.repository_type,
                               "GitRepository|HelmRepository"));
  v.credential_type = TextField(Member(spec, "credentialType"));
  const std::string& cred = *v.credential_type;
  // "CredentialTypeNotSet" passes but enters neither branch below, so ssh and user_pass stay
  // unset. An update that merges then changes the credential type and leaves the stored
  // credentials as they are.
  if (cred != "UserPassCredential" && cred != "SSHCredential" && cred != "CredentialTypeNotSet")
    return utils::Fail(Sprintf("invalid repository.CredentialType %s, must one of [%s]", cred,
                               "UserPassCredential|SSHCredential|CredentialTypeNotSet"));
  if (cred == "SSHCredential") {
    const DocValue& ssh = At(spec, {"credentials", "ssh"});
    const std::string inline_key = TextField(Member(ssh, "sshPrivateKey"));
    const std::string key_file = TextField(Member(ssh, "sshPrivateKeyFile"));
    // An empty string counts as not given: an inline key of "" beside a key file is accepted, and
    // the file is used.
    if (!inline_key.empty() && !key_file.empty())
      return utils::Fail(
          "Found multiple values for ssh private key. Please specify either \"sshPrivateKey\" or "
          "\"sshPrivateKeyFile\"");
    models::RepoSSHCredentials key;
    if (!key_file.empty()) {
      auto bytes = ReadKeyFile(key_file);
      if (!bytes) return std::unexpected(bytes.error());
      key.SshPrivateKey = std::move(*bytes);
    } else {
      key.SshPrivateKey = inline_key;
    }
    v.ssh = std::move(key);
  } else if (cred == "UserPassCredential") {
    const DocValue& up = At(spec, {"credentials", "userPass"});
    models::RepoUserPassCredentials pass;
    pass.Username = TextField(Member(up, "username"));
    pass.Password = TextField(Member(up, "password"));
    v.user_pass = std::move(pass);
  }
  // The endpoint, CA certificate and agent names are set whether or not the document has them. A
  // merging update therefore writes all three over the stored record, unlike a caller that leaves
  // values at nullopt.
  v.endpoint = TextField(Member(spec, "endpoint"));
  v.insecure = utils::json::BoolField(Member(spec, "insecure"));
  v.ca_cert = TextField(Member(spec, "caCert"));
  std::vector<std::string> agents;
  for (const auto& a : utils::json::ListField(Member(spec, "agentNames"))) agents.push_back(TextField(a));
  v.agent_names = std::move(agents);
  return v;
}

}  // namespace

utils::Result<void> SendRepositoryDocument(const config::Config& cfg, const std::string& project_id,
                                           std::string_view document, RepositoryDocumentUse use,
                                           std::ostream& messages) {
  const bool create = use == RepositoryDocumentUse::kCreate;
  // The sending function holds references to this call's arguments, so it may be run only while
  // this call lasts.
  return documents::SendOlderDocument(
      cfg, project_id, document, models::Repository::kTable, ValuesOf,
      [&](const std::string& name, const std::string& project, const RepositoryValues& values) {
        return create ? CreateRepository(cfg, name, project, values)
                      : UpdateRepository(cfg, name, project, use == RepositoryDocumentUse::kReplace, values);
      },
      create ? documents::OutcomeLines{"Failed to create Repository: %s\n", "Successfully created repository: %s\n"}
             : documents::OutcomeLines{"Failed to update Repository: %s\n",
                                       "Successfully created/updated Repository: %s\n"},
      messages);
}

}  // namespace tkctl::repository
