// A root command for tests whose output and errors are kept in strings.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "pkg/runtime/cli/command.h"

namespace tkctl::cli {

struct KeptRoot {
  explicit KeptRoot(const std::string& short_text) : root(std::make_unique<Command>("tkctl", short_text)) {
    root->SetOut(&out);
    root->SetErr(&err);
  }

  std::ostringstream out, err;
  std::unique_ptr<Command> root;
};

}  // namespace tkctl::cli
