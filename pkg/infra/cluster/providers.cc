#include "pkg/infra/cluster/providers.h"

#include "pkg/services/authprofile/profile.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::cluster {
namespace {

using utils::gofmt::Sprintf;

constexpr int kProvidersPage = 1000;

std::string ProvidersPath(const std::string& project_id) {
  return "/edge/v1/projects/" + Seg(project_id) + "/providers/";
}

utils::Result<models::CloudProviderList> ProvidersPage(const config::Config& cfg, int limit, int offset,
                                                       const std::string& path) {
  if (limit <= 0) return utils::Fail("limit cannot be 0 or less than 0");
  if (offset < 0) return utils::Fail("offset cannot be less than 0");
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return Decode<models::CloudProviderList>(*reply);
}

template <class PageFn>
utils::Result<std::vector<models::CloudProvider>> AllProviderPages(PageFn page) {
  auto first = page(0);
  if (!first) return std::unexpected(first.error());
  std::vector<models::CloudProvider> out = std::move(first->Items);
  long long total = first->Count;
  for (long long next = kProvidersPage; total - next > 0; next += kProvidersPage) {
    auto more = page(static_cast<int>(next));
    if (!more) return std::unexpected(more.error());
    for (auto& r : more->Items) out.push_back(std::move(r));
    total = more->Count;
  }
  return out;
}

}  // namespace

utils::Result<models::CloudProviderList> ListCloudProviders(const config::Config& cfg, int limit, int offset,
                                                            const std::string& project_id) {
  return ProvidersPage(cfg, limit, offset, ProvidersPath(project_id) + Sprintf("?limit=%d&offset=%d", limit, offset));
}

utils::Result<models::CloudProviderList> ListCloudProvidersByName(const config::Config& cfg, int limit, int offset,
                                                                  const std::string& project_id,
                                                                  const std::string& name) {
  // The name is encoded as a query value: a "&" or "#" in it must not end the query.
  return ProvidersPage(cfg, limit, offset,
                       ProvidersPath(project_id) + Sprintf("?limit=%d&offset=%d&q=", limit, offset) + Q(name));
}

utils::Result<std::vector<models::CloudProvider>> ListAllCloudProviders(const config::Config& cfg,
                                                                        const std::string& project_id) {
  return AllProviderPages([&](int offset) { return ListCloudProviders(cfg, kProvidersPage, offset, project_id); });
}

utils::Result<std::vector<models::CloudProvider>> ListAllCloudProvidersByName(const config::Config& cfg,
                                                                              const std::string& project_id,
                                                                              const std::string& name) {
  return AllProviderPages(
      [&](int offset) { return ListCloudProvidersByName(cfg, kProvidersPage, offset, project_id, name); });
}

utils::Result<models::CloudProvider> GetCloudProvider(const config::Config& cfg, const std::string& name,
                                                      const std::string& project_id) {
  auto all = ListAllCloudProvidersByName(cfg, project_id, name);
  if (!all) return std::unexpected(all.error());
  // Requests address a credential by its id: a record without one is none to address.
  for (auto& rec : *all) {
    if (rec.Name == name && !rec.ID.empty()) return std::move(rec);
  }
  return utils::Fail(Sprintf("cloud provider %s does not exist", name));
}

models::CloudProvider GetCloudProviderbyID(const config::Config& cfg, long long id, const std::string& project_id) {
  auto all = ListAllCloudProviders(cfg, project_id);
  if (all) {
    for (auto& rec : *all) {
      if (rec.IntID == id) return std::move(rec);
    }
  }
  return {};
}

}  // namespace tkctl::cluster
