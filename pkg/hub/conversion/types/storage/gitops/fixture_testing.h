// A test fixture for one GitOps kind's convertor: its stored record bound (in its wrapper, or
// itself for a kind that registers its record), a convertor and a hub object both made by the
// project scheme, as a caller would get them. The round trip (storage::RoundTrip) and the sharing
// rows' ids (storage::ProjectIDs) are the kit's fixture's (fixture_testing.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <type_traits>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/gitops/convertors.h"
#include "pkg/hub/conversion/types/storage/gitops/helpers.h"
#include "pkg/hub/conversion/types/storage/fixture_testing.h"

namespace tkctl::hub::storage::gitops {

using storage::ProjectIDs;
using storage::RoundTrip;

// A wrapper holds its record in Object; a record registered itself is its own spoke.
template <class W>
concept Wrapped = requires { &W::Object; };
template <class W, bool = Wrapped<W>>
struct StoredOf {
  using type = typename BoundValue<W>::type;
};
template <class W>
struct StoredOf<W, true> {
  using type = std::remove_pointer_t<decltype(W::Object)>;
};

template <class W, class Rec>
struct ConvertorFixture {
  typename StoredOf<W>::type object;
  std::conditional_t<Wrapped<W>, W, std::nullptr_t> wrapper{};
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  ConvertorFixture() {
    conv = std::move(*types::ProjectScheme().NewConvertorForSpoke(W::StaticType()));
    hub = FreshHub();
    void* bound = &object;
    if constexpr (Wrapped<W>) {
      wrapper.Object = &object;
      bound = &wrapper;
    }
    EXPECT_TRUE(conv->Init(W::StaticType(), bound));
  }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*types::ProjectScheme().NewForSpoke(W::StaticType())); }
  // Sets the hub record (keeping the scheme's object and its kind).
  void SetHub(const Rec& r) { static_cast<Rec&>(rec()) = r; }
};

// A round trip's result without its modification time (always the stored one).
template <class Rec>
Rec WithoutModifiedAt(Rec got) {
  if (got.metadata) got.metadata.get()->modifiedAt.reset();
  return got;
}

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

}  // namespace tkctl::hub::storage::gitops
