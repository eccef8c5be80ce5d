// Sub-endpoint declarations written as rows: name, method, path suffix and, when the
// sub-endpoint is described, its OpenAPI 3 path item (one operation with one tag, the responses
// "200" and "default" each with its own copy of a JSON response referring to a component schema,
// and the parameters on the path item). Every call of OpenAPI3Spec builds a new path item.
#pragma once

#include <memory>
#include <optional>
#include <string>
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

// One ExtApi per row, in row order. The rows must outlive the values (static tables).
std::vector<std::unique_ptr<ExtApi>> ExtApisOf(const std::vector<ExtRow>& rows);

}  // namespace tkctl::hub
