// Shell completion. The shell scripts call the program's hidden "__complete" command
// with the words typed so far (the last one is the word being completed). It prints
// one candidate per line ("word" or "word<TAB>description") and ends with a line
// ":<directive>", a bit set of the Directive values below. The command runs none of the
// root's hooks, so completing needs no configuration.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "pkg/runtime/cli/command.h"

namespace tkctl::cli {

inline constexpr const char* kCompleteCommand = "__complete";

enum Directive : int {
  kDirectiveDefault = 0,        // candidates, then the shell's file-name completion when there are none
  kDirectiveError = 1,          // nothing to offer
  kDirectiveNoSpace = 2,        // no blank after the completed word
  kDirectiveNoFileComp = 4,     // never fall back to file names
  kDirectiveFilterFileExt = 8,  // candidates are file-name extensions to offer files by
  kDirectiveFilterDirs = 16,    // only directories
};

struct Completions {
  std::vector<std::string> candidates;  // "word" or "word\tdescription"
  int directive = kDirectiveDefault;
};

// The completions for the words typed after the program name; the last word is the one
// being completed (possibly empty).
Completions Complete(Command& root, const Args& words);

// The hidden "__complete" command.
std::unique_ptr<Command> NewCompleteCommand();

// Completion scripts for the whole tree below `root`, named after the root command.
void GenBashCompletion(const Command& root, std::ostream& out);
void GenZshCompletion(const Command& root, std::ostream& out);
void GenFishCompletion(const Command& root, std::ostream& out, bool descriptions = true);
void GenPowerShellCompletion(const Command& root, std::ostream& out);

}  // namespace tkctl::cli
