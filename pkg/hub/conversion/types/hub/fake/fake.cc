/*
 * Gives a minimal hub named artifacts, project hydration and scheme registration. The artifact
 * calls scan the spec's file list for an exact name, so the first of two equal names wins and an
 * absent name yields the shared not-found error. Registration has two steps: a suffix is bound
 * into a builder, which later adds the kind and its list to a scheme.
 */
#include "pkg/hub/conversion/types/hub/fake/fake.h"

namespace tkctl::hub::fake {

namespace {
utils::Error NotFound(const std::string& name) {
  return utils::Error("artifact not found with name '" + name + "'");
}
}  // namespace

utils::Result<std::string> FakeHub::ArtifactGet(const std::string& name) const {
  for (const auto& f : spec->files) {
    if (f.name == name) return f.data;
  }
  return std::unexpected(NotFound(name));
}

utils::Result<std::vector<std::string>> FakeHub::ArtifactList() const {
  std::vector<std::string> names;
  for (const auto& f : spec->files) names.push_back(f.name);
  return names;
}

utils::Result<void> FakeHub::ArtifactResetName(const std::string& old_name, const std::string& new_name) {
  for (auto& f : spec.mutable_get()->files) {
    if (f.name == old_name) {
      f.name = new_name;
      return {};
    }
  }
  return std::unexpected(NotFound(old_name));
}

// Replaces the data of an existing entry; an unknown name is an error and is not appended.
utils::Result<void> FakeHub::ArtifactSet(const std::string& name, const std::string& data) {
  for (auto& f : spec.mutable_get()->files) {
    if (f.name == name) {
      f.data = data;
      return {};
    }
  }
  return std::unexpected(NotFound(name));
}

utils::Result<void> FakeHub::HydrateProject(
    const std::function<utils::Result<void>(commonpb::ProjectMeta&)>& resolver) {
  // emplace() keeps metadata that is already set, so the resolver sees the current project.
  auto& m = metadata.emplace();
  // The resolver works on a copy, so its partial edits are dropped when it fails.
  commonpb::ProjectMeta pm;
  pm.name = m.project;
  pm.id = m.projectID;
  if (auto r = resolver(pm); !r) return std::unexpected(r.error().Wrap("unable to hydrate metadata"));
  m.project = pm.name;
  m.projectID = pm.id;
  return {};
}

void defaultFakeHub(Hub& hub) { DefaultKind<fakepb::FakeHub>(hub, GroupVersion().APIVersion(), kFakeHubKind); }

namespace {
SchemeBuilder::Func addKnownTypeForGroupSuffix(std::string suffix) {
  // The suffix is captured by value because the function runs after this call has returned.
  return [suffix](Scheme& scheme) -> utils::Result<void> {
    scheme.AddKnownHubs(GroupVersion().Group, suffix, GroupVersion().Version,
                        {KindConfig<fakepb::FakeHub, fakepb::FakeHubList>(
                            {GroupVersion().Group, suffix, GroupVersion().Version})});
    return {};
  };
}
}  // namespace

SchemeBuilder SchemeBuilderForGroupSuffix(const std::string& suffix) {
  return NewSchemeBuilder({addKnownTypeForGroupSuffix(suffix)});
}

utils::Result<void> AddToScheme(Scheme& scheme) {
  // Built once, on the first call, and reused for later schemes.
  static const SchemeBuilder builder = SchemeBuilderForGroupSuffix(GroupVersion().GroupSuffix);
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::fake
