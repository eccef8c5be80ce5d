// A test fixture for one kind's convertor: its stored record in a bound wrapper, a convertor and
// a hub object both made by a scheme (the project scheme unless given), as a caller would get
// them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/infra/convertors.h"

namespace tkctl::hub::storage::infra {

template <class W, class Rec, const Scheme& (*SchemeOf)() = &types::ProjectScheme>
struct ConvertorFixture {
  std::remove_pointer_t<decltype(W::Object)> object;
  W wrapper{&object};
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  ConvertorFixture() {
    conv = std::move(*SchemeOf().NewConvertorForSpoke(W::StaticType()));
    hub = FreshHub();
    EXPECT_TRUE(conv->Init(W::StaticType(), &wrapper));
  }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*SchemeOf().NewForSpoke(W::StaticType())); }
};

}  // namespace tkctl::hub::storage::infra
