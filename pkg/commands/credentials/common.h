// What the per-provider credential commands share: the flag groups of each provider's secret
// material, registered by a function and bound to the caller's fields (secrets also from the
// environment or a file, through SecretFlags), the checks on them, and the one request of
// the GCP commands. The commands themselves are one file per verb and provider, but for AWS,
// whose create and update are one options type over two rows.
#pragma once

#include <initializer_list>
#include <string>

#include "pkg/commands/common.h"
#include "pkg/commands/credentials/secret_flags.h"
#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"
#include "pkg/infra/cloudprovider/cloudprovider.h"
#include "pkg/runtime/cli/command.h"
#include "pkg/services/config/config.h"
#include "utils/error.h"

namespace tkctl::commands::credentials {

inline constexpr char kClusterProvisioning[] = "cluster-provisioning";
inline constexpr char kDataBackup[] = "data-backup";

// The purpose code of a --cred-type value, or 0 when it names none.
int Purpose(const std::string& cred_type);

// One text flag of a group, persistent; a secret one also has its -env and -file companions.
struct TextFlag {
  std::string* target;
  const char* name;
  const char* usage;
  bool secret = false;
};
// Registers the group's flags in order.
void AddTextFlags(cli::Command& cmd, SecretFlags& secrets, std::initializer_list<TextFlag> flags);

// The required --cred-type flag of the AWS commands.
void AddAWSCredTypeFlag(cli::Command& cmd, std::string* cred_type);
// The purpose of the AWS commands' --cred-type: "Credential type can be either %s or %s"
// when it names none.
utils::Result<int> AWSPurpose(const std::string& cred_type);

// A role (ARN and external id) or an access key (key, secret and optional session token):
// the AWS and MinIO commands, each with its own help texts.
struct KeyFlags {
  std::string role_arn, external_id, access_key, secret_key, session_token;
};
enum class KeyTexts { kAWSCreate, kAWSUpdate, kMinio };
void AddKeyFlags(cli::Command& cmd, SecretFlags& secrets, KeyFlags& key, KeyTexts texts);
// A role ARN excludes the access-key flags; any access-key flag needs both the key and the
// secret.
utils::Result<void> AccessKeyRule(cli::Command& cmd);

// The service principal of the Azure commands, every flag required.
struct AzureFlags {
  std::string client_id, client_secret, subscription_id, tenant_id;
};
void AddAzureFlags(cli::Command& cmd, SecretFlags& secrets, AzureFlags& azure);
// The client, subscription and tenant ids are UUIDs.
utils::Result<void> CheckAzureIDs(const AzureFlags& azure);

// The vCenter login and gateway of the vSphere commands.
struct VsphereFlags {
  std::string username, password, server, gateway;
};
void AddVsphereFlags(cli::Command& cmd, SecretFlags& secrets, VsphereFlags& vsphere);
// "must provide flag --%s" for the first of the four flags not given.
utils::Result<void> EachVsphereFlagGiven(const cli::Command& cmd);
bool AnyVsphereFlagGiven(const cli::Command& cmd);
// The text form of the named gateway's id.
utils::Result<std::string> GatewayID(Factory& factory, const std::string& gateway);

// The GCP commands: the second argument names a service-account document (a JSON object),
// sent as it is by the create or the update request.
using GCPSend = utils::Result<models::CloudProvider> (*)(const config::Config&, const std::string&, const std::string&,
                                                        const std::string&);
// The path names a file that exists and is not a folder.
utils::Result<void> CheckServiceAccountPath(const std::string& path);
// The file's text, which must hold a JSON object.
utils::Result<std::string> ReadServiceAccount(const std::string& path);

template <GCPSend Send>
class GCPOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override { return CheckServiceAccountPath(args[1]); }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    auto text = ReadServiceAccount(args[1]);
    if (!text) return std::unexpected(text.error());
    return Discard(Send(factory_.Config(), args[0], factory_.Config().ProjectID, *text));
  }
};

}  // namespace tkctl::commands::credentials
