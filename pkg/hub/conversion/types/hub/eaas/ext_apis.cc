#include "pkg/hub/conversion/types/hub/eaas/ext_apis.h"

namespace tkctl::hub::eaas {
namespace {

class BuildStdOutExtApi : public ExtApi {
 public:
  explicit BuildStdOutExtApi(std::string word) : word_(std::move(word)) {}
  std::string Method() const override { return "GET"; }
  std::string Name() const override { return word_ + "BuildStdOut"; }
  std::string PathSuffix() const override { return "/event/{last_event_id}/build/stdout"; }

  std::shared_ptr<const OpenAPIPathItem> OpenAPI3Spec() const override {
    const std::string title = word_ + " Build StdOut";
    auto item = std::make_shared<OpenAPIPathItem>();
    item->path = PathSuffix();
    item->method = "get";
    auto event_id = std::make_shared<OpenAPIParameter>();
    event_id->name = "last_event_id";
    event_id->in = "path";
    event_id->required = true;
    event_id->description = "Last Event Identifier";
    item->parameters.push_back(std::move(event_id));
    item->operation.tags = {word_ + " Ext API"};
    item->operation.description = title;
    // The output is plain text: an inline string schema rather than a record's reference.
    const OpenAPIResponse response{.description = title,
                                   .media_type = "text/plain",
                                   .schema_ref = "",
                                   .schema_type = "string",
                                   .schema_title = title,
                                   .schema_description = title};
    item->operation.responses = {{"200", response}, {"default", response}};
    return item;
  }

 private:
  std::string word_;
};

}  // namespace

std::vector<std::unique_ptr<ExtApi>> BuildStdOutExtApis(std::string word) {
  std::vector<std::unique_ptr<ExtApi>> out;
  out.push_back(std::make_unique<BuildStdOutExtApi>(std::move(word)));
  return out;
}

}  // namespace tkctl::hub::eaas
