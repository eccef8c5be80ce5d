#include "pkg/hub/codec/codec.h"

#include <optional>

#include "pkg/hub/codec/yamljson.h"
#include "pkg/runtime/record/json.h"
#include "utils/json/json.h"
#include "utils/json/repeated_keys.h"

namespace tkctl::hub::codec {
namespace {

using Json = utils::json::Value;

constexpr const char* kLineageAnnotation = "corvane/lineage";

// The two formats differ only in how text becomes a JSON document and back.
class baseCodec : public Codec {
 public:
  baseCodec(const Scheme& scheme, bool remove_modified_at) : scheme_(scheme), remove_modified_at_(remove_modified_at) {}

  utils::Result<std::unique_ptr<Hub>> Decode(std::string_view data) const override {
    auto doc = Read(data);
    if (!doc) return std::unexpected(doc.error());
    schema::APIGroupVersionKind gvk;
    if (auto r = gvk.ReadFrom(doc->dom); !r) return std::unexpected(ReadError(r.error()));
    auto hub = scheme_.New(gvk);
    if (!hub) return std::unexpected(hub.error());
    if (auto r = (*hub)->ReadJson(doc->Text(), Options()); !r) return std::unexpected(ReadError(r.error()));
    return std::move(*hub);
  }

  utils::Result<std::unique_ptr<HubLister>> DecodeList(std::string_view data) const override {
    auto doc = Read(data);
    if (!doc) return std::unexpected(doc.error());
    schema::APIGroupVersionKind gvk;
    if (auto r = gvk.ReadFrom(doc->dom); !r) return std::unexpected(ReadError(r.error()));
    auto list = scheme_.NewList(gvk);
    if (!list) return std::unexpected(list.error());
    if (auto r = (*list)->ReadJson(doc->Text(), Options()); !r) return std::unexpected(ReadError(r.error()));
    return std::move(*list);
  }

  utils::Result<std::string> Encode(Hub& hub, const EncodeOptions& options) const override {
    Strip(hub, options);
    return Write(hub);
  }

  utils::Result<std::string> EncodeList(const std::vector<Hub*>& hubs, const EncodeOptions& options,
                                        const std::vector<const TypeInfo*>& types) const override {
    const TypeInfo* elem = !types.empty() ? types.front() : !hubs.empty() ? &hubs.front()->Type() : nullptr;
    if (elem == nullptr) return std::string("null");
    auto kinds = scheme_.KindsForType(*elem);
    if (!kinds) return std::unexpected(kinds.error());
    for (Hub* h : hubs) ApplySwitches(*h, options);
    auto list = scheme_.NewList(kinds->front());
    if (!list) return std::unexpected(list.error());
    if (remove_modified_at_) {
      for (Hub* h : hubs) {
        if (auto* m = h->GetMetadata()) m->modifiedAt.reset();
      }
    }
    // The objects' records are lent to the list while it is written and then given back: a
    // long list is not copied to be written.
    // An object given twice is copied as before.
    HubLister& lister = **list;
    if (!lister.SwapHubs(hubs)) {
      lister.AddHubs(std::vector<const Hub*>(hubs.begin(), hubs.end()));
      return Write(lister);
    }
    struct GiveBack {
      HubLister& list;
      const std::vector<Hub*>& hubs;
      ~GiveBack() { list.SwapHubs(hubs); }
    } give_back{lister, hubs};
    return Write(lister);
  }

  utils::Result<std::string> EncodeResourceList(const ResourceList& rl,
                                                const std::vector<const TypeInfo*>& types) const override {
    const TypeInfo* elem = !types.empty() ? types.front() : !rl.Items.empty() ? &rl.Items.front()->Type() : nullptr;
    if (elem == nullptr) return std::string("null");
    auto kinds = scheme_.KindsForType(*elem);
    if (!kinds) return std::unexpected(kinds.error());
    auto list = scheme_.NewList(kinds->front());
    if (!list) return std::unexpected(list.error());
    (*list)->SetMetadata(rl.Metadata);
    (*list)->AddHubs(rl.Items);
    return Write(**list);
  }

 protected:
  // A document as a DOM (for apiVersion and kind) and as JSON text (for the record reader):
  // the text read itself when it is JSON (a long reply is not held twice), else the JSON made
  // of it.
  struct Document {
    Json dom;
    std::string made;
    std::string_view given;
    bool own = false;
    std::string_view Text() const { return own ? std::string_view(made) : given; }
  };
  // data outlives the document.
  virtual utils::Result<Document> Read(std::string_view data) const = 0;
  // The output form of an object's JSON text.
  virtual utils::Result<std::string> Text(std::string json) const = 0;
  virtual utils::Error ReadError(const utils::Error& e) const { return e; }
  virtual ReadOptions Options() const { return {}; }

 private:
  static void ApplySwitches(Hub& hub, const EncodeOptions& options) {
    if (auto* m = hub.GetMetadata()) ApplyExclusions(*m, options);
  }
  void Strip(Hub& hub, const EncodeOptions& options) const {
    ApplySwitches(hub, options);
    if (remove_modified_at_) {
      if (auto* m = hub.GetMetadata()) m->modifiedAt.reset();
    }
  }
  utils::Result<std::string> Write(const Object& obj) const {
    auto json = obj.WriteJson();
    if (!json) return std::unexpected(json.error());
    return Text(std::move(*json));
  }

  const Scheme& scheme_;
  bool remove_modified_at_;
};

class jsonCodec : public baseCodec {
 public:
  using baseCodec::baseCodec;
  std::string ContentType() const override { return "application/json"; }
  std::string Extension() const override { return "json"; }

 protected:
  utils::Result<Document> Read(std::string_view data) const override {
    if (auto type = TypeMembers(data)) return Document{std::move(*type), {}, data};
    auto dom = utils::json::Parse(data, {.keep_repeated_keys = true});
    if (!dom) return std::unexpected(dom.error());
    return Document{std::move(*dom), {}, data};
  }

  utils::Result<std::string> Text(std::string json) const override { return json; }

 private:
  // Of a valid JSON object, the value holding only its apiVersion and kind members (each as
  // often as given, in order): all that is read of the value, so that a long list is not
  // read into one whole. Nothing for any other text, which is read whole.
  static std::optional<Json> TypeMembers(std::string_view data) {
    const size_t first = data.find_first_not_of(" \t\n\r");
    const size_t last = data.find_last_not_of(" \t\n\r");
    if (first == std::string_view::npos || data[first] != '{' || data[last] != '}') return std::nullopt;
    if (!utils::json::ValidUtf8(data) || !utils::json::Valid(data)) return std::nullopt;
    auto members = record::json::Members(data.substr(first, last - first + 1));
    if (!members) return std::nullopt;
    Json type = Json::object();
    auto& kept = type.get_ref<Json::object_t&>();
    for (const auto& [key, raw] : *members) {
      if (key != "apiVersion" && key != "kind") continue;
      auto value = utils::json::Parse(raw, {.keep_repeated_keys = true});
      if (!value) return std::nullopt;
      kept.emplace_back(key, std::move(*value));
    }
    return type;
  }
};

class yamlCodec : public baseCodec {
 public:
  using baseCodec::baseCodec;
  std::string ContentType() const override { return "application/yaml"; }
  std::string Extension() const override { return "yaml"; }

 protected:
  utils::Result<Document> Read(std::string_view data) const override {
    auto doc = YAMLToJSON(data);
    if (!doc) return std::unexpected(doc.error().Wrap("error converting YAML to JSON"));
    std::string text = utils::json::Dump(*doc);
    return Document{std::move(*doc), std::move(text), {}, true};
  }
  utils::Result<std::string> Text(std::string json) const override {
    auto doc = utils::json::Parse(json, {.keep_repeated_keys = true});
    if (!doc) return std::unexpected(doc.error().Wrap("error marshaling into JSON"));
    return JSONToYAML(*doc);
  }
  utils::Error ReadError(const utils::Error& e) const override { return e.Wrap("error unmarshaling JSON"); }
  ReadOptions Options() const override { return ReadOptions{.scalars_to_text = true}; }
};

}  // namespace

void ApplyExclusions(commonpb::Metadata& m, const EncodeOptions& o) {
  if (o.ExcludeID) m.id.clear();
  if (o.ExcludeModifiedAt) m.modifiedAt.reset();
  if (o.ExcludeCreatedAt) m.createdAt.reset();
  if (o.ExcludeProjectID) m.projectID.clear();
  if (o.ExcludeLineage) m.annotations.erase(kLineageAnnotation);
  if (o.ExcludeCreatedBy) m.createdBy.reset();
  if (o.ExcludeModifiedBy) m.modifiedBy.reset();
}

std::unique_ptr<Codec> NewJSONLCodec(const Scheme& scheme, bool remove_modified_at) {
  return std::make_unique<jsonCodec>(scheme, remove_modified_at);
}

std::unique_ptr<Codec> NewYAMLCodec(const Scheme& scheme, bool remove_modified_at) {
  return std::make_unique<yamlCodec>(scheme, remove_modified_at);
}

}  // namespace tkctl::hub::codec
