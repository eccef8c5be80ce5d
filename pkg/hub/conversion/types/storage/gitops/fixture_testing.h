// A test fixture for one GitOps kind's convertor: its stored record bound (in its wrapper, or
// itself for a kind that registers its record), a convertor and a hub object both made by the
// project scheme, as a caller would get them; and a JSON reader for short record fixtures.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/helpers.h"

namespace tkctl::hub::storage::gitops {

template <class W, class Rec>
struct ConvertorFixture {
  std::remove_pointer_t<decltype(W::Object)> object;
  W wrapper;
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  ConvertorFixture() {
    wrapper.Object = &object;
    conv = std::move(*types::ProjectScheme().NewConvertorForSpoke(W::StaticType()));
    hub = FreshHub();
    void* bound = &wrapper;
    if constexpr (requires { W::kRecordItself; }) bound = &object;
    EXPECT_TRUE(conv->Init(W::StaticType(), bound));
  }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*types::ProjectScheme().NewForSpoke(W::StaticType())); }
  // Sets the hub record (keeping the scheme's object and its kind).
  void SetHub(const Rec& r) { static_cast<Rec&>(rec()) = r; }

  // ConvertFrom of `in`, which it leaves as it was.
  void From(const Rec& in) {
    SetHub(in);
    const Rec before = rec();
    auto r = conv->ConvertFrom(*hub);
    EXPECT_TRUE(r) << (r ? "" : r.error().Text());
    EXPECT_EQ(rec(), before);
  }
  // ConvertTo into a fresh hub object, which it returns; the stored record is left as it was.
  Rec ToFresh() {
    const auto before = object;
    auto out = FreshHub();
    auto r = conv->ConvertTo(*out);
    EXPECT_TRUE(r) << (r ? "" : r.error().Text());
    EXPECT_EQ(object, before);
    return dynamic_cast<Rec&>(*out);
  }
  // Compares a round trip's result with its input: `got` without its modification time (always
  // the stored one), `want` with the apiVersion and kind the scheme gives.
  static void ExpectRoundTrip(Rec got, Rec want) {
    if (got.metadata) got.metadata.get()->modifiedAt.reset();
    want.apiVersion = got.apiVersion;
    want.kind = got.kind;
    EXPECT_EQ(got, want) << got.String() << "\n" << want.String();
  }
};

// Hub metadata of a record owned by project 10, with a description, a label and an annotation.
inline commonpb::Metadata OwnedMeta(const char* name) {
  commonpb::Metadata md;
  md.name = name;
  md.description = "d";
  md.labels = {{"l", "1"}};
  md.annotations = {{"a", "b"}};
  md.projectID = ProjectIDText(10);
  return md;
}

// A record from its JSON form; the test fails on a fixture that does not read.
template <class R>
R FromJson(std::string_view json) {
  R r;
  auto ok = r.UnmarshalJSON(json);
  EXPECT_TRUE(ok) << (ok ? "" : ok.error().Text()) << "\n" << json;
  return r;
}

}  // namespace tkctl::hub::storage::gitops
