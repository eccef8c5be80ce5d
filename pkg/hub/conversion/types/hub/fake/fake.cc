#include "pkg/hub/conversion/types/hub/fake/fake.h"

namespace tkctl::hub::fake {

namespace {
std::unique_ptr<Object> MakeFakeHub() { return std::make_unique<FakeHub>(); }
std::unique_ptr<Object> MakeFakeHubList() { return std::make_unique<FakeHubList>(); }

#define TK_TRY(expr)                      \
  do {                                    \
    if (auto r_ = (expr); !r_) return r_; \
  } while (0)

utils::Error NotFound(const std::string& name) {
  return utils::Error("artifact not found with name '" + name + "'");
}

utils::Result<void> ReadSpec(const Json& j, FakeHubSpec& spec, const ReadOptions& o) {
  if (j.is_null()) return {};
  TK_TRY(jsondoc::ExpectObject(j, "fake.FakeHubSpec"));
  for (const auto& [k, v] : j.items()) {
    if (jsondoc::MatchField(k, {"files"}) == 0) TK_TRY(commonpb::ReadList(v, "files", spec.Files, o));
  }
  return {};
}
}  // namespace

const TypeInfo& FakeHub::StaticType() {
  static const TypeInfo t{"FakeHub", "fake", &MakeFakeHub};
  return t;
}

const TypeInfo& FakeHubList::StaticType() {
  static const TypeInfo t{"FakeHubList", "fake", &MakeFakeHubList};
  return t;
}

utils::Result<void> FakeHub::ReadJson(const Json& doc, const ReadOptions& o) {
  if (doc.is_null()) return {};
  TK_TRY(jsondoc::ExpectObject(doc, "fake.FakeHub"));
  for (const auto& [k, v] : doc.items()) {
    switch (jsondoc::MatchField(k, {"apiVersion", "kind", "metadata", "spec"})) {
      case 0: TK_TRY(jsondoc::ReadString(v, "apiVersion", o, APIVersion)); break;
      case 1: TK_TRY(jsondoc::ReadString(v, "kind", o, Kind)); break;
      case 2:
        if (v.is_null()) {
          Metadata.reset();
        } else {
          // Metadata reads its own strict form; YAML coercion does not reach below it.
          commonpb::Metadata m = Metadata.value_or(commonpb::Metadata{});
          TK_TRY(commonpb::MetadataFromJson(v, m));
          Metadata = std::move(m);
        }
        break;
      case 3: TK_TRY(ReadSpec(v, Spec, o)); break;
      default: break;
    }
  }
  return {};
}

utils::Result<Json> FakeHub::WriteJson() const {
  Json j = Json::object();
  if (!APIVersion.empty()) j["apiVersion"] = APIVersion;
  if (!Kind.empty()) j["kind"] = Kind;
  if (Metadata) {
    auto m = commonpb::MetadataToJson(*Metadata);
    if (!m) return std::unexpected(m.error());
    j["metadata"] = std::move(*m);
  }
  Json spec = Json::object();
  if (!Spec.Files.empty()) {
    Json files = Json::array();
    for (const auto& f : Spec.Files) files.push_back(commonpb::ToJson(f));
    spec["files"] = std::move(files);
  }
  j["spec"] = std::move(spec);
  return j;
}

utils::Result<std::string> FakeHub::ArtifactGet(const std::string& name) const {
  for (const auto& f : Spec.Files) {
    if (f.name == name) return f.data;
  }
  return std::unexpected(NotFound(name));
}

utils::Result<std::vector<std::string>> FakeHub::ArtifactList() const {
  std::vector<std::string> names;
  for (const auto& f : Spec.Files) names.push_back(f.name);
  return names;
}

utils::Result<void> FakeHub::ArtifactResetName(const std::string& old_name, const std::string& new_name) {
  for (auto& f : Spec.Files) {
    if (f.name == old_name) {
      f.name = new_name;
      return {};
    }
  }
  return std::unexpected(NotFound(old_name));
}

utils::Result<void> FakeHub::ArtifactSet(const std::string& name, const std::string& data) {
  for (auto& f : Spec.Files) {
    if (f.name == name) {
      f.data = data;
      return {};
    }
  }
  return std::unexpected(NotFound(name));
}

utils::Result<void> FakeHub::HydrateProject(
    const std::function<utils::Result<void>(commonpb::ProjectMeta&)>& resolver) {
  if (!Metadata) Metadata.emplace();
  commonpb::ProjectMeta pm{Metadata->project, Metadata->projectID};
  if (auto r = resolver(pm); !r) return std::unexpected(r.error().Wrap("unable to hydrate metadata"));
  Metadata->project = pm.name;
  Metadata->projectID = pm.id;
  return {};
}

utils::Result<void> FakeHubList::ReadJson(const Json& doc, const ReadOptions& o) {
  if (doc.is_null()) return {};
  TK_TRY(jsondoc::ExpectObject(doc, "fake.FakeHubList"));
  for (const auto& [k, v] : doc.items()) {
    switch (jsondoc::MatchField(k, {"apiVersion", "kind", "metadata", "items"})) {
      case 0: TK_TRY(jsondoc::ReadString(v, "apiVersion", o, APIVersion)); break;
      case 1: TK_TRY(jsondoc::ReadString(v, "kind", o, Kind)); break;
      case 2:
        if (!v.is_null()) TK_TRY(commonpb::FromJson(v, Metadata, o));
        break;
      case 3: {
        if (v.is_null()) {
          Items.clear();
          break;
        }
        if (!v.is_array()) return std::unexpected(jsondoc::TypeError(v, "items", "array"));
        std::vector<FakeHub> items;
        for (const auto& item : v) {
          FakeHub h;
          TK_TRY(h.ReadJson(item, o));
          items.push_back(std::move(h));
        }
        Items = std::move(items);
        break;
      }
      default: break;
    }
  }
  return {};
}

utils::Result<Json> FakeHubList::WriteJson() const {
  Json j = Json::object();
  if (!APIVersion.empty()) j["apiVersion"] = APIVersion;
  if (!Kind.empty()) j["kind"] = Kind;
  Json meta = commonpb::ToJson(Metadata);
  if (!meta.empty()) j["metadata"] = std::move(meta);
  if (!Items.empty()) {
    Json items = Json::array();
    for (const auto& h : Items) {
      auto w = h.WriteJson();
      if (!w) return w;
      items.push_back(std::move(*w));
    }
    j["items"] = std::move(items);
  }
  return j;
}

void FakeHubList::AddHubs(const std::vector<const Hub*>& items) {
  for (const Hub* h : items) {
    if (const auto* f = dynamic_cast<const FakeHub*>(h)) Items.push_back(*f);
  }
}

std::vector<Hub*> FakeHubList::GetHubs() {
  std::vector<Hub*> out;
  for (auto& h : Items) out.push_back(&h);
  return out;
}

void FakeHubList::SetAPIGroupVersionKind(const schema::APIGroupVersionKind& gvk) {
  APIVersion = gvk.APIVersion();
  Kind = gvk.Kind;
}

void defaultFakeHub(Hub& hub) {
  auto& h = dynamic_cast<FakeHub&>(hub);
  h.APIVersion = GroupVersion().APIVersion();
  h.Kind = kFakeHubKind;
  h.Metadata = commonpb::Metadata{};
}

namespace {
SchemeBuilder::Func addKnownTypeForGroupSuffix(std::string suffix) {
  return [suffix](Scheme& scheme) -> utils::Result<void> {
    scheme.AddKnownHubs(GroupVersion().Group, suffix, GroupVersion().Version,
                        {MakeHubConfig<FakeHub, FakeHubList>(&defaultFakeHub)});
    return {};
  };
}
}  // namespace

SchemeBuilder SchemeBuilderForGroupSuffix(const std::string& suffix) {
  return NewSchemeBuilder({addKnownTypeForGroupSuffix(suffix)});
}

utils::Result<void> AddToScheme(Scheme& scheme) {
  static const SchemeBuilder builder = SchemeBuilderForGroupSuffix(GroupVersion().GroupSuffix);
  return builder.AddToScheme(scheme);
}

}  // namespace tkctl::hub::fake
