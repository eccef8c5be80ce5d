// The fake API group "fake.plexora/v3" with its one kind, FakeHub: a minimal resource
// (metadata and a list of files) that exercises the scheme, the codecs and the artifact
// accessors in tests. It is registered in FakeScheme only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/scheme.h"

namespace tkctl::hub::fake {

inline const schema::APIGroupVersion& GroupVersion() {
  static const schema::APIGroupVersion gv{"fake", "plexora", "v3"};
  return gv;
}
inline constexpr const char* kFakeHubKind = "FakeHub";

struct FakeHubSpec {
  std::vector<commonpb::File> Files;  // JSON "files"
};

class FakeHub : public Hub, public ArtifactAccessor {
 public:
  std::string APIVersion;                      // "apiVersion"
  std::string Kind;                            // "kind"
  std::optional<commonpb::Metadata> Metadata;  // "metadata"
  FakeHubSpec Spec;                            // "spec", always written

  static const TypeInfo& StaticType();
  const TypeInfo& Type() const override { return StaticType(); }
  utils::Result<void> ReadJson(const Json& doc, const ReadOptions& options) override;
  utils::Result<Json> WriteJson() const override;
  std::string GetApiVersion() const override { return APIVersion; }
  std::string GetKind() const override { return Kind; }
  commonpb::Metadata* GetMetadata() override { return Metadata ? &*Metadata : nullptr; }
  void SetApiVersion(const std::string& api_version) override { APIVersion = api_version; }
  void SetKind(const std::string& kind) override { Kind = kind; }
  void SetMetadata(const commonpb::Metadata& metadata) override { Metadata = metadata; }
  std::unique_ptr<Hub> Clone() const override { return std::make_unique<FakeHub>(*this); }

  utils::Result<std::string> ArtifactGet(const std::string& name) const override;
  utils::Result<std::vector<std::string>> ArtifactList() const override;
  utils::Result<void> ArtifactResetName(const std::string& old_name, const std::string& new_name) override;
  utils::Result<void> ArtifactSet(const std::string& name, const std::string& data) override;

  // Hands {project, projectID} of the metadata to the resolver and writes back what it
  // returns; a resolver error is wrapped as "unable to hydrate metadata".
  utils::Result<void> HydrateProject(const std::function<utils::Result<void>(commonpb::ProjectMeta&)>& resolver);
};

class FakeHubList : public HubLister {
 public:
  std::string APIVersion;
  std::string Kind;
  commonpb::ListMetadata Metadata;
  std::vector<FakeHub> Items;

  static const TypeInfo& StaticType();
  const TypeInfo& Type() const override { return StaticType(); }
  utils::Result<void> ReadJson(const Json& doc, const ReadOptions& options) override;
  utils::Result<Json> WriteJson() const override;
  void AddHubs(const std::vector<const Hub*>& items) override;
  std::string GetApiVersion() const override { return APIVersion; }
  std::vector<Hub*> GetHubs() override;
  std::string GetKind() const override { return Kind; }
  const commonpb::ListMetadata* GetMetadata() const override { return &Metadata; }
  void SetAPIGroupVersionKind(const schema::APIGroupVersionKind& gvk) override;
  void SetMetadata(const commonpb::ListMetadata& metadata) override { Metadata = metadata; }
};

void defaultFakeHub(Hub& hub);

// The group module's registration: one function that registers FakeHub under the given suffix.
SchemeBuilder SchemeBuilderForGroupSuffix(const std::string& suffix);
// The module's entry point, made with the group's own suffix.
utils::Result<void> AddToScheme(Scheme& scheme);

}  // namespace tkctl::hub::fake
