#pragma once

// Replies, route patterns and request helpers that several roads of the fake platform share.

#include <string>

#include "utils/json/nlohmann.h"

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform::roads {

// The configuration service's reply for a row it does not have.
inline Response NoRows() { return Response::Json(404, {{"error", "pg: no rows in result set"}}); }

// The edge service's reply for a cluster it does not know.
inline Response ClusterNotFound() {
  return Response::Json(
      404, {{"status_code", 404},
            {"details", {{{"error_code", "not_found"}, {"detail", "Failed to get cluster"}, {"info", ""}}}}});
}

inline Response Ok(const nlohmann::json& body = nlohmann::json::object()) { return Response::Json(200, body); }

// A query parameter of the request, empty when it has none.
inline std::string Param(const Request& req, const std::string& name) {
  auto it = req.params.find(name);
  return it == req.params.end() ? std::string() : it->second;
}

// Standard base64 with padding.
inline std::string Base64(const std::string& in) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int val = 0, bits = -6;
  for (unsigned char c : in) {
    val = (val << 8) + c;
    bits += 8;
    while (bits >= 0) {
      out.push_back(a[(val >> bits) & 0x3F]);
      bits -= 6;
    }
  }
  if (bits > -6) out.push_back(a[((val << 8) >> (bits + 8)) & 0x3F]);
  while (out.size() % 4) out.push_back('=');
  return out;
}

// Route patterns: the configuration service's project prefix, the edge service's clusters
// (project, then project and cluster) and the infrastructure service's project prefix.
inline const std::string kConfigProject = "^/v2/config/project/([^/]+)/";
inline const std::string kEdges = "/edge/v1/projects/([^/]+)/edges/";
inline const std::string kEdge = "/edge/v1/projects/([^/]+)/edges/([^/]+)/";
inline const std::string kV2 = "/v2/infra/project/([^/]+)";

}  // namespace tkctl::fakeplatform::roads
