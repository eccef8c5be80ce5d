#include "pkg/hub/codec/codec.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "pkg/hub/codec/yamljson.h"
#include "pkg/hub/kind.h"
#include "pkg/hub/shown.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/json_document.h"
#include "utils/json/json.h"
#include "utils/json/repeated_keys.h"

namespace tkctl::hub::codec {
namespace {

using Json = utils::json::Value;

constexpr const char* kLineageAnnotation = "corvane/lineage";

// Of a valid JSON object, the value holding only its apiVersion and kind members (each as
// often as given, in order): all that is read of the value, so that a long list is not
// read into one whole. Nothing for any other text, which is read whole.
using RawMembers = std::vector<std::pair<std::string, std::string_view>>;

// The apiVersion and kind of an object's members, as TypeMembers gives them.
std::optional<Json> TypeOfMembers(const RawMembers& members) {
  Json type = Json::object();
  auto& kept = type.get_ref<Json::object_t&>();
  for (const auto& [key, raw] : members) {
    if (key != "apiVersion" && key != "kind") continue;
    auto value = utils::json::Parse(raw, {.keep_repeated_keys = true});
    if (!value) return std::nullopt;
    kept.emplace_back(key, std::move(*value));
  }
  return type;
}

std::optional<Json> TypeMembers(std::string_view data) {
  const size_t first = data.find_first_not_of(" \t\n\r");
  const size_t last = data.find_last_not_of(" \t\n\r");
  if (first == std::string_view::npos || data[first] != '{' || data[last] != '}') return std::nullopt;
  if (!utils::json::Valid(data)) return std::nullopt;
  auto members = record::json::Members(data.substr(first, last - first + 1));
  if (!members) return std::nullopt;
  return TypeOfMembers(*members);
}

// The two formats differ only in how text becomes a JSON document and back.
class baseCodec : public Codec {
 public:
  baseCodec(const Scheme& scheme, bool remove_modified_at) : scheme_(scheme), remove_modified_at_(remove_modified_at) {}

  utils::Result<std::unique_ptr<Hub>> Decode(std::string_view data) const override {
    return DecodeAs<Hub>(data, [this](const schema::APIGroupVersionKind& gvk) { return scheme_.New(gvk); });
  }

  utils::Result<std::unique_ptr<HubLister>> DecodeList(std::string_view data) const override {
    return DecodeAs<HubLister>(data, [this](const schema::APIGroupVersionKind& gvk) { return scheme_.NewList(gvk); });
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
  // Reads the document's apiVersion and kind, makes the object (`make` from the scheme) and
  // reads the document into it.
  template <class T, class Make>
  utils::Result<std::unique_ptr<T>> DecodeAs(std::string_view data, Make make) const {
    auto doc = Read(data);
    if (!doc) return std::unexpected(doc.error());
    schema::APIGroupVersionKind gvk;
    if (auto r = gvk.ReadFrom(doc->dom); !r) return std::unexpected(ReadError(r.error()));
    auto made = make(gvk);
    if (!made) return std::unexpected(made.error());
    if (auto r = (*made)->ReadJson(doc->Text(), Options()); !r) return std::unexpected(ReadError(r.error()));
    return std::move(*made);
  }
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
    // The type is read from texts as the platform reads them: each byte that is not part of
    // UTF-8 as U+FFFD. The record is then read from the bytes as they came, its texts by its
    // own rule (a proto3 record's as U+FFFD too, the common metadata's refused), so that a bad
    // byte fails or reads the same in the whole reply and item by item (DecodeListItems).
    std::string sound;
    std::string_view typed = data;
    if (!utils::json::ValidUtf8(data)) typed = sound = utils::json::ReplaceInvalidUtf8(data);
    if (auto type = TypeMembers(typed)) return Document{std::move(*type), {}, data};
    auto dom = utils::json::Parse(typed, {.keep_repeated_keys = true});
    if (!dom) return std::unexpected(dom.error());
    return Document{std::move(*dom), {}, data};
  }

  utils::Result<std::string> Text(std::string json) const override { return json; }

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

struct ListItems::State {
  std::string text;
  record::json::Document doc;
  // The list without its items (read item by item), or the whole list as DecodeList reads it.
  std::unique_ptr<HubLister> list;
  std::vector<std::string_view> items;
  bool whole = false;
  std::vector<Hub*> hubs;  // the whole list's items
  const Scheme* scheme = nullptr;
  // Items written over: read no more.
  bool spent = false;
};

ListItems::ListItems() = default;
ListItems::ListItems(ListItems&&) noexcept = default;
ListItems& ListItems::operator=(ListItems&&) noexcept = default;
ListItems::~ListItems() = default;

size_t ListItems::size() const { return state_->whole ? state_->hubs.size() : state_->items.size(); }

HubLister& ListItems::Envelope() const { return *state_->list; }

namespace {

// The i-th item read from the reply (not read whole).
utils::Result<std::unique_ptr<Hub>> ReadItem(const ListItems::State& s, size_t i) {
  auto item = s.list->NewItem();
  record::json::DocumentScope scope(&s.doc);
  // An item's error is the whole list's: the list reads its items so, a value of the wrong type
  // naming the list's field, and names no item.
  std::optional<record::json::ItemScope> in_list;
  if (const auto* list = dynamic_cast<const RecordBacked*>(s.list.get())) in_list.emplace(list->RecordTable(), "items");
  if (auto read = item->ReadJson(s.items.at(i), {}); !read) return std::unexpected(read.error());
  return item;
}

}  // namespace

utils::Result<std::unique_ptr<Hub>> ListItems::Item(size_t i) const {
  const State& s = *state_;
  if (s.whole) return s.hubs.at(i)->Clone();
  if (s.spent) return utils::Fail("the listing's items were written");
  return ReadItem(s, i);
}

namespace {

// Whether the text holds a \u escape of a surrogate half (U+D800 to U+DFFF).
bool HasSurrogateEscape(std::string_view text) {
  for (size_t at = text.find('\\'); at != std::string_view::npos && at + 3 < text.size();
       at = text.find('\\', at + 2)) {
    if (text[at + 1] != 'u' || (text[at + 2] != 'd' && text[at + 2] != 'D')) continue;
    const char c = text[at + 3];
    if ((c >= '8' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) return true;
  }
  return false;
}

// Of a list document, the list without its items, their texts and the rest of the document
// (into `s`): false when the document is to be read whole.
bool ReadItemsOf(const Scheme& scheme, ListItems::State& s) {
  const std::string_view text = s.text;
  size_t pos = 0;
  auto raw = s.doc.Scan(text, &pos);
  if (!raw || raw->empty() || raw->front() != '{') return false;
  if (text.find_first_not_of(" \t\n\r", pos) != std::string_view::npos) return false;
  // The record scanner takes half a surrogate pair for U+FFFD, where the JSON reader the whole
  // reply is read by refuses the text: a reply with such an escape is checked as that reader
  // checks it, so that it fails item by item as it fails whole (the whole reading decides).
  if (HasSurrogateEscape(text) && !utils::json::Valid(text)) return false;
  record::json::DocumentScope scope(&s.doc);
  auto members = record::json::Members(*raw);
  if (!members) return false;
  std::string_view items;
  for (const auto& [key, value] : *members) {
    if (!record::json::EqualFold(key, "items")) continue;
    // Given twice, or under another spelling: the whole reading decides.
    if (key != "items" || !items.empty() || value.empty() || value.front() != '[') return false;
    items = value;
  }
  auto type = TypeOfMembers(*members);
  schema::APIGroupVersionKind gvk;
  if (!type || !gvk.ReadFrom(*type)) return false;
  auto list = scheme.NewList(gvk);
  if (!list) return false;
  if (items.empty()) {
    if (!(*list)->ReadJson(*raw, {})) return false;
    s.list = std::move(*list);
    return true;
  }
  auto each = record::json::Elements(items);
  if (!each) return false;
  // A null item is remembered by lists that keep null marks.
  for (std::string_view e : *each)
    if (e == "null") return false;
  // The list's own members read as the list reads them, the items left out.
  const size_t at = static_cast<size_t>(items.data() - raw->data());
  std::string rest;
  rest.reserve(raw->size() - items.size() + 2);
  rest.append(raw->substr(0, at)).append("[]").append(raw->substr(at + items.size()));
  {
    record::json::DocumentScope outside(nullptr);
    if (!(*list)->ReadJson(rest, {})) return false;
  }
  s.list = std::move(*list);
  s.items = std::move(*each);
  return true;
}

// The value of the last "items" member of a list's compact form: [at, end), or nothing.
std::optional<std::pair<size_t, size_t>> ItemsAt(std::string_view form) {
  auto members = record::json::Members(form);
  if (!members) return std::nullopt;
  std::optional<std::pair<size_t, size_t>> found;
  for (const auto& [key, value] : *members) {
    if (key != "items") continue;
    const auto at = static_cast<size_t>(value.data() - form.data());
    found = std::pair{at, at + value.size()};
  }
  return found;
}

}  // namespace

utils::Result<ListItems> DecodeListItems(const Scheme& scheme, std::string data) {
  ListItems listing;
  listing.state_ = std::make_unique<ListItems::State>();
  ListItems::State& s = *listing.state_;
  s.scheme = &scheme;
  s.text = std::move(data);
  if (ReadItemsOf(scheme, s)) return listing;
  auto whole = NewJSONLCodec(scheme)->DecodeList(s.text);
  if (!whole) return std::unexpected(whole.error());
  s.whole = true;
  s.list = std::move(*whole);
  s.hubs = s.list->GetHubs();
  return listing;
}

utils::Result<ListText> WriteListItems(const ListItems& listing, size_t count,
                                       const std::function<utils::Result<void>(Hub&)>& each, bool shown) {
  ListItems::State& s = *listing.state_;
  count = std::min(count, listing.size());
  if (s.whole) {
    // The whole list's items, written as one list.
    std::vector<Hub*> items(s.hubs.begin(), s.hubs.begin() + static_cast<std::ptrdiff_t>(count));
    for (Hub* h : items)
      if (auto r = each(*h); !r) return std::unexpected(r.error());
    auto encoded = NewJSONLCodec(*s.scheme)->EncodeList(items, {});
    if (!encoded) return std::unexpected(encoded.error());
    if (!shown) return ListText{.text = std::move(*encoded), .at = 0, .end = 0, .items = {}, .own = {}};
    auto text = ShownJSON(*encoded, items, true);
    if (!text) return std::unexpected(text.error());
    return ListText{.text = std::move(*text), .at = 0, .end = 0, .items = {}, .own = {}};
  }
  ListText out;
  out.items.reserve(count);
  std::vector<bool> blanked;
  for (size_t i = 0; i < listing.size(); ++i) {
    auto item = ReadItem(s, i);
    if (!item) return std::unexpected(item.error());
    if (i >= count) continue;
    if (auto r = each(**item); !r) return std::unexpected(r.error());
    auto text = (*item)->WriteJson();
    if (!text) return std::unexpected(text.error());
    bool b = false;
    if (shown) {
      auto item_shown = ShownItem(std::move(*text), **item, &b);
      if (!item_shown) return std::unexpected(item_shown.error());
      text = std::move(item_shown);
    }
    blanked.push_back(b);
    // The item's bytes in the reply are read no more: its text goes there when it fits.
    const std::string_view raw = s.items[i];
    if (text->size() <= raw.size()) {
      char* place = s.text.data() + (raw.data() - s.text.data());
      std::copy(text->begin(), text->end(), place);
      out.items.emplace_back(place, text->size());
    } else {
      out.items.emplace_back(out.own.emplace_back(std::move(*text)));
    }
    s.spent = true;
  }
  if (out.items.empty()) {
    out.text = "null";  // as EncodeList writes a list of no objects
    return out;
  }
  // A new list of the items' kind, as EncodeList writes the objects: its form with one empty
  // item shows where the items stand.
  auto kinds = s.scheme->KindsForType(s.list->NewItem()->Type());
  if (!kinds) return std::unexpected(kinds.error());
  auto list = s.scheme->NewList(kinds->front());
  if (!list) return std::unexpected(list.error());
  const auto place = (*list)->NewItem();
  (*list)->AddHubs({place.get()});
  auto form = (*list)->WriteJson();
  if (!form) return std::unexpected(form.error());
  auto at = ItemsAt(*form);
  if (!at) return utils::Fail("json: the list form holds no items");
  out.text = std::move(*form);
  std::tie(out.at, out.end) = *at;
  if (shown && std::find(blanked.begin(), blanked.end(), true) != blanked.end()) {
    // Anything blanked: the whole form is written again, member by member.
    auto again = ShownAgain(out.text, out.at, out.end, out.items, out.own, blanked);
    if (!again) return std::unexpected(again.error());
  }
  return out;
}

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
