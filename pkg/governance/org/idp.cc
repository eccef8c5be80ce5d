// Single-sign-on identity providers: the platform addresses one by its id, users name it,
// so every call on one IdP first lists them and picks the one with that name.
#include "pkg/governance/org/org.h"
#include "pkg/runtime/prefix/prefix.h"
#include "pkg/services/config/config.h"
#include "utils/gofmt/gofmt.h"
#include "utils/url.h"

namespace tkctl::org {
namespace {

using utils::gofmt::Sprintf;

constexpr const char* kZeroTime = "0001-01-01T00:00:00Z";

// An IdP body in the platform's key order; keys that are left out when empty are left out.
Json IdpBody(const Json& from) {
  auto text = [&](const char* key) { return TextOf(from, key); };
  auto flag = [&](const char* key) { return from.is_object() && from.value(key, Json()).is_boolean() && from[key].get<bool>(); };
  auto time = [&](const char* key) {
    return from.is_object() && from.value(key, Json()).is_string() ? from[key] : Json(kZeroTime);
  };
  Json body;
  if (!text("id").empty()) body["id"] = text("id");
  for (const char* key : {"name", "idp_name", "idp_admin", "domain"}) body[key] = text(key);
  body["domain_verified"] = flag("domain_verified");
  for (const char* key : {"acs_url", "sso_url", "metadata_url", "metadata_filename"})
    if (!text(key).empty()) body[key] = text(key);
  body["is_sae_enabled"] = flag("is_sae_enabled");
  body["group_attribute_name"] = text("group_attribute_name");
  for (const char* key : {"organization_id", "partner_id"})
    if (!text(key).empty()) body[key] = text(key);
  body["created_at"] = time("created_at");
  body["modified_at"] = time("modified_at");
  return body;
}

// The IdP of that name on the listing's first page; "idp %s does not exist" otherwise.
utils::Result<Json> FindIdp(const Cfg& cfg, const std::string& name) {
  auto body = ListIdp(cfg, {});
  auto idp = body ? IdpFromResponse(*body, name) : utils::Result<Json>(std::unexpected(body.error()));
  if (!idp) return utils::Fail(Sprintf("idp %s does not exist", name));
  return idp;
}

std::string IdpPath(const Json& idp) { return Sprintf("/auth/v1/sso/idp/%s/", utils::PathSegment(TextOf(idp, "id"))); }

}  // namespace

utils::Result<std::string> ListIdp(const Cfg& cfg, const documents::ListQuery& query) {
  return cfg.GetAppAuthProfile().AuthAndRequest(Paged("/auth/v1/sso/idp/", query), "GET", std::nullopt);
}

utils::Result<Json> IdpFromResponse(const std::string& body, const std::string& name) {
  auto parsed = ParseReply(body);
  if (!parsed) return std::unexpected(parsed.error());
  std::optional<Json> found;
  if (parsed->is_object() && parsed->contains("results") && (*parsed)["results"].is_array())
    for (const auto& idp : (*parsed)["results"])
      if (TextOf(idp, "name") == name) found = idp;
  if (!found) return utils::Fail(Sprintf("%s not found, please enter correct name", name));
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
  const Json b = IdpBody(*idp);
  const std::string p = prefix::LevelToPrefix(0);
  out << p << Sprintf("Idp Name: %s\n", b["name"].get<std::string>());
  out << p << Sprintf("Idp type: %s\n", b["idp_name"].get<std::string>());
  out << p << Sprintf("Domain Name: %s\n", b["domain"].get<std::string>());
  out << p << Sprintf("Domain Verified: %t\n", b["domain_verified"].get<bool>());
  out << p << Sprintf("Encryption Status: %t\n", b["is_sae_enabled"].get<bool>());
  out << p << Sprintf("Group Attribute Name : %s\n", b["group_attribute_name"].get<std::string>());
  return {};
}

utils::Result<void> CreateIdp(const Cfg& cfg, const IdpFields& idp, std::ostream& out) {
  const Json body = IdpBody(Json{{"name", idp.name}, {"idp_name", idp.type}, {"idp_admin", idp.admin},
                                 {"domain", idp.domain}, {"is_sae_enabled", idp.encrypt},
                                 {"group_attribute_name", idp.group_attribute}});
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest("/auth/v1/sso/idp/", "POST", body);
  if (!reply) return std::unexpected(reply.error());
  auto parsed = ParseReply(*reply);
  if (!parsed) return std::unexpected(parsed.error());
  if (!parsed->is_object()) return utils::Fail("the created IdP is not a JSON object");
  auto value = [&](const char* key) { return printer::CellText(parsed->value(key, Json())); };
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
  Json body = IdpBody(*found);
  body["name"] = idp.name;
  body["idp_name"] = idp.type;
  body["domain"] = idp.domain;
  body["is_sae_enabled"] = idp.encrypt;
  body["group_attribute_name"] = idp.group_attribute;
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(IdpPath(*found), "PUT", body);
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
  Json body = IdpBody(*found);
  body.erase("sso_url");
  body.erase("metadata_filename");
  body["metadata_url"] = url;
  auto sent = cfg.GetAppAuthProfile().AuthAndRequest(IdpPath(*found), "PUT", body);
  if (!sent) return utils::Fail("invalid metadata URL");
  out << Sprintf("Success UPDATING IDP metadata config with name: %v \n", TextOf(*found, "name"));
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
