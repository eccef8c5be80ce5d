// The commands on how AWS IAM identities reach an EKS cluster: IAM service accounts
// (create, get, update, delete), identity mappings (create, get, delete) and the two
// identity migrations (to access entries, to pod identity associations), and the node
// actions (cordon, drain, uncordon) of bare-metal clusters. Each takes one argument, the
// cluster name (the node name for the node actions): the rows fix that count.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pkg/commands/factory.h"
#include "pkg/commands/options.h"

namespace tkctl::commands {

// `create iam-service-account` and `update iam-service-account`.
class createIAMServiceAccountOptions : public FactoryOptions {
 public:
  explicit createIAMServiceAccountOptions(Factory& factory, bool update = false)
      : FactoryOptions(factory), update_(update) {}
  void AddFlags(cli::Command& cmd) override;
  // The policy ARNs or document (read here), and every ARN given, are checked.
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool update_;
  std::string name, namespace_, policyDocumentFileName, permissionsBoundary;
  std::vector<std::string> policyARNs;
  nlohmann::ordered_json policyDocument = nlohmann::ordered_json::object();
  std::map<std::string, std::string> labels, annotations, tags;
  bool roleOnly = false;
};

class updateIAMServiceAccountOptions : public createIAMServiceAccountOptions {
 public:
  explicit updateIAMServiceAccountOptions(Factory& factory) : createIAMServiceAccountOptions(factory, true) {}
};

class deleteIAMServiceAccountOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string name, namespace_;
  bool yes = false;
};

class getIAMServiceAccountOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string name, namespace_;
  bool status = false;
};

// `create identity-mappings` and `get identity-mappings`.
class createIdentityMappingOptions : public FactoryOptions {
 public:
  explicit createIdentityMappingOptions(Factory& factory, bool get = false) : FactoryOptions(factory), get_(get) {}
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool get_;
  std::string arn, username, account;
  std::vector<std::string> group;
};

class getIdentityMappingOptions : public createIdentityMappingOptions {
 public:
  explicit getIdentityMappingOptions(Factory& factory) : createIdentityMappingOptions(factory, true) {}
};

class deleteIdentityMappingOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string arn, account;
  bool yes = false;
};

class migrateAEOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Validate(cli::Command& cmd, const std::vector<std::string>& args) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string targetAuthenticationMode;
};

class migratePIOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  bool remove_oidc = true;
};

// `cordon node`, `drain node` and `uncordon node` of a bare-metal cluster.
class createCordonOptions : public FactoryOptions {
 public:
  explicit createCordonOptions(Factory& factory, std::string action = "cordon")
      : FactoryOptions(factory), action_(std::move(action)) {}
  void AddFlags(cli::Command& cmd) override;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override;

 private:
  std::string action_;
  std::string cluster_name;
  bool ignore_daemonsets = false, delete_emptydir_data = false, force = false;
  int64_t grace_period = -1;
};

class createDrainOptions : public createCordonOptions {
 public:
  explicit createDrainOptions(Factory& factory) : createCordonOptions(factory, "drain") {}
};

class createUnCordonOptions : public createCordonOptions {
 public:
  explicit createUnCordonOptions(Factory& factory) : createCordonOptions(factory, "uncordon") {}
};

}  // namespace tkctl::commands
