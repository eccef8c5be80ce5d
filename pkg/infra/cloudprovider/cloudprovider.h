// The cloud credentials of a project on the older REST road (the platform's "providers"):
// listed page by page, found by name or numeric id, created and updated per kind of secret,
// deleted and shared with other projects. Every call signs its request with the
// configuration as it stands at that moment; nothing here prints, logs or retries, and the
// secret values travel only in request bodies.
#pragma once

#include <string>
#include <vector>

#include "pkg/infra/cluster/providers.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::cloudprovider {

// What a credential is for (the request's "type").
enum CloudProviderType : int { kClusterProvisioning = 1, kDataBackup = 2 };

// Which infrastructure it reaches (the request's "provider"); see ConvertProviderIntToStr.
enum ClusterType : int { kAWS = 1, kGCP = 2, kAzure = 3, kMinio = 4, kVsphere = 5, kPelvo = 6 };

// Which kind of secret it holds (the request's "credential_type").
enum CredType : int { kAccessKey = 0, kRole = 1, kAzureServicePrincipal = 2, kGCPDocument = 3, kVsphereUser = 4 };

// One project a credential is shared with.
struct ShareResourceProject {
  std::string project_id;
};

// Listing and finding (the cluster calls that need a credential find it the same way).
using cluster::GetCloudProvider;
using cluster::GetCloudProviderbyID;
using cluster::ListAllCloudProviders;
using cluster::ListAllCloudProvidersByName;
using cluster::ListCloudProviders;
using cluster::ListCloudProvidersByName;

// Creating: each checks its arguments before anything is sent and returns the platform's record.
utils::Result<models::CloudProvider> CreateAWSCloudAccessKeyCredentials(const config::Config& cfg,
                                                                        const std::string& name,
                                                                        const std::string& project_id,
                                                                        const std::string& access_key,
                                                                        const std::string& secret_key, int type,
                                                                        const std::string& session_token);
utils::Result<models::CloudProvider> CreateAWSCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& role_arn,
                                                                   const std::string& external_id, int type);
utils::Result<models::CloudProvider> CreateGCPCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& document);
utils::Result<models::CloudProvider> CreateMinioCloudAccessKeyCredentials(const config::Config& cfg,
                                                                          const std::string& name,
                                                                          const std::string& project_id,
                                                                          const std::string& access_key,
                                                                          const std::string& secret_key,
                                                                          const std::string& session_token);
utils::Result<models::CloudProvider> CreateMinioCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                     const std::string& project_id,
                                                                     const std::string& role_arn,
                                                                     const std::string& external_id);
utils::Result<models::CloudProvider> CreateAzureCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                 const std::string& project_id,
                                                                 const std::string& client_id,
                                                                 const std::string& client_secret, int type,
                                                                 const std::string& subscription_id,
                                                                 const std::string& tenant_id);
utils::Result<models::CloudProvider> CreateVsphereCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& username,
                                                                   const std::string& password, int type,
                                                                   const std::string& server,
                                                                   const std::string& gateway_id);

// Updating: finds the credential by name, replaces its secret values and sends the record back.
utils::Result<models::CloudProvider> UpdateAWSCloudAccessKeyCredentials(const config::Config& cfg,
                                                                        const std::string& name,
                                                                        const std::string& project_id,
                                                                        const std::string& access_key,
                                                                        const std::string& secret_key, int type,
                                                                        const std::string& session_token);
utils::Result<models::CloudProvider> UpdateAWSCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& role_arn,
                                                                   const std::string& external_id, int type);
utils::Result<models::CloudProvider> UpdateGCPCloudRoleCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& document);
utils::Result<models::CloudProvider> UpdateAzureCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                 const std::string& project_id,
                                                                 const std::string& client_id,
                                                                 const std::string& client_secret,
                                                                 const std::string& subscription_id,
                                                                 const std::string& tenant_id);
utils::Result<models::CloudProvider> UpdateVsphereCloudCredentials(const config::Config& cfg, const std::string& name,
                                                                   const std::string& project_id,
                                                                   const std::string& username,
                                                                   const std::string& password,
                                                                   const std::string& server,
                                                                   const std::string& gateway_id);

// Deleting, sharing, naming.
utils::Result<void> DeleteCloudProvider(const config::Config& cfg, const std::string& name,
                                        const std::string& project_id);
// The reply text as the platform sent it. Projects are sent only with the mode "CUSTOM".
utils::Result<std::string> AssignProviderToProjects(const config::Config& cfg, const std::string& provider_id,
                                                    const std::string& project_id,
                                                    const std::string& share_mode,
                                                    const std::vector<ShareResourceProject>& projects);
utils::Result<std::string> UnassignProviderFromProjects(const config::Config& cfg, const std::string& provider_id,
                                                        const std::string& project_id, const std::string& share_mode,
                                                        const std::vector<ShareResourceProject>& projects);
// 1 "AWS" .. 6 "PELVO"; otherwise "provider type %d does not exist".
utils::Result<std::string> ConvertProviderIntToStr(int provider);

}  // namespace tkctl::cloudprovider
