#include "pkg/governance/organization.h"

#include "proto/models/replies.rec.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::governance {

utils::Result<std::string> GetOrganizationId(const authprofile::Profile& rest) {
  auto reply = rest.AuthAndRequest("/auth/v1/organizations/", "GET", std::nullopt);
  if (!reply) return utils::Fail(utils::gofmt::Sprintf("there was an error while Getting the OrganizationId: %v", reply.error().Text()));
  // A reply that does not read as the listing (a count that is no number, results that are no
  // list, another JSON value) counts as a listing of none.
  models::OrganizationList listing;
  if (!listing.UnmarshalJSON(*reply) || listing.Results.empty()) return std::string();
  // The entries are of any shape: the first, held as its own JSON text, is read as an
  // organisation, whose reader's error fails the look-up. A null entry is held as no text and,
  // like an organisation without an id, names none.
  if (listing.Results.front().empty()) return std::string();
  models::OrganizationRef org;
  if (auto read = org.UnmarshalJSON(listing.Results.front()); !read)
    return utils::Fail(utils::gofmt::Sprintf("json unmarshal :%v\n", read.error().Text()));
  return org.ID;
}

utils::Result<std::string> GetOrganizationIdForPath(const authprofile::Profile& rest, std::string_view wrap) {
  auto id = GetOrganizationId(rest);
  if (!id) return wrap.empty() ? id : utils::Fail(std::string(wrap) + id.error().Text());
  if (id->empty()) return utils::Fail(kNoOrganization);
  return id;
}

}  // namespace tkctl::governance
