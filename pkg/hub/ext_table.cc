/*
 * Turns endpoint rows into ExtApi objects that refer back to their rows, so DescribeExtRow runs
 * when OpenAPI3Spec is called, not when the list is made.
 */
#include "pkg/hub/ext_table.h"
#include "utils/strings.h"

#include <cctype>
#include <string>

namespace tkctl::hub {
namespace {

std::shared_ptr<const OpenAPIPathItem> DescribeExtRow(const ExtRow& row) {
  // Tested before the other text fields are read: turning a null pointer among them into a
  // std::string would be undefined behaviour.
  if (row.tag == nullptr) return nullptr;
  auto item = std::make_shared<OpenAPIPathItem>();
  item->path = row.suffix;
  item->method = utils::ToLowerAscii(row.method);
  item->operation.tags = {row.tag};
  item->operation.description = row.description;
  OpenAPIResponse response{row.response_description, "application/json",
                           std::string("#/components/schemas/") + row.response_schema, "", "", ""};
  item->operation.responses["200"] = response;
  item->operation.responses["default"] = response;
  for (const auto& p : row.parameters) item->parameters.push_back(OpenAPIParameterOf(p));
  return item;
}

}  // namespace

std::vector<std::unique_ptr<ExtApi>> ExtApisOf(const std::vector<ExtRow>& rows) {
  return DescribedRowsOf<&DescribeExtRow>(rows);
}

}  // namespace tkctl::hub
