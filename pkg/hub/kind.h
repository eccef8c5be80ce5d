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
  KindList(const KindList& o) : TL(o) {}
  KindList& operator=(const KindList& o) {
    TL::operator=(o);
    views_.clear();
    return *this;
  }

  static const TypeInfo& StaticType() {
    static const auto names = kind_detail::SplitDisplayType(TL::kTable.display_type());
    static const TypeInfo type{names.second, names.first, [] { return std::unique_ptr<Object>(new KindList()); }};
    return type;
  }
  const TypeInfo& Type() const override { return StaticType(); }
  utils::Result<void> ReadJson(std::string_view doc, const ReadOptions& options) override {
    views_.clear();
    return record::UnmarshalJSON(TL::kTable, static_cast<TL*>(this), doc, kind_detail::RecordOptions(options));
  }
  utils::Result<std::string> WriteJson() const override {
    return record::MarshalJSON(TL::kTable, static_cast<const TL*>(this));
  }
  // Copies of the items whose record is the list's item record; others are skipped.
  void AddHubs(const std::vector<const Hub*>& items) override {
    for (const Hub* h : items) {
      const auto* rb = dynamic_cast<const RecordBacked*>(h);
      if (rb && &rb->RecordTable() == &Item::kTable)
        this->items.push_back(*static_cast<const Item*>(rb->RecordData()));
    }
    views_.clear();
  }
  bool SwapHubs(const std::vector<Hub*>& items) override {
    std::vector<Item*> records;
    records.reserve(items.size());
    for (Hub* h : items) {
      if (auto* k = dynamic_cast<Kind<Item>*>(h)) records.push_back(&k->Rec());
      else if (auto* r = dynamic_cast<KindRef<Item>*>(h)) records.push_back(&r->Rec());
    }
    std::vector<Item*> sorted = records;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    if (this->items.size() < records.size()) this->items.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) std::swap(this->items[i], *records[i]);
    views_.clear();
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
  std::vector<Hub*> GetHubs() override {
    views_.clear();
    std::vector<Hub*> out;
    for (auto& item : this->items) {
      views_.push_back(std::make_unique<KindRef<Item>>(&item));
      out.push_back(views_.back().get());
    }
    return out;
  }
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
  std::vector<std::unique_ptr<KindRef<Item>>> views_;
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

// The registration entry of a generated kind: its type, the list type and the default above
// (apiVersion from the group version it is registered under, kind from the type's name).
template <class T, class TL>
HubConfig KindConfig(const schema::APIGroupVersion& gv) {
  std::string api_version = gv.APIVersion();
  std::string kind(Kind<T>::StaticType().name);
  return HubConfig{&Kind<T>::StaticType(),
                   [api_version, kind](Hub& hub) { DefaultKind<T>(hub, api_version, kind); },
                   &KindList<TL, T>::StaticType()};
}

}  // namespace tkctl::hub
