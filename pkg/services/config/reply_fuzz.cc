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
#include <httplib.h>

#include <cstdio>
#include <cstdlib>

#include "tests/fakeplatform/fake_platform.h"
#include "tests/fakeplatform/fixture_projects.h"
#include "utils/testing/fuzzreplay/seeds.h"
#include "utils/url.h"

namespace {

namespace fakeplatform = tkctl::fakeplatform;

// The body the platform answers a GET of path with.
std::string Reply(const fakeplatform::FakePlatform& server, const std::string& path) {
  httplib::Client client("127.0.0.1", server.Port());
  auto res = client.Get(path.c_str());
  if (!res) {
    std::fprintf(stderr, "seeds: GET %s: no reply from the fake platform\n", path.c_str());
    std::abort();
  }
  return res->body;
}

}  // namespace

// The fake platform's replies (tests/fakeplatform) about the configuration tests' projects, as
// the look-ups ask for them: the search by each name, by a part of a name that several hold
// and by one that none holds, the look-up of each id and of one the platform lacks, the
// refusal of a project's namespaces, an unsigned request and a path without a route.
tkctl::fuzz::Seeds TkFuzzSeeds() {
  using tkctl::utils::EncodeQuery;
  fakeplatform::FakePlatform open({.https = false, .require_signature = false});
  fakeplatform::FakePlatform signing({.https = false});
  if (!open.Start() || !signing.Start()) {
    std::fprintf(stderr, "seeds: the fake platform does not start\n");
    std::abort();
  }
  fakeplatform::AddFixtureProjects(open);
  tkctl::fuzz::Seeds seeds;
  auto search = [&](const std::string& stem, const std::string& q) {
    tkctl::fuzz::Add(seeds, stem, Reply(open, "/auth/v1/projects/?" + EncodeQuery({{"q", q}})));
  };
  for (const auto& p : fakeplatform::kFixtureProjects) {
    search(std::string("search.") + p.name, p.name);
    tkctl::fuzz::Add(seeds, std::string("project.") + p.id, Reply(open, std::string("/auth/v1/projects/") + p.id + "/"));
    if (!p.accessible)
      tkctl::fuzz::Add(seeds, std::string("error.namespaces.") + p.id,
                       Reply(open, std::string("/config/v1/projects/") + p.id + "/namespaces/"));
  }
  search("search.several", "a");
  search("search.none", "no such project");
  search("search.all", "");
  tkctl::fuzz::Add(seeds, "error.project_not_found", Reply(open, "/auth/v1/projects/p0/"));
  tkctl::fuzz::Add(seeds, "error.no_route", Reply(open, "/auth/v1/no/such/route/"));
  tkctl::fuzz::Add(seeds, "error.unsigned", Reply(signing, "/auth/v1/projects/p1/"));
  return seeds;
}
#endif
