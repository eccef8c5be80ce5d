// `create credential <provider>` and `update credential <provider>` on the REST road: the
// secret material of one provider built from flags (secrets also from the environment or a
// file) or from a credentials file, checked before anything is sent.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "pkg/infra/cloudprovider/cloudprovider.h"
#include "pkg/commands/credentials/secret_flags.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/infragateway/infragateway.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

// These are the words typed after --cred-type. The constants of the same names in cloudprovider
// are the codes that get sent, so the qualified and the bare name are not interchangeable.
constexpr char kClusterProvisioning[] = "cluster-provisioning";
constexpr char kDataBackup[] = "data-backup";

// The purpose code of a --cred-type value, or 0 when it names none.
int Purpose(const std::string& cred_type) {
  if (cred_type == kClusterProvisioning) return cloudprovider::kClusterProvisioning;
  if (cred_type == kDataBackup) return cloudprovider::kDataBackup;
  // Callers treat 0 as a failure, so no real purpose may have that code. The match is exact:
  // "Data-Backup" also ends here.
  return 0;
}

// Standard UUID texts: hyphenated, braced, "urn:uuid:" prefixed, or 32 bare hex digits.
bool IsUUID(std::string_view s) {
  // The prefix is 9 characters long, and what follows it may be either the 36-character or the
  // 32-digit form. Braces are taken off only round the 36-character form: 38 - 2 = 36.
  if (s.starts_with("urn:uuid:")) s.remove_prefix(9);
  else if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  // isxdigit is undefined for negative values other than EOF and char may be signed, so the cast
  // must stay.
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (s.size() == 32) {
    for (char c : s)
      if (!hex(c)) return false;
    return true;
  }
  // The 32-digit form has returned by now, which leaves 32 digits plus 4 hyphens.
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    // The groups have 8, 4, 4, 4 and 12 digits, so the hyphens stand at 8, 8 + 5 = 13, 18 and 23.
    // A hyphen elsewhere fails, as does a digit at these places.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !hex(s[i])) return false;
  }
  return true;
}

// Reports the first bad id in the order client, subscription, tenant. Only the form of each id is
// tested, not whether it exists.
utils::Result<void> AzureIDs(const std::string& client, const std::string& subscription, const std::string& tenant) {
  if (!IsUUID(client)) return utils::Fail("client ID is not a valid UUID");
  if (!IsUUID(subscription)) return utils::Fail("subscription ID is not a valid UUID");
  if (!IsUUID(tenant)) return utils::Fail("tenant ID is not a valid UUID");
  return {};
}

// A role ARN excludes the access-key flags; any access-key flag needs both the key and the
// secret.
utils::Result<void> AccessKeyRule(cli::Command& cmd) {
  // Run ResolveSecrets before this: a key that comes from --secret-key-env or --secret-key-file
  // counts as given only once it has been resolved.
  const bool access = Given(cmd, "access-key") || Given(cmd, "secret-key") || Given(cmd, "session-token");
  if (Given(cmd, "role-arn") && access) return utils::Fail(Sprintf("cannot use --%s with the access key flags", "role-arn"));
  if (access) {
    // Marking a flag reports nothing by itself; it matters only to a check of required flags made
    // after this call. With --session-token alone, both the key and the secret become required.
    Require(cmd, "access-key");
    Require(cmd, "secret-key");
  }
  return {};
}

// Keeps the error of a result and drops its value, since Run tells its caller only of success or
// failure.
utils::Result<void> Discard(const auto& result) {
  if (!result) return std::unexpected(result.error());
  return {};
}

// Common ground of the provider commands. AddFlags binds the fields to flags, Validate resolves
// the secrets where there are some, and Run sends the fields. The order matters, because a secret
// from the environment or a file is in its field only after ResolveSecrets.
class CredentialCommand : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;

 protected:
  // Call this once per run. It marks the secret's own flag as changed, so a second call would
  // count that flag beside the -env or -file one and refuse the pair.
  utils::Result<void> ResolveSecrets(cli::Command& cmd) { return secrets_.Resolve(cmd, factory_.Streams().in); }
  utils::Result<std::string> FlagProject(cli::Command& cmd) { return commands::GetProjectIdFromFlagAndConfig(cmd); }
  // Unlike FlagProject, this takes no command and so sees only the configured id. The reference
  // points into the configuration.
  const std::string& ConfigProject() { return factory_.Config().ProjectID; }

  SecretFlags secrets_;
};

// The AWS and MinIO commands: a role (ARN and external id) or an access key (key, secret
// and optional session token); the help texts differ per command.
class KeyOptionsBase : public CredentialCommand {
 public:
  using CredentialCommand::CredentialCommand;

 protected:
  // All fields share one type, so callers name them in the initializer; swapped texts would
  // compile unnoticed.
  struct Usages {
    const char *role_arn, *external_id, *access_key, *secret_key, *session_token;
  };
  // The access key is an ordinary flag. The secret key and the session token go through secrets_,
  // which adds their -env and -file forms, so these two fields are complete only after
  // ResolveSecrets.
  void AddKeyFlags(cli::Command& cmd, const Usages& u) {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&role_arn_, "role-arn", "", "", u.role_arn);
    f.StringVar(&external_id_, "external-id", "", "", u.external_id);
    f.StringVar(&access_key_, "access-key", "", "", u.access_key);
    secrets_.Add(cmd, &secret_key_, "secret-key", u.secret_key);
    secrets_.Add(cmd, &session_token_, "session-token", u.session_token);
  }
  std::string role_arn_, external_id_, access_key_, secret_key_, session_token_;
};

// Adds the purpose to the key flags. It is kept out of KeyOptionsBase because the MinIO command
// shares that class and sends no purpose.
class AWSOptionsBase : public KeyOptionsBase {
 public:
  using KeyOptionsBase::KeyOptionsBase;

 protected:
  void AddAWSFlags(cli::Command& cmd, const Usages& u) {
    cmd.PersistentFlags().StringVar(&cred_type_, "cred-type", "", "",
                                    "Either \"cluster-provisioning\" or \"data-backup\" (Required)");
    // The flag has to be defined first, as Require passes over an unknown name without an error.
    Require(cmd, "cred-type");
    AddKeyFlags(cmd, u);
  }
  // Turns the 0 of Purpose into an error, so that Run stops before it sends anything: "backup"
  // fails, "data-backup" yields its code.
  utils::Result<int> CheckedPurpose() const {
    const int purpose = Purpose(cred_type_);
    if (purpose == 0) return utils::Fail(Sprintf("Credential type can be either %s or %s", kDataBackup, kClusterProvisioning));
    return purpose;
  }

  std::string cred_type_;
};

// Creates a role credential or an access-key credential. Validate refuses flags of both kinds
// together, so Run can choose by role_arn_ alone.
class CreateCredentialAWSOptions : public AWSOptionsBase {
 public:
  using AWSOptionsBase::AWSOptionsBase;
  void AddFlags(cli::Command& cmd) override {
    AddAWSFlags(cmd, {.role_arn = "AWS Role ARN",
                      .external_id = "External Id",
                      .access_key = "AWS IAM Access Key",
                      .secret_key = "AWS IAM Secret Access Key",
                      .session_token = "Session Token"});
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    // This comes first because AccessKeyRule looks at the secret flags, which are marked as given
    // here when their value has another source.
    if (auto r = ResolveSecrets(cmd); !r) return r;
    return AccessKeyRule(cmd);
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto purpose = CheckedPurpose();
    if (!purpose) return std::unexpected(purpose.error());
    // The role ARN decides the kind of credential. This branch sends the external id and no keys;
    // the one below sends the keys and no external id.
    if (!role_arn_.empty())
      return Discard(cloudprovider::CreateAWSCloudRoleCredentials(factory_.Config(), args[0], ConfigProject(),
                                                                  role_arn_, external_id_, *purpose));
    return Discard(cloudprovider::CreateAWSCloudAccessKeyCredentials(factory_.Config(), args[0], ConfigProject(),
                                                                     access_key_, secret_key_,
                                                                     *purpose, session_token_));
  }
};
TKCTL_REGISTER_OPTIONS(CreateCredentialAWSOptions);

class UpdateCredentialAWSOptions : public AWSOptionsBase {
 public:
  using AWSOptionsBase::AWSOptionsBase;
  void AddFlags(cli::Command& cmd) override {
    AddAWSFlags(cmd, {.role_arn = "AWS Role ARN. Cannot be used with the rest of flags",
                      .external_id = "External ID. Cannot be used with AWS IAM Access Key",
                      .access_key = "AWS IAM Access Key. Cannot be used with Role ARN",
                      .secret_key = "AWS IAM Secret Access Key. Cannot be used with Role ARN",
                      .session_token = "Session Token. Cannot be used with Role ARN"});
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = ResolveSecrets(cmd); !r) return r;
    // Given asks whether a flag was set, not what it holds, so one of these is enough even with an
    // empty text. Secrets from the environment or a file count too, since they have been resolved
    // above.
    for (const char* name : {"role-arn", "access-key", "secret-key", "cred-type", "session-token"})
      if (Given(cmd, name)) return {};
    return utils::Fail("must provide one of the flags to update credentials");
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    // Project and purpose are both settled before the branch, so an error in either ends the
    // command with no update sent.
    auto project = FlagProject(cmd);
    if (!project) return std::unexpected(project.error());
    auto purpose = CheckedPurpose();
    if (!purpose) return std::unexpected(purpose.error());
    if (!role_arn_.empty())
      return Discard(cloudprovider::UpdateAWSCloudRoleCredentials(factory_.Config(), args[0], *project, role_arn_,
                                                                  external_id_, *purpose));
    return Discard(cloudprovider::UpdateAWSCloudAccessKeyCredentials(factory_.Config(), args[0], *project,
                                                                     access_key_, secret_key_,
                                                                     *purpose, session_token_));
  }
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialAWSOptions);

class AzureOptionsBase : public CredentialCommand {
 public:
  using CredentialCommand::CredentialCommand;

 protected:
  void AddAzureFlags(cli::Command& cmd) {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&client_id_, "client-id", "", "", "Client ID of the service principal");
    secrets_.Add(cmd, &client_secret_, "client-secret", "Client secret for the service principal");
    f.StringVar(&subscription_id_, "subscription-id", "", "", "Subscription ID for cluster deployment");
    f.StringVar(&tenant_id_, "tenant-id", "", "", "Tenant ID of the service principal");
    // The requirement on client-secret concerns the main flag. ResolveSecrets sets that flag for
    // the -env and -file forms as well, so they meet the requirement once Validate has run.
    for (const char* name : {"client-id", "client-secret", "subscription-id", "tenant-id"}) Require(cmd, name);
  }
  // cred_type_ has a flag only in the create command. In the update command it stays empty and is
  // not sent.
  std::string cred_type_, client_id_, client_secret_, subscription_id_, tenant_id_;
};

class CreateCredentialAzureOptions : public AzureOptionsBase {
 public:
  using AzureOptionsBase::AzureOptionsBase;
  void AddFlags(cli::Command& cmd) override {
    cmd.PersistentFlags().StringVar(&cred_type_, "cred-type", "", "",
                                    "Credentials Type. Valid values are: \"cluster-provisioning\" or \"data-backup\"");
    Require(cmd, "cred-type");
    AddAzureFlags(cmd);
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = ResolveSecrets(cmd); !r) return r;
    // Run calls Purpose again without testing the result and relies on this check to keep 0 out of
    // the request.
    if (Purpose(cred_type_) == 0)
      return utils::Fail(Sprintf("credential type can be either %s or %s", kDataBackup, kClusterProvisioning));
    return AzureIDs(client_id_, subscription_id_, tenant_id_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = FlagProject(cmd);
    if (!project) return std::unexpected(project.error());
    return Discard(cloudprovider::CreateAzureCloudCredentials(factory_.Config(), args[0], *project, client_id_,
                                                              client_secret_,
                                                              Purpose(cred_type_), subscription_id_, tenant_id_));
  }
};
TKCTL_REGISTER_OPTIONS(CreateCredentialAzureOptions);

class UpdateCredentialAzureOptions : public AzureOptionsBase {
 public:
  using AzureOptionsBase::AzureOptionsBase;
  // No --cred-type here: the update operation takes no purpose.
  void AddFlags(cli::Command& cmd) override { AddAzureFlags(cmd); }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = ResolveSecrets(cmd); !r) return r;
    return AzureIDs(client_id_, subscription_id_, tenant_id_);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = FlagProject(cmd);
    if (!project) return std::unexpected(project.error());
    return Discard(cloudprovider::UpdateAzureCloudCredentials(factory_.Config(), args[0], *project, client_id_,
                                                              client_secret_,
                                                              subscription_id_, tenant_id_));
  }
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialAzureOptions);

// The GCP commands: the second argument names a service-account document (a JSON object),
// sent as it is by the create or the update operation.
using GCPSend = utils::Result<models::CloudProvider> (*)(const config::Config&, const std::string&, const std::string&,
                                                        const std::string&);

// The operation is a template argument, so create and update become two distinct types that share
// the checks and the reading. args[0] is the credential's name and args[1] the path, so the
// commands must demand two arguments.
template <GCPSend Send>
class GCPOptions : public CredentialCommand {
 public:
  using CredentialCommand::CredentialCommand;
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    std::error_code ec;
    const auto status = std::filesystem::status(args[1], ec);
    // A missing file can set ec as well, so it is tested first to get its own message. The test of
    // ec then covers other failures, such as a parent directory that may not be searched.
    if (status.type() == std::filesystem::file_type::not_found)
      return utils::Fail(Sprintf("path %s does not exist: stat %s: no such file or directory", args[1], args[1]));
    if (ec) return utils::Fail(Sprintf("stat %s: %s", args[1], ec.message()));
    if (std::filesystem::is_directory(status)) return utils::Fail(Sprintf("path %s cannot be a dir", args[1]));
    return {};
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    // Validate looked only at the status of the path, which needs no right to read the file, so
    // opening it can still fail.
    std::ifstream file(args[1], std::ios::binary);
    if (!file) return utils::Fail(Sprintf("open %s: cannot read the file", args[1]));
    std::ostringstream buf;
    buf << file.rdbuf();
    // Parsing serves only as a check. A text such as [1] is valid JSON but is refused below
    // because it is an array.
    auto parsed = utils::json::Parse(buf.str());
    if (!parsed) return std::unexpected(parsed.error());
    if (!parsed->is_object()) return utils::Fail("json: cannot unmarshal the credentials file into an object");
    // Sends the text as read, not a dump of the parsed value, so key order and spacing stay as
    // they are in the file.
    return Discard(Send(factory_.Config(), args[0], ConfigProject(), buf.str()));
  }
};

using CreateCredentialGCPOptions = GCPOptions<&cloudprovider::CreateGCPCloudRoleCredentials>;
using UpdateCredentialGCPOptions = GCPOptions<&cloudprovider::UpdateGCPCloudRoleCredentials>;
TKCTL_REGISTER_OPTIONS(CreateCredentialGCPOptions);
TKCTL_REGISTER_OPTIONS(UpdateCredentialGCPOptions);

class CreateCredentialMinioOptions : public KeyOptionsBase {
 public:
  using KeyOptionsBase::KeyOptionsBase;
  void AddFlags(cli::Command& cmd) override {
    AddKeyFlags(cmd, {.role_arn = "Minio Role ARN",
                      .external_id = "External Id",
                      .access_key = "Minio IAM Access Key",
                      .secret_key = "Minio IAM Secret Access Key",
                      .session_token = "Session Token"});
  }
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = ResolveSecrets(cmd); !r) return r;
    // True when exactly one of the two is given: a role ARN without an external id makes true !=
    // false and fails, while both or neither pass. The AWS commands have no such rule.
    if (Given(cmd, "role-arn") != Given(cmd, "external-id"))
      return utils::Fail(Sprintf("must provide flag --%s with flag --%s", "role-arn", "external-id"));
    return AccessKeyRule(cmd);
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    // As with AWS, a role ARN selects the role operation, but no purpose is passed.
    if (!role_arn_.empty())
      return Discard(cloudprovider::CreateMinioCloudRoleCredentials(factory_.Config(), args[0], ConfigProject(),
                                                                    role_arn_, external_id_));
    return Discard(cloudprovider::CreateMinioCloudAccessKeyCredentials(factory_.Config(), args[0], ConfigProject(),
                                                                       access_key_,
                                                                       secret_key_, session_token_));
  }
};
TKCTL_REGISTER_OPTIONS(CreateCredentialMinioOptions);

class VsphereOptionsBase : public CredentialCommand {
 public:
  using CredentialCommand::CredentialCommand;
  // No flag is marked as required here. The derived Validate methods call EachGiven instead, which
  // words the error itself.
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.PersistentFlags();
    f.StringVar(&username_, "username", "", "", "Vcenter login username");
    secrets_.Add(cmd, &password_, "password", "Vcenter login password");
    f.StringVar(&server_, "vsphere-server", "", "", "Vcenter server url or IP");
    f.StringVar(&gateway_, "gateway", "", "", "Gateway Name");
  }

 protected:
  // Stops at the first missing flag in the order of kFlags. A password from the environment or a
  // file counts only if ResolveSecrets ran before.
  static utils::Result<void> EachGiven(const cli::Command& cmd) {
    for (const char* name : kFlags)
      if (!Given(cmd, name)) return utils::Fail(Sprintf("must provide flag --%s", name));
    return {};
  }
  // The text form of the gateway's id.
  utils::Result<std::string> GatewayID() {
    // --gateway holds a name while the credential operations take an id, so a failed lookup ends
    // the command before they are called.
    auto gw = infragateway::Get(factory_.Logger(), factory_.Config(), gateway_);
    if (!gw) return std::unexpected(gw.error());
    // Both arms yield a new value, which the const reference keeps alive to the end of the method.
    // Without metadata, or without an id in it, the value is null.
    const auto& id = gw->doc.contains("metadata") ? gw->doc["metadata"].value("id", utils::json::Value()) : utils::json::Value();
    // A string is taken out as it is, because dump would put quotes round it. A number goes
    // through dump, so 42 becomes "42", and null becomes an empty text.
    if (id.is_string()) return id.get<std::string>();
    if (id.is_null()) return std::string();
    return id.dump();
  }

  // These must match the names in AddFlags. Given is false for an unknown flag, so a misspelt
  // entry would make EachGiven fail on every run.
  static constexpr const char* kFlags[] = {"username", "password", "vsphere-server", "gateway"};
  std::string username_, password_, server_, gateway_;
};

class CreateCredentialVsphereOptions : public VsphereOptionsBase {
 public:
  using VsphereOptionsBase::VsphereOptionsBase;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = ResolveSecrets(cmd); !r) return r;
    return EachGiven(cmd);
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto gw = GatewayID();
    if (!gw) return std::unexpected(gw.error());
    // There is no --cred-type for vSphere; the purpose is fixed to cluster provisioning.
    auto created = cloudprovider::CreateVsphereCloudCredentials(factory_.Config(), args[0], ConfigProject(),
                                                                username_, password_,
                                                                cloudprovider::kClusterProvisioning, server_, *gw);
    // Discard is not used here because success prints a message too, and that must wait until the
    // error is ruled out.
    if (!created) return std::unexpected(created.error());
    factory_.Streams().out << "Request submitted successfully to create credentials\n";
    return {};
  }
};
TKCTL_REGISTER_OPTIONS(CreateCredentialVsphereOptions);

class UpdateCredentialVsphereOptions : public VsphereOptionsBase {
 public:
  using VsphereOptionsBase::VsphereOptionsBase;
  utils::Result<void> Validate(cli::Command& cmd, const cli::Args&) override {
    if (auto r = ResolveSecrets(cmd); !r) return r;
    bool any = false;
    // Tells no flags at all from an incomplete set. With --username alone, any becomes true and
    // EachGiven then names --password as missing.
    for (const char* name : kFlags) any = any || Given(cmd, name);
    if (!any) return utils::Fail("must provide one of the flags to update credentials");
    return EachGiven(cmd);
  }
  utils::Result<void> Run(cli::Command& cmd, const cli::Args& args) override {
    auto project = FlagProject(cmd);
    if (!project) return std::unexpected(project.error());
    auto gw = GatewayID();
    if (!gw) return std::unexpected(gw.error());
    // Printed before the request, so the line appears even when the update fails.
    factory_.Streams().out << "gatewayId " << *gw << "\n";
    return Discard(cloudprovider::UpdateVsphereCloudCredentials(factory_.Config(), args[0], *project, username_,
                                                                password_, server_, *gw));
  }
};
TKCTL_REGISTER_OPTIONS(UpdateCredentialVsphereOptions);

}  // namespace
}  // namespace tkctl::commands::credentials
