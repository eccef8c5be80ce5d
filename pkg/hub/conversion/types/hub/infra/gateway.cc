// The gateway's sub-endpoint declaration.
#include "pkg/hub/conversion/types/hub/infra/gateway.h"

namespace tkctl::hub::infra {

namespace {

// Download: GET "/download", whose reply is a GatewayDownload as JSON.
class GatewayDownloadExtApi : public ExtApi {
 public:
  std::string Method() const override { return "GET"; }
  std::string Name() const override { return "Download"; }
  std::string PathSuffix() const override { return "/download"; }
  // A new path item on every call.
  std::shared_ptr<const OpenAPIPathItem> OpenAPI3Spec() const override {
    auto item = std::make_shared<OpenAPIPathItem>();
    item->path = PathSuffix();
    item->method = "get";
    item->operation.tags = {"Download gateway information"};
    item->operation.description = "Download gateway information";
    OpenAPIResponse ok;
    ok.description = "success";
    ok.media_type = "application/json";
    ok.schema_ref = "#/components/schemas/GatewayDownload";
    item->operation.responses["200"] = ok;
    return item;
  }
};

}  // namespace

std::vector<std::unique_ptr<ExtApi>> GatewayMixin::GetExtApis() {
  std::vector<std::unique_ptr<ExtApi>> out;
  out.push_back(std::make_unique<GatewayDownloadExtApi>());
  return out;
}

}  // namespace tkctl::hub::infra
