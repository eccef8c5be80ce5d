#include "pkg/commands/credentials/common.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "pkg/infra/infragateway/infragateway.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands::credentials {
namespace {

using utils::gofmt::Sprintf;

// Standard UUID texts: hyphenated, braced, "urn:uuid:" prefixed, or 32 bare hex digits.
bool IsUUID(std::string_view s) {
  if (s.starts_with("urn:uuid:")) s.remove_prefix(9);
  else if (s.size() == 38 && s.front() == '{' && s.back() == '}') s = s.substr(1, 36);
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (s.size() == 32) {
    for (char c : s)
      if (!hex(c)) return false;
    return true;
  }
  if (s.size() != 36) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !hex(s[i])) return false;
  }
  return true;
}

constexpr const char* kVsphereFlags[] = {"username", "password", "vsphere-server", "gateway"};

}  // namespace

int Purpose(const std::string& cred_type) {
  if (cred_type == kClusterProvisioning) return cloudprovider::kClusterProvisioning;
  if (cred_type == kDataBackup) return cloudprovider::kDataBackup;
  return 0;
}

void AddTextFlags(cli::Command& cmd, SecretFlags& secrets, std::initializer_list<TextFlag> flags) {
  for (const auto& f : flags) {
    if (f.secret) {
      secrets.Add(cmd, f.target, f.name, f.usage);
    } else {
      cmd.PersistentFlags().StringVar(f.target, f.name, "", "", f.usage);
    }
  }
}

void AddAWSCredTypeFlag(cli::Command& cmd, std::string* cred_type) {
  cmd.PersistentFlags().StringVar(cred_type, "cred-type", "", "",
                                  "Either \"cluster-provisioning\" or \"data-backup\" (Required)");
  Require(cmd, "cred-type");
}

utils::Result<int> AWSPurpose(const std::string& cred_type) {
  const int purpose = Purpose(cred_type);
  if (purpose == 0) return utils::Fail(Sprintf("Credential type can be either %s or %s", kDataBackup, kClusterProvisioning));
  return purpose;
}

void AddKeyFlags(cli::Command& cmd, SecretFlags& secrets, KeyFlags& key, KeyTexts texts) {
  struct Usages {
    const char *role_arn, *external_id, *access_key, *secret_key, *session_token;
  };
  static constexpr Usages kAWSCreate = {"AWS Role ARN", "External Id", "AWS IAM Access Key",
                                        "AWS IAM Secret Access Key", "Session Token"};
  static constexpr Usages kAWSUpdate = {"AWS Role ARN. Cannot be used with the rest of flags",
                                        "External ID. Cannot be used with AWS IAM Access Key",
                                        "AWS IAM Access Key. Cannot be used with Role ARN",
                                        "AWS IAM Secret Access Key. Cannot be used with Role ARN",
                                        "Session Token. Cannot be used with Role ARN"};
  static constexpr Usages kMinio = {"Minio Role ARN", "External Id", "Minio IAM Access Key",
                                    "Minio IAM Secret Access Key", "Session Token"};
  const Usages& u = texts == KeyTexts::kAWSCreate ? kAWSCreate : texts == KeyTexts::kAWSUpdate ? kAWSUpdate : kMinio;
  AddTextFlags(cmd, secrets,
               {{&key.role_arn, "role-arn", u.role_arn},
                {&key.external_id, "external-id", u.external_id},
                {&key.access_key, "access-key", u.access_key},
                {&key.secret_key, "secret-key", u.secret_key, true},
                {&key.session_token, "session-token", u.session_token, true}});
}

utils::Result<void> AccessKeyRule(cli::Command& cmd) {
  const bool access = Given(cmd, "access-key") || Given(cmd, "secret-key") || Given(cmd, "session-token");
  if (Given(cmd, "role-arn") && access) return utils::Fail(Sprintf("cannot use --%s with the access key flags", "role-arn"));
  if (access) {
    Require(cmd, "access-key");
    Require(cmd, "secret-key");
  }
  return {};
}

void AddAzureFlags(cli::Command& cmd, SecretFlags& secrets, AzureFlags& azure) {
  AddTextFlags(cmd, secrets,
               {{&azure.client_id, "client-id", "Client ID of the service principal"},
                {&azure.client_secret, "client-secret", "Client secret for the service principal", true},
                {&azure.subscription_id, "subscription-id", "Subscription ID for cluster deployment"},
                {&azure.tenant_id, "tenant-id", "Tenant ID of the service principal"}});
  for (const char* name : {"client-id", "client-secret", "subscription-id", "tenant-id"}) Require(cmd, name);
}

utils::Result<void> CheckAzureIDs(const AzureFlags& azure) {
  if (!IsUUID(azure.client_id)) return utils::Fail("client ID is not a valid UUID");
  if (!IsUUID(azure.subscription_id)) return utils::Fail("subscription ID is not a valid UUID");
  if (!IsUUID(azure.tenant_id)) return utils::Fail("tenant ID is not a valid UUID");
  return {};
}

void AddVsphereFlags(cli::Command& cmd, SecretFlags& secrets, VsphereFlags& vsphere) {
  AddTextFlags(cmd, secrets,
               {{&vsphere.username, "username", "Vcenter login username"},
                {&vsphere.password, "password", "Vcenter login password", true},
                {&vsphere.server, "vsphere-server", "Vcenter server url or IP"},
                {&vsphere.gateway, "gateway", "Gateway Name"}});
}

utils::Result<void> EachVsphereFlagGiven(const cli::Command& cmd) {
  for (const char* name : kVsphereFlags)
    if (!Given(cmd, name)) return utils::Fail(Sprintf("must provide flag --%s", name));
  return {};
}

bool AnyVsphereFlagGiven(const cli::Command& cmd) {
  for (const char* name : kVsphereFlags)
    if (Given(cmd, name)) return true;
  return false;
}

utils::Result<std::string> GatewayID(Factory& factory, const std::string& gateway) {
  auto gw = infragateway::Get(factory.Logger(), factory.Config(), gateway);
  if (!gw) return std::unexpected(gw.error());
  return gw->metadata.ID;
}

utils::Result<void> CheckServiceAccountPath(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found)
    return utils::Fail(Sprintf("path %s does not exist: stat %s: no such file or directory", path, path));
  if (ec) return utils::Fail(Sprintf("stat %s: %s", path, ec.message()));
  if (std::filesystem::is_directory(status)) return utils::Fail(Sprintf("path %s cannot be a dir", path));
  return {};
}

utils::Result<std::string> ReadServiceAccount(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return utils::Fail(Sprintf("open %s: cannot read the file", path));
  std::ostringstream buf;
  buf << file.rdbuf();
  auto parsed = utils::json::Parse(buf.str());
  if (!parsed) return std::unexpected(parsed.error());
  if (!parsed->is_object()) return utils::Fail("json: cannot unmarshal the credentials file into an object");
  return buf.str();
}

}  // namespace tkctl::commands::credentials
