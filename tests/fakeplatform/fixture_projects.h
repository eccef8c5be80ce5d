// The projects of the configuration's end-to-end tests' platform: two that a key may use and
// one whose namespaces are refused. The fuzz seeds of the REST replies are the platform's
// replies about them. The table alone, without the server, so that the seeds are made
// without parsing it.
#pragma once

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

}  // namespace tkctl::fakeplatform
