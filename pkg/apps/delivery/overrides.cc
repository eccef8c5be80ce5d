/*
 * Deletes and lists overrides whose kind the caller need not know. Both operations first go
 * through `Connect`, which opens a client for that one call and settles the project. A delete then
 * sends requests until one succeeds, while a list gathers the replies, flattens them into one
 * sequence of objects and hands that to the table printer.
 */
#include "pkg/apps/delivery/overrides.h"

#include <memory>
#include <vector>

#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/tables.h"
#include "pkg/hub/client/factory/factory.h"
#include "proto/types/hub/appspb/apps.clients.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::delivery {
namespace {

namespace typed = hub::client::typed;
using hub::client::options::Context;

struct Client {
  Context ctx = Context::Background();  // overrides carry no debug setting
  std::unique_ptr<typed::Client> client;
  std::string project;
};

// A failed connection is returned before any override request is sent. An empty `project` falls
// back to the configured name; a given one wins.
utils::Result<Client> Connect(const context::Call& run, const std::string& project) {
  auto made = hub::client::factory::Connect(hub::client::factory::RunConnection(run));
  if (!made) return std::unexpected(made.error());
  return Client{Context::Background(), std::move(made->client),
                project.empty() ? run.Config.ProjectName : project};
}

}  // namespace

utils::Result<void> ClusterOverrideV3Delete(const context::Call& run, const std::string& name,
                                            const std::string& project) {
  auto c = Connect(run, project);
  if (!c) return std::unexpected(c.error());
  const hub::client::options::DeleteOptions opts{.Name = name, .Project = c->project};
  // Any failure moves on to the next kind, not just a missing name, and the errors of the first
  // two attempts are dropped.
  if (c->client->InfraV3().AddonOverride().Delete(c->ctx, opts)) return {};
  if (c->client->AppsV3().Override().Delete(c->ctx, opts)) return {};
  return c->client->InfraV3().ClusterQuotaOverride().Delete(c->ctx, opts);
}

utils::Result<void> ClusterOverrideV3List(const context::Call& run, const std::string& override_type) {
  auto c = Connect(run, "");
  if (!c) return std::unexpected(c.error());
  const hub::client::options::ListOptions opts{.Project = c->project, .Limit = 0, .Offset = 0, .Order = "", .OrderBy = ""};
  // The lists stay alive while their items are printed.
  std::vector<std::shared_ptr<hub::HubLister>> lists;
  // The three lists have different types, so the lambda is generic and stores each under the
  // common `HubLister` base.
  auto take = [&](auto list) {
    if (list) lists.push_back(std::shared_ptr<hub::HubLister>(std::move(*list)));
  };
  // The comparison is exact: "workload" matches no kind and sends no list request.
  const bool all = override_type.empty();
  if (all || override_type == "Workload") take(c->client->AppsV3().Override().List(c->ctx, opts));
  if (all || override_type == "Addon") take(c->client->InfraV3().AddonOverride().List(c->ctx, opts));
  if (all || override_type == "ClusterQuota") take(c->client->InfraV3().ClusterQuotaOverride().List(c->ctx, opts));
  Objects objects;
  for (const auto& list : lists)
    for (hub::Hub* h : list->GetHubs()) objects.push_back(h);
  PrintV3ClusterOverrides(objects, run.Out);
  // Reached even when each list failed; only a failed connection makes this an error.
  return {};
}

}  // namespace tkctl::delivery
