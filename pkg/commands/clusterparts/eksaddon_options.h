// The EKS managed add-on commands: create, get, update and delete the add-ons of one EKS
// cluster (the one argument) of the current project.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

class EKSAddOnCommand : public CmdOptions {
 public:
  explicit EKSAddOnCommand(Factory& factory) : factory_(factory) {}
  // The rows take exactly one argument, the cluster's name; no flag is checked here.
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return {}; }

 protected:
  Factory& factory_;
  std::string name;
};

// `create eksaddon` and `update eksaddon`.
class createEKSAddOnOptions : public EKSAddOnCommand {
 public:
  explicit createEKSAddOnOptions(Factory& factory, bool update = false) : EKSAddOnCommand(factory), update_(update) {}
  void AddFlags(cli::Command& cmd) override;
  // Also: the role ARN must be an ARN, and not given together with policy ARNs.
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool update_;
  std::string version, serviceAccountRoleArn;
  std::vector<std::string> attachPolicyArn;
  bool wait = false, force = false;
};

class updateEKSAddOnOptions : public createEKSAddOnOptions {
 public:
  explicit updateEKSAddOnOptions(Factory& factory) : createEKSAddOnOptions(factory, true) {}
};

class deleteEKSAddOnOptions : public EKSAddOnCommand {
 public:
  using EKSAddOnCommand::EKSAddOnCommand;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool preserve = false;
};

// Lists the cluster's add-ons as a table, or as JSON or YAML with the output flag.
class getEKSAddOnOptions : public EKSAddOnCommand {
 public:
  using EKSAddOnCommand::EKSAddOnCommand;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;
};

// "arn: invalid prefix" without the "arn:" start, "arn: not enough sections" with fewer
// than six colon-separated parts.
utils::Result<void> CheckARN(const std::string& arn);

}  // namespace tkctl::commands
