#include "pkg/governance/organization.h"

#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::governance {

utils::Result<std::string> GetOrganizationId(const authprofile::Profile& rest) {
  auto reply = rest.AuthAndRequest("/auth/v1/organizations/", "GET", std::nullopt);
  if (!reply) return utils::Fail(utils::gofmt::Sprintf("there was an error while Getting the OrganizationId: %v", reply.error().Text()));
  auto doc = utils::json::Parse(*reply);
  if (!doc || !doc->is_object()) return std::string();
  auto results = doc->find("results");
  if (results == doc->end() || !results->is_array() || results->empty()) return std::string();
  const auto& first = results->front();
  if (!first.is_object()) return utils::Fail("json unmarshal :the organization is not an object\n");
  auto id = first.find("id");
  if (id == first.end() || id->is_null()) return std::string();
  if (!id->is_string()) return utils::Fail("json unmarshal :the organization id is not a text\n");
  return id->get<std::string>();
}

utils::Result<std::string> GetOrganizationIdForPath(const authprofile::Profile& rest) {
  auto id = GetOrganizationId(rest);
  if (id && id->empty()) return utils::Fail(kNoOrganization);
  return id;
}

}  // namespace tkctl::governance
