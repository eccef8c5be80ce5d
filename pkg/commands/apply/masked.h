// A document copied from a get's printout holds mask texts where the record's secrets were;
// applied as it is, the mask text would become the secret. The apply walk refuses such a
// document before any request.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tkctl::commands::apply {

// The dotted path in the document of the first field that holds the very text a get of the
// row's kind prints in place of that field's secret; none when there is no such field (or
// when the kind's get masks nothing).
std::optional<std::string> MaskedFieldOf(std::string_view key, const std::string& document);

// "<kind> <name>: <field> holds a masked value; give the secret itself"
std::string MaskedValueLine(const std::string& kind, const std::string& name, const std::string& field);

}  // namespace tkctl::commands::apply
