#include "pkg/commands/options.h"

namespace tkctl::commands {

void BindOptions(cli::Command& cmd, std::shared_ptr<CmdOptions> options) {
  CmdOptions* o = options.get();
  cmd.Args = [o](cli::Command& c, const std::vector<std::string>& args) { return o->Validate(c, args); };
  cmd.RunE = [o](cli::Command& c, const std::vector<std::string>& args) { return o->Run(c, args); };
  o->AddFlags(cmd);
  cmd.Own(std::move(options));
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
