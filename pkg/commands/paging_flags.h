// The paging flags of a listing command, declared alike wherever a listing is read a page at
// a time.
#pragma once

#include <string>

#include "pkg/runtime/cli/command.h"

namespace tkctl::commands {

// limit (-l, `limit_default`) and offset (-e, 0), with "Set the <word> limit" and "Set the
// <word> offset" as their help; most listings spell the word "pagenation".
void AddPagingFlags(cli::Command& cmd, int* limit, int limit_default, int* offset,
                    const std::string& word = "pagenation");

}  // namespace tkctl::commands
