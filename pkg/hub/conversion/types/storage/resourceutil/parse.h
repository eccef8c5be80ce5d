// Quantities between the float32 numbers of stored records and the quantity texts of hub
// records. The unit of a float32 number is fixed by its resource name: "cpu" millicores,
// "memory" MiB, "storage" GiB, any other name whole units.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pkg/hub/conversion/types/storage/resourceutil/quantity.h"
#include "proto/types/hub/commonpb/resources.rec.h"
#include "utils/error.h"

namespace tkctl::hub::storage::resourceutil {

namespace commonpb = ::tkctl::types::hub::commonpb;

// Stored limit-range numbers (millicores, MiB) as a hub quantity pair; none when neither is > 0.
// Errors: "unable to parse cpu quantity: ..." / "unable to parse memory quantity: ...".
utils::Result<std::optional<commonpb::ResourceQuantity>> ToResourceQuantityFloat32(float cpu, float memory);
// Quantity texts, validated and kept as given; none when both are empty.
utils::Result<std::optional<commonpb::ResourceQuantity>> ToResourceQuantityString(std::string_view cpu,
                                                                                  std::string_view memory);
// A hub quantity pair as stored limit-range numbers in cores and GiB (not the millicores and
// MiB ToResourceQuantityFloat32 takes); a text that does not parse counts as 0.
std::pair<float, float> FromResourceQuantityFloat32(const commonpb::ResourceQuantity* q);
// The exact inverse of FromResourceQuantityFloat32 (cores, GiB), for the numbers it stored:
// reading them with ToResourceQuantityFloat32 would scale them by 1000 and 1024 (250m would
// come back as 250u). Same rules and errors as ToResourceQuantityFloat32.
utils::Result<std::optional<commonpb::ResourceQuantity>> ToResourceQuantityCoresGiB(float cpu, float memory);
// The number printed in its resource's unit ("%fm", "%fMi", "%fGi", "%f") and parsed.
utils::Result<Quantity> ToNativeResourceQuantity(std::string_view resource, float number);
// The quantity as a number in its resource's unit.
float ToFloat32(const Quantity& q, std::string_view resource);

}  // namespace tkctl::hub::storage::resourceutil
