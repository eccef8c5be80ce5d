// Sub-endpoint declarations written as rows: name, method, path suffix and, when the
// sub-endpoint is described, its OpenAPI 3 path item (one operation with one tag, the responses
// "200" and "default" each with its own copy of a JSON response referring to a component schema,
// and the parameters on the path item). Every call of OpenAPI3Spec builds a new path item.
#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub {

struct ExtParamRow {
  const char* name;
  const char* in;  // "path" or "query"; a path parameter is always required
  const char* description;
  const char* type = "string";
  const char* format = "";
  bool required = false;
  std::optional<long long> default_integer = std::nullopt;
  std::vector<std::string> enumeration = {};
};

struct ExtRow {
  const char* name;
  const char* method;
  const char* suffix;
  // Null: the sub-endpoint has no path item.
  const char* tag;
  const char* description;
  const char* response_description;
  const char* response_schema;  // a record name: "#/components/schemas/<record>"
  std::vector<ExtParamRow> parameters;
};

// The OpenAPI parameter of a parameter row; a path parameter is always required. The schema
// details a row type has beyond those of ExtParamRow (a text default, the item type, examples)
// are copied where it has them.
template <class Param>
std::shared_ptr<OpenAPIParameter> OpenAPIParameterOf(const Param& p) {
  auto param = std::make_shared<OpenAPIParameter>();
  param->name = p.name;
  param->in = p.in;
  param->required = p.required || std::string_view(p.in) == "path";
  param->description = p.description;
  param->schema_type = p.type;
  param->format = p.format;
  param->enumeration = p.enumeration;
  param->default_integer = p.default_integer;
  if constexpr (requires { p.items; }) {
    param->default_text = p.default_text;
    param->items_type = p.items;
    param->example = p.example;
    param->examples = p.examples;
  }
  return param;
}

// The sub-endpoint of a row of a static table: its name, method and path suffix are the row's,
// its OpenAPI 3 path item is what `Describe` builds of the row.
template <class Row, auto Describe>
class DescribedRowExtApi : public ExtApi {
 public:
  explicit DescribedRowExtApi(const Row& row) : row_(row) {}
  std::string Method() const override { return row_.method; }
  std::string Name() const override { return row_.name; }
  std::string PathSuffix() const override { return row_.suffix; }
  std::shared_ptr<const OpenAPIPathItem> OpenAPI3Spec() const override { return Describe(row_); }

 private:
  const Row& row_;
};

// One DescribedRowExtApi per row, in row order. The rows must outlive the values (static tables).
template <auto Describe, class Rows>
std::vector<std::unique_ptr<ExtApi>> DescribedRowsOf(const Rows& rows) {
  using Row = std::remove_cvref_t<decltype(*std::begin(rows))>;
  std::vector<std::unique_ptr<ExtApi>> out;
  out.reserve(std::size(rows));
  for (const Row& r : rows) out.push_back(std::make_unique<DescribedRowExtApi<Row, Describe>>(r));
  return out;
}

// One ExtApi per row, in row order. The rows must outlive the values (static tables).
std::vector<std::unique_ptr<ExtApi>> ExtApisOf(const std::vector<ExtRow>& rows);

}  // namespace tkctl::hub
