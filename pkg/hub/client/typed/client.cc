#include "pkg/hub/client/typed/client.h"

#include "pkg/hub/client/typed/billing.h"
#include "pkg/hub/client/typed/cost.h"
#include "pkg/hub/client/typed/dashboard.h"
#include "pkg/hub/client/typed/infra.h"
#include "pkg/hub/client/typed/opa.h"
#include "pkg/hub/client/typed/security.h"
#include "pkg/hub/client/typed/servicemesh.h"
#include "pkg/hub/client/typed/settings.h"
#include "pkg/hub/client/typed/system.h"
#include "pkg/hub/client/typed/tags.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "proto/types/hub/eaaspb/eaas.clients.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"
#include "proto/types/hub/integrationspb/integrations.clients.h"
#include "proto/types/hub/paaspb/paas.clients.h"

namespace tkctl::hub::client::typed {

std::unique_ptr<EaasClient> NewEaasClient(std::shared_ptr<dynamic::Client> d) {
  return std::make_unique<EaasClient>(std::move(d), "eaas.zenthal/v1");
}
std::unique_ptr<InfraClient> NewInfraClient(std::shared_ptr<dynamic::Client> d) {
  return std::make_unique<InfraClient>(std::move(d), "infra.plexora/v3");
}
std::unique_ptr<PaasClient> NewPaasClient(std::shared_ptr<dynamic::Client> d) {
  return std::make_unique<PaasClient>(std::move(d), "paas.zenthal/v1");
}
std::unique_ptr<SystemClient> NewSystemClient(std::shared_ptr<dynamic::Client> d) {
  return std::make_unique<SystemClient>(std::move(d), "system.plexora/v3");
}

Client::~Client() = default;

ClientOption WithInsecureSkipVerify(bool skip) {
  return [skip](ClientOptions& o) { o.InsecureSkipVerify = skip; };
}

ClientOption WithConnectionTimeout(std::chrono::milliseconds timeout) {
  return [timeout](ClientOptions& o) { o.ConnectionTimeout = timeout; };
}

utils::Result<std::unique_ptr<Client>> NewClientWithUserAgent(const std::string& endpoint, const std::string& api_key,
                                                              const std::string& user_agent,
                                                              const std::vector<ClientOption>& options) {
  ClientOptions o;
  for (const auto& opt : options) opt(o);
  dynamic::DynamicClientConfig cfg;
  cfg.Endpoint = endpoint;
  cfg.ApiKey = api_key;
  cfg.UserAgent = user_agent;
  cfg.Timeout = o.ConnectionTimeout.value_or(std::chrono::seconds(30));
  cfg.InsecureSkipVerify = o.InsecureSkipVerify;
  cfg.AdditionalHeaders = o.AdditionalHeaders;
  if (o.Configure) o.Configure(cfg);
  auto made = dynamic::NewClient(std::move(cfg));
  if (!made) return std::unexpected(made.error());
  std::shared_ptr<dynamic::Client> d = std::move(*made);

  auto c = std::unique_ptr<Client>(new Client());
  c->appsv3Client = std::make_unique<AppsClient>(d, "apps.plexora/v3");
  c->billingv1Client = std::make_unique<BillingClient>(d, "billing.zenthal/v1");
  c->costv3Client = std::make_unique<CostClient>(d, "cost.plexora/v3");
  c->dashboardv1Client = std::make_unique<DashboardClient>(d, "dashboard.zenthal/v1");
  c->eaasv1Client = NewEaasClient(d);
  c->gitopsv3Client = std::make_unique<GitopsClient>(d, "gitops.plexora/v3");
  c->infrav3Client = NewInfraClient(d);
  c->integrationsv3Client = std::make_unique<IntegrationsClient>(d, "integrations.plexora/v3");
  c->opav3Client = std::make_unique<OpaClient>(d, "opa.plexora/v3");
  c->paasv1Client = NewPaasClient(d);
  c->securityv3Client = std::make_unique<SecurityClient>(d, "security.plexora/v3");
  c->servicemeshv3Client = std::make_unique<ServicemeshClient>(d, "servicemesh.plexora/v3");
  c->settingsv3Client = std::make_unique<SettingsClient>(d, "settings.plexora/v3");
  c->systemv3Client = NewSystemClient(d);
  c->tagsv3Client = std::make_unique<TagsClient>(d, "tags.plexora/v3");
  return c;
}

utils::Result<std::unique_ptr<Client>> NewClient(const std::string& endpoint, const std::string& api_key) {
  return NewClientWithUserAgent(endpoint, api_key, "dynamic-client/mirtalon");
}

}  // namespace tkctl::hub::client::typed
