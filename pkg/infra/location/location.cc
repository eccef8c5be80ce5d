/*
 * Fetches the location catalogue with a single GET and searches it in memory. GetLocation goes
 * through ListAllLocation to ListLocation, so each lookup by name costs a full request; nothing is
 * cached.
 */
#include "pkg/infra/location/location.h"

#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::location {

utils::Result<std::pair<std::vector<models::Location>, int>> ListLocation(const config::Config& cfg, int limit, int offset) {
  if (limit < 0 || offset < 0) {
    return utils::Fail(utils::gofmt::Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  }
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest("/edge/v1/metros/", "GET", std::nullopt);
  // Replaces the cause of the failed request with a fixed list error, so status and body do not
  // reach the caller.
  if (!reply) return std::unexpected(utils::Error(rerror::CrudErr{"locations", "", "list", ""}));
  auto list = cluster::Decode<models::LocationList>(*reply);
  if (!list) return utils::Fail("there was an error while unmarshalling: " + list.error().Text());
  // Counted before the move below takes the elements out of the list.
  const int n = static_cast<int>(list->Results.size());
  return std::make_pair(std::move(list->Results), n);
}

utils::Result<std::vector<models::Location>> ListAllLocation(const config::Config& cfg) {
  // The platform sends the whole catalogue in one reply; there is no later page to ask for.
  auto page = ListLocation(cfg, 10000, 0);
  if (!page) return std::unexpected(page.error());
  return std::move(page->first);
}

utils::Result<models::Location> GetLocation(const config::Config& cfg, const std::string& name) {
  auto all = ListAllLocation(cfg);
  if (!all) return std::unexpected(all.error());
  for (auto& loc : *all) {
    // The comparison is case-sensitive and the first match wins. Moving it out is fine because the
    // list is local.
    if (loc.Name == name) return std::move(loc);
  }
  return std::unexpected(utils::Error(rerror::ResourceNotFound{"location", name}));
}

}  // namespace tkctl::location
