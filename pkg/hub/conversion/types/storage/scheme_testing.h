// A test fixture for convertors the scheme knows by another type than the wrapper their Init
// takes, or that bind the stored record itself: a convertor and hub objects made by the project
// scheme for the registered type, as a caller gets them; Bind() binds the convertor.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/convertor.h"
#include "pkg/hub/hub.h"

namespace tkctl::hub::storage {

template <class Rec>
struct SchemeFixture {
  const TypeInfo* spoke;
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  explicit SchemeFixture(const TypeInfo& registered) : spoke(&registered) {
    auto c = types::ProjectScheme().NewConvertorForSpoke(registered);
    EXPECT_TRUE(c) << c.error().Text();
    if (c) conv = std::move(*c);
    hub = FreshHub();
  }
  void Bind(const TypeInfo& bound_type, void* bound) {
    if (conv) {
      EXPECT_TRUE(conv->Init(bound_type, bound));
    }
  }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  static Rec& As(Hub& h) { return dynamic_cast<Rec&>(h); }
  static const Rec& As(const Hub& h) { return dynamic_cast<const Rec&>(h); }
  // ConvertTo into a new hub object of the kind: the result (an empty record on failure).
  Rec ToNewHub() const {
    auto out = FreshHub();
    auto r = conv->ConvertTo(*out);
    EXPECT_TRUE(r) << (r ? "" : r.error().Text());
    return As(*out);
  }
  // `want` with the apiVersion and kind of a new object (the conversions write neither).
  Rec Kinded(Rec want) const {
    auto fresh = FreshHub();
    want.apiVersion = As(*fresh).apiVersion;
    want.kind = As(*fresh).kind;
    return want;
  }
  // A new hub object of the kind, with empty metadata and spec.
  std::unique_ptr<Hub> FreshHub() const {
    auto h = types::ProjectScheme().NewForSpoke(*spoke);
    EXPECT_TRUE(h) << h.error().Text();
    return h ? std::move(*h) : nullptr;
  }
};

}  // namespace tkctl::hub::storage

namespace tkctl::hub::storage {

// A versioned kind's fixture: the stored object in a bound wrapper (no snapshot), the convertor
// found through the object record's type.
template <class W, class Rec>
struct VersionedFixture : SchemeFixture<Rec> {
  using Object = std::remove_pointer_t<decltype(W::Object)>;
  using Version = typename decltype(W::Snapshot)::element_type;
  Object object;
  W wrapper;
  VersionedFixture() : SchemeFixture<Rec>(StoredType<Object>()) {
    wrapper.Object = &object;
    this->Bind(W::StaticType(), &wrapper);
  }
  // Binds a new snapshot (with its spec) and returns it.
  Version& Snapshot() {
    wrapper.Snapshot = std::make_shared<Version>();
    wrapper.Snapshot->spec.emplace();
    return *wrapper.Snapshot;
  }
  // ToNewHub, which must leave the stored object and its bound version as they were.
  Rec ToNewHubUnchanged() {
    const Object stored = object;
    const Version version = *wrapper.Snapshot;
    Rec got = this->ToNewHub();
    EXPECT_EQ(object, stored);
    EXPECT_EQ(*wrapper.Snapshot, version);
    return got;
  }
};

}  // namespace tkctl::hub::storage
