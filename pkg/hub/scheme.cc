/*
 * Keeps the tables that link group-version-kinds, hub types and spoke types, and builds hubs,
 * lists and convertors from them. Registration has an order: AddKnownHubs must accept a hub type
 * before AddSpokesForHub can attach spokes to it, and a broken entry ends the program. Look-ups go
 * from a kind or spoke to a TypeInfo, and MakeHub turns that into an object with its defaults set.
 * A look-up that misses returns one of two sentinel errors with the offending kind or type as
 * detail. The tables key types by TypeInfo address, not by name.
 */
#include "pkg/hub/scheme.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "utils/abort.h"

namespace tkctl::hub {

// The function-local static is built on first call, so other static initialisers can use it.
// Errors derived through WithDetail still match it with Is.
const utils::Error& ErrNotRegistered() {
  static const utils::Error e = utils::Error::Sentinel("apiversion or kind not registered");
  return e;
}

const utils::Error& ErrSpokeNotRegistered() {
  static const utils::Error e = utils::Error::Sentinel("spoke not registered");
  return e;
}

namespace {
utils::Error newNotRegisteredErrForKind(const schema::APIGroupVersionKind& gvk) {
  return ErrNotRegistered().WithDetail(gvk.String());
}
// Gives the bare type name as detail, such as "FakeHub", while the spoke error below uses
// DisplayName, such as "*storedpb.StoredThing".
utils::Error newNotRegisetredErrForType(const TypeInfo& type) {
  return ErrNotRegistered().WithDetail(std::string(type.name));
}
utils::Error newNotRegisterdErrForSpoke(const TypeInfo& type) {
  return ErrSpokeNotRegistered().WithDetail(type.DisplayName());
}
}  // namespace

// Being noreturn, it lets the checks that call it go straight on to use the pointer or iterator
// they have just tested.
[[noreturn]] void RegistrationPanic(const std::string& message) {
  utils::AbortWith("panic: " + message);
}

// Keeps versions unique and in first-seen order; the group and version queries read only this
// list, not the kinds.
void Scheme::addObservedVersion(const schema::APIGroupVersion& gv) {
  if (std::find(observed_versions_.begin(), observed_versions_.end(), gv) == observed_versions_.end()) {
    observed_versions_.push_back(gv);
  }
}

// The version is recorded before the entries are looked at, so an empty entry list still makes it
// count as registered. The TypeInfo pointers are stored as they are, so they must outlive the
// scheme.
void Scheme::AddKnownHubs(const std::string& group, const std::string& suffix, const std::string& version,
                          const std::vector<HubConfig>& entries) {
  schema::APIGroupVersion gv{group, suffix, version};
  addObservedVersion(gv);
  for (const auto& entry : entries) {
    // Checked first because the type's name becomes the kind below, and MakeHub later calls make
    // without testing it.
    if (entry.Hub == nullptr || entry.Hub->make == nullptr) RegistrationPanic("Hub types must be pointers to structs.");
    if (!entry.Defaulter) RegistrationPanic("hub defaulter is nil");
    if (entry.HubList == nullptr) RegistrationPanic("hub list is nil");
    if (entry.HubList->make == nullptr) RegistrationPanic("Hub List types must be pointers to structs.");
    addKnownHubWithName(gv.WithKind(std::string(entry.Hub->name)), entry);
  }
}

void Scheme::addKnownHubWithName(const schema::APIGroupVersionKind& gvk, const HubConfig& entry) {
  const TypeInfo* type = entry.Hub;
  if (gvk.Version.empty()) {
    RegistrationPanic(fmt::format("version is required on all types: {} {}", gvk.String(), type->DisplayName()));
  }
  // Only a different type under the same kind is a conflict. With fake.FakeHub held for a kind,
  // other.FakeHub aborts, while fake.FakeHub again passes and ends at the duplicate check below.
  if (auto it = gvk_to_type_.find(gvk); it != gvk_to_type_.end() && it->second != type) {
    RegistrationPanic(fmt::format("Double registration of different types for {}: old={}.{}, new={}.{}", gvk.String(),
                                  it->second->package, it->second->name, type->package, type->name));
  }
  gvk_to_type_[gvk] = type;
  auto& kinds = type_to_gvk_[type];
  // A repeat of the same kind and type stops here, so the defaulter and list type stored earlier
  // stay. The same type under a new version goes on and replaces them, since hubs_ has one entry
  // per type.
  if (std::find(kinds.begin(), kinds.end(), gvk) != kinds.end()) return;
  kinds.push_back(gvk);
  hubs_[type] = HubEntry{entry.Defaulter, entry.HubList};
}

std::map<std::string, const TypeInfo*> Scheme::KnownHubs(const std::string& group, const std::string& suffix,
                                                         const std::string& version) const {
  std::map<std::string, const TypeInfo*> out;
  for (const auto& [gvk, type] : gvk_to_type_) {
    if (gvk.Group == group && gvk.GroupSuffix == suffix && gvk.Version == version) out[gvk.Kind] = type;
  }
  return out;
}

// Kinds come back in registration order, as a copy the caller may change.
utils::Result<std::vector<schema::APIGroupVersionKind>> Scheme::KindsForType(const TypeInfo& type) const {
  auto it = type_to_gvk_.find(&type);
  if (it == type_to_gvk_.end() || it->second.empty()) return std::unexpected(newNotRegisetredErrForType(type));
  return it->second;
}

// Returns null when the made object is not a Hub; New and NewForSpoke turn that into their own
// not-registered error. Both pass only registered types, whose make was checked at registration.
std::unique_ptr<Hub> Scheme::MakeHub(const TypeInfo& type) const {
  std::unique_ptr<Object> obj = type.make();
  auto* hub = dynamic_cast<Hub*>(obj.get());
  if (hub == nullptr) return nullptr;
  // Ownership moves from the Object pointer to the Hub pointer; without the release both would
  // delete the same object.
  obj.release();
  std::unique_ptr<Hub> out(hub);
  // The defaulter runs on each new object, so callers don't share a default instance.
  if (auto it = hubs_.find(&type); it != hubs_.end() && it->second.defaulter) it->second.defaulter(*out);
  return out;
}

utils::Result<std::unique_ptr<Hub>> Scheme::New(const schema::APIGroupVersionKind& gvk) const {
  auto it = gvk_to_type_.find(gvk);
  if (it == gvk_to_type_.end()) return std::unexpected(newNotRegisteredErrForKind(gvk));
  auto hub = MakeHub(*it->second);
  if (!hub) return std::unexpected(newNotRegisteredErrForKind(gvk));
  return hub;
}

// Accepts either the list kind or the item kind, and finds the list type through the item's
// registration. Errors name the stripped kind, not the one passed in.
utils::Result<std::unique_ptr<HubLister>> Scheme::NewList(const schema::APIGroupVersionKind& gvk) const {
  schema::APIGroupVersionKind item = gvk;
  // For "FakeHubList", find returns 7 and erasing 4 characters leaves "FakeHub"; for "FakeHub"
  // find returns npos and the body never runs.
  for (std::size_t p; (p = item.Kind.find("List")) != std::string::npos;) item.Kind.erase(p, 4);
  auto it = gvk_to_type_.find(item);
  if (it == gvk_to_type_.end()) return std::unexpected(newNotRegisteredErrForKind(item));
  auto h = hubs_.find(it->second);
  if (h == hubs_.end() || h->second.list_type == nullptr) return std::unexpected(newNotRegisteredErrForKind(item));
  const TypeInfo& list_type = *h->second.list_type;
  std::unique_ptr<Object> obj = list_type.make();
  auto* list = dynamic_cast<HubLister*>(obj.get());
  if (list == nullptr) return std::unexpected(newNotRegisteredErrForKind(item));
  obj.release();
  std::unique_ptr<HubLister> out(list);
  // The kind comes from the list type's name and the apiVersion from the item's registration. The
  // at() call can't throw, because addKnownHubWithName fills both maps for a type together.
  for (const auto& kind : type_to_gvk_.at(it->second)) {
    out->SetAPIGroupVersionKind(kind.APIGroupVersion().WithKind(std::string(list_type.name)));
  }
  return out;
}

// Compares the group alone, case-sensitively, whatever the suffix or version.
bool Scheme::IsGroupRegistered(const std::string& group) const {
  return std::any_of(observed_versions_.begin(), observed_versions_.end(),
                     [&](const schema::APIGroupVersion& gv) { return gv.Group == group; });
}

// Group, suffix and version must all match: with fake.plexora/v4 registered, fake.zenthal/v4 is
// not found.
bool Scheme::IsVersionRegistered(const schema::APIGroupVersion& gv) const {
  return std::find(observed_versions_.begin(), observed_versions_.end(), gv) != observed_versions_.end();
}

bool Scheme::IsTypeRegistered(const TypeInfo& type) const {
  auto it = type_to_gvk_.find(&type);
  return it != type_to_gvk_.end() && !it->second.empty();
}

bool Scheme::IsHubRegistered(const Hub& hub) const { return IsTypeRegistered(hub.Type()); }

bool Scheme::IsSpokeRegistered(const TypeInfo& spoke_type) const { return spoke_hub_.contains(&spoke_type); }

std::vector<const TypeInfo*> Scheme::Spokes() const {
  std::vector<const TypeInfo*> out;
  out.reserve(spoke_hub_.size());
  for (const auto& [spoke, entry] : spoke_hub_) out.push_back(spoke);
  return out;
}

// The hub type must already be registered, even when the entry list is empty. A spoke belongs to
// one hub only, so a repeat aborts, including one within the same call.
void Scheme::AddSpokesForHub(const TypeInfo& hub_type, const std::vector<SpokeConvertor>& entries) {
  if (!IsTypeRegistered(hub_type)) RegistrationPanic(fmt::format("hub of type {} not registered", hub_type.DisplayName()));
  for (const auto& entry : entries) {
    if (spoke_hub_.contains(entry.Type)) {
      RegistrationPanic(fmt::format("spoke of type {} already registered", entry.Type->DisplayName()));
    }
    // Here "other" is the hub, which NewForSpoke follows to build the object; the address of
    // hub_type is kept, so it must outlive the scheme.
    spoke_hub_[entry.Type] = SpokeEntry{entry.Convertor, &hub_type};
    hub_spokes_[&hub_type].push_back(SpokeEntry{entry.Convertor, entry.Type});
  }
}

// Calls the stored factory, so each call asks for a new convertor.
utils::Result<std::unique_ptr<Convertor>> Scheme::NewConvertorForSpoke(const TypeInfo& spoke_type) const {
  auto it = spoke_hub_.find(&spoke_type);
  if (it == spoke_hub_.end()) return std::unexpected(newNotRegisterdErrForSpoke(spoke_type));
  return it->second.convertor();
}

utils::Result<std::unique_ptr<Hub>> Scheme::NewForSpoke(const TypeInfo& spoke_type) const {
  auto it = spoke_hub_.find(&spoke_type);
  if (it == spoke_hub_.end()) return std::unexpected(newNotRegisterdErrForSpoke(spoke_type));
  auto hub = MakeHub(*it->second.other);
  if (!hub) return std::unexpected(newNotRegisterdErrForSpoke(spoke_type));
  return hub;
}

// Registrations made by functions that ran before the failing one stay in the scheme; nothing is
// rolled back.
utils::Result<void> SchemeBuilder::AddToScheme(Scheme& scheme) const {
  for (const auto& f : funcs_) {
    if (auto r = f(scheme); !r) return r;
  }
  return {};
}

SchemeBuilder NewSchemeBuilder(std::vector<SchemeBuilder::Func> funcs) { return SchemeBuilder(std::move(funcs)); }

}  // namespace tkctl::hub
