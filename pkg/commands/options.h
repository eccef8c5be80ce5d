// The shape of every command: an options object whose AddFlags binds the command's flags to
// its fields when the tree is built, whose Validate checks the combination of flags (it runs
// before the root's pre-run hook, so it must not read the configuration; its messages name
// the flags), and whose Run does the work, reading the flags through the bound fields.
// Everything else it needs comes from the Factory given to its constructor (see registry.h
// for how the tree makes options objects).
//
// A fixed count of positional arguments is not Validate's: the command's row declares it
// (cmd/tree.h, `.args`) and the tree checks it, with the framework's texts, before Validate.
// Validate checks a count only where a flag changes it (one name with --v3), through the
// framework's validators (cli::ExactArgs and the like) so that the texts stay the
// framework's; no word beside -f through FileOrWords below.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/cli/command.h"
#include "pkg/commands/factory.h"
#include "utils/error.h"

namespace tkctl::commands {

class CmdOptions {
 public:
  virtual ~CmdOptions() = default;
  virtual void AddFlags(cli::Command& cmd) = 0;
  virtual utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) = 0;
  virtual utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) = 0;
};

// The common start of an options type: the factory it is made with, and no flags or flag
// combination of its own until it declares them. Flags several families share come from
// the flag helpers here, not from a family's base class.
class FactoryOptions : public CmdOptions {
 public:
  explicit FactoryOptions(Factory& factory) : factory_(factory) {}
  void AddFlags(cli::Command&) override {}
  utils::Result<void> Validate(cli::Command&, const cli::Args&) override { return {}; }

 protected:
  Factory& factory_;
};

// Binds a command to its options object: Args calls Validate, RunE calls Run, then
// AddFlags registers the flags. The command keeps the object alive; two commands may
// share one object.
void BindOptions(cli::Command& cmd, std::shared_ptr<CmdOptions> options);

// Commands whose -f (config-file) flag stands in for their positional words take no word
// beside it. Each family has always refused such a word with its own text, so the refusal is
// data: the framework's text of a command that takes no words ("unknown command %q for %q"),
// its text of a count of none ("accepts 0 arg(s), received %d"), the sentence "when providing
// the -f flag, no other local flags or arguments are needed. " alone, or that sentence
// followed by "See examples: \n" and the examples.
struct BesideFile {
  enum Text { kUnknownCommand, kAcceptsNone, kSentence, kSeeExamples };
  Text text = kUnknownCommand;
  std::string_view example = {};  // kSeeExamples only
};
constexpr BesideFile SeeExamples(std::string_view example) { return {BesideFile::kSeeExamples, example}; }

// The -f flag stands on the command line.
bool FileGiven(const cli::Command& cmd);
// "when providing the -f flag, no other local flags or arguments are needed. See examples: \n<example>"
utils::Error OnlyTheFile(std::string_view example);

// No positional word, refused as `refusal` says: the check of a command given its -f flag.
utils::Result<void> NoWordBesideFile(cli::Command& cmd, const cli::Args& args, BesideFile refusal = {});
// The positional words of a command whose -f flag stands in for them: with `file` set, no word
// (refused as `refusal` says); without, `otherwise` checks them (any count when unset).
utils::Result<void> FileOrWords(bool file, cli::Command& cmd, const cli::Args& args, cli::CommandFn otherwise = {},
                                BesideFile refusal = {});
// The same with `file` read from the command line.
utils::Result<void> FileOrWords(cli::Command& cmd, const cli::Args& args, cli::CommandFn otherwise = {},
                                BesideFile refusal = {});

// The persistent text flag "config-file" (short "f", default empty) with the given help
// text; its shell completion offers only file names ending in .yml or .yaml.
void AddYamlConfigFlag(cli::Command& cmd, std::string usage);
// The same flag bound to the caller's variable.
void AddYamlConfigFlagVar(std::string* target, cli::Command& cmd, std::string usage);

}  // namespace tkctl::commands
