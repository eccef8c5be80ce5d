// The fake API group "fake.plexora/v3" with its one kind, FakeHub: a minimal resource
// (metadata and a list of files) that exercises the scheme, the codecs and the artifact
// accessors in tests. It is registered in FakeScheme only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/kind.h"
#include "pkg/hub/scheme.h"
#include "proto/types/hub/fakepb/fake.rec.h"

namespace tkctl::hub::fake {

namespace fakepb = ::tkctl::types::hub::fakepb;

inline const schema::APIGroupVersion& GroupVersion() {
  static const schema::APIGroupVersion gv{"fake", "plexora", "v3"};
  return gv;
}
inline constexpr const char* kFakeHubKind = "FakeHub";

// The fake kind with its artifact accessors (the files of its spec).
class FakeHub : public Kind<fakepb::FakeHub>, public ArtifactAccessor {
 public:
  using Kind::Kind;

  utils::Result<std::string> ArtifactGet(const std::string& name) const override;
  utils::Result<std::vector<std::string>> ArtifactList() const override;
  utils::Result<void> ArtifactResetName(const std::string& old_name, const std::string& new_name) override;
  utils::Result<void> ArtifactSet(const std::string& name, const std::string& data) override;

  // Hands {project, projectID} of the metadata to the resolver and writes back what it
  // returns; a resolver error is wrapped as "unable to hydrate metadata".
  utils::Result<void> HydrateProject(const std::function<utils::Result<void>(commonpb::ProjectMeta&)>& resolver);
};

using FakeHubList = KindList<fakepb::FakeHubList, fakepb::FakeHub>;

void defaultFakeHub(Hub& hub);

// The group module's registration: one function that registers FakeHub under the given suffix.
SchemeBuilder SchemeBuilderForGroupSuffix(const std::string& suffix);
// The module's entry point, made with the group's own suffix.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::fake

namespace tkctl::hub {
template <>
struct KindClass<fake::fakepb::FakeHub> {
  using type = fake::FakeHub;
};
}  // namespace tkctl::hub
