// The bare-metal hardware commands (`create|update|get|delete hardware`, alias hw) and the
// provisioning template generation (`create tbtemplategeneration`, alias tmplgen). Create
// and update read a YAML input file and check in the platform's answer that every machine
// sent is in the cluster's inventory; template generation prints the generated template
// as YAML.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

// The commands that read a `config-file` (create and update hardware, template generation).
class HardwareFileOptions : public FactoryOptions {
 public:
  HardwareFileOptions(Factory& factory, std::string usage) : FactoryOptions(factory), usage_(std::move(usage)) {}
  void AddFlags(cli::Command& cmd) override;
  // With config-file: no argument ("when providing the -%s flag, ..."); without: exactly one.
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;

 protected:
  // The example text the refusal of arguments shows.
  virtual std::string ExampleText(const cli::Command& cmd) const;

  std::string usage_;
  std::string YamlConfigFilePath;
};

class CreateHardwareOptions : public HardwareFileOptions {
 public:
  explicit CreateHardwareOptions(Factory& factory)
      : HardwareFileOptions(factory, "Use this flag to create a hrdware using a YAML file") {}
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

class UpdateHardwareOptions : public HardwareFileOptions {
 public:
  explicit UpdateHardwareOptions(Factory& factory)
      : HardwareFileOptions(factory, "Use this flag to update a hrdware using a YAML file") {}
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

class GenerateTemplateOptions : public HardwareFileOptions {
 public:
  explicit GenerateTemplateOptions(Factory& factory)
      : HardwareFileOptions(factory, "Use this flag to generate eksa template using a YAML file") {}
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 protected:
  std::string ExampleText(const cli::Command& cmd) const override;
};

// `get hardware` and `delete hardware`: the project and cluster come from their own flags.
class HardwareByNameOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;

 protected:
  // The project id of the `project` flag's name; a failure is logged and returned.
  utils::Result<std::string> ProjectID();

  std::string projectName;
  std::string clusterName;
};

class GetHardwareOptions : public HardwareByNameOptions {
 public:
  using HardwareByNameOptions::HardwareByNameOptions;
  // The row takes at most three arguments; no flag is checked here.
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  // One argument: that machine; otherwise the cluster's machines.
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

class DeleteHardwareOptions : public HardwareByNameOptions {
 public:
  using HardwareByNameOptions::HardwareByNameOptions;
  // The row takes exactly one argument, the host name; no flag is checked here.
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

}  // namespace tkctl::commands
