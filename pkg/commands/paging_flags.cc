#include "pkg/commands/paging_flags.h"

#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

void AddPagingFlags(cli::Command& cmd, int* limit, int limit_default, int* offset, const std::string& word) {
  cmd.Flags().IntVar(limit, "limit", "l", limit_default, utils::gofmt::Sprintf("Set the %s limit", word));
  cmd.Flags().IntVar(offset, "offset", "e", 0, utils::gofmt::Sprintf("Set the %s offset", word));
}

}  // namespace tkctl::commands
