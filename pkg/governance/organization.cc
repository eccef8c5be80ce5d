#include "pkg/governance/organization.h"

#include "proto/models/replies.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::governance {

utils::Result<std::string> GetOrganizationId(const authprofile::Profile& rest) {
  auto reply = rest.AuthAndRequest("/auth/v1/organizations/", "GET", std::nullopt);
  if (!reply) return utils::Fail(utils::gofmt::Sprintf("there was an error while Getting the OrganizationId: %v", reply.error().Text()));
  // The listing's entries are of any shape: a reply that does not read as a listing counts as
  // one of none. Its first entry is then read as an organisation, whose reader's error fails
  // the look-up.
  auto doc = utils::json::Parse(*reply);
  if (!doc || !doc->is_object()) return std::string();
  auto results = doc->find("results");
  if (results == doc->end() || !results->is_array() || results->empty()) return std::string();
  auto first = utils::json::Marshal(results->front());
  if (!first) return utils::Fail(utils::gofmt::Sprintf("json marshal : %v\n", first.error().Text()));
  models::OrganizationRef org;
  if (auto read = org.UnmarshalJSON(*first); !read)
    return utils::Fail(utils::gofmt::Sprintf("json unmarshal :%v\n", read.error().Text()));
  return org.ID;
}

utils::Result<std::string> GetOrganizationIdForPath(const authprofile::Profile& rest) {
  auto id = GetOrganizationId(rest);
  if (id && id->empty()) return utils::Fail(kNoOrganization);
  return id;
}

}  // namespace tkctl::governance
