#include "pkg/infra/cloudprovider/cloudprovider.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::cloudprovider {
namespace {

using utils::gofmt::Sprintf;
using Json = nlohmann::ordered_json;

std::string Collection(const std::string& project_id) {
  return "/edge/v1/projects/" + cluster::Seg(project_id) + "/providers/";
}
std::string One(const std::string& project_id, const std::string& id) {
  return Collection(project_id) + cluster::Seg(id) + "/";
}

utils::Result<void> Required(const std::string& value, const char* message) {
  if (value.empty()) return utils::Fail(message);
  return {};
}

// The secret values as one JSON object of texts, keys in byte order.
utils::Result<std::string> SecretText(std::initializer_list<std::pair<const char*, const std::string*>> values) {
  Json obj = Json::object();
  for (const auto& [key, value] : values) {
    if (value != nullptr) obj[key] = *value;
  }
  return utils::json::Marshal(obj, {.sort_keys = true});
}

utils::Result<models::CloudProvider> Decode(const utils::Result<std::string>& reply) {
  if (!reply) return std::unexpected(reply.error());
  return cluster::Decode<models::CloudProvider>(*reply);
}

utils::Result<models::CloudProvider> createCloudProvider(const config::Config& cfg, const std::string& project_id,
                                                         const std::string& creds,
                                                         int type, int provider, int cred_type,
                                                         const std::string& name) {
  Json body = Json::object();
  body["credentials"] = creds;
  body["type"] = type;
  body["provider"] = provider;
  body["credential_type"] = cred_type;
  body["name"] = name;
  return Decode(cfg.GetAppAuthProfile().AuthAndRequest(Collection(project_id), "POST", body));
}

utils::Result<models::CloudProvider> updateCloudProvider(const config::Config& cfg, const std::string& project_id,
                                                         const models::CloudProvider& rec) {
  auto body = cluster::Body(rec);
  if (!body) return std::unexpected(body.error());
  return Decode(cfg.GetAppAuthProfile().AuthAndRequest(One(project_id, rec.ID), "PUT", *body));
}

// Finds the credential and sends it back with its new secret values.
utils::Result<models::CloudProvider> Replace(const config::Config& cfg, const std::string& name,
                                             const std::string& project_id,
                                             const utils::Result<std::string>& creds) {
  if (!creds) return std::unexpected(creds.error());
  auto rec = GetCloudProvider(cfg, name, project_id);
  if (!rec) return std::unexpected(rec.error());
  rec->Credentials = *creds;
  return updateCloudProvider(cfg, project_id, *rec);
}

utils::Result<std::string> Share(const config::Config& cfg, const char* verb, const std::string& provider_id,
                                 const std::string& project_id,
                                 const std::string& share_mode, const std::vector<ShareResourceProject>& projects) {
  Json list = Json::array();
  if (share_mode == "CUSTOM") {
    for (const auto& p : projects) list.push_back(Json{{"project_id", p.project_id}});
  }
  Json body = Json::object();
  body["projects"] = std::move(list);
  body["shareMode"] = share_mode;
  return cfg.GetAppAuthProfile().AuthAndRequest(One(project_id, provider_id) + verb + "/", "POST", body);
}

// The checks every create and update of the AWS and MinIO kinds begin with.
utils::Result<void> NameAndProject(const std::string& name, const std::string& project_id,
                                   const char* project_message = "projectId cannot be empty") {
  if (auto r = Required(name, "name cannot be empty"); !r) return r;
  return Required(project_id, project_message);
}

utils::Result<void> AccessKeyChecks(const std::string& name, const std::string& project_id,
                                    const std::string& access_key, const std::string& secret_key) {
  if (auto r = NameAndProject(name, project_id); !r) return r;
  if (auto r = Required(access_key, "access key cannot be empty"); !r) return r;
  return Required(secret_key, "secret key cannot be empty");
}

utils::Result<void> RoleChecks(const std::string& name, const std::string& project_id, const std::string& role_arn,
                               const std::string& external_id, bool external_id_required) {
  if (auto r = NameAndProject(name, project_id); !r) return r;
  if (auto r = Required(role_arn, "role arn cannot be empty"); !r) return r;
  if (external_id_required) return Required(external_id, "external id cannot be empty");
  return {};
}

utils::Result<void> GCPChecks(const std::string& name, const std::string& project_id, const std::string& document) {
  if (auto r = NameAndProject(name, project_id); !r) return r;
  if (auto r = Required(document, "given security credentials cannot be empty"); !r) return r;
  auto parsed = utils::json::Parse(document);
  if (!parsed || !parsed->is_object()) return utils::Fail("given role data is not json format");
  return {};
}

utils::Result<std::string> AccessKeyText(const std::string& access_key, const std::string& secret_key,
                                         const std::string& session_token) {
  return SecretText({{"access_id", &access_key},
                     {"secret_key", &secret_key},
                     {"session_token", session_token.empty() ? nullptr : &session_token}});
}
utils::Result<std::string> RoleText(const std::string& role_arn, const std::string& external_id) {
  return SecretText({{"role_arn", &role_arn}, {"external_id", &external_id}});
}
utils::Result<std::string> AzureText(const std::string& client_id, const std::string& client_secret,
                                     const std::string& tenant_id, const std::string& subscription_id) {
  return SecretText({{"client_id", &client_id},
                     {"client_secret", &client_secret},
                     {"tenant_id", &tenant_id},
                     {"subscription_id", &subscription_id}});
}
utils::Result<std::string> VsphereText(const std::string& username, const std::string& password,
                                       const std::string& server, const std::string& gateway_id) {
  return SecretText(
      {{"username", &username}, {"password", &password}, {"vsphere_server", &server}, {"gateway_id", &gateway_id}});
}

utils::Result<void> VsphereChecks(const std::string& name, const std::string& project_id, const std::string& username,
                                  const std::string& password, const std::string& gateway_id) {
  if (auto r = NameAndProject(name, project_id); !r) return r;
  if (auto r = Required(username, "username  cannot be empty"); !r) return r;
  if (auto r = Required(password, "password cannot be empty"); !r) return r;
  return Required(gateway_id, "gateway Id cannot be empty");
}

utils::Result<models::CloudProvider> Create(const config::Config& cfg, const utils::Result<std::string>& creds,
                                            const std::string& project_id,
                                            int type, int provider, int cred_type, const std::string& name) {
  if (!creds) return std::unexpected(creds.error());
  return createCloudProvider(cfg, project_id, *creds, type, provider, cred_type, name);
}

}  // namespace

utils::Result<models::CloudProvider> CreateAWSCloudAccessKeyCredentials(const config::Config& cfg,
                                                                        const std::string& name,
                                                                        const std::string& project_id,
                                                                        const std::string& access_key,
                                                                        const std::string& secret_key, int type,
                                                                        const std::string& session_token) {
  if (auto r = AccessKeyChecks(name, project_id, access_key, secret_key); !r) return std::unexpected(r.error());
  return Create(cfg, AccessKeyText(access_key, secret_key, session_token), project_id, type, kAWS, kAccessKey, name);
}

utils::Result<models::CloudProvider> CreateAWSCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& role_arn,
                                                                   const std::string& external_id, int type) {
  if (auto r = RoleChecks(name, project_id, role_arn, external_id, type == kClusterProvisioning); !r)
    return std::unexpected(r.error());
  return Create(cfg, RoleText(role_arn, external_id), project_id, type, kAWS, kRole, name);
}

utils::Result<models::CloudProvider> CreateGCPCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& document) {
  if (auto r = GCPChecks(name, project_id, document); !r) return std::unexpected(r.error());
  // The service-account document is sent exactly as the user wrote it.
  return createCloudProvider(cfg, project_id, document, kClusterProvisioning, kGCP, kGCPDocument, name);
}

utils::Result<models::CloudProvider> CreateMinioCloudAccessKeyCredentials(const config::Config& cfg,
                                                                          const std::string& name,
                                                                          const std::string& project_id,
                                                                          const std::string& access_key,
                                                                          const std::string& secret_key,
                                                                          const std::string& session_token) {
  if (auto r = AccessKeyChecks(name, project_id, access_key, secret_key); !r) return std::unexpected(r.error());
  return Create(cfg, AccessKeyText(access_key, secret_key, session_token), project_id, kDataBackup, kMinio, kAccessKey,
                name);
}

utils::Result<models::CloudProvider> CreateMinioCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                     const std::string& project_id,
                                                                     const std::string& role_arn,
                                                                     const std::string& external_id) {
  if (auto r = RoleChecks(name, project_id, role_arn, external_id, true); !r) return std::unexpected(r.error());
  return Create(cfg, RoleText(role_arn, external_id), project_id, kDataBackup, kMinio, kRole, name);
}

utils::Result<models::CloudProvider> CreateAzureCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                 const std::string& project_id,
                                                                 const std::string& client_id,
                                                                 const std::string& client_secret, int type,
                                                                 const std::string& subscription_id,
                                                                 const std::string& tenant_id) {
  if (auto r = NameAndProject(name, project_id, "project ID cannot be empty"); !r) return std::unexpected(r.error());
  return Create(cfg, AzureText(client_id, client_secret, tenant_id, subscription_id), project_id, type, kAzure,
                kAzureServicePrincipal, name);
}

utils::Result<models::CloudProvider> CreateVsphereCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& username,
                                                                   const std::string& password, int type,
                                                                   const std::string& server,
                                                                   const std::string& gateway_id) {
  if (auto r = VsphereChecks(name, project_id, username, password, gateway_id); !r)
    return std::unexpected(r.error());
  return Create(cfg, VsphereText(username, password, server, gateway_id), project_id, type, kVsphere, kVsphereUser,
                name);
}

utils::Result<models::CloudProvider> UpdateAWSCloudAccessKeyCredentials(const config::Config& cfg,
                                                                        const std::string& name,
                                                                        const std::string& project_id,
                                                                        const std::string& access_key,
                                                                        const std::string& secret_key, int,
                                                                        const std::string& session_token) {
  if (auto r = AccessKeyChecks(name, project_id, access_key, secret_key); !r) return std::unexpected(r.error());
  return Replace(cfg, name, project_id, AccessKeyText(access_key, secret_key, session_token));
}

utils::Result<models::CloudProvider> UpdateAWSCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& role_arn,
                                                                   const std::string& external_id, int type) {
  if (auto r = RoleChecks(name, project_id, role_arn, external_id, type != kDataBackup); !r)
    return std::unexpected(r.error());
  return Replace(cfg, name, project_id, RoleText(role_arn, external_id));
}

utils::Result<models::CloudProvider> UpdateGCPCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& document) {
  if (auto r = GCPChecks(name, project_id, document); !r) return std::unexpected(r.error());
  return Replace(cfg, name, project_id, document);
}

utils::Result<models::CloudProvider> UpdateAzureCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                 const std::string& project_id,
                                                                 const std::string& client_id,
                                                                 const std::string& client_secret,
                                                                 const std::string& subscription_id,
                                                                 const std::string& tenant_id) {
  if (auto r = NameAndProject(name, project_id, "project ID cannot be empty"); !r) return std::unexpected(r.error());
  return Replace(cfg, name, project_id, AzureText(client_id, client_secret, tenant_id, subscription_id));
}

utils::Result<models::CloudProvider> UpdateVsphereCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& username,
                                                                   const std::string& password,
                                                                   const std::string& server,
                                                                   const std::string& gateway_id) {
  if (auto r = NameAndProject(name, project_id, "project ID cannot be empty"); !r) return std::unexpected(r.error());
  return Replace(cfg, name, project_id, VsphereText(username, password, server, gateway_id));
}

utils::Result<void> DeleteCloudProvider(const config::Config& cfg, const std::string& name,
                                        const std::string& project_id) {
  auto rec = GetCloudProvider(cfg, name, project_id);
  if (!rec) return std::unexpected(rec.error());
  auto r = cfg.GetAppAuthProfile().AuthAndRequest(One(project_id, rec->ID), "DELETE", std::nullopt);
  if (!r) {
    if (r.error().Is(authprofile::ErrResourceDoesNotExist))
      return utils::Fail(Sprintf("cloud provider %s does not exist", name));
    return std::unexpected(r.error());
  }
  return {};
}

utils::Result<std::string> AssignProviderToProjects(const config::Config& cfg, const std::string& provider_id,
                                                    const std::string& project_id,
                                                    const std::string& share_mode,
                                                    const std::vector<ShareResourceProject>& projects) {
  return Share(cfg, "assignprojects", provider_id, project_id, share_mode, projects);
}

utils::Result<std::string> UnassignProviderFromProjects(const config::Config& cfg, const std::string& provider_id,
                                                        const std::string& project_id, const std::string& share_mode,
                                                        const std::vector<ShareResourceProject>& projects) {
  return Share(cfg, "unassignprojects", provider_id, project_id, share_mode, projects);
}

utils::Result<std::string> ConvertProviderIntToStr(int provider) {
  static constexpr const char* kNames[] = {"AWS", "GCP", "AZURE", "MINIO", "VSPHERE", "PELVO"};
  if (provider < 1 || provider > 6) return utils::Fail(Sprintf("provider type %d does not exist", provider));
  return std::string(kNames[provider - 1]);
}

}  // namespace tkctl::cloudprovider
