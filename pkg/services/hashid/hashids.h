// Hashids: short, non-sequential texts for lists of non-negative numbers, reversible with
// the same salt, alphabet and minimum length (the widely used algorithm, so ids issued by
// the platform's servers decode here).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utils/error.h"

namespace tkctl::hashid {

class Hashids {
 public:
  // The alphabet must hold at least 16 distinct characters without blanks.
  static utils::Result<Hashids> New(std::string salt, int min_length, std::string alphabet);

  utils::Result<std::string> Encode(const std::vector<int64_t>& numbers) const;
  // Refuses characters outside the alphabet and texts that do not encode back to
  // exactly themselves; the empty text gives no numbers.
  utils::Result<std::vector<int64_t>> Decode(std::string_view id) const;

 private:
  Hashids() = default;
  std::string salt_;
  size_t min_length_ = 0;
  std::string alphabet_;
  std::string seps_;
  std::string guards_;
};

}  // namespace tkctl::hashid
