#include "pkg/hub/conversion/types/hub/eaas/ext_rows.h"
#include "pkg/hub/ext_table.h"
#include "utils/strings.h"

#include <cctype>

namespace tkctl::hub::eaas {
namespace {

std::string Ref(const char* record) { return std::string("#/components/schemas/") + record; }

OpenAPIResponse ResponseOf(const ExtDescriptor& d) {
  switch (d.reply) {
    case Reply::kRecord: return {d.reply_text, "application/json", Ref(d.schema), "", "", ""};
    case Reply::kEmpty: return {d.reply_text, "", "", "", "", ""};
    case Reply::kText: return {d.reply_text, "text/plain", "", "string", d.reply_text, d.reply_text};
  }
  return {};
}

class RowExtApi : public ExtApi {
 public:
  RowExtApi(const ExtDescriptor& row, const char* tag) : row_(row), tag_(tag) {}
  std::string Method() const override { return row_.method; }
  std::string Name() const override { return row_.name; }
  std::string PathSuffix() const override { return row_.suffix; }

  std::shared_ptr<const OpenAPIPathItem> OpenAPI3Spec() const override {
    auto item = std::make_shared<OpenAPIPathItem>();
    item->path = row_.suffix;
    item->method = utils::ToLowerAscii(row_.method);
    OpenAPIOperation& op = item->operation;
    op.tags = {tag_};
    op.description = row_.description;
    if (row_.body) {
      op.request_description = row_.body->description;
      op.request_media_types = row_.body->media_types;
      if (row_.request) op.request_ref = Ref(row_.request);
      else op.request_payload = true;
    }
    // Two calls of the factory: equal responses, distinct objects.
    op.responses.emplace("200", ResponseOf(row_));
    op.responses.emplace("default", ResponseOf(row_));
    auto& params = row_.parameters_on_operation ? op.parameters : item->parameters;
    for (const ExtParam& p : row_.parameters) params.push_back(OpenAPIParameterOf(p));
    return item;
  }

 private:
  const ExtDescriptor& row_;
  const char* tag_;
};

}  // namespace

std::vector<std::unique_ptr<ExtApi>> ExtApisOf(std::span<const ExtDescriptor> rows, const char* tag) {
  std::vector<std::unique_ptr<ExtApi>> out;
  for (const ExtDescriptor& row : rows) out.push_back(std::make_unique<RowExtApi>(row, tag));
  return out;
}

}  // namespace tkctl::hub::eaas
