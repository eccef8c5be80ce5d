/*
 * Manages a project's gateway agents through authenticated requests under one collection path,
 * which Collection and One build. Create and Delete report success on the given stream, while a
 * failure is returned and prints nothing. Looking up a gateway by name does not address it
 * directly: Get walks the full listing from ListAllInfraGateways, which in turn repeats
 * ListInfraGateway page by page.
 */
#include "pkg/infra/infragateway/infragateway.h"

#include <ostream>

#include "pkg/infra/cluster/rest.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/rerror/rerror.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::infragateway {
namespace {

using Json = utils::json::Value;

std::string Collection(const config::Config& cfg) {
  return "/v2/infra/project/" + cluster::Seg(cfg.ProjectID) + "/gateway";
}
// The name is one path segment: a "/" or "?" in it cannot reach another resource.
std::string One(const config::Config& cfg, const std::string& name) {
  return Collection(cfg) + "/" + cluster::Seg(name);
}

// Flushes so that the line has left the stream's buffer before the caller goes on.
void Say(std::ostream& out, const char* line) {
  out << line << "\n";
  out.flush();
}

}  // namespace

utils::Result<void> Create(log::Logger&, const config::Config& cfg, const std::string& name,
                           const std::string& gateway_type, std::ostream& out) {
  Json body = Json::object();
  body["metadata"] = Json{{"name", name}};
  body["spec"] = Json{{"gatewayType", gateway_type}};
  auto r = cfg.GetAppAuthProfile().AuthAndRequest(Collection(cfg), "POST", body);
  if (!r) return std::unexpected(r.error());
  Say(out, "Request submitted successfully to create gateway agent.");
  return {};
}

utils::Result<void> Delete(log::Logger&, const config::Config& cfg, const std::string& name, std::ostream& out) {
  auto r = cfg.GetAppAuthProfile().AuthAndRequest(One(cfg, name), "DELETE", std::nullopt);
  if (!r) return std::unexpected(r.error());
  Say(out, "Request submitted successfully to delete infra gateway .");
  return {};
}

utils::Result<Gateway> Get(log::Logger&, const config::Config& cfg, const std::string& name) {
  auto all = ListAllInfraGateways(cfg);
  if (!all) return std::unexpected(all.error());
  for (auto& g : *all) {
    // Compares the whole name, so "gw" does not find "gw1". The list is local, so the match can be
    // moved out of it.
    if (g.metadata.name == name) return std::move(g);
  }
  return std::unexpected(utils::Error(rerror::ResourceNotFound{"gateway", name}));
}

utils::Result<types::common::HttpBody> DownloadGatewayConfig(const std::string& name, const config::Config& cfg) {
  // The suffix is added after the name is encoded, so it stays a segment of its own.
  auto r = cfg.GetAppAuthProfile().AuthAndRequest(One(cfg, name) + "/download", "GET", std::nullopt);
  if (!r) return std::unexpected(r.error());
  return cluster::Decode<types::common::HttpBody>(*r);
}

utils::Result<std::pair<std::vector<Gateway>, int>> ListInfraGateway(const config::Config& cfg, int limit,
                                                                     int offset) {
  // Checked before any request is sent; zero is accepted for both.
  if (limit < 0 || offset < 0) {
    return utils::Fail(utils::gofmt::Sprintf("provided limit (%d) or offset (%d) cannot be negative", limit, offset));
  }
  const std::string path = Collection(cfg) + utils::gofmt::Sprintf("?limit=%d&offset=%d", limit, offset);
  auto r = cfg.GetAppAuthProfile().AuthAndRequest(path, "GET", std::nullopt);
  if (!r) return utils::Fail("there was an error while fetching gateway agents: " + r.error().Text());
  auto list = cluster::Decode<types::infra::v2::GatewayList>(*r);
  // The decoder's own error is dropped here, whereas a failed request above keeps its cause in the
  // message.
  if (!list) return std::unexpected(utils::Error(rerror::CrudErr{"infragateway", "", "list", ""}));
  // The number of items on this page, not the project's total; ListAllInfraGateways depends on
  // that to spot a short page.
  const int n = static_cast<int>(list->items.size());
  return std::make_pair(std::move(list->items), n);
}

utils::Result<std::vector<Gateway>> ListAllInfraGateways(const config::Config& cfg, int page_size) {
  // With a page size of 0 the offset would never advance and even an empty page would count as
  // full, so the loop below would not end.
  if (page_size <= 0) return utils::Fail(utils::gofmt::Sprintf("page size (%d) must be positive", page_size));
  std::vector<Gateway> all;
  for (int offset = 0;; offset += page_size) {
    auto page = ListInfraGateway(cfg, page_size, offset);
    if (!page) return std::unexpected(page.error());
    // Five gateways read 2 at a time come back as 2, 2 and 1 at offsets 0, 2 and 4, and the short
    // page ends the loop. With exactly four, the third request returns an empty page and ends it.
    const bool full = page->second >= page_size;
    all.insert(all.end(), std::make_move_iterator(page->first.begin()), std::make_move_iterator(page->first.end()));
    if (!full) return all;
  }
}

utils::Result<std::string> Health(const config::Config& cfg, const std::string& name) {
  return cfg.GetAppAuthProfile().AuthAndRequest(One(cfg, name) + "/health", "GET", std::nullopt);
}

}  // namespace tkctl::infragateway
