// Kubernetes resource quantities: "250m", "1.5Gi", "1e3". A quantity is parsed into an exact
// decimal (values below one nano-unit rounded up, away from zero), printed in its canonical text
// (the suffix family it was written in: binary for "Ki".."Ei" when the value is a whole multiple
// of 1024 of at least 1024, decimal otherwise) and scaled to a power of ten.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "utils/error.h"

namespace tkctl::hub::storage::resourceutil {

class Quantity {
 public:
  enum class Format { kDecimalSI, kBinarySI, kDecimalExponent };

  // The quantity of text, or "quantities must match the regular expression ..." /
  // "unable to parse quantity's suffix" / "quantity is too large".
  static utils::Result<Quantity> Parse(std::string_view text);

  std::string String() const;
  // The value divided by 10^scale, rounded up (away from zero), kept to 64 bits.
  int64_t ScaledValue(int scale) const;
  bool IsZero() const { return mantissa_ == 0; }
  // Whether the two stand for the same amount (whatever text or suffix family each came from).
  bool SameValue(const Quantity& other) const { return mantissa_ == other.mantissa_ && scale_ == other.scale_; }

 private:
  __int128 mantissa_ = 0;  // value = mantissa * 10^scale, scale >= -9, no trailing zero in mantissa
  int scale_ = 0;
  Format format_ = Format::kDecimalSI;
};

}  // namespace tkctl::hub::storage::resourceutil
