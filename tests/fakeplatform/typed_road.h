// The typed resource road of the fake platform: an in-memory store of resource objects
// under /apis/{group}/{version}[/projects/{project}]/{plural}[/{name}[/status|/artifacts]]
// that checks the X-Api-Key header, answers lists with paging (limit, offset) and keeps
// objects as the JSON documents they were posted as. Every request is journaled by the
// server as usual (path as sent, query apart).
#pragma once

#include <string>

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

// Installs the routes. Objects are stored under keys "typed:<scope path>/<plural>/<name>".
// A request without the configured API key gets 401; an unknown object 404 with the body
// {"error":"not found"}; a POST with fail-on-exists=true on an existing object 409.
void InstallTypedRoad(FakePlatform& server, const std::string& api_key);

// Puts an object into the typed store directly (scope path such as
// "/apis/infra.plexora/v3/projects/p1" and the collection segment "clusters").
void PutTypedObject(FakePlatform& server, const std::string& scope, const std::string& plural, const std::string& name,
                    const nlohmann::json& object);

}  // namespace tkctl::fakeplatform
