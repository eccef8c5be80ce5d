#include "pkg/apps/delivery/v3road.h"

#include "pkg/hub/client/factory/factory.h"
#include "utils/gofmt/gofmt.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "pkg/hub/client/typed/billing.h"
#include "pkg/hub/client/typed/cost.h"
#include "pkg/hub/client/typed/dashboard.h"
#include "proto/types/hub/eaaspb/eaas.clients.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"
#include "pkg/hub/client/typed/infra.h"
#include "proto/types/hub/integrationspb/integrations.clients.h"
#include "pkg/hub/client/typed/opa.h"
#include "proto/types/hub/paaspb/paas.clients.h"
#include "pkg/hub/client/typed/security.h"
#include "pkg/hub/client/typed/servicemesh.h"
#include "pkg/hub/client/typed/settings.h"
#include "pkg/hub/client/typed/system.h"
#include "pkg/hub/client/typed/tags.h"

namespace tkctl::delivery {

using utils::gofmt::Sprintf;

const typed::GroupClient* GroupFor(const typed::Client& client, std::string_view api_version) {
  const typed::GroupClient* groups[] = {
      &client.AppsV3(),   &client.BillingV1(),  &client.CostV3(),     &client.DashboardV1(),    &client.EaasV1(),
      &client.GitopsV3(), &client.InfraV3(),    &client.IntegrationsV3(), &client.OpaV3(),  &client.PaasV1(),
      &client.SecurityV3(), &client.ServicemeshV3(), &client.SettingsV3(), &client.SystemV3(), &client.TagsV3()};
  for (const auto* group : groups)
    if (group->APIVersion() == api_version) return group;
  return nullptr;
}

utils::Result<V3Call> ConnectV3(const context::Call& run, std::string_view api_version, bool plain_context) {
  auto made = hub::client::factory::GetV3ClientAndContext(run.Config, run.Globals.Debug);
  if (!made) return std::unexpected(made.error());
  V3Call call{std::move(made->first), std::move(made->second)};
  if (plain_context) call.context = hub::client::options::Context::Background();
  call.group = GroupFor(*call.client, api_version);
  if (call.group == nullptr) return utils::Fail(Sprintf("no typed client for %q", api_version));
  return call;
}

utils::Result<void> ApplyV3(const context::Call& run, const hub::Hub& object, bool plain_context) {
  auto call = ConnectV3(run, object.GetApiVersion(), plain_context);
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Apply(call->context, object, false);
}

utils::Result<void> DeleteV3(const context::Call& run, hub::Hub& object, const std::string& fallback_project) {
  if (auto* md = object.GetMetadata(); md != nullptr && md->project.empty()) md->project = fallback_project;
  auto call = ConnectV3(run, object.GetApiVersion());
  if (!call) return std::unexpected(call.error());
  return call->group->Dynamic()->Delete(call->context, object);
}

}  // namespace tkctl::delivery
