// What the two value readers of this library (Parse, and Parse with ParseOptions) do to a text
// before the reader underneath sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tkctl::utils::json::reading {

// The reader underneath reads the number -0 as the integer 0, so the negative zero that the
// writer writes as -0 (as Go's encoder does) would come back as another number. When the text
// holds -0 as a number of its own, the same text with each such -0 written -0.0, which reads
// as the double negative zero; nothing otherwise. The rewriting keeps a text valid or invalid
// as it was; for an invalid one read the original text for the error's position.
std::optional<std::string> NegativeZerosAsFloats(std::string_view text);

}  // namespace tkctl::utils::json::reading
