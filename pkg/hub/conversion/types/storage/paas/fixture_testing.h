// Test helpers of the PaaS convertors: the convertor fixture (a bound wrapper, a convertor and a
// hub object made by a scheme) and a round trip that checks that neither direction changes what
// it reads.
#pragma once

#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/infra/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"

namespace tkctl::hub::storage::paas {

using infra::ConvertorFixture;

// Hub -> stored -> hub through the fixture's convertor: the hub input is unchanged after
// ConvertFrom, the stored record unchanged after ConvertTo. Returns the hub that came back.
template <class Fx, class Rec>
Rec RoundTrip(Fx& fx, const Rec& in) {
  static_cast<Rec&>(fx.rec()) = in;
  const Rec before = fx.rec();
  auto from = fx.conv->ConvertFrom(*fx.hub);
  EXPECT_TRUE(from) << from.error().Text();
  EXPECT_EQ(fx.rec(), before) << "ConvertFrom changed its input";
  const auto stored = fx.object;
  auto out = fx.FreshHub();
  auto to = fx.conv->ConvertTo(*out);
  EXPECT_TRUE(to) << to.error().Text();
  EXPECT_EQ(fx.object, stored) << "ConvertTo changed the stored record";
  return dynamic_cast<Rec&>(*out);
}

// A hub metadata with every field the PaaS kinds touch, reserved keys included.
inline commonpb::Metadata FullHubMetadata() {
  commonpb::Metadata m;
  m.name = "n1";
  m.displayName = "N1";
  m.id = "id1";
  m.description = "desc";
  m.projectID = "p1";
  m.labels = {{"corvane/lineage", "l"}, {"corvane/owner", "o"}, {"team", "a"}};
  m.annotations = {{"corvane/description", "x"}, {"k", "v"}};
  m.createdAt = record::Timestamp{10, 5};
  m.modifiedAt = record::Timestamp{20, 6};
  return m;
}

// The metadata FullHubMetadata() comes back with: without the reserved keys.
inline commonpb::Metadata FilteredHubMetadata() {
  commonpb::Metadata m = FullHubMetadata();
  m.labels.erase("corvane/owner");
  m.annotations.erase("corvane/description");
  return m;
}

}  // namespace tkctl::hub::storage::paas
