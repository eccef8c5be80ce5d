/*
 * Accepts deploy and destroy posts for stored environments and keeps the last accepted one per
 * project and name in the server's store. The handler checks the API key, then the environment,
 * then notes the run under RunKey, where LastEnvironmentRun reads it back.
 */
#include "tests/fakeplatform/environment_road.h"

namespace tkctl::fakeplatform {
namespace {

constexpr char kEaasScope[] = "/apis/eaas.zenthal/v1/projects/";

std::string RunKey(const std::string& project, const std::string& name) {
  return "environment-run:" + project + "/" + name;
}

}  // namespace

void InstallEnvironmentRoad(FakePlatform& server, const std::string& api_key) {
  // The key is copied in at installation, so a later SetCredentials does not change what this
  // route accepts.
  server.Route("POST", R"(^/apis/eaas\.zenthal/v1/projects/([^/]*)/environments/([^/]+)/(deploy|destroy)$)",
               [api_key](FakePlatform& s, const Request& req, const std::smatch& m) {
                 if (req.Header("X-Api-Key") != api_key) return Response::Json(401, {{"error", "unauthorized"}});
                 const std::string project = PathUnescape(m[1]), name = PathUnescape(m[2]);
                 // The look-up uses the path segments as sent, while the run is noted under the
                 // decoded names.
                 if (!s.Get("typed:" + std::string(kEaasScope) + m[1].str() + "/environments/" + m[2].str()))
                   return Response::Json(404, {{"error", "environment " + name + " not found"}});
                 s.Put(RunKey(project, name), m[3].str());
                 return Response::Json(200, nlohmann::json::object());
               });
}

std::string LastEnvironmentRun(const FakePlatform& server, const std::string& project, const std::string& name) {
  auto run = server.Get(RunKey(project, name));
  return run && run->is_string() ? run->get<std::string>() : "";
}

}  // namespace tkctl::fakeplatform
