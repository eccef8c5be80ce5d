// Single-sign-on identity providers: the platform addresses one by its id, users name it,
// so every call on one IdP first lists them and picks the one with that name.
#include "pkg/governance/org/org.h"
#include "pkg/runtime/prefix/prefix.h"
#include "pkg/services/documents/older.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::org {
namespace {

using utils::gofmt::Sprintf;

// The IdP of that name on the listing's first page; "idp %s does not exist" otherwise, and for
// one without an id: no path is built from an empty id.
utils::Result<models::Idp> FindIdp(const Cfg& cfg, const std::string& name) {
  auto body = ListIdp(cfg, {});
  return FoundWithId(body ? IdpFromResponse(*body, name) : std::unexpected(body.error()), "idp", name);
}

std::string IdpPath(const models::Idp& idp) { return Sprintf("/auth/v1/sso/idp/%s/", utils::PathSegment(idp.ID)); }

// An IdP sent in the record's own form (keys left out when empty are left out); the reply.
utils::Result<std::string> SendIdp(const Cfg& cfg, const std::string& path, const char* method,
                                   const models::Idp& idp) {
  auto body = documents::RecordBody(idp);
  if (!body) return std::unexpected(body.error());
  return cfg.GetAppAuthProfile().AuthAndRequest(path, method, *body);
}

}  // namespace

utils::Result<std::string> ListIdp(const Cfg& cfg, const documents::ListQuery& query) {
  return cfg.GetAppAuthProfile().AuthAndRequest(Paged("/auth/v1/sso/idp/", query), "GET", std::nullopt);
}

utils::Result<models::Idp> IdpFromResponse(const std::string& body, const std::string& name) {
  auto reply = Decode<models::IdpResponse>(body);
  if (!reply) return std::unexpected(reply.error());
  const models::Idp* found = nullptr;
  for (const auto& idp : reply->Results)
    if (idp.Name == name) found = &idp;
  if (found == nullptr) return utils::Fail(Sprintf("%s not found, please enter correct name", name));
  return *found;
}

printer::ViewRow IdpListLayout(const printer::Value& reply, log::Logger& logger) {
  return ResultsLayout(reply,
                       {{"Idp Name", "name"},
                        {"Idp Type", "idp_name"},
                        {"Domain Name", "domain"},
                        {"Domain Verified", "domain_verified"},
                        {"Encryption Status", "is_sae_enabled"},
                        {"Group Attribute Name", "group_attribute_name"}},
                       logger);
}

utils::Result<void> PrintIdp(const std::string& body, const std::string& name, std::ostream& out) {
  auto idp = IdpFromResponse(body, name);
  if (!idp) return std::unexpected(idp.error());
  const std::string p = prefix::LevelToPrefix(0);
  out << p << Sprintf("Idp Name: %s\n", idp->Name);
  out << p << Sprintf("Idp type: %s\n", idp->IdpName);
  out << p << Sprintf("Domain Name: %s\n", idp->Domain);
  out << p << Sprintf("Domain Verified: %t\n", idp->DomainVerified);
  out << p << Sprintf("Encryption Status: %t\n", idp->SaEStatus);
  out << p << Sprintf("Group Attribute Name : %s\n", idp->GroupAttributeName);
  return {};
}

// The reply is any JSON object: its values are printed in their own text forms, a missing
// key as "<nil>".
utils::Result<void> CreateIdp(const Cfg& cfg, const IdpFields& idp, std::ostream& out) {
  models::Idp record;
  record.Name = idp.name;
  record.IdpName = idp.type;
  record.IdpAdmin = idp.admin;
  record.Domain = idp.domain;
  record.SaEStatus = idp.encrypt;
  record.GroupAttributeName = idp.group_attribute;
  auto reply = SendIdp(cfg, "/auth/v1/sso/idp/", "POST", record);
  if (!reply) return std::unexpected(reply.error());
  auto created = ObjectReply(*reply, "interface {}");
  if (!created) return std::unexpected(created.error());
  auto value = [&](const char* key) { return printer::CellText(created->value(key, Json())); };
  out << Sprintf("Success Creating IDP with name: %v \n", idp.name);
  out << "********* IMPORTANT *********\n"
      << "PLEASE SAVE BELOW URL TO CONFIGURE IDP METADATA\n"
      << "-----------------------------\n";
  out << "Assertion Consumer Service URL (ACS / SP Identity URL) : \n" << " " << value("acs_url") << "\n";
  if (idp.encrypt) out << "Encryption Certificate content :\n" << " " << value("sp_cert") << "\n";
  out << "Group Attribute Statement Name: \n" << " " << value("group_attribute_name") << "\n";
  out << "-----------------------------\n"
      << "\n*********** NOTE ************\n";
  out << Sprintf(
      "EMAIL FOR DOMAIN VERIFICATION FOR IDP HAS BEEN SENT TO %s. PLEASE VERIFY DOMAIN FOR IDP TO ENABLE USERS TO "
      "LOGIN.\n",
      idp.admin);
  return {};
}

utils::Result<void> UpdateIdpConfig(const Cfg& cfg, const IdpFields& idp, std::ostream& out) {
  auto found = FindIdp(cfg, idp.name);
  if (!found) return std::unexpected(found.error());
  models::Idp record = *found;
  record.Name = idp.name;
  record.IdpName = idp.type;
  record.Domain = idp.domain;
  record.SaEStatus = idp.encrypt;
  record.GroupAttributeName = idp.group_attribute;
  auto sent = SendIdp(cfg, IdpPath(*found), "PUT", record);
  if (!sent) return std::unexpected(sent.error());
  out << "Success UPDATING IDP configuration\n";
  return {};
}

utils::Result<void> UpdateIdpUsingUploadFile(const Cfg& cfg, const std::string& name, const std::string& path,
                                             std::ostream& out) {
  auto found = FindIdp(cfg, name);
  if (!found) return std::unexpected(found.error());
  auto sent = cfg.GetAppAuthProfile().AuthAndPostMultipartFile(IdpPath(*found) + "upload_metadata/", path,
                                                                "idp_metadata");
  if (!sent) return utils::Fail("invalid metadata content in file");
  out << Sprintf("Success UPLOADING IDP file: Updated for %v \n", name);
  return {};
}

utils::Result<void> UpdateIdpUsingURL(const Cfg& cfg, const std::string& name, const std::string& url,
                                      std::ostream& out) {
  auto found = FindIdp(cfg, name);
  if (!found) return std::unexpected(found.error());
  // The metadata now comes from the URL: what the platform read from earlier metadata goes.
  models::Idp record = *found;
  record.SsoUrl.clear();
  record.MetadataFilename.clear();
  record.MetaDataUrl = url;
  auto sent = SendIdp(cfg, IdpPath(*found), "PUT", record);
  if (!sent) return utils::Fail("invalid metadata URL");
  out << Sprintf("Success UPDATING IDP metadata config with name: %v \n", found->Name);
  return {};
}

utils::Result<void> DeleteIdpByName(const Cfg& cfg, const std::string& name) {
  auto found = FindIdp(cfg, name);
  if (!found) return std::unexpected(found.error());
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(IdpPath(*found), "DELETE", std::nullopt);
  if (!sent) return std::unexpected(sent.error());
  return {};
}

}  // namespace tkctl::org
