// `deploy environment` and `destroy environment`: start the run of each named environment in
// turn; the first refusal ends the command and later names are not sent.
#include "pkg/commands/environment/common.h"
#include "pkg/commands/registry.h"

namespace tkctl::commands::environment {
namespace {

namespace env = ::tkctl::environment;

class EnvironmentRunOptions : public FactoryOptions {
 public:
  using Call = utils::Result<void> (*)(const env::Connection&, const std::string&);
  EnvironmentRunOptions(Factory& factory, Call call) : FactoryOptions(factory), call_(call) {}

  // Taken for the command line's sake; the names alone say what runs.
  void AddFlags(cli::Command& cmd) override {
    AddYamlConfigFlagVar(&YamlConfigFilePath, cmd, "Use this flag to provide an environment using a YAML file");
  }
  utils::Result<void> Validate(cli::Command&, const cli::Args& args) override {
    if (args.empty()) return utils::Fail("please provide the name of the environment");
    return {};
  }
  utils::Result<void> Run(cli::Command&, const cli::Args& args) override {
    const env::Connection conn = hub::client::factory::ConnectionOf(factory_.Config(), kConnectionMode);
    for (const auto& name : args)
      if (auto started = call_(conn, name); !started) return started;
    return {};
  }

 private:
  Call call_;
  std::string YamlConfigFilePath;
};

class deployEnvironmentOptions : public EnvironmentRunOptions {
 public:
  explicit deployEnvironmentOptions(Factory& factory) : EnvironmentRunOptions(factory, env::EnvironmentV1Deploy) {}
};
TKCTL_REGISTER_OPTIONS(deployEnvironmentOptions);

class destroyEnvironmentOptions : public EnvironmentRunOptions {
 public:
  explicit destroyEnvironmentOptions(Factory& factory) : EnvironmentRunOptions(factory, env::EnvironmentV1Destroy) {}
};
TKCTL_REGISTER_OPTIONS(destroyEnvironmentOptions);

}  // namespace
}  // namespace tkctl::commands::environment
