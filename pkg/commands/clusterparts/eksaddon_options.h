// The EKS managed add-on commands: create, get, update and delete the add-ons of one EKS
// cluster (the one argument, fixed by the rows) of the current project.
#pragma once

#include <string>
#include <vector>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

// `create eksaddon` and `update eksaddon`.
class createEKSAddOnOptions : public FactoryOptions {
 public:
  explicit createEKSAddOnOptions(Factory& factory, bool update = false) : FactoryOptions(factory), update_(update) {}
  void AddFlags(cli::Command& cmd) override;
  // Also: the role ARN must be an ARN, and not given together with policy ARNs.
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool update_;
  std::string name, version, serviceAccountRoleArn;
  std::vector<std::string> attachPolicyArn;
  bool wait = false, force = false;
};

class updateEKSAddOnOptions : public createEKSAddOnOptions {
 public:
  explicit updateEKSAddOnOptions(Factory& factory) : createEKSAddOnOptions(factory, true) {}
};

class deleteEKSAddOnOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string name;
  bool preserve = false;
};

// Lists the cluster's add-ons as a table, or as JSON or YAML with the output flag.
class getEKSAddOnOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string name;
};

// "arn: invalid prefix" without the "arn:" start, "arn: not enough sections" with fewer
// than six colon-separated parts.
utils::Result<void> CheckARN(const std::string& arn);

}  // namespace tkctl::commands
