// How the cluster-file replies and errors are shown: a JSON reply pretty-printed (two
// blanks per level, short arrays of scalars on one line) with its doubled escapes of line
// breaks undone; an error text whose tail is a JSON object gets that object pretty-printed
// on lines of its own.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tkctl::cluster {

// The pretty form of a JSON reply (two blanks per level; with `short_arrays`, an array of
// scalars that fits in 80 columns stays on one line) with the doubled escapes of line
// breaks shown once; nothing when the text is not JSON.
std::optional<std::string> PrettyReply(std::string_view text, bool short_arrays = true);

// Prints the reply on out followed by a line break (the cluster name is not shown).
void printClusterCTLResponse(const std::string& cluster_name, std::string_view reply, std::ostream& out);

// The error text as it is shown to the user.
std::string prettyError(std::string_view text);

}  // namespace tkctl::cluster
