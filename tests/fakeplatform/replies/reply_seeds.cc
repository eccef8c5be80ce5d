// The seeds of the REST replies' fuzz target (pkg/services/config/reply_fuzz.cc): the fake
// platform's replies, which its routes answer with, about the configuration tests' projects, as
// the look-ups ask for them: the search by each name, by a few letters of a name that several
// hold and by one that none holds, the look-up of each id, and the refusals of a project's
// namespaces, of an unknown project, of an unsigned request and of a path without a route. The
// bodies as the server writes them (Response::Json: dump()).
#include <string>
#include <vector>

#include "tests/fakeplatform/fixture_projects.h"
#include "tests/fakeplatform/replies/replies.h"
#include "utils/testing/fuzzreplay/seeds.h"

tkctl::fuzz::Seeds TkFuzzSeeds() {
  namespace fakeplatform = tkctl::fakeplatform;
  std::vector<fakeplatform::ProjectEntry> projects;
  for (const auto& p : fakeplatform::kFixtureProjects) projects.push_back({p.id, p.name});
  tkctl::fuzz::Seeds seeds;
  auto add = [&seeds](const std::string& name, const nlohmann::json& body) { tkctl::fuzz::Add(seeds, name, body.dump()); };
  for (const auto& p : fakeplatform::kFixtureProjects) {
    add(std::string("search.") + p.name, fakeplatform::ProjectSearchBody(projects, p.name));
    add(std::string("project.") + p.id, fakeplatform::ProjectBody({p.id, p.name}));
    if (!p.accessible) add(std::string("error.namespaces.") + p.id, fakeplatform::NoPrivilegesBody());
  }
  add("search.several", fakeplatform::ProjectSearchBody(projects, "a"));
  add("search.none", fakeplatform::ProjectSearchBody(projects, "no such project"));
  add("search.all", fakeplatform::ProjectSearchBody(projects, ""));
  add("error.project_not_found", fakeplatform::ProjectNotFoundBody());
  add("error.no_route", fakeplatform::NoRouteBody("GET", "/auth/v1/no/such/route/"));
  add("error.unsigned", fakeplatform::SignatureRefusedBody("request is not signed"));
  return seeds;
}
