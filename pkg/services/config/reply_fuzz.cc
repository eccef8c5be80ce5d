// Fuzz target of the readers of the platform's REST replies below the commands: any bytes as
// the reply of the project search (for a few names), of the project look-up by id, and as the
// body of a failed request, whose error text quotes the body, never copies it whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/services/authprofile/profile.h"
#include "pkg/services/config/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tkctl;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"beta", "", "a b"}) {
    // A found id is one of the reply's texts, never empty.
    if (auto id = config::ProjectIdInReply(text, name, nullptr); id && id->empty()) __builtin_trap();
  }
  (void)config::ProjectNameInReply(text, "p1");
  authprofile::Reply reply;
  reply.status = 500;
  reply.body = std::string(text);
  (void)authprofile::MapReplyError(reply).Text();
  return 0;
}

#ifndef TKCTL_FUZZ_BUILD
#include <vector>

#include "tests/fakeplatform/fixture_projects.h"
#include "tests/fakeplatform/replies/replies.h"
#include "utils/testing/fuzzreplay/seeds.h"

// The fake platform's replies (tests/fakeplatform/replies, which its routes answer with) about
// the configuration tests' projects, as the look-ups ask for them: the search by each name, by a
// few letters of a name that several hold and by one that none holds, the look-up of each id, and the
// refusals of a project's namespaces, of an unknown project, of an unsigned request and of a
// path without a route. The bodies as the server writes them (Response::Json: dump()).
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
#endif
