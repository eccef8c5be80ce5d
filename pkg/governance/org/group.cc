// Groups of the organisation, their SSO members and the roles they can be bound to.
#include "pkg/governance/org/org.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::org {
namespace {

using utils::gofmt::Sprintf;

constexpr int kRolePage = 50;

// The SSO members of a group added or removed: one POST of their accounts, each written back
// as its record writes it (all ten keys; a time or list it lacks as null).
utils::Result<void> PostSSOUsers(const Cfg& cfg, const std::string& group, const std::vector<std::string>& users,
                                 const char* path, utils::gofmt::CheckedFormat<std::string> empty) {
  auto found = FindGroup(cfg, group);
  if (!found) return std::unexpected(found.error());
  auto accounts = GetVerifiedSSOUserList(cfg, users);
  if (!accounts) return std::unexpected(accounts.error());
  if (accounts->empty()) return utils::Fail(Sprintf(empty, group));
  auto body = RecordArrayBody(*accounts);
  if (!body) return std::unexpected(body.error());
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(Sprintf(utils::gofmt::Runtime(path), utils::PathSegment(found->ID)),
                                                     "POST", *body);
  if (!sent) return std::unexpected(sent.error());
  return {};
}

}  // namespace

utils::Result<std::string> ListGroups(const Cfg& cfg, const documents::ListQuery& query) {
  return cfg.GetAppAuthProfile().AuthAndRequest(Paged("/auth/v1/groups/", query), "GET", std::nullopt);
}

utils::Result<std::string> GetGroupByName(const Cfg& cfg, const std::string& name) {
  return cfg.GetAppAuthProfile().AuthAndRequest(
      Sprintf("/auth/v1/groups/?name=%s&exactMatch=true", utils::QueryEscape(name)), "GET", std::nullopt);
}

constexpr char kNoGroup[] = "group could not be found";

utils::Result<models::Group> NewGroupFromResponse(const std::string& body) {
  return FirstOfPage<models::GroupResponse>(body, kNoGroup);
}

utils::Result<models::Group> FindGroup(const Cfg& cfg, const std::string& name) {
  auto body = GetGroupByName(cfg, name);
  return FoundWithId(body ? NewGroupFromResponse(*body) : std::unexpected(body.error()), "group", name);
}

printer::ViewRow GroupListLayout(const printer::Value& reply, log::Logger& logger) {
  return NameListLayout(reply, logger);
}

utils::Result<void> PrintGroup(const std::string& body, std::ostream& out) {
  return PrintNamed(NewGroupFromResponse(body), out);
}

utils::Result<void> CreateGroup(const Cfg& cfg, const std::string& name, const std::string& description) {
  if (name.empty()) return utils::Fail("name cannot be empty");
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest("/auth/v1/groups/", "POST",
                                                      Json{{"name", name}, {"description", description}});
  if (!sent) return std::unexpected(sent.error());
  return {};
}

utils::Result<void> DeleteGroupByName(const Cfg& cfg, const std::string& name) {
  auto group = FindGroup(cfg, name);
  if (!group) return std::unexpected(group.error());
  return DeleteGroupById(cfg, group->ID);
}

utils::Result<void> DeleteGroupById(const Cfg& cfg, const std::string& id) {
  auto sent =
      cfg.GetAppAuthProfile().AuthAndRequest(Sprintf("/auth/v1/groups/%s/", utils::PathSegment(id)), "DELETE", std::nullopt);
  if (!sent) return std::unexpected(sent.error());
  return {};
}

utils::Result<std::string> GetProjectAssociatedWithGroup(const Cfg& cfg, const std::string& group) {
  auto found = FindGroup(cfg, group);
  if (!found) return std::unexpected(found.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(Sprintf("/auth/v1/groups/%s/projects/", utils::PathSegment(found->ID)),
                                                "GET", std::nullopt);
}

utils::Result<void> CreateIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& users) {
  return PostSSOUsers(cfg, group, users, "/auth/v1/groups/%s/addssousers/",
                      "no verified users were found to add to group %s");
}

utils::Result<void> DeleteIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& users) {
  return PostSSOUsers(cfg, group, users, "/auth/v1/groups/%s/removessousers/",
                      "no verified users were found to delete from group %s");
}

utils::Result<void> UpdateIDPUserAssociation(const Cfg& cfg, const std::string& group,
                                             const std::vector<std::string>& add,
                                             const std::vector<std::string>& remove) {
  if (!add.empty())
    if (auto r = CreateIDPUserAssociation(cfg, group, add); !r) return r;
  if (!remove.empty())
    if (auto r = DeleteIDPUserAssociation(cfg, group, remove); !r) return r;
  return {};
}

// Pages of 50 until the reply's count is covered or a page brings nothing: a role past the
// first page is as selectable as any other.
utils::Result<std::vector<models::Role>> ListRoles(const Cfg& cfg, bool* request_failed) {
  *request_failed = false;
  std::vector<models::Role> roles;
  for (;;) {
    auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
        Sprintf("/auth/v1/roles/?limit=%d&offset=%d", kRolePage, roles.size()), "GET", std::nullopt);
    if (!reply) {
      *request_failed = true;
      return std::unexpected(reply.error());
    }
    auto page = Decode<models::RoleList>(*reply);
    if (!page) return std::unexpected(page.error());
    if (page->Results.empty()) break;
    for (auto& r : page->Results) roles.push_back(std::move(r));
    if (static_cast<int64_t>(roles.size()) >= page->Count) break;
  }
  return roles;
}

}  // namespace tkctl::org
