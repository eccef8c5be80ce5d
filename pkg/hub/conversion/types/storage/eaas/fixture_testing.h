// Test helpers of the environment-manager package: records from short JSON fixtures, and the
// convertor fixture (a bound wrapper, a convertor and a hub object from the project scheme).
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "pkg/hub/conversion/types/storage/fixture_testing.h"

namespace tkctl::hub::storage::eaas::testing {

// A record read from its JSON form (the record's own reader; a failure fails the test).
template <class T>
T FromJson(std::string_view json) {
  T rec;
  auto r = rec.UnmarshalJSON(json);
  EXPECT_TRUE(r) << r.error().Text() << "\n" << json;
  return rec;
}

template <class W, class Rec>
using Fixture = storage::ConvertorFixture<W, Rec>;

}  // namespace tkctl::hub::storage::eaas::testing
