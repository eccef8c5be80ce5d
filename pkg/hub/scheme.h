// The Scheme: the registry that maps an API group, version and kind to a record type
// and back, keeps each kind's defaulter and list type, and records which stored-record
// types (spokes) convert to and from each API record type (hub). Filled once at start-up
// and read-only afterwards. Registration errors can only come from the program's own
// tables and abort the program; look-up errors are returned.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pkg/hub/hub.h"
#include "pkg/hub/schema/gvk.h"
#include "utils/error.h"

namespace tkctl::hub {

// "apiversion or kind not registered" and "spoke not registered".
const utils::Error& ErrNotRegistered();
const utils::Error& ErrSpokeNotRegistered();

// Fills a new record with its defaults (apiVersion, kind, empty sub-records).
using HubDefaulter = std::function<void(Hub&)>;

// One kind's registration entry.
struct HubConfig {
  const TypeInfo* Hub = nullptr;
  HubDefaulter Defaulter;
  const TypeInfo* HubList = nullptr;
};

template <class T, class TList>
HubConfig MakeHubConfig(HubDefaulter defaulter) {
  return HubConfig{&TypeOf<T>(), std::move(defaulter), &TypeOf<TList>()};
}

// One spoke's registration entry: the stored-record type and its convertor type.
struct SpokeConvertor {
  const TypeInfo* Type = nullptr;
  std::function<std::unique_ptr<hub::Convertor>()> Convertor;
};

class Scheme {
 public:
  Scheme() = default;
  Scheme(const Scheme&) = delete;
  Scheme& operator=(const Scheme&) = delete;

  void AddKnownHubs(const std::string& group, const std::string& suffix, const std::string& version,
                    const std::vector<HubConfig>& entries);
  // Kind word -> record type for every kind of exactly this group version.
  std::map<std::string, const TypeInfo*> KnownHubs(const std::string& group, const std::string& suffix,
                                                   const std::string& version) const;
  const std::map<schema::APIGroupVersionKind, const TypeInfo*>& AllKnownHubs() const { return gvk_to_type_; }
  utils::Result<std::vector<schema::APIGroupVersionKind>> KindsForType(const TypeInfo& type) const;
  utils::Result<std::unique_ptr<Hub>> New(const schema::APIGroupVersionKind& gvk) const;
  utils::Result<std::unique_ptr<HubLister>> NewList(const schema::APIGroupVersionKind& gvk) const;
  const std::vector<schema::APIGroupVersion>& ObserverdVersions() const { return observed_versions_; }
  bool IsGroupRegistered(const std::string& group) const;
  bool IsVersionRegistered(const schema::APIGroupVersion& gv) const;
  bool IsHubRegistered(const Hub& hub) const;
  bool IsTypeRegistered(const TypeInfo& type) const;
  bool IsSpokeRegistered(const TypeInfo& spoke_type) const;
  // The stored-record type of every registered spoke.
  std::vector<const TypeInfo*> Spokes() const;
  void AddSpokesForHub(const TypeInfo& hub_type, const std::vector<SpokeConvertor>& entries);
  utils::Result<std::unique_ptr<Convertor>> NewConvertorForSpoke(const TypeInfo& spoke_type) const;
  utils::Result<std::unique_ptr<Hub>> NewForSpoke(const TypeInfo& spoke_type) const;

 private:
  struct HubEntry {
    HubDefaulter defaulter;
    const TypeInfo* list_type = nullptr;
  };
  struct SpokeEntry {
    std::function<std::unique_ptr<hub::Convertor>()> convertor;
    const TypeInfo* other = nullptr;  // the spoke (in hub_spokes_) or the hub (in spoke_hub_)
  };

  void addKnownHubWithName(const schema::APIGroupVersionKind& gvk, const HubConfig& entry);
  void addObservedVersion(const schema::APIGroupVersion& gv);
  std::unique_ptr<Hub> MakeHub(const TypeInfo& type) const;

  std::map<schema::APIGroupVersionKind, const TypeInfo*> gvk_to_type_;
  std::map<const TypeInfo*, std::vector<schema::APIGroupVersionKind>> type_to_gvk_;
  std::vector<schema::APIGroupVersion> observed_versions_;
  std::map<const TypeInfo*, HubEntry> hubs_;
  std::map<const TypeInfo*, std::vector<SpokeEntry>> hub_spokes_;
  std::map<const TypeInfo*, SpokeEntry> spoke_hub_;
};

// An ordered list of registration functions.
class SchemeBuilder {
 public:
  using Func = std::function<utils::Result<void>(Scheme&)>;
  SchemeBuilder() = default;
  explicit SchemeBuilder(std::vector<Func> funcs) : funcs_(std::move(funcs)) {}
  void Register(Func f) { funcs_.push_back(std::move(f)); }
  // Runs the functions in order; stops at and returns the first error.
  utils::Result<void> AddToScheme(Scheme& scheme) const;

 private:
  std::vector<Func> funcs_;
};

SchemeBuilder NewSchemeBuilder(std::vector<SchemeBuilder::Func> funcs);

// Ends the program with a registration message (the registry's tables are the program's own).
[[noreturn]] void RegistrationPanic(const std::string& message);

}  // namespace tkctl::hub
