// Test helpers of the PaaS convertors: the kit's convertor fixture and round trip (a bound
// wrapper, a convertor and a hub object made by a scheme; neither direction may change what it
// reads) and the metadata the kinds' round trips start from.
#pragma once

#include <gtest/gtest.h>

#include "pkg/hub/conversion/types/storage/fixture_testing.h"
#include "pkg/hub/conversion/types/storage/paas/convertors.h"

namespace tkctl::hub::storage::paas {

using storage::ConvertorFixture;
using storage::RoundTrip;

// A hub metadata with every field the PaaS kinds touch, reserved keys included.
inline commonpb::Metadata FullHubMetadata() {
  commonpb::Metadata m = HubMetadata("n1", "desc", {{"corvane/lineage", "l"}, {"corvane/owner", "o"}, {"team", "a"}},
                                     {{"corvane/description", "x"}, {"k", "v"}}, "p1");
  m.displayName = "N1";
  m.id = "id1";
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
