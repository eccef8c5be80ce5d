// The combined typed client: one dynamic client per endpoint and API key, and over it
// fifteen group clients, one per API group and version. Every kind client of every group
// shares that one dynamic client. Kind accessors join their group client as the kinds'
// records arrive with the resource schemas.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "pkg/hub/client/dynamic/dynamic.h"
#include "pkg/hub/client/typed/group_client.h"
#include "pkg/hub/client/typed/kind.h"

namespace tkctl::hub::client::typed {

// The group clients are only declared here: a source includes the header of the groups it
// uses (pkg/hub/client/typed/<group>.h, or the generated <group>.clients.h), so it does not
// parse every group's record headers.
class AppsClient;
class BillingClient;
class CostClient;
class DashboardClient;
class EaasClient;
class GitopsClient;
class InfraClient;
class IntegrationsClient;
class OpaClient;
class PaasClient;
class SecurityClient;
class ServicemeshClient;
class SettingsClient;
class SystemClient;
class TagsClient;

std::unique_ptr<EaasClient> NewEaasClient(std::shared_ptr<dynamic::Client> dynamic);
std::unique_ptr<InfraClient> NewInfraClient(std::shared_ptr<dynamic::Client> dynamic);
std::unique_ptr<PaasClient> NewPaasClient(std::shared_ptr<dynamic::Client> dynamic);
std::unique_ptr<SystemClient> NewSystemClient(std::shared_ptr<dynamic::Client> dynamic);

// Settings gathered by the options before the dynamic client is built.
struct ClientOptions {
  bool InsecureSkipVerify = false;
  std::map<std::string, std::string> AdditionalHeaders;
  std::optional<std::chrono::milliseconds> ConnectionTimeout;  // absent: 30 s
  // Completes the dynamic client's settings just before it is built (tests hand in
  // their own schemes and trace sink here).
  std::function<void(dynamic::DynamicClientConfig&)> Configure;
};
using ClientOption = std::function<void(ClientOptions&)>;

ClientOption WithInsecureSkipVerify(bool skip);
ClientOption WithConnectionTimeout(std::chrono::milliseconds timeout);

class Client {
 public:
  ~Client();
  const AppsClient& AppsV3() const { return *appsv3Client; }
  const BillingClient& BillingV1() const { return *billingv1Client; }
  const CostClient& CostV3() const { return *costv3Client; }
  const DashboardClient& DashboardV1() const { return *dashboardv1Client; }
  const EaasClient& EaasV1() const { return *eaasv1Client; }
  const GitopsClient& GitopsV3() const { return *gitopsv3Client; }
  const InfraClient& InfraV3() const { return *infrav3Client; }
  const IntegrationsClient& IntegrationsV3() const { return *integrationsv3Client; }
  const OpaClient& OpaV3() const { return *opav3Client; }
  const PaasClient& PaasV1() const { return *paasv1Client; }
  const SecurityClient& SecurityV3() const { return *securityv3Client; }
  const ServicemeshClient& ServicemeshV3() const { return *servicemeshv3Client; }
  const SettingsClient& SettingsV3() const { return *settingsv3Client; }
  const SystemClient& SystemV3() const { return *systemv3Client; }
  const TagsClient& TagsV3() const { return *tagsv3Client; }

 private:
  friend utils::Result<std::unique_ptr<Client>> NewClientWithUserAgent(const std::string&, const std::string&,
                                                                       const std::string&,
                                                                       const std::vector<ClientOption>&);
  std::unique_ptr<AppsClient> appsv3Client;
  std::unique_ptr<BillingClient> billingv1Client;
  std::unique_ptr<CostClient> costv3Client;
  std::unique_ptr<DashboardClient> dashboardv1Client;
  std::unique_ptr<EaasClient> eaasv1Client;
  std::unique_ptr<GitopsClient> gitopsv3Client;
  std::unique_ptr<InfraClient> infrav3Client;
  std::unique_ptr<IntegrationsClient> integrationsv3Client;
  std::unique_ptr<OpaClient> opav3Client;
  std::unique_ptr<PaasClient> paasv1Client;
  std::unique_ptr<SecurityClient> securityv3Client;
  std::unique_ptr<ServicemeshClient> servicemeshv3Client;
  std::unique_ptr<SettingsClient> settingsv3Client;
  std::unique_ptr<SystemClient> systemv3Client;
  std::unique_ptr<TagsClient> tagsv3Client;
};

// "empty endpoint" / "empty api key" come back unchanged and no client is made.
utils::Result<std::unique_ptr<Client>> NewClientWithUserAgent(const std::string& endpoint, const std::string& api_key,
                                                              const std::string& user_agent,
                                                              const std::vector<ClientOption>& options = {});
// User agent "dynamic-client/mirtalon", certificates checked, 30 s.
utils::Result<std::unique_ptr<Client>> NewClient(const std::string& endpoint, const std::string& api_key);

}  // namespace tkctl::hub::client::typed
