/*
 * Ties options objects to commands and decides which words may stand beside a config file.
 * BindOptions turns an object's virtual methods into the command's callbacks. The shorter
 * FileOrWords reads the flag from the command line and calls the longer one, which sends a given
 * file to NoWordBesideFile and everything else to the caller's validator. FileGiven asks for the
 * flag by the same long name the two flag helpers declare, so the three must change together.
 */
#include "pkg/commands/options.h"

#include "utils/gofmt/gofmt.h"

namespace tkctl::commands {

void BindOptions(cli::Command& cmd, std::shared_ptr<CmdOptions> options) {
  // Taken before the move below empties `options`. The callbacks capture this raw pointer, and it
  // stays good because the command owns a share of the object.
  CmdOptions* o = options.get();
  cmd.Args = [o](cli::Command& c, const std::vector<std::string>& args) { return o->Validate(c, args); };
  cmd.RunE = [o](cli::Command& c, const std::vector<std::string>& args) { return o->Run(c, args); };
  o->AddFlags(cmd);
  cmd.Own(std::move(options));
}

bool FileGiven(const cli::Command& cmd) { return cmd.Flags().Changed("config-file"); }

utils::Error OnlyTheFile(std::string_view example) {
  return utils::Error(utils::gofmt::Sprintf(
      "when providing the -%s flag, no other local flags or arguments are needed. See examples: \n%s", "f", example));
}

utils::Result<void> NoWordBesideFile(cli::Command& cmd, const cli::Args& args, BesideFile refusal) {
  // Without words there is nothing to refuse, so every kind of refusal accepts the command line
  // here.
  if (args.empty()) return {};
  switch (refusal.text) {
    case BesideFile::kSeeExamples: return std::unexpected(OnlyTheFile(refusal.example));
    case BesideFile::kSentence:
      return utils::Fail(utils::gofmt::Sprintf("when providing the -%s flag, no other local flags or arguments are needed. ", "f"));
    case BesideFile::kAcceptsNone: return cli::ExactArgs(0)(cmd, args);
    default: return cli::NoArgs()(cmd, args);
  }
}

utils::Result<void> FileOrWords(bool file, cli::Command& cmd, const cli::Args& args, cli::CommandFn otherwise,
                                BesideFile refusal) {
  if (file) return NoWordBesideFile(cmd, args, refusal);
  // An empty CommandFn must not be called, hence the test. With cli::ExactArgs(1) and no file,
  // zero words fail and one word passes.
  return otherwise ? otherwise(cmd, args) : utils::Result<void>();
}

utils::Result<void> FileOrWords(cli::Command& cmd, const cli::Args& args, cli::CommandFn otherwise, BesideFile refusal) {
  return FileOrWords(FileGiven(cmd), cmd, args, std::move(otherwise), refusal);
}

void AddYamlConfigFlag(cli::Command& cmd, std::string usage) {
  cmd.PersistentFlags().String("config-file", "f", "", std::move(usage));
  (void)cmd.PersistentFlags().SetAnnotationFileExt("config-file", {"yml", "yaml"});
}

void AddYamlConfigFlagVar(std::string* target, cli::Command& cmd, std::string usage) {
  cmd.PersistentFlags().StringVar(target, "config-file", "f", "", std::move(usage));
  (void)cmd.PersistentFlags().SetAnnotationFileExt("config-file", {"yml", "yaml"});
}

}  // namespace tkctl::commands
