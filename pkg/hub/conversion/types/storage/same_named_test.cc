// Every registered convertor carries every same-named field both ways, except the fields it
// declares it does not carry (rows.h): the stored record and the hub record are filled in every
// field, converted, and the result compared field by field with what the same-named copy of the
// source, less the declared fields, would have written.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "pkg/archive/zip_testing.h"
#include "pkg/hub/conversion/types/storage/apps/convertors.h"
#include "pkg/hub/conversion/types/storage/billing/billing.h"
#include "pkg/hub/conversion/types/storage/copy.h"
#include "pkg/hub/conversion/types/storage/cost/cost.h"
#include "pkg/hub/conversion/types/storage/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/storage/eaas/convertors.h"
#include "pkg/hub/conversion/types/storage/fake/fake.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"
#include "pkg/hub/conversion/types/storage/infra/overrides.h"
#include "pkg/hub/conversion/types/storage/integrations/convertors.h"
#include "pkg/hub/conversion/types/storage/opa/convertors.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"
#include "pkg/hub/conversion/types/storage/rows.h"
#include "pkg/hub/conversion/types/storage/security/convertors.h"
#include "pkg/hub/conversion/types/storage/servicemesh/convertors.h"
#include "pkg/hub/conversion/types/storage/settings/alert_config.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"
#include "pkg/hub/conversion/types/storage/tags/tags.h"
#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/testing/testutil.h"

namespace tkctl::hub::storage {
namespace {

using record::Card;
using record::FieldInfo;
using record::Kind;
using record::MessageTable;

// How deep the filler goes into nested records.
constexpr int kDepth = 3;

std::string Demangled(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string text = status == 0 && out ? out : name;
  std::free(out);
  if (auto at = text.rfind("::"); at != std::string::npos && text.find('<') == std::string::npos) text.erase(0, at + 2);
  return text;
}

std::string Joined(std::string_view prefix, std::string_view name) {
  return prefix.empty() ? std::string(name) : std::string(prefix) + "." + std::string(name);
}

// The paths (dotted field names, list elements under their list's name) at which a and b, two
// records of table t, differ.
void Differences(const MessageTable& t, const void* a, const void* b, const std::string& prefix,
                 std::set<std::string>& out);

const void* Held(const FieldInfo& f, const void* slot) {
  return f.card == Card::kOptional ? *static_cast<void* const*>(slot) : slot;
}

bool SameLeaf(const FieldInfo& f, Kind kind, Card card, const void* a, const void* b) {
  bool same = true;
  record::ByHeldType(kind, [&](auto held) {
    using T = typename decltype(held)::type;
    switch (card) {
      case Card::kScalar: same = *static_cast<const T*>(a) == *static_cast<const T*>(b); break;
      case Card::kOptional:
        same = *static_cast<const std::optional<T>*>(a) == *static_cast<const std::optional<T>*>(b);
        break;
      case Card::kRepeated:
        same = *static_cast<const std::vector<T>*>(a) == *static_cast<const std::vector<T>*>(b);
        break;
      case Card::kMap: break;
    }
  });
  (void)f;
  return same;
}

struct Entries {
  std::vector<std::pair<const void*, const void*>> items;
};

Entries EntriesOf(const record::MapOps& ops, const void* map) {
  Entries e;
  ops.each(map, &e, [](void* ctx, const void* key, const void* value) {
    static_cast<Entries*>(ctx)->items.emplace_back(key, value);
  });
  return e;
}

void Differences(const MessageTable& t, const void* a, const void* b, const std::string& prefix,
                 std::set<std::string>& out) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    const std::string path = Joined(prefix, record::FieldName(t, f));
    const void* sa = static_cast<const char*>(a) + f.offset;
    const void* sb = static_cast<const char*>(b) + f.offset;
    if (f.card == Card::kMap) {
      const MessageTable& et = *record::FieldMessage(t, f);
      const FieldInfo& kf = et.fields()[0];
      const FieldInfo& vf = et.fields()[1];
      Entries ea = EntriesOf(*record::FieldMap(t, f), sa), eb = EntriesOf(*record::FieldMap(t, f), sb);
      if (ea.items.size() != eb.items.size()) {
        out.insert(path);
        continue;
      }
      for (size_t k = 0; k < ea.items.size(); ++k) {
        if (!SameLeaf(kf, kf.kind, Card::kScalar, ea.items[k].first, eb.items[k].first)) {
          out.insert(path);
          break;
        }
        if (vf.kind == Kind::kMessage) {
          const void* ra = *static_cast<void* const*>(ea.items[k].second);
          const void* rb = *static_cast<void* const*>(eb.items[k].second);
          if ((ra == nullptr) != (rb == nullptr)) out.insert(path);
          else if (ra) Differences(*record::FieldMessage(et, vf), ra, rb, path, out);
        } else if (!SameLeaf(vf, vf.kind, Card::kScalar, ea.items[k].second, eb.items[k].second)) {
          out.insert(path);
          break;
        }
      }
      continue;
    }
    if (f.kind != Kind::kMessage) {
      if (!SameLeaf(f, f.kind, f.card, sa, sb)) out.insert(path);
      continue;
    }
    const MessageTable& ft = *record::FieldMessage(t, f);
    if (f.card == Card::kRepeated) {
      const record::ListOps* ops = record::FieldList(t, f);
      size_t n = ops->size(sa);
      if (n != ops->size(sb)) {
        out.insert(path);
        continue;
      }
      for (size_t k = 0; k < n; ++k)
        Differences(ft, ops->at(const_cast<void*>(sa), k), ops->at(const_cast<void*>(sb), k), path, out);
      continue;
    }
    const void* ra = Held(f, sa);
    const void* rb = Held(f, sb);
    if ((ra == nullptr) != (rb == nullptr)) out.insert(path);
    else if (ra) Differences(ft, ra, rb, path, out);
  }
}

// Moves the texts and numbers of a filled record off the filler's values (which depend only
// on the field numbers), so that a second record of a type the first shares holds values of its
// own: a version filled like its object would otherwise hide a field taken from the wrong one.
// Flags, enumerations, times and map entries keep the filler's values.
void Shift(const MessageTable& t, void* msg) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    void* slot = static_cast<char*>(msg) + f.offset;
    if (f.card == Card::kMap || f.kind == Kind::kBool || f.kind == Kind::kEnum) continue;
    if (f.kind == Kind::kMessage) {
      const MessageTable& ft = *record::FieldMessage(t, f);
      if (f.card == Card::kRepeated) {
        const record::ListOps* ops = record::FieldList(t, f);
        for (size_t k = 0, n = ops->size(slot); k < n; ++k) Shift(ft, ops->at(slot, k));
      } else if (void* held = const_cast<void*>(Held(f, slot))) {
        Shift(ft, held);
      }
      continue;
    }
    record::ByHeldType(f.kind, [&](auto held) {
      using T = typename decltype(held)::type;
      auto moved = [](T& v) {
        if constexpr (std::is_same_v<T, std::string>) {
          v += "~";
        } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
          v = static_cast<T>(v + 100);
        }
      };
      if constexpr (!std::is_same_v<T, bool>) {
        switch (f.card) {
          case Card::kScalar: moved(*static_cast<T*>(slot)); break;
          case Card::kOptional:
            if (auto& o = *static_cast<std::optional<T>*>(slot)) moved(*o);
            break;
          case Card::kRepeated:
            for (T& v : *static_cast<std::vector<T>*>(slot)) moved(v);
            break;
          case Card::kMap: break;
        }
      }
    });
  }
}

// The stored record a binding holds: its Object, or the bound record itself.
template <class B>
auto& RootOf(B& b) {
  if constexpr (requires { *b.Object; }) {
    return *b.Object;
  } else {
    return b;
  }
}

// A bound value whose records outlive the conversion: the wrapper and the records it points to.
template <class C>
struct Stored {
  using B = typename C::BoundType;
  B bound{};
  std::remove_reference_t<decltype(RootOf(std::declval<B&>()))>* root = nullptr;
  std::shared_ptr<void> object_hold, snapshot_hold;

  // The version bound with the object (null when there is none).
  auto* Version() const {
    if constexpr (requires { bound.Snapshot.get(); }) {
      return bound.Snapshot.get();
    } else if constexpr (requires { *bound.Snapshot; }) {
      return static_cast<std::remove_reference_t<decltype(*bound.Snapshot)>*>(bound.Snapshot);
    } else {
      return static_cast<const record::Timestamp*>(nullptr);
    }
  }
  static constexpr bool kVersioned = requires(B b) { *b.Snapshot; };

  Stored() {
    if constexpr (requires { *bound.Object; }) {
      using R = std::remove_reference_t<decltype(*bound.Object)>;
      auto r = std::make_shared<R>();
      bound.Object = r.get();
      object_hold = r;
      root = r.get();
    } else {
      root = &bound;
    }
    if constexpr (requires { bound.Snapshot.get(); }) {
      using V = typename decltype(bound.Snapshot)::element_type;
      bound.Snapshot = std::make_shared<V>();
      record::testutil::Fill(V::kTable, bound.Snapshot.get(), kDepth);
      Shift(V::kTable, bound.Snapshot.get());
    } else if constexpr (requires { *bound.Snapshot; }) {
      using V = std::remove_reference_t<decltype(*bound.Snapshot)>;
      auto v = std::make_shared<V>();
      record::testutil::Fill(V::kTable, v.get(), kDepth);
      Shift(V::kTable, v.get());
      bound.Snapshot = v.get();
      snapshot_hold = v;
    }
  }
};

template <class C>
std::unique_ptr<Convertor> Make(common::liblog::Logger& log) {
  static utils::FakeClock clock;
  return SpokeRowOf<C>(&log, clock).Convertor();
}

template <class H>
H FreshHub() {
  H hub{};
  hub.metadata.emplace();
  if constexpr (requires { hub.spec.emplace(); }) hub.spec.emplace();
  return hub;
}

struct Walked {
  std::vector<std::string> failures;
  std::vector<std::string> checked;
  std::vector<std::string> skipped;
  std::vector<std::string> noops;
  std::vector<std::string> versioned;
};

// Each declared name names a field of the hub or stored record.
bool Names(const MessageTable& t, std::string_view path) {
  const MessageTable* at = &t;
  while (true) {
    auto dot = path.find('.');
    std::string_view head = path.substr(0, dot);
    const FieldInfo* found = nullptr;
    for (uint16_t i = 0; i < at->field_count; ++i)
      if (head == record::FieldName(*at, at->fields()[i])) found = &at->fields()[i];
    if (!found) return false;
    if (dot == std::string_view::npos) return true;
    if (found->kind != Kind::kMessage || found->card == Card::kMap) return false;
    at = record::FieldMessage(*at, *found);
    path.remove_prefix(dot + 1);
  }
}

// Destroys a record made through its table.
struct Dropped {
  const MessageTable* t;
  void operator()(void* msg) const { t->ops()->destroy(msg); }
};

// Fills a record so that the direction converting it accepts it: a convertor that validates
// some fields (texts that must be words it knows, quantities that must be numbers) gets them set
// to values it takes, and every other field stays filled. None by default. A versioned
// convertor's hook may also have Version(V&), for the version bound with the stored record.
// The hooks of a direction that needs nothing of the stored record.
struct StoredAsFilled {
  template <class R>
  static void Stored(R&) {}
};
template <class C>
struct Acceptable : StoredAsFilled {
  template <class H>
  static void Hub(H&) {}
};

// A secret store names its provider, and Vault is the only one taken.
template <>
struct Acceptable<integrations::secretStoreConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    hub.spec.get()->provider = "Vault";
  }
};

// A mesh profile's certificate type is a name the platform knows (none is the first), and its
// resource quota holds quantities.
template <>
struct Acceptable<servicemesh::meshprofileConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    auto& params = *hub.spec.get()->installationParams.get();
    params.certType.clear();
    auto& quota = *params.resourceQuota.get();
    quota.cpuLimits = quota.cpuRequests = "1";
    quota.memoryLimits = quota.memoryRequests = "1Mi";
  }
};

// Sets every text field of a record (not those of the records nested in it) to `value`: a
// record of quantities or counts is taken when each holds one.
void SetTexts(const MessageTable& t, void* msg, const std::string& value) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    if (f.kind != Kind::kString || f.card != Card::kScalar) continue;
    *reinterpret_cast<std::string*>(static_cast<char*>(msg) + f.offset) = value;
  }
}

template <class R>
void SetTexts(R& rec, const std::string& value) {
  SetTexts(R::kTable, &rec, value);
}

// Calls fn(table, record) on msg, a record of table t, and on every record held in it at any
// depth (in lists and as map values too).
template <class F>
void EachRecord(const MessageTable& t, void* msg, F&& fn) {
  fn(t, msg);
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    void* slot = static_cast<char*>(msg) + f.offset;
    if (f.card == Card::kMap) {
      const MessageTable& et = *record::FieldMessage(t, f);
      const FieldInfo& vf = et.fields()[1];
      if (vf.kind != Kind::kMessage) continue;
      for (auto [key, value] : EntriesOf(*record::FieldMap(t, f), slot).items)
        if (void* held = *static_cast<void* const*>(value)) EachRecord(*record::FieldMessage(et, vf), held, fn);
      continue;
    }
    if (f.kind != Kind::kMessage) continue;
    const MessageTable& ft = *record::FieldMessage(t, f);
    if (f.card == Card::kRepeated) {
      const record::ListOps* ops = record::FieldList(t, f);
      for (size_t k = 0, n = ops->size(slot); k < n; ++k) EachRecord(ft, ops->at(slot, k), fn);
    } else if (void* held = const_cast<void*>(Held(f, slot))) {
      EachRecord(ft, held, fn);
    }
  }
}

// Calls fn on every record of type T held in rec, at any depth.
template <class R, class T, class F>
void EachRecordOf(R& rec, F&& fn) {
  EachRecord(R::kTable, &rec, [&](const MessageTable& t, void* held) {
    if (std::string_view(t.full_name()) == T::kTable.full_name()) fn(*static_cast<T*>(held));
  });
}

// Sets every time of a record, at any depth, to the zero time (times and timestamp records
// alike): the filler's times are not all times the JSON writer can write.
template <class R>
void ZeroTimes(R& rec) {
  EachRecord(R::kTable, &rec, [](const MessageTable& t, void* msg) {
    const bool timestamp = std::string_view(t.full_name()).ends_with(".Timestamp");
    for (uint16_t i = 0; i < t.field_count; ++i) {
      const FieldInfo& f = t.fields()[i];
      void* slot = static_cast<char*>(msg) + f.offset;
      if (timestamp && f.card == Card::kScalar && f.kind == Kind::kInt32) *static_cast<int32_t*>(slot) = 0;
      if (timestamp && f.card == Card::kScalar && f.kind == Kind::kInt64) *static_cast<int64_t*>(slot) = 0;
      if (f.kind != Kind::kTime) continue;
      switch (f.card) {
        case Card::kScalar: *static_cast<record::Time*>(slot) = record::Time{}; break;
        case Card::kOptional:
          if (auto& o = *static_cast<std::optional<record::Time>*>(slot)) *o = record::Time{};
          break;
        case Card::kRepeated:
          for (auto& v : *static_cast<std::vector<record::Time>*>(slot)) v = record::Time{};
          break;
        case Card::kMap: break;
      }
    }
  });
}

// A chargeback group's type is a report type it knows.
template <>
struct Acceptable<system::chargebackgroupConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    hub.spec.get()->type = "detailed";
  }
};

// A chargeback share's type is a share type it knows.
template <>
struct Acceptable<system::chargebackShareConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    hub.spec.get()->shareType = "tenancy";
  }
};

// A common services policy selects clusters in a way it knows.
template <>
struct Acceptable<system::chargebackCommonServicesPolicyConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    hub.spec.get()->selectionType = "clusterLabels";
  }
};

// A break glass grant starts at a time in the strict form.
template <>
struct Acceptable<system::breakGlassAccessConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    for (auto& group : hub.spec.get()->groups)
      for (auto& grant : group.groupExpiry) grant.startTime = "2024-03-01T10:00:00Z";
  }
};

// A partner's stored settings are the JSON text of an object.
template <>
struct Acceptable<system::partnerConvertor> {
  template <class R>
  static void Stored(R& stored) {
    stored.spec.settings = R"({"theme":"dark"})";
  }
  template <class H>
  static void Hub(H&) {}
};

// A project's quotas are quantities (ephemeral storage in Mi), and a profile's quota a count.
template <>
struct Acceptable<system::projectConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    auto& spec = *hub.spec.get();
    SetTexts(*spec.clusterResourceQuota.get(), "1Mi");
    SetTexts(*spec.defaultClusterNamespaceQuota.get(), "1Mi");
    for (auto& [name, quota] : spec.profileQuota) SetTexts(*quota.get(), "1");
  }
};

// A secret provider class names its provider, and AWS is the only one taken.
template <>
struct Acceptable<integrations::secretProviderClassConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    hub.spec.get()->provider = "AWS";
  }
};

// A namespace's quantities are numbers, and its quotas quantities (ephemeral storage in Mi).
template <>
struct Acceptable<infra::namespaceConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    EachRecordOf<H, commonpb::ResourceQuantity>(hub, [](auto& q) { SetTexts(q, "1"); });
    EachRecordOf<H, ::tkctl::types::hub::infrapb::NamespaceResourceQuotas>(hub, [](auto& q) { SetTexts(q, "1Mi"); });
  }
};

// A fleet plan's stored config and status are JSON texts of the hub object and its job status,
// and the hub object's times are times the JSON writer can write.
template <>
struct Acceptable<infra::fleetPlanConvertor> {
  template <class R>
  static void Stored(R& stored) {
    stored.config = R"({"spec":{"fleet":{"kind":"clusters","name":"fleet-a"}}})";
    stored.status = R"({"state":"running"})";
  }
  template <class H>
  static void Hub(H& hub) {
    ZeroTimes(hub);
  }
};

// An add-on override is of an add-on.
template <>
struct Acceptable<infra::addonOverrideConvertor> {
  template <class R>
  static void Stored(R& stored) {
    stored.spec.type = ::tkctl::types::config::ClusterOverrideType::ClusterOverrideTypeAddon;
  }
  template <class H>
  static void Hub(H& hub) {
    hub.spec.get()->resource.get()->type = "Addon";
  }
};

// A cluster quota override is a YAML override of a cluster quota, never shared.
template <>
struct Acceptable<infra::clusterQuotaOverrideConvertor> {
  template <class R>
  static void Stored(R& stored) {
    stored.metadata.labels[std::string(infra::kOverrideTypeKey)] = std::string(infra::kManifestsFile);
    stored.spec.type = ::tkctl::types::config::ClusterOverrideType::ClusterOverrideTypeClusterQuota;
    stored.spec.shareMode = ::tkctl::types::config::ShareMode::ShareModeNotSet;
  }
  template <class H>
  static void Hub(H& hub) {
    auto& spec = *hub.spec.get();
    spec.type = "Yaml";
    spec.resource.get()->type = "ClusterQuota";
    spec.sharing.get()->enabled = false;
  }
};

// A workload override is of a workload.
template <>
struct Acceptable<apps::overrideConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    hub.spec.get()->resource.get()->type = "Workload";
  }
};

// A published version's snapshot is a zip archive of its files, with the metadata that orders
// them: a filled version's bytes are no archive.
template <class V>
void ArchiveSnapshot(V& version) {
  version.spec.snapshot = archive::testing::Zip(
      {{"b.yaml", "kind: B\n"},
       {"a.yaml", "kind: A\n", 0},
       {"metadata.json", R"({"files":[{"name":"a.yaml","orginal":1},{"name":"b.yaml","orginal":2,"originalPath":"m"}]})"}});
}

// A workload's published version holds its files in a snapshot archive.
template <>
struct Acceptable<apps::workloadConvertor> : StoredAsFilled {
  template <class V>
  static void Version(V& version) {
    ArchiveSnapshot(version);
  }
  template <class H>
  static void Hub(H&) {}
};

// An add-on's published version holds its files in a snapshot archive.
template <>
struct Acceptable<infra::addonConvertor> : StoredAsFilled {
  template <class V>
  static void Version(V& version) {
    ArchiveSnapshot(version);
  }
  template <class H>
  static void Hub(H&) {}
};

// The fields a published record's ConvertTo writes by hand beyond its declared list, which its
// same-named copy leaves out by a list of its own or never reaches: taken from the version rather
// than from the object, or computed, or renamed. Of the object (kObject) and of the version
// (kVersion); none by default.
template <class C>
struct WrittenWhenPublished {
  static constexpr std::array<std::string_view, 0> kObject{};
  static constexpr std::array<std::string_view, 0> kVersion{};
};

// A published workload shows its version's namespace, placement (its drift among it) and name
// (the version's display name), its id from the stored ID, the later of its publication and its
// last change, and the status its conditions give; the version's metadata is its own.
template <>
struct WrittenWhenPublished<apps::workloadConvertor> {
  static constexpr std::array<std::string_view, 7> kObject{"metadata.id",    "metadata.modifiedAt", "spec.drift",
                                                           "spec.namespace", "spec.placement",      "spec.version",
                                                           "status"};
  static constexpr std::array<std::string_view, 8> kVersion{
      "metadata.displayName", "metadata.id", "metadata.modifiedAt", "metadata.name",
      "spec.drift",           "spec.placement", "spec.version",    "status"};
};

// A published add-on shows its version's namespace, name (the version's display name) and state,
// its id from the stored ID, the later of its changes, and the sharing its share mode and
// projects give; the version's metadata is its own.
template <>
struct WrittenWhenPublished<infra::addonConvertor> {
  static constexpr std::array<std::string_view, 6> kObject{"metadata.id",  "metadata.modifiedAt", "spec.namespace",
                                                           "spec.sharing", "spec.version",        "spec.versionState"};
  static constexpr std::array<std::string_view, 6> kVersion{"metadata.displayName", "metadata.id",
                                                            "metadata.modifiedAt",  "metadata.name",
                                                            "spec.sharing",         "spec.version"};
};

// A list and the names added to it.
template <size_t N>
std::vector<std::string_view> With(std::span<const std::string_view> list, const std::array<std::string_view, N>& more) {
  std::vector<std::string_view> out(list.begin(), list.end());
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// A convertor that converts nothing changes neither record, whatever they hold.
template <class C>
void WalkNoop(Walked& walked, const std::string& name, common::liblog::Logger& log) {
  using K = typename HubKindOf<C>::type;
  using B = typename C::Binding;
  K object;
  auto& rec = object.Rec();
  using T = std::remove_reference_t<decltype(rec)>;
  record::testutil::Fill(T::kTable, &rec, kDepth);
  const T before = rec;
  B bound{};
  auto conv = Make<C>(log);
  if (auto r = conv->Init(B::StaticType(), &bound); !r) walked.failures.push_back(name + ": Init: " + r.error().Message());
  if (auto r = conv->ConvertTo(object); !r) walked.failures.push_back(name + ": ConvertTo: " + r.error().Message());
  if (auto r = conv->ConvertFrom(object); !r) walked.failures.push_back(name + ": ConvertFrom: " + r.error().Message());
  std::set<std::string> paths;
  Differences(T::kTable, &rec, &before, "", paths);
  for (const auto& p : paths) walked.failures.push_back(name + ": converts nothing but changes \"" + p + "\"");
  walked.noops.push_back(name);
}

template <class C>
void Walk(Walked& walked, common::liblog::Logger& log) {
  std::string name;
  if constexpr (requires { ConvertorName(static_cast<const C*>(nullptr)); }) {
    name = ConvertorName(static_cast<const C*>(nullptr));
  } else {
    name = Demangled(typeid(C).name());
  }
  if constexpr (!requires { typename C::HubRecord; }) {
    WalkNoop<C>(walked, name, log);
  } else if constexpr (!requires { RootOf(std::declval<typename C::BoundType&>()).kTable; }) {
    // It binds a record of the platform's older form, which has no field table to walk.
    walked.skipped.push_back(name);
  } else {
    using H = typename C::HubRecord;
    using B = typename C::Binding;
    using R = std::remove_reference_t<decltype(RootOf(std::declval<typename C::BoundType&>()))>;
    constexpr bool kVersioned = Stored<C>::kVersioned;
    const auto excluded = NotCarried<C>();
    std::span<const std::string_view> version_excluded;
    if constexpr (kVersioned) {
      if constexpr (requires { VersionNotCarriedBy(static_cast<const C*>(nullptr)); }) {
        version_excluded = VersionNotCarried<C>();
      } else {
        walked.failures.push_back(name + ": binds a version but declares no version list");
      }
    }
    auto declared = [&](std::string_view e) { return std::ranges::find(excluded, e) != excluded.end(); };
    // A difference at a declared field, or within one, is the conversion's own.
    auto covered_by = [](std::span<const std::string_view> list, const std::string& p) {
      for (std::string_view e : list)
        if (p == e || (p.size() > e.size() && std::string_view(p).starts_with(e) && p[e.size()] == '.')) return true;
      return false;
    };
    auto failed = [&](std::string_view marker, std::string what) {
      if (!declared(marker)) walked.failures.push_back(name + ": " + what);
    };
    auto succeeded = [&](std::string_view marker) {
      if (declared(marker)) walked.failures.push_back(name + ": declares " + std::string(marker) + " but converts it");
    };
    // The paths at which `got` differs from itself overwritten by the same-named copy of `from`,
    // less the declared ones: the same-named fields the conversion did not carry.
    auto uncarried = [&](const MessageTable& ft, const void* from, const MessageTable& gt, const void* got,
                         std::span<const std::string_view> list, const std::string& what) {
      std::unique_ptr<void, Dropped> expected(gt.ops()->create(), Dropped{&gt});
      gt.ops()->copy(expected.get(), got);
      CopySameNamed(ft, from, gt, expected.get(), list);
      std::set<std::string> paths;
      Differences(gt, got, expected.get(), "", paths);
      for (const auto& p : paths)
        if (!covered_by(list, p)) walked.failures.push_back(name + ": " + what + " \"" + p + "\"");
    };
    for (std::string_view e : excluded)
      if (e != kRefusesFilledStored && e != kRefusesFilledHub && !Names(H::kTable, e) && !Names(R::kTable, e))
        walked.failures.push_back(name + ": the declared field \"" + std::string(e) +
                                  "\" names no field of the hub or stored record");
    for (std::string_view e : WrittenWhenPublished<C>::kObject)
      if (!Names(H::kTable, e))
        walked.failures.push_back(name + ": the field written when published \"" + std::string(e) +
                                  "\" names no field of the hub record");
    if constexpr (kVersioned) {
      using V = std::remove_cvref_t<decltype(*Stored<C>().Version())>;
      for (std::string_view e : WrittenWhenPublished<C>::kVersion)
        if (!Names(H::kTable, e) && !Names(V::kTable, e))
          walked.failures.push_back(name + ": the version field written when published \"" + std::string(e) +
                                    "\" names no field of the hub record or the version");
      for (std::string_view e : version_excluded)
        if (e != kVersionNotWritten && !Names(H::kTable, e) && !Names(V::kTable, e))
          walked.failures.push_back(name + ": the declared version field \"" + std::string(e) +
                                    "\" names no field of the hub record or the version");
    }

    // Stored to hub.
    {
      Stored<C> stored;
      record::testutil::Fill(R::kTable, stored.root, kDepth);
      Acceptable<C>::Stored(*stored.root);
      if constexpr (kVersioned) {
        if constexpr (requires { Acceptable<C>::Version(*stored.Version()); }) Acceptable<C>::Version(*stored.Version());
      }
      const R source = *stored.root;
      auto conv = Make<C>(log);
      typename HubKindOf<C>::type object;
      H& hub = object;
      hub = FreshHub<H>();
      if (auto r = conv->Init(B::StaticType(), &stored.bound); !r) {
        walked.failures.push_back(name + ": Init: " + r.error().Message());
      } else if (auto r = conv->ConvertTo(object); !r) {
        failed(kRefusesFilledStored, "ConvertTo of a filled stored record: " + r.error().Message());
      } else {
        succeeded(kRefusesFilledStored);
        const auto object_excluded = With(excluded, WrittenWhenPublished<C>::kObject);
        uncarried(R::kTable, &source, H::kTable, &hub, object_excluded, "ConvertTo does not carry the same-named field");
        if constexpr (kVersioned) {
          const auto* version = stored.Version();
          using V = std::remove_cvref_t<decltype(*version)>;
          uncarried(V::kTable, version, H::kTable, &hub, With(version_excluded, WrittenWhenPublished<C>::kVersion),
                    "ConvertTo does not carry the same-named field of the version");
        }
      }
    }
    // Hub to stored.
    {
      Stored<C> stored;
      typename HubKindOf<C>::type object;
      H& hub = object;
      record::testutil::Fill(H::kTable, &hub, kDepth);
      Acceptable<C>::Hub(hub);
      [[maybe_unused]] const auto version_before = [&] {
        if constexpr (kVersioned) {
          return *stored.Version();
        } else {
          return 0;
        }
      }();
      auto conv = Make<C>(log);
      if (auto r = conv->Init(B::StaticType(), &stored.bound); !r) {
        walked.failures.push_back(name + ": Init: " + r.error().Message());
      } else if (auto r = conv->ConvertFrom(object); !r) {
        failed(kRefusesFilledHub, "ConvertFrom of a filled hub record: " + r.error().Message());
      } else {
        succeeded(kRefusesFilledHub);
        uncarried(H::kTable, &hub, R::kTable, stored.root, excluded, "ConvertFrom does not carry the same-named field");
        if constexpr (kVersioned) {
          const auto* version = stored.Version();
          using V = std::remove_cvref_t<decltype(*version)>;
          if (version == nullptr) {
            walked.failures.push_back(name + ": ConvertFrom leaves no version");
          } else if (std::ranges::find(version_excluded, kVersionNotWritten) != version_excluded.end()) {
            std::set<std::string> paths;
            Differences(V::kTable, version, &version_before, "", paths);
            for (const auto& p : paths)
              walked.failures.push_back(name + ": declares the version unwritten but ConvertFrom changes \"" + p + "\"");
          } else {
            uncarried(H::kTable, &hub, V::kTable, version, version_excluded,
                      "ConvertFrom does not carry the same-named field into the version");
          }
        }
      }
    }
    walked.checked.push_back(name);
    if constexpr (kVersioned) walked.versioned.push_back(name);
  }
}


template <class Rows>
void WalkGroup(Walked& walked, common::liblog::Logger& log) {
  Rows::ForEach([&]<class C>() { Walk<C>(walked, log); });
}

TEST(SameNamedFields, EveryRegisteredConvertorCarriesEveryFieldItDoesNotDeclare) {
  common::liblog::Logger log{common::liblog::Config{}, [](std::string_view) {}, [] { return record::Time{}; }};
  Walked walked;
  WalkGroup<apps::Registered>(walked, log);
  WalkGroup<billing::Registered>(walked, log);
  WalkGroup<cost::Registered>(walked, log);
  WalkGroup<dashboard::Registered>(walked, log);
  WalkGroup<eaas::Registered>(walked, log);
  WalkGroup<fake::Registered>(walked, log);
  WalkGroup<gitops::Registered>(walked, log);
  WalkGroup<infra::Registered>(walked, log);
  WalkGroup<integrations::Registered>(walked, log);
  WalkGroup<opa::Registered>(walked, log);
  WalkGroup<paas::Registered>(walked, log);
  WalkGroup<security::Registered>(walked, log);
  WalkGroup<servicemesh::Registered>(walked, log);
  WalkGroup<settings::Registered>(walked, log);
  WalkGroup<system::Registered>(walked, log);
  WalkGroup<tags::Registered>(walked, log);
  std::string text;
  for (const auto& f : walked.failures) text += f + "\n";
  EXPECT_TRUE(walked.failures.empty()) << text;
  std::string skipped;
  for (const auto& s : walked.skipped) skipped += s + " ";
  std::cout << "checked " << walked.checked.size() << " (" << walked.versioned.size() << " with their version), "
            << walked.noops.size() << " that convert nothing, skipped: " << skipped << "\n";
}

}  // namespace
}  // namespace tkctl::hub::storage
