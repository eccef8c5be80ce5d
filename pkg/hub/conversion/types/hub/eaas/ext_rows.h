// Sub-endpoint descriptors of the environment-manager kinds written as rows: name, method, path
// suffix and the OpenAPI 3 path item (one operation with the kind's one tag, the request body's
// schema where there is one, and the responses "200" and "default" built as two equal but
// distinct objects: a JSON record, no content, or plain text). Every OpenAPI3Spec call builds a
// new path item.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "pkg/hub/hub.h"

namespace tkctl::hub::eaas {

struct ExtParam {
  const char* name;
  const char* in;  // "path" (always required) or "query" (as `required` says)
  const char* description;
  const char* type = "string";
  const char* format = "";
  std::vector<std::string> enumeration = {};
  std::optional<long long> default_integer = std::nullopt;
  std::optional<std::string> default_text = std::nullopt;
  const char* items = "";    // the item type of an "array"
  const char* example = "";  // JSON text of the example; empty: none
  std::vector<std::pair<std::string, std::string>> examples = {};  // named, as name and JSON text
  bool required = false;  // a query parameter the call must give
};

// A request body: its description, its media types (each with the schema of `request`, or the
// inline payload schema when the descriptor names no record).
struct ExtBody {
  const char* description = "";
  std::vector<std::string> media_types = {"application/json"};
};

enum class Reply {
  kRecord,  // "application/json" with the schema reference of `schema`
  kEmpty,   // a description and no content
  kText,    // "text/plain" with an inline string schema titled and described by `reply_text`
};

struct ExtDescriptor {
  const char* name;
  const char* method;
  const char* suffix;
  const char* description;  // of the operation
  const char* reply_text;   // description of the responses
  Reply reply;
  const char* schema;       // the reply's record (kRecord)
  const char* request;      // the request body's record, or null (no body or an inline one)
  std::vector<ExtParam> parameters = {};
  // Where the parameters sit: on the path item (the default) or on the operation.
  bool parameters_on_operation = false;
  std::optional<ExtBody> body = std::nullopt;  // the request body, if the endpoint takes one
};

// One ExtApi per descriptor, in order, all with the operation tag `tag`. The descriptors and
// the tag must outlive the values (static tables).
std::vector<std::unique_ptr<ExtApi>> ExtApisOf(std::span<const ExtDescriptor> rows, const char* tag);

}  // namespace tkctl::hub::eaas
