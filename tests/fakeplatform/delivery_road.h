// REST routes of the fake platform's delivery families: add-ons, managed add-ons and
// namespaces of a project under /v2/config/project/<project id>/, kept in the server's
// store under "rest:<collection>/<project id>/<name as sent>". A missing object answers
// 404 with the platform's "no rows" body, which the client reads as "resource does not
// exist".
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// Collections: "addon", "managedAddon", "namespace", "repository", "workload". GET and DELETE of one
// object, POST of ".../namespace/<name>/publish" and ".../unpublish", namespaces created
// by POST, replaced by PUT (a known one only) and listed; repositories are also listed (paged by
// options.limit and options.offset, in key order), created, replaced by PUT and validated.
void InstallDeliveryRoutes(FakePlatform& server);

// Puts one object into a collection.
void PutDeliveryObject(FakePlatform& server, const std::string& collection, const std::string& project_id,
                       const std::string& name, const nlohmann::json& object);

}  // namespace tkctl::fakeplatform
