// The projects of the configuration's end-to-end tests' platform: two that a key may use and
// one whose namespaces are refused. The fuzz seeds of the REST replies are the platform's
// replies about them.
#pragma once

#include "tests/fakeplatform/fake_platform.h"

namespace tkctl::fakeplatform {

struct FixtureProject {
  const char* id;
  const char* name;
  bool accessible;
};

inline constexpr FixtureProject kFixtureProjects[] = {
    {"p1", "alpha", true},
    {"p2", "beta", true},
    {"p3", "locked", false},
};

inline void AddFixtureProjects(FakePlatform& server) {
  for (const auto& p : kFixtureProjects) server.AddProject(p.id, p.name, p.accessible);
}

}  // namespace tkctl::fakeplatform
