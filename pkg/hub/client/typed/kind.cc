#include "pkg/hub/client/typed/kind.h"

#include "pkg/hub/plural.h"
#include "utils/url.h"

namespace tkctl::hub::client::typed {

utils::Error WrongType(const TypeInfo& received, const TypeInfo& expected) {
  return utils::Error(fmt::format("unexpected reply type {}, expected {}", received.DisplayName(), expected.DisplayName()));
}

std::string ExtPath(const std::string& api_version, const std::string& kind, const std::string& suffix,
                    const options::ExtOptions& opts) {
  std::string path = fmt::format("/apis/{}/projects/{}/{}/{}{}", utils::PathSegments(api_version),
                                 utils::PathSegment(opts.Project), utils::PathSegment(ResourceSegment(kind)),
                                 utils::PathSegment(opts.Name), suffix);
  for (const auto& [key, value] : opts.UrlParams) {
    const std::string placeholder = "{" + key + "}";
    const std::string encoded = utils::PathSegment(value);
    for (std::size_t pos = 0; (pos = path.find(placeholder, pos)) != std::string::npos; pos += encoded.size()) {
      path.replace(pos, placeholder.size(), encoded);
    }
  }
  std::string query;
  for (const auto& [key, value] : opts.QueryParams) {
    if (!query.empty()) query += "&";
    query += utils::QueryEscape(key);
    if (!value.empty()) query += "=" + utils::QueryEscape(value);
  }
  return path + "?" + query;
}

utils::Result<options::ExtResponse> ExtCall(dynamic::Client& dynamic, const Context& ctx,
                                            const std::string& api_version, const std::string& kind,
                                            const std::string& method, const std::string& suffix,
                                            const options::ExtOptions& opts) {
  auto req = NewHubExtRequest(ExtPath(api_version, kind, suffix, opts), opts.Body, method);
  auto reply = dynamic.ExtMethod(ctx, *req);
  if (!reply) return std::unexpected(reply.error());
  return options::ExtResponse{(*reply)->Body(), (*reply)->Status(), (*reply)->ContentType()};
}

}  // namespace tkctl::hub::client::typed
