// The English pluralizer that forms the URL segment of a kind: uncountable words,
// irregular endings and 21 regular rules, each tried in capitals, as written and
// without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace tkctl::hub {

// The plural of a word; a word no rule matches (one ending in a digit) stays as it is.
std::string Pluralize(std::string_view word);

// The collection segment of a kind: its plural, lower-cased ("HOVUPolicy" -> "hovupolicies").
std::string ResourceSegment(std::string_view kind);

}  // namespace tkctl::hub
