// Every registered convertor carries every same-named field both ways, except the fields it
// declares it does not carry (rows.h): the stored record and the hub record are filled in every
// field, converted, and the result compared field by field with what the same-named copy of the
// source, less the declared fields, would have written.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "pkg/archive/zip_testing.h"
#include "pkg/hub/conversion/types/hub/apps/apps.h"
#include "pkg/hub/conversion/types/hub/billing/billing.h"
#include "pkg/hub/conversion/types/hub/cost/cost.h"
#include "pkg/hub/conversion/types/hub/dashboard/dashboard.h"
#include "pkg/hub/conversion/types/hub/eaas/eaas.h"
#include "pkg/hub/conversion/types/hub/fake/fake.h"
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/conversion/types/hub/infra/infra.h"
#include "pkg/hub/conversion/types/hub/integrations/integrations.h"
#include "pkg/hub/conversion/types/hub/opa/opa.h"
#include "pkg/hub/conversion/types/hub/paas/paas.h"
#include "pkg/hub/conversion/types/hub/security/security.h"
#include "pkg/hub/conversion/types/hub/servicemesh/servicemesh.h"
#include "pkg/hub/conversion/types/hub/settings/settings.h"
#include "pkg/hub/conversion/types/hub/system/system.h"
#include "pkg/hub/conversion/types/hub/tags/tags.h"
#include "pkg/hub/conversion/types/schemes.h"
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
#include "pkg/hub/conversion/types/storage/settings/settings.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"
#include "pkg/hub/conversion/types/storage/tags/tags.h"
#include "pkg/runtime/record/held.h"
#include "pkg/runtime/record/testing/testutil.h"
#include "proto/types/fleetplan/fleetplan.rec.h"
#include "proto/types/infra/v1/credentials.rec.h"
#include "proto/types/infra/v2/gateway.rec.h"

namespace tkctl::hub::storage {
namespace {

using record::Card;
using record::FieldInfo;
using record::Kind;
using record::MessageTable;
namespace ostrel = ::tkctl::types::ostrel;

// How deep the filler goes into nested records.
constexpr int kDepth = 3;

// The type's name with its namespaces.
std::string Qualified(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string text = status == 0 && out ? out : name;
  std::free(out);
  return text;
}

// The same without its namespaces, unless it is a template's.
std::string Demangled(const char* name) {
  std::string text = Qualified(name);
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

// Destroys a record made through its table.
struct Dropped {
  const MessageTable* t;
  void operator()(void* msg) const { t->ops()->destroy(msg); }
};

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
      if constexpr (requires { R::kTable; }) {
        object_hold = std::shared_ptr<void>(R::kTable.ops()->create(), Dropped{&R::kTable});
        root = static_cast<R*>(object_hold.get());
      } else {
        auto r = std::make_shared<R>();
        object_hold = r;
        root = r.get();
      }
      bound.Object = root;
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

// The clock of the convertors that stamp the time of their call.
utils::FakeClock& Clock() {
  static utils::FakeClock clock;
  return clock;
}

// The walk's own scheme: every group's hub kinds and storage rows, the rows handed the walk's
// logger and clock, so that what it makes is what each row makes (a fresh, unbound convertor;
// a new hub object of the kind). Making both through the rows rather than by their types keeps
// this unit from compiling every convertor's and every hub kind's class again: about a fifth of
// its compile time.
class WalkScheme {
 public:
  explicit WalkScheme(common::liblog::Logger& log) {
    const std::vector<std::pair<const char*, SchemeBuilder::Func>> groups = {
        {"apps", &hub::apps::AddToScheme},
        {"apps", [&log](Scheme& s) { return apps::AddToScheme(s, log); }},
        {"billing", &hub::billing::AddToScheme},
        {"billing", &billing::AddToScheme},
        {"cost", &hub::cost::AddToScheme},
        {"cost", &cost::AddToScheme},
        {"dashboard", &hub::dashboard::AddToScheme},
        {"dashboard", &dashboard::AddToScheme},
        {"eaas", &hub::eaas::AddToScheme},
        {"eaas", &eaas::AddToScheme},
        {"fake", &hub::fake::AddToScheme},
        {"fake", &fake::AddToScheme},
        {"gitops", &hub::gitops::AddToScheme},
        {"gitops", &gitops::AddToScheme},
        {"infra", &hub::infra::AddToScheme},
        {"infra", [&log](Scheme& s) { return infra::AddToScheme(s, log, Clock()); }},
        {"integrations", &hub::integrations::AddToScheme},
        {"integrations", [&log](Scheme& s) { return integrations::AddToScheme(s, log); }},
        {"opa", &hub::opa::AddToScheme},
        {"opa", &opa::AddToScheme},
        {"paas", &hub::paas::AddToScheme},
        {"paas", &paas::AddToScheme},
        {"security", &hub::security::AddToScheme},
        {"security", &security::AddToScheme},
        {"servicemesh", &hub::servicemesh::AddToScheme},
        {"servicemesh", &servicemesh::AddToScheme},
        {"settings", &hub::settings::AddToScheme},
        {"settings", &settings::AddToScheme},
        {"system", &hub::system::AddToScheme},
        {"system", [&log](Scheme& s) { return system::AddToScheme(s, log); }},
        {"tags", &hub::tags::AddToScheme},
        {"tags", &tags::AddToScheme},
    };
    for (const auto& [group, add] : groups) {
      auto r = add(scheme_);
      EXPECT_TRUE(r) << group << ": " << (r ? "" : r.error().Text());
    }
  }

  // A fresh, unbound convertor of the row of spoke (null when none is registered).
  std::unique_ptr<Convertor> NewConvertor(const TypeInfo& spoke) const {
    auto c = scheme_.NewConvertorForSpoke(spoke);
    EXPECT_TRUE(c) << TypeText(spoke) << ": " << (c ? "" : c.error().Text());
    return c ? std::move(*c) : nullptr;
  }
  // A new hub object of the kind of spoke, as its class makes it: the scheme's own objects are
  // defaulted, the walk's are not.
  std::unique_ptr<Hub> NewObject(const TypeInfo& spoke) const {
    auto h = scheme_.NewForSpoke(spoke);
    EXPECT_TRUE(h) << TypeText(spoke) << ": " << (h ? "" : h.error().Text());
    if (!h) return nullptr;
    std::unique_ptr<hub::Object> made = (*h)->Type().make();
    auto* object = dynamic_cast<Hub*>(made.get());
    EXPECT_NE(object, nullptr) << TypeText(spoke);
    if (object) made.release();
    return std::unique_ptr<Hub>(object);
  }

 private:
  Scheme scheme_;
};

const WalkScheme* walk_scheme = nullptr;

template <class C>
std::unique_ptr<Convertor> Make(common::liblog::Logger&) {
  return walk_scheme->NewConvertor(SpokeTypeOf<C>());
}

// A new hub object of convertor C's kind, made by its row, and its record as C's hub record.
template <class C>
struct HubObject {
  using H = typename C::HubRecord;
  std::unique_ptr<Hub> object = walk_scheme->NewObject(SpokeTypeOf<C>());
  H& hub = dynamic_cast<H&>(*object);
};

// A new hub record made ready for ConvertTo: its metadata and spec present and empty.
template <class H>
void Freshen(H& hub) {
  hub.metadata.emplace();
  if constexpr (requires { hub.spec.emplace(); }) hub.spec.emplace();
}

struct Walked {
  // The qualified name of every convertor walked.
  std::vector<std::string> convertors;
  std::vector<std::string> failures;
  std::vector<std::string> checked;
  std::vector<std::string> shaped;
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

// The hooks of a record whose published version holds its files in a snapshot archive.
struct VersionArchived : StoredAsFilled {
  template <class V>
  static void Version(V& version) {
    ArchiveSnapshot(version);
  }
  template <class H>
  static void Hub(H&) {}
};

// A workload's and an add-on's published versions hold their files in snapshot archives.
template <>
struct Acceptable<apps::workloadConvertor> : VersionArchived {};
template <>
struct Acceptable<infra::addonConvertor> : VersionArchived {};

// A blueprint's type is one of the two it knows.
template <>
struct Acceptable<infra::blueprintConvertor> : StoredAsFilled {
  template <class H>
  static void Hub(H& hub) {
    auto& spec = *hub.spec.get();
    spec.type = "custom";
    spec.namespaceConfig.get()->syncType = "Managed";
  }
};

// ----- stored sides that name their fields otherwise, or hold a list --------------------------
// A stored side that is a plain struct, or whose records sit under other names than the hub's,
// or which is a list of records, hides a forgotten copy from the same-named comparison. Each such
// convertor declares beside its declaration (rows.h) the fields it carries under another name or
// shape: hub path <-> stored member ("spec.Usernames[1]" <-> "[1].username"). Both ends are
// filled with distinct values and compared after each direction; and every leaf of the filled hub
// record is renamed, declared not carried, or declared written otherwise.

// One value of a record or of a plain stored struct: its kind and cardinality, where it is, and
// for a map the map's operations.
struct Leaf {
  Kind kind = Kind::kString;
  Card card = Card::kScalar;
  void* at = nullptr;
  const record::MapOps* map = nullptr;
};

using TextMap = std::map<std::string, std::string>;

Leaf TextLeaf(std::string& text) { return {Kind::kString, Card::kScalar, &text, nullptr}; }
Leaf MapLeaf(TextMap& map) { return {Kind::kString, Card::kMap, &map, &record::MapOpsFor<TextMap>::kOps}; }

// Takes "name" or "name[i]" off the front of path: the name, and the index when there is one.
std::pair<std::string_view, std::optional<size_t>> Step(std::string_view& path) {
  auto dot = path.find('.');
  std::string_view head = path.substr(0, dot);
  path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  std::optional<size_t> index;
  if (auto open = head.find('['); open != std::string_view::npos) {
    index = std::strtoul(std::string(head.substr(open + 1)).c_str(), nullptr, 10);
    head = head.substr(0, open);
  }
  return {head, index};
}

// The leaf at `path` (dotted names, "[i]" after a list for its element) of msg, a record of t;
// none when the path names no field or passes through an absent record or a missing element.
std::optional<Leaf> LeafAt(const MessageTable& t, void* msg, std::string_view path) {
  const MessageTable* at = &t;
  while (true) {
    auto [head, index] = Step(path);
    const FieldInfo* f = nullptr;
    for (uint16_t i = 0; i < at->field_count; ++i)
      if (head == record::FieldName(*at, at->fields()[i])) f = &at->fields()[i];
    if (!f) return std::nullopt;
    void* slot = static_cast<char*>(msg) + f->offset;
    if (path.empty()) {
      if (f->card == Card::kMap) return Leaf{Kind::kString, Card::kMap, slot, record::FieldMap(*at, *f)};
      if (f->kind == Kind::kMessage) return std::nullopt;
      if (!index) return Leaf{f->kind, f->card, slot, nullptr};
      if (f->card != Card::kRepeated || f->kind != Kind::kString) return std::nullopt;
      auto& list = *static_cast<std::vector<std::string>*>(slot);
      if (*index >= list.size()) return std::nullopt;
      return TextLeaf(list[*index]);
    }
    if (f->kind != Kind::kMessage || f->card == Card::kMap) return std::nullopt;
    const MessageTable* ft = record::FieldMessage(*at, *f);
    if (f->card == Card::kRepeated) {
      const record::ListOps* ops = record::FieldList(*at, *f);
      if (!index || *index >= ops->size(slot)) return std::nullopt;
      msg = ops->at(slot, *index);
    } else {
      msg = const_cast<void*>(Held(*f, slot));
      if (!msg) return std::nullopt;
    }
    at = ft;
  }
}

// The leaf at "[i].path" of a list of records of table t.
std::optional<Leaf> ListLeafAt(const MessageTable& t, const record::ListOps& ops, void* list, std::string_view path) {
  auto [head, index] = Step(path);
  if (!head.empty() || !index || *index >= ops.size(list)) return std::nullopt;
  return LeafAt(t, ops.at(list, *index), path);
}

// A leaf as text: maps as key=value pairs, lists joined by commas; "(absent)" for an absent
// optional value.
std::string LeafText(const Leaf& leaf) {
  if (leaf.card == Card::kMap) {
    std::string text;
    for (auto [key, value] : EntriesOf(*leaf.map, leaf.at).items)
      text += *static_cast<const std::string*>(key) + "=" + *static_cast<const std::string*>(value) + ";";
    return text;
  }
  std::string text;
  record::ByHeldType(leaf.kind, [&](auto held) {
    using T = typename decltype(held)::type;
    auto one = [](const T& v) -> std::string {
      if constexpr (std::is_same_v<T, std::string>) {
        return v;
      } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
      } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(v);
      } else {
        return "(a time)";
      }
    };
    switch (leaf.card) {
      case Card::kScalar: text = one(*static_cast<const T*>(leaf.at)); break;
      case Card::kOptional:
        if (const auto& o = *static_cast<const std::optional<T>*>(leaf.at)) text = one(*o);
        else text = "(absent)";
        break;
      case Card::kRepeated:
        for (const T& v : *static_cast<const std::vector<T>*>(leaf.at)) text += one(v) + ",";
        break;
      case Card::kMap: break;
    }
  });
  return text;
}

// Sets a text leaf (or a map of texts: one entry) to a value of its own; false for another kind.
bool SetDistinct(const Leaf& leaf, const std::string& value) {
  if (leaf.kind != Kind::kString) return false;
  switch (leaf.card) {
    case Card::kScalar: *static_cast<std::string*>(leaf.at) = value; return true;
    case Card::kOptional: *static_cast<std::optional<std::string>*>(leaf.at) = value; return true;
    case Card::kRepeated: *static_cast<std::vector<std::string>*>(leaf.at) = {value}; return true;
    case Card::kMap: {
      leaf.map->clear(leaf.at);
      void* key = leaf.map->new_key();
      void* val = leaf.map->new_value();
      *static_cast<std::string*>(key) = "key-" + value;
      *static_cast<std::string*>(val) = value;
      leaf.map->insert(leaf.at, key, val);
      leaf.map->free_key(key);
      leaf.map->free_value(val);
      return true;
    }
  }
  return false;
}

// The leaf of the stored side a member name names (none when it names none).
using Members = std::function<std::optional<Leaf>(std::string_view)>;

// One direction's renames of one case, checked on the records it wrote.
struct RenameCheck {
  const std::string& name;
  std::span<const Rename> renames;
  int at_case;
  Walked& walked;

  bool Applies(const Rename& r, Way way) const {
    return (r.way == Way::kBoth || r.way == way) && (r.only < 0 || r.only == at_case);
  }
  // Before ConvertTo: each stored member renamed to the hub gets a value of its own.
  void SetStored(const Members& members) const {
    for (size_t i = 0; i < renames.size(); ++i) {
      if (!Applies(renames[i], Way::kToHub)) continue;
      auto leaf = members(renames[i].stored);
      if (!leaf || !SetDistinct(*leaf, "stored-" + std::to_string(i)))
        walked.failures.push_back(name + ": the renamed stored member \"" + std::string(renames[i].stored) +
                                  "\" names no text of the stored record");
    }
  }
  // Before ConvertFrom: each hub field renamed to the stored side gets a value of its own.
  void SetHub(const MessageTable& ht, void* hub) const {
    for (size_t i = 0; i < renames.size(); ++i) {
      if (!Applies(renames[i], Way::kFromHub)) continue;
      auto leaf = LeafAt(ht, hub, renames[i].hub);
      if (!leaf || !SetDistinct(*leaf, "hub-" + std::to_string(i)))
        walked.failures.push_back(name + ": the renamed hub field \"" + std::string(renames[i].hub) +
                                  "\" names no text of the filled hub record");
    }
  }
  // After a conversion: each renamed pair holds the same value.
  void Compare(Way way, const MessageTable& ht, void* hub, const Members& members) const {
    const char* direction = way == Way::kToHub ? "ConvertTo" : "ConvertFrom";
    for (const Rename& r : renames) {
      if (!Applies(r, way)) continue;
      auto h = LeafAt(ht, hub, r.hub);
      auto s = members(r.stored);
      const std::string from = std::string(way == Way::kToHub ? r.stored : r.hub);
      const std::string to = std::string(way == Way::kToHub ? r.hub : r.stored);
      if (!h || !s || LeafText(*h) != LeafText(*s))
        walked.failures.push_back(name + ": " + direction + " does not carry \"" + from + "\" to \"" + to + "\" (case " +
                                  std::to_string(at_case) + ": " + (h ? LeafText(*h) : "none") + " vs " +
                                  (s ? LeafText(*s) : "none") + ")");
    }
  }
};

// The leaf paths of a filled record (lists of records under their list's name; an absent record
// is a leaf of its own).
void Leaves(const MessageTable& t, const void* msg, const std::string& prefix, std::set<std::string>& out) {
  for (uint16_t i = 0; i < t.field_count; ++i) {
    const FieldInfo& f = t.fields()[i];
    const std::string path = Joined(prefix, record::FieldName(t, f));
    const void* slot = static_cast<const char*>(msg) + f.offset;
    if (f.kind != Kind::kMessage || f.card == Card::kMap) {
      out.insert(path);
      continue;
    }
    const MessageTable& ft = *record::FieldMessage(t, f);
    if (f.card == Card::kRepeated) {
      const record::ListOps* ops = record::FieldList(t, f);
      size_t n = ops->size(slot);
      if (n == 0) out.insert(path);
      for (size_t k = 0; k < n; ++k) Leaves(ft, ops->at(const_cast<void*>(slot), k), path, out);
    } else if (const void* held = Held(f, slot)) {
      Leaves(ft, held, path, out);
    } else {
      out.insert(path);
    }
  }
}

// The hub path of a rename without its list indices.
std::string Unindexed(std::string_view path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '[') {
      while (i < path.size() && path[i] != ']') ++i;
      continue;
    }
    out += path[i];
  }
  return out;
}

bool CoveredBy(std::span<const std::string_view> list, const std::string& p) {
  for (std::string_view e : list)
    if (p == e || (p.size() > e.size() && std::string_view(p).starts_with(e) && p[e.size()] == '.')) return true;
  return false;
}

// Every leaf of the filled hub record is renamed, declared not carried, or written otherwise; and
// each of those names names a hub field.
void CheckShapeComplete(const std::string& name, const MessageTable& ht, const void* filled,
                        std::span<const Rename> renames, std::span<const std::string_view> otherwise,
                        std::span<const std::string_view> declared, Walked& walked) {
  std::vector<std::string> renamed;
  for (const Rename& r : renames) renamed.push_back(Unindexed(r.hub));
  std::vector<std::string_view> known(declared.begin(), declared.end());
  known.insert(known.end(), otherwise.begin(), otherwise.end());
  known.insert(known.end(), renamed.begin(), renamed.end());
  for (std::string_view e : known)
    if (!Names(ht, e)) walked.failures.push_back(name + ": the shaped field \"" + std::string(e) + "\" names no hub field");
  std::set<std::string> leaves;
  Leaves(ht, filled, "", leaves);
  for (const auto& p : leaves)
    if (!CoveredBy(known, p))
      walked.failures.push_back(name + ": the hub field \"" + p +
                                "\" is neither renamed, declared not carried, nor known to be written otherwise");
}

// Each of these convertors declares beside its declaration its renames (TK_RENAMED) and the hub
// fields it writes otherwise or leaves behind (TK_WRITTEN_OTHERWISE), and here Shaped<C>: its
// number of cases (kCases), and per case the hooks Stored(case, root) (fills the stored side and
// makes it acceptable) and Hub(case, hub), and Members(root), the accessor of its stored members.
// A convertor without it is compared by name.
template <class C>
struct Shaped {};

// The fake stored record holds the name, labels and annotations as members of its own.
template <>
struct Shaped<fake::fakeConvertor> {
  static constexpr int kCases = 1;
  void Stored(int, fake::FakeSpoke&) {}
  template <class H>
  void Hub(int, H&) {}
  Members MembersOf(fake::FakeSpoke& s) {
    return [&s](std::string_view m) -> std::optional<Leaf> {
      if (m == "Name") return TextLeaf(s.Name);
      if (m == "Labels") return MapLeaf(s.Labels);
      if (m == "Annotations") return MapLeaf(s.Annotations);
      return std::nullopt;
    };
  }
};

// A role is stored as its role record and its permission records.
template <>
struct Shaped<system::roleConvertor> {
  static constexpr int kCases = 1;
  ostrel::ResourceRole role;
  void Stored(int, system::StorageRole& s) {
    s.Role = &role;
    record::testutil::Fill(ostrel::ResourceRole::kTable, &role, kDepth);
    s.Permissions.resize(2);
    for (auto& p : s.Permissions) record::testutil::Fill(ostrel::ResourcePermission::kTable, &p, kDepth);
    Shift(ostrel::ResourcePermission::kTable, &s.Permissions[1]);
  }
  template <class H>
  void Hub(int, H& hub) {
    hub.spec.get()->permissions = {"p0", "p1"};
  }
  void Bind(system::StorageRole& s) { s.Role = &role; }
  Members MembersOf(system::StorageRole& s) {
    return [&s](std::string_view m) -> std::optional<Leaf> {
      if (m.starts_with("Role.") && s.Role) return LeafAt(ostrel::ResourceRole::kTable, s.Role, m.substr(5));
      if (m.starts_with("Permissions"))
        return ListLeafAt(ostrel::ResourcePermission::kTable, record::ListOpsFor<ostrel::ResourcePermission>::kOps,
                          &s.Permissions, m.substr(11));
      return std::nullopt;
    };
  }
};

// The older registry record names its fields otherwise, and holds the credentials of the
// provider it names: one case per provider its renames are declared for.
template <>
struct Shaped<integrations::containerRegistryConvertor> {
  static constexpr auto& kProviders = integrations::kRegistryProvidersTested;
  static constexpr int kCases = kProviders.size();
  void Stored(int at, integrations::V1ContainerRegistryObject& s) {
    s.registry_provider = std::string(kProviders[at]);
    s.credential.emplace();
  }
  template <class H>
  void Hub(int at, H& hub) {
    auto& spec = *hub.spec.get();
    spec.provider = integrations::HubProvider(kProviders[at]);
    if (at != 0) spec.aws.reset();
    if (at != 1) spec.azure.reset();
    if (at != 2) spec.userPass.reset();
    if (at != 3) spec.gcp.reset();
  }
  Members MembersOf(integrations::V1ContainerRegistryObject& s) {
    return [&s](std::string_view m) -> std::optional<Leaf> {
      if (m == "name") return TextLeaf(s.name);
      if (m == "id") return TextLeaf(s.id);
      if (m == "project_id") return TextLeaf(s.project_id);
      if (m == "registry_host") return TextLeaf(s.registry_host);
      if (m == "registry_provider") return TextLeaf(s.registry_provider);
      if (!m.starts_with("credential.") || !s.credential) return std::nullopt;
      auto& c = *s.credential;
      m.remove_prefix(11);
      if (m == "aws_access_key_id") return TextLeaf(c.aws_access_key_id);
      if (m == "aws_secret_access_key") return TextLeaf(c.aws_secret_access_key);
      if (m == "service_principal_id") return TextLeaf(c.service_principal_id);
      if (m == "service_principal_password") return TextLeaf(c.service_principal_password);
      if (m == "username") return TextLeaf(c.username);
      if (m == "password") return TextLeaf(c.password);
      if (m == "json_key_data") return TextLeaf(c.json_key_data);
      return std::nullopt;
    };
  }
};

// A collaborators request is stored as a list of user records, one per user name.
struct CollaboratorsShape {
  static constexpr int kCases = 1;
  using Users = std::vector<ostrel::WorkspaceUserDetails>;
  void Stored(int, Users& users) {
    users.resize(2);
    for (auto& u : users) record::testutil::Fill(ostrel::WorkspaceUserDetails::kTable, &u, kDepth);
    Shift(ostrel::WorkspaceUserDetails::kTable, &users[1]);
  }
  template <class H>
  void Hub(int, H& hub) {
    hub.spec.get()->Usernames = {"u0", "u1"};
  }
  Members MembersOf(Users& users) {
    return [&users](std::string_view m) {
      return ListLeafAt(ostrel::WorkspaceUserDetails::kTable, record::ListOpsFor<ostrel::WorkspaceUserDetails>::kOps,
                        &users, m);
    };
  }
};
template <>
struct Shaped<paas::workspaceAddCollaboratorsConvertor> : CollaboratorsShape {};
template <>
struct Shaped<paas::workspaceDeleteCollaboratorsConvertor> : CollaboratorsShape {};

// A convertor whose stored side is shaped otherwise: each case converted both ways, the renames
// compared, and the filled hub record's fields all accounted for.
template <class C>
void WalkShaped(Walked& walked, const std::string& name, common::liblog::Logger& log) {
  using S = Shaped<C>;
  using H = typename C::HubRecord;
  using B = typename C::Binding;
  for (int at = 0; at < S::kCases; ++at) {
    const RenameCheck check{name, Renamed<C>(), at, walked};
    {
      Stored<C> stored;
      S shape;
      shape.Stored(at, *stored.root);
      const Members members = shape.MembersOf(*stored.root);
      check.SetStored(members);
      auto conv = Make<C>(log);
      HubObject<C> made;
      Hub& object = *made.object;
      H& hub = made.hub;
      Freshen(hub);
      if (auto r = conv->Init(B::StaticType(), &stored.bound); !r) {
        walked.failures.push_back(name + ": Init: " + r.error().Message());
      } else if (auto r = conv->ConvertTo(object); !r) {
        walked.failures.push_back(name + ": ConvertTo of a filled stored record: " + r.error().Message());
      } else {
        check.Compare(Way::kToHub, H::kTable, &hub, members);
      }
    }
    {
      Stored<C> stored;
      S shape;
      if constexpr (requires { shape.Bind(*stored.root); }) shape.Bind(*stored.root);
      const Members members = shape.MembersOf(*stored.root);
      HubObject<C> made;
      Hub& object = *made.object;
      H& hub = made.hub;
      record::testutil::Fill(H::kTable, &hub, kDepth);
      if (at == 0) CheckShapeComplete(name, H::kTable, &hub, Renamed<C>(), Declared<WrittenOtherwise, C>(), NotCarried<C>(), walked);
      shape.Hub(at, hub);
      check.SetHub(H::kTable, &hub);
      auto conv = Make<C>(log);
      if (auto r = conv->Init(B::StaticType(), &stored.bound); !r) {
        walked.failures.push_back(name + ": Init: " + r.error().Message());
      } else if (auto r = conv->ConvertFrom(object); !r) {
        walked.failures.push_back(name + ": ConvertFrom of a filled hub record: " + r.error().Message());
      } else {
        check.Compare(Way::kFromHub, H::kTable, &hub, members);
      }
    }
  }
  walked.shaped.push_back(name);
}

// A list and the names added to it.
std::vector<std::string_view> With(std::span<const std::string_view> list, std::span<const std::string_view> more) {
  std::vector<std::string_view> out(list.begin(), list.end());
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// A record made through its table as a copy of another.
std::unique_ptr<void, Dropped> CopyOf(const MessageTable& t, const void* msg) {
  std::unique_ptr<void, Dropped> copy(t.ops()->create(), Dropped{&t});
  t.ops()->copy(copy.get(), msg);
  return copy;
}

// A convertor that converts nothing changes neither record, whatever they hold.
void CheckNoop(Walked& walked, const std::string& name, Convertor& conv, const TypeInfo& type, void* bound,
               Hub& object, const MessageTable& t, void* rec) {
  record::testutil::Fill(t, rec, kDepth);
  const auto before = CopyOf(t, rec);
  if (auto r = conv.Init(type, bound); !r) walked.failures.push_back(name + ": Init: " + r.error().Message());
  if (auto r = conv.ConvertTo(object); !r) walked.failures.push_back(name + ": ConvertTo: " + r.error().Message());
  if (auto r = conv.ConvertFrom(object); !r) walked.failures.push_back(name + ": ConvertFrom: " + r.error().Message());
  std::set<std::string> paths;
  Differences(t, rec, before.get(), "", paths);
  for (const auto& p : paths) walked.failures.push_back(name + ": converts nothing but changes \"" + p + "\"");
  walked.noops.push_back(name);
}

template <class C>
void WalkNoop(Walked& walked, const std::string& name, common::liblog::Logger& log) {
  using B = typename C::Binding;
  std::unique_ptr<Hub> object = walk_scheme->NewObject(SpokeTypeOf<C>());
  auto& rec = dynamic_cast<RecordBacked&>(*object);
  B bound{};
  auto conv = Make<C>(log);
  CheckNoop(walked, name, *conv, B::StaticType(), &bound, *object, rec.RecordTable(), const_cast<void*>(rec.RecordData()));
}

// What the walk of a convertor compared by name knows of it, without its types: its tables and
// its lists.
struct Plan {
  std::string name;
  const MessageTable* hub = nullptr;
  const MessageTable* stored = nullptr;
  const MessageTable* version = nullptr;  // null when it binds no version
  std::span<const std::string_view> excluded;
  std::span<const std::string_view> version_excluded;
  bool version_list = false;
  std::span<const std::string_view> published_object;
  std::span<const std::string_view> published_version;
  std::span<const std::string_view> written_from_hub;

  bool Declared(std::string_view e) const { return std::ranges::find(excluded, e) != excluded.end(); }
};

void Fail(Walked& walked, const Plan& plan, const std::string& what) { walked.failures.push_back(plan.name + ": " + what); }

// Each declared name names a field of the records it is declared for.
void CheckDeclared(const Plan& p, Walked& w) {
  const MessageTable& H = *p.hub;
  if (p.version && !p.version_list) Fail(w, p, "binds a version but declares no version list");
  for (std::string_view e : p.excluded)
    if (e != kRefusesFilledStored && e != kRefusesFilledHub && !Names(H, e) && !Names(*p.stored, e))
      Fail(w, p, "the declared field \"" + std::string(e) + "\" names no field of the hub or stored record");
  for (std::string_view e : p.published_object)
    if (!Names(H, e)) Fail(w, p, "the field written when published \"" + std::string(e) + "\" names no field of the hub record");
  for (std::string_view e : p.written_from_hub)
    if (!Names(*p.stored, e))
      Fail(w, p, "the field written from the hub \"" + std::string(e) + "\" names no field of the stored record");
  if (!p.version) return;
  for (std::string_view e : p.published_version)
    if (!Names(H, e) && !Names(*p.version, e))
      Fail(w, p, "the version field written when published \"" + std::string(e) +
                     "\" names no field of the hub record or the version");
  for (std::string_view e : p.version_excluded)
    if (e != kVersionNotWritten && !Names(H, e) && !Names(*p.version, e))
      Fail(w, p, "the declared version field \"" + std::string(e) + "\" names no field of the hub record or the version");
}

// The paths at which `got` differs from itself overwritten by the same-named copy of `from`,
// less the listed ones (a difference within a listed field too): the same-named fields the
// conversion did not carry.
void Uncarried(const Plan& p, Walked& w, const MessageTable& ft, const void* from, const MessageTable& gt, const void* got,
               std::span<const std::string_view> list, const std::string& what) {
  const auto expected = CopyOf(gt, got);
  CopySameNamed(ft, from, gt, expected.get(), list);
  std::set<std::string> paths;
  Differences(gt, got, expected.get(), "", paths);
  for (const auto& path : paths)
    if (!CoveredBy(list, path)) Fail(w, p, what + " \"" + path + "\"");
}

// A direction refused: a failure unless the convertor declares it refuses it.
void Refused(const Plan& p, Walked& w, std::string_view marker, const std::string& what) {
  if (!p.Declared(marker)) Fail(w, p, what);
}
void Accepted(const Plan& p, Walked& w, std::string_view marker) {
  if (p.Declared(marker)) Fail(w, p, "declares " + std::string(marker) + " but converts it");
}

// Stored to hub: root, the filled stored record (with its version, or null), into hub, a fresh
// hub record held in object.
void CompareTo(const Plan& p, Walked& w, Convertor& conv, const TypeInfo& type, void* bound, Hub& object,
               const void* root, const void* version, const void* hub) {
  const auto source = CopyOf(*p.stored, root);
  if (auto r = conv.Init(type, bound); !r) {
    Fail(w, p, "Init: " + r.error().Message());
  } else if (auto r = conv.ConvertTo(object); !r) {
    Refused(p, w, kRefusesFilledStored, "ConvertTo of a filled stored record: " + r.error().Message());
  } else {
    Accepted(p, w, kRefusesFilledStored);
    Uncarried(p, w, *p.stored, source.get(), *p.hub, hub, With(p.excluded, p.published_object),
              "ConvertTo does not carry the same-named field");
    if (p.version)
      Uncarried(p, w, *p.version, version, *p.hub, hub, With(p.version_excluded, p.published_version),
                "ConvertTo does not carry the same-named field of the version");
  }
}

// Hub to stored: hub, the filled hub record held in object, into root, a fresh stored record;
// version_of(stored) is the version bound with it (or null), which the conversion may replace.
void CompareFrom(const Plan& p, Walked& w, Convertor& conv, const TypeInfo& type, void* bound, const Hub& object,
                 const void* hub, const void* root, const void* (*version_of)(const void*), const void* stored) {
  std::unique_ptr<void, Dropped> version_before(nullptr, Dropped{p.version});
  if (p.version && version_of(stored)) version_before = CopyOf(*p.version, version_of(stored));
  if (auto r = conv.Init(type, bound); !r) {
    Fail(w, p, "Init: " + r.error().Message());
  } else if (auto r = conv.ConvertFrom(object); !r) {
    Refused(p, w, kRefusesFilledHub, "ConvertFrom of a filled hub record: " + r.error().Message());
  } else {
    Accepted(p, w, kRefusesFilledHub);
    Uncarried(p, w, *p.hub, hub, *p.stored, root, With(p.excluded, p.written_from_hub),
              "ConvertFrom does not carry the same-named field");
    if (!p.version) return;
    const void* version = version_of(stored);
    if (version == nullptr) {
      Fail(w, p, "ConvertFrom leaves no version");
    } else if (std::ranges::find(p.version_excluded, kVersionNotWritten) != p.version_excluded.end()) {
      std::set<std::string> paths;
      Differences(*p.version, version, version_before.get(), "", paths);
      for (const auto& path : paths) Fail(w, p, "declares the version unwritten but ConvertFrom changes \"" + path + "\"");
    } else {
      Uncarried(p, w, *p.hub, hub, *p.version, version, p.version_excluded,
                "ConvertFrom does not carry the same-named field into the version");
    }
  }
}

// A convertor compared by name: the records made, the hooks called, the convertor made; the
// rest is CompareTo and CompareFrom.
template <class C>
void WalkNamed(Walked& walked, const std::string& name, common::liblog::Logger& log) {
  using H = typename C::HubRecord;
  using B = typename C::Binding;
  using R = std::remove_reference_t<decltype(RootOf(std::declval<typename C::BoundType&>()))>;
  constexpr bool kVersioned = Stored<C>::kVersioned;
  Plan plan;
  plan.name = name;
  plan.hub = &H::kTable;
  plan.stored = &R::kTable;
  plan.excluded = NotCarried<C>();
  plan.published_object = Declared<WrittenWhenPublished, C>();
  plan.published_version = Declared<VersionWrittenWhenPublished, C>();
  plan.written_from_hub = Declared<WrittenFromHub, C>();
  if constexpr (kVersioned) {
    plan.version = &std::remove_cvref_t<decltype(*Stored<C>().Version())>::kTable;
    if constexpr (requires { VersionNotCarriedBy(static_cast<const C*>(nullptr)); }) {
      plan.version_excluded = VersionNotCarried<C>();
      plan.version_list = true;
    }
  }
  CheckDeclared(plan, walked);
  {
    Stored<C> stored;
    record::testutil::Fill(R::kTable, stored.root, kDepth);
    Acceptable<C>::Stored(*stored.root);
    if constexpr (requires { Acceptable<C>::Version(*stored.Version()); }) Acceptable<C>::Version(*stored.Version());
    auto conv = Make<C>(log);
    HubObject<C> made;
    Hub& object = *made.object;
    H& hub = made.hub;
    Freshen(hub);
    CompareTo(plan, walked, *conv, B::StaticType(), &stored.bound, object, stored.root, stored.Version(), &hub);
  }
  {
    Stored<C> stored;
    HubObject<C> made;
    Hub& object = *made.object;
    H& hub = made.hub;
    record::testutil::Fill(H::kTable, &hub, kDepth);
    Acceptable<C>::Hub(hub);
    auto conv = Make<C>(log);
    CompareFrom(plan, walked, *conv, B::StaticType(), &stored.bound, object, &hub, stored.root,
                [](const void* s) -> const void* { return static_cast<const Stored<C>*>(s)->Version(); }, &stored);
  }
  walked.checked.push_back(name);
  if constexpr (kVersioned) walked.versioned.push_back(name);
}

template <class C>
void Walk(Walked& walked, common::liblog::Logger& log) {
  walked.convertors.push_back(Qualified(typeid(C).name()));
  std::string name;
  if constexpr (requires { ConvertorName(static_cast<const C*>(nullptr)); }) {
    name = ConvertorName(static_cast<const C*>(nullptr));
  } else {
    name = Demangled(typeid(C).name());
  }
  if constexpr (!requires { typename C::HubRecord; }) {
    WalkNoop<C>(walked, name, log);
  } else if constexpr (requires { Shaped<C>::kCases; }) {
    WalkShaped<C>(walked, name, log);
  } else if constexpr (!requires { RootOf(std::declval<typename C::BoundType&>()).kTable; }) {
    // A record of the platform's older form, or a list, has no field table to walk: its
    // convertor declares its renames (Shaped<C>) instead.
    walked.failures.push_back(name + ": binds a stored record without a field table and declares no renames");
  } else {
    WalkNamed<C>(walked, name, log);
  }
}

template <class Rows>
void WalkGroup(Walked& walked, common::liblog::Logger& log) {
  Rows::ForEach([&]<class C>() { Walk<C>(walked, log); });
}

TEST(SameNamedFields, EveryRegisteredConvertorCarriesEveryFieldItDoesNotDeclare) {
  common::liblog::Logger log{common::liblog::Config{}, [](std::string_view) {}, [] { return record::Time{}; }};
  const WalkScheme scheme(log);
  walk_scheme = &scheme;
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
  walk_scheme = nullptr;
  std::string text;
  for (const auto& f : walked.failures) text += f + "\n";
  EXPECT_TRUE(walked.failures.empty()) << text;
  // The walk is the groups' lists; the convertors registered are what the program's schemes
  // make for their spokes (the fake group's scheme stands apart). The two are the same, so a
  // group whose convertors the walk leaves out, or a convertor registered beside its group's
  // list, is named here.
  std::vector<std::string> registered;
  for (const Scheme* scheme : {&types::AllScheme(), &types::FakeScheme()}) {
    for (const TypeInfo* spoke : scheme->Spokes()) {
      auto conv = scheme->NewConvertorForSpoke(*spoke);
      ASSERT_TRUE(conv && *conv) << TypeText(*spoke);
      const Convertor& made = **conv;
      registered.push_back(Qualified(typeid(made).name()));
    }
  }
  std::ranges::sort(registered);
  std::vector<std::string> convertors = walked.convertors;
  std::ranges::sort(convertors);
  std::vector<std::string> missing, extra;
  std::ranges::set_difference(registered, convertors, std::back_inserter(missing));
  std::ranges::set_difference(convertors, registered, std::back_inserter(extra));
  EXPECT_FALSE(registered.empty());
  std::string named;
  for (const auto& m : missing) named += "registered, not walked: " + m + "\n";
  for (const auto& e : extra) named += "walked, not registered: " + e + "\n";
  EXPECT_TRUE(missing.empty() && extra.empty()) << named;
  std::string shaped;
  for (const auto& s : walked.shaped) shaped += " " + s;
  std::cout << "checked " << walked.checked.size() << " by name (" << walked.versioned.size()
            << " with their version), " << walked.shaped.size() << " by their renames (" << shaped.substr(shaped.empty() ? 0 : 1)
            << "), " << walked.noops.size() << " that convert nothing\n";
}

}  // namespace
}  // namespace tkctl::hub::storage
