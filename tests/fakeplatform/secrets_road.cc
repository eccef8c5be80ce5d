/*
 * Answers sealer look-ups and revision calls from records stored with PutSealerRecord, and
 * confirms secret store upgrades without keeping anything.
 */
#include "tests/fakeplatform/secrets_road.h"

#include "tests/fakeplatform/replies.h"

namespace tkctl::fakeplatform {

using nlohmann::json;

void InstallSecretsRoad(FakePlatform& server) {
  const std::string sealer = "^/v2/config/project/([^/]+)/secretsealer/([^/]+)";
  server.Route("GET", sealer + "$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    auto rec = s.Get("sealer/" + m[1].str() + "/" + m[2].str());
    return rec ? roads::Ok(*rec) : roads::NoRows();
  });
  // Both actions only check that the record exists; its revisions stay as stored, so a later GET
  // shows no change.
  server.Route("POST", sealer + "/(newrevision|revokerevision)$", [](FakePlatform& s, const Request&, const std::smatch& m) {
    return s.Get("sealer/" + m[1].str() + "/" + m[2].str()) ? roads::Ok() : roads::NoRows();
  });
  // Succeeds for any project and store name, as no look-up is made.
  server.Route("PUT", "^/v2/config/project/([^/]+)/secretStore/([^/]+)/upgrade$",
               [](FakePlatform&, const Request&, const std::smatch&) { return roads::Ok(); });
}

void PutSealerRecord(FakePlatform& server, const std::string& project, const std::string& name,
                     const nlohmann::json& record) {
  // The key must match the one the routes build from the path.
  server.Put("sealer/" + project + "/" + name, record);
}

}  // namespace tkctl::fakeplatform
