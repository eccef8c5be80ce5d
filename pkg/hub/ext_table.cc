#include "pkg/hub/ext_table.h"
#include "utils/strings.h"

#include <cctype>
#include <string>

namespace tkctl::hub {
namespace {

class RowExtApi : public ExtApi {
 public:
  explicit RowExtApi(const ExtRow* row) : row_(row) {}
  std::string Method() const override { return row_->method; }
  std::string Name() const override { return row_->name; }
  std::string PathSuffix() const override { return row_->suffix; }
  std::shared_ptr<const OpenAPIPathItem> OpenAPI3Spec() const override {
    if (row_->tag == nullptr) return nullptr;
    auto item = std::make_shared<OpenAPIPathItem>();
    item->path = row_->suffix;
    item->method = utils::ToLowerAscii(row_->method);
    item->operation.tags = {row_->tag};
    item->operation.description = row_->description;
    OpenAPIResponse response{row_->response_description, "application/json",
                             std::string("#/components/schemas/") + row_->response_schema, "", "", ""};
    item->operation.responses["200"] = response;
    item->operation.responses["default"] = response;
    for (const auto& p : row_->parameters) {
      auto param = std::make_shared<OpenAPIParameter>();
      param->name = p.name;
      param->in = p.in;
      param->required = p.required || std::string(p.in) == "path";
      param->description = p.description;
      param->schema_type = p.type;
      param->format = p.format;
      param->default_integer = p.default_integer;
      param->enumeration = p.enumeration;
      item->parameters.push_back(std::move(param));
    }
    return item;
  }

 private:
  const ExtRow* row_;
};

}  // namespace

std::vector<std::unique_ptr<ExtApi>> ExtApisOf(const std::vector<ExtRow>& rows) {
  std::vector<std::unique_ptr<ExtApi>> out;
  for (const auto& r : rows) out.push_back(std::make_unique<RowExtApi>(&r));
  return out;
}

}  // namespace tkctl::hub
