// Test fixtures for the system convertors: the stored record (bound itself, or through a wrapper),
// a convertor and a hub object both made by the system scheme, as a caller would get them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/conversion/types/storage/convert_testing.h"
#include "pkg/hub/conversion/types/storage/system/convertors.h"

namespace tkctl::hub::storage::system {

// A convertor of a kind whose spoke is the stored record itself.
template <class Stored, class Rec>
struct RecordFixture {
  Stored object;
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  RecordFixture() {
    conv = std::move(*types::SystemScheme().NewConvertorForSpoke(StoredType<Stored>()));
    hub = FreshHub();
    EXPECT_TRUE(conv->Init(StoredType<Stored>(), &object));
  }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*types::SystemScheme().NewForSpoke(StoredType<Stored>())); }
};

// A convertor bound to a wrapper W holding the record as Object; `spoke` is the type the scheme
// knows the kind by (the wrapper's, or the stored record's).
template <class W, class Rec>
struct WrapperFixture : BoundWrapper<W> {
  const TypeInfo& spoke;
  std::unique_ptr<Convertor> conv;
  std::unique_ptr<Hub> hub;
  explicit WrapperFixture(const TypeInfo& spoke_type = W::StaticType()) : spoke(spoke_type) {
    conv = std::move(*types::SystemScheme().NewConvertorForSpoke(spoke));
    hub = FreshHub();
    EXPECT_TRUE(conv->Init(W::StaticType(), &this->wrapper));
  }
  Rec& rec() { return dynamic_cast<Rec&>(*hub); }
  std::unique_ptr<Hub> FreshHub() { return std::move(*types::SystemScheme().NewForSpoke(spoke)); }
};

}  // namespace tkctl::hub::storage::system
