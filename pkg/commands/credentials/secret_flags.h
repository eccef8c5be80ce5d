// Secret-bearing flags of the credential commands. Besides the flag itself, a secret may be
// read from an environment variable (--<flag>-env NAME) or from a file (--<flag>-file PATH,
// "-" for standard input), so that it need not be typed where a shell history or a process
// listing keeps it. Resolve runs first in Validate: the value read is stored in the flag
// and the flag counts as given, so every later check sees one value wherever it came from.
#pragma once

#include <istream>
#include <string>
#include <deque>

#include "pkg/runtime/cli/command.h"
#include "utils/environment.h"
#include "utils/error.h"

namespace tkctl::commands::credentials {

class SecretFlags {
 public:
  // Registers the flag and its two companions as persistent flags of the command.
  void Add(cli::Command& cmd, std::string* target, const std::string& name, const std::string& usage);
  // At most one source per secret: "only one of --%s, --%s-env and --%s-file may be given";
  // an unset variable: "environment variable %s named by --%s-env is not set". A file's one
  // trailing line break is not part of the secret; standard input holds one secret only.
  utils::Result<void> Resolve(cli::Command& cmd, std::istream& in, const utils::Environment& env);

 private:
  struct Secret {
    std::string name;
    std::string* value;
    std::string env;
    std::string file;
  };
  std::deque<Secret> secrets_;  // the flags hold pointers into it: no reallocation
};

// Marks a flag of the command (local or persistent) as required.
void Require(cli::Command& cmd, const std::string& name);

// Whether the flag was given on the command line (local or persistent).
bool Given(const cli::Command& cmd, const std::string& name);

}  // namespace tkctl::commands::credentials
