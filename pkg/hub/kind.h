// Generated records as resource kinds. A kind's schema record (apiVersion, kind, metadata and
// usually spec and status) becomes a Hub with
//
//   using Addon = hub::Kind<infrapb::Addon>;
//   using AddonList = hub::KindList<infrapb::AddonList, infrapb::Addon>;
//   scheme.AddKnownHubs("infra", "plexora", "v3", {hub::KindConfig<infrapb::Addon, infrapb::AddonList>(gv)});
//
// These rows, and the class of a kind with companion operations (composed from the parts of
// companions.h), are printed by protoc-gen-tkrec from the record's (tkctl.kind) option (see
// tools/protoc-gen-tkrec/README.md); only a kind's own hooks are written by hand.
//
// Kind<T> is the record itself (it derives from T, so `cluster->spec` works) plus the Hub
// operations; JSON goes through the record engine with the current kinds' rules. A record whose
// `status` field is the shared Status, or a status record holding `commonStatus`, is also a
// HubStatus. The kind's name and package come from the record's display type
// ("*infrapb.Cluster" gives kind Cluster in package infrapb).
#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/scheme.h"
#include "pkg/runtime/record/json.h"
#include "pkg/runtime/record/record.h"

namespace tkctl::hub {

template <class T>
class Kind;

// The class that stands for the kind of record T: Kind<T>, or a subclass that adds companion
// operations (artifact access ...) and specialises this template right after its definition.
template <class T>
struct KindClass {
  using type = Kind<T>;
};

// The generated record behind a Hub (kinds and the item views of lists).
class RecordBacked {
 public:
  virtual ~RecordBacked() = default;
  virtual const record::MessageTable& RecordTable() const = 0;
  virtual const void* RecordData() const = 0;
};

namespace kind_detail {

// "*pkg.Name" -> ("pkg", "Name"); a name without package gives an empty package.
std::pair<std::string_view, std::string_view> SplitDisplayType(std::string_view display_type);

record::JsonReadOptions RecordOptions(const ReadOptions& o);

template <class T>
concept HasSharedStatus = requires(const T& t) {
  { t.status.get() } -> std::convertible_to<const commonpb::Status*>;
};
template <class T>
concept HasCommonStatus = requires(const T& t) {
  { t.status->commonStatus.get() } -> std::convertible_to<const commonpb::Status*>;
};
template <class T>
concept HasSpec = requires(T& t) { t.spec.emplace(); };

// A kind whose status is only a field (the schema's kind option `plain_status`).
template <class T>
concept HasPlainStatus = T::kPlainStatus;

// A kind whose new objects start without a spec (the schema's kind option `spec_absent`).
template <class T>
concept HasAbsentSpec = T::kSpecAbsent;

// HubStatus for records that carry the shared status (directly or as commonStatus).
template <class Self, class T, bool = (HasSharedStatus<T> || HasCommonStatus<T>) && !HasPlainStatus<T>>
class StatusPart {};

template <class Self, class T>
class StatusPart<Self, T, true> : public HubStatus {
 public:
  const commonpb::Status* DigestedStatus() const override {
    const T& rec = static_cast<const Self*>(this)->Rec();
    if constexpr (HasSharedStatus<T>) {
      return rec.status.get();
    } else {
      return rec.status ? rec.status->commonStatus.get() : nullptr;
    }
  }
  void ResetStatus() override { static_cast<Self*>(this)->Rec().status.reset(); }
};

// The Hub operations over a record reached through Self::Rec().
template <class Self, class T>
class HubPart : public Hub, public RecordBacked {
 public:
  utils::Result<void> ReadJson(std::string_view doc, const ReadOptions& options) override {
    return record::UnmarshalJSON(T::kTable, &rec(), doc, RecordOptions(options));
  }
  utils::Result<std::string> WriteJson() const override { return record::MarshalJSON(T::kTable, &rec()); }
  std::string GetApiVersion() const override { return rec().apiVersion; }
  std::string GetKind() const override { return rec().kind; }
  commonpb::Metadata* GetMetadata() override { return rec().metadata.get(); }
  using Hub::GetMetadata;
  void SetApiVersion(const std::string& api_version) override { rec().apiVersion = api_version; }
  void SetKind(const std::string& kind) override { rec().kind = kind; }
  void SetMetadata(const commonpb::Metadata& metadata) override { rec().metadata = metadata; }
  const record::MessageTable& RecordTable() const override { return T::kTable; }
  const void* RecordData() const override { return &rec(); }

 private:
  T& rec() { return static_cast<Self*>(this)->Rec(); }
  const T& rec() const { return static_cast<const Self*>(this)->Rec(); }
};

}  // namespace kind_detail

// A kind: the generated record T with the Hub operations.
template <class T>
class Kind : public T, public kind_detail::HubPart<Kind<T>, T>, public kind_detail::StatusPart<Kind<T>, T> {
 public:
  Kind() = default;
  explicit Kind(T rec) : T(std::move(rec)) {}

  T& Rec() { return *this; }
  const T& Rec() const { return *this; }

  static const TypeInfo& StaticType() {
    static const auto names = kind_detail::SplitDisplayType(T::kTable.display_type());
    static const TypeInfo type{names.second, names.first,
                               [] { return std::unique_ptr<Object>(new typename KindClass<T>::type()); }};
    return type;
  }
  const TypeInfo& Type() const override { return StaticType(); }
  std::unique_ptr<Hub> Clone() const override { return std::make_unique<typename KindClass<T>::type>(Rec()); }

  // The Hub accessors, over the record's own getters of the same names.
  using kind_detail::HubPart<Kind<T>, T>::GetApiVersion;
  using kind_detail::HubPart<Kind<T>, T>::GetKind;
  using kind_detail::HubPart<Kind<T>, T>::GetMetadata;
};

// A list item seen as a Hub: the item itself, not a copy.
template <class T>
class KindRef : public kind_detail::HubPart<KindRef<T>, T>, public kind_detail::StatusPart<KindRef<T>, T> {
 public:
  explicit KindRef(T* rec) : rec_(rec) {}
  T& Rec() { return *rec_; }
  const T& Rec() const { return *rec_; }
  const TypeInfo& Type() const override { return Kind<T>::StaticType(); }
  std::unique_ptr<Hub> Clone() const override { return std::make_unique<typename KindClass<T>::type>(*rec_); }

 private:
  T* rec_;
};

namespace kind_detail {

// The views a list hands out of its items (KindRef objects). A copy of a list starts without
// any, so a list stays copyable with its copy operations defaulted: they are then compiled only
// where a list is copied, not with every list's class.
class ItemViews {
 public:
  ItemViews() = default;
  ItemViews(const ItemViews&) {}
  ItemViews& operator=(const ItemViews&) {
    views.clear();
    return *this;
  }
  std::vector<std::unique_ptr<Hub>> views;
};

// The list operations of the items of a list record: those of its repeated record member at
// `items` (an address inside the record at `list`).
const record::ListOps& ItemsOps(const record::MessageTable& list_table, const void* list, const void* items);

// The items' work of KindList, the same for every list and so compiled once: the items are
// reached through the list's operations, an object's record through RecordBacked (the record
// of a Kind or KindRef of the item type is the one whose table is the item table).
void AddItems(const record::MessageTable& item_table, const record::ListOps& ops, void* items,
              const std::vector<const Hub*>& hubs);
bool SwapItems(const record::MessageTable& item_table, const record::ListOps& ops, void* items,
               const std::vector<Hub*>& hubs, void (*swap)(void*, void*));
std::vector<Hub*> ViewItems(const record::ListOps& ops, void* items, ItemViews& views, Hub* (*view)(void*));

}  // namespace kind_detail

// A kind's list: the generated list record TL (metadata, items, and usually apiVersion and
// kind). Its items are records of TL's own item type, which is T for most kinds; a kind whose
// scheme entry borrows another kind's list (the collaborator kinds) lists that list's items. A
// list record without apiVersion and kind answers empty texts and ignores
// SetAPIGroupVersionKind.
template <class TL, class T>
class KindList : public TL, public HubLister, public RecordBacked {
  using Item = typename decltype(TL::items)::value_type;
  static constexpr bool kTyped = requires(TL& l) { l.apiVersion = std::string(); };

 public:
  KindList() = default;

  static const TypeInfo& StaticType() {
    static const auto names = kind_detail::SplitDisplayType(TL::kTable.display_type());
    static const TypeInfo type{names.second, names.first, [] { return std::unique_ptr<Object>(new KindList()); }};
    return type;
  }
  const TypeInfo& Type() const override { return StaticType(); }
  utils::Result<void> ReadJson(std::string_view doc, const ReadOptions& options) override {
    views_.views.clear();
    return record::UnmarshalJSON(TL::kTable, static_cast<TL*>(this), doc, kind_detail::RecordOptions(options));
  }
  utils::Result<std::string> WriteJson() const override {
    return record::MarshalJSON(TL::kTable, static_cast<const TL*>(this));
  }
  // Copies of the items whose record is the list's item record; others are skipped.
  void AddHubs(const std::vector<const Hub*>& items) override {
    kind_detail::AddItems(Item::kTable, ItemsOps(), &this->items, items);
    views_.views.clear();
  }
  bool SwapHubs(const std::vector<Hub*>& items) override {
    if (!kind_detail::SwapItems(Item::kTable, ItemsOps(), &this->items, items, SwapItem)) return false;
    views_.views.clear();
    return true;
  }
  std::string GetApiVersion() const override {
    if constexpr (kTyped) return this->apiVersion;
    else return {};
  }
  std::string GetKind() const override {
    if constexpr (kTyped) return this->kind;
    else return {};
  }
  std::vector<Hub*> GetHubs() override { return kind_detail::ViewItems(ItemsOps(), &this->items, views_, View); }
  std::unique_ptr<Hub> NewItem() const override { return std::make_unique<typename KindClass<Item>::type>(); }
  const commonpb::ListMetadata* GetMetadata() const override { return this->metadata.get(); }
  void SetAPIGroupVersionKind(const schema::APIGroupVersionKind& gvk) override {
    if constexpr (kTyped) {
      this->apiVersion = gvk.APIVersion();
      this->kind = gvk.Kind;
    }
  }
  void SetMetadata(const commonpb::ListMetadata& metadata) override { this->metadata = metadata; }
  const record::MessageTable& RecordTable() const override { return TL::kTable; }
  const void* RecordData() const override { return static_cast<const TL*>(this); }

 private:
  const record::ListOps& ItemsOps() const {
    return kind_detail::ItemsOps(TL::kTable, static_cast<const TL*>(this), &this->items);
  }
  static void SwapItem(void* a, void* b) { std::swap(*static_cast<Item*>(a), *static_cast<Item*>(b)); }
  static Hub* View(void* item) { return new KindRef<Item>(static_cast<Item*>(item)); }

  kind_detail::ItemViews views_;
};

// The default of a new object: apiVersion and kind as registered, empty metadata, and an empty
// spec when the record has one (unless the kind keeps it absent).
template <class T>
void DefaultKind(Hub& hub, const std::string& api_version, const std::string& kind) {
  auto& rec = dynamic_cast<Kind<T>&>(hub).Rec();
  rec.apiVersion = api_version;
  rec.kind = kind;
  rec.metadata.emplace();
  if constexpr (kind_detail::HasSpec<T> && !kind_detail::HasAbsentSpec<T>) rec.spec.emplace();
}

namespace kind_detail {
// The registration entry of a kind of those types whose defaulter calls `fill` with the API
// version and the kind word: one defaulter class for every kind.
HubConfig KindConfigOf(const TypeInfo& type, const TypeInfo& list_type, const schema::APIGroupVersion& gv,
                       void (*fill)(Hub&, const std::string&, const std::string&));
}  // namespace kind_detail

// The registration entry of a generated kind: its type, the list type and the default above
// (apiVersion from the group version it is registered under, kind from the type's name).
template <class T, class TL>
HubConfig KindConfig(const schema::APIGroupVersion& gv) {
  const TypeInfo& type = Kind<T>::StaticType();
  return kind_detail::KindConfigOf(type, KindList<TL, T>::StaticType(), gv, DefaultKind<T>);
}

}  // namespace tkctl::hub
