// `delete iam-service-account`: one IAM service account of an EKS cluster, after a
// confirmation unless --yes.
#include "pkg/commands/confirm.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/iamserviceaccount/iamserviceaccount.h"

namespace tkctl::commands {
namespace {

// Deletes one service account, identified by the cluster argument together with the name and
// namespace flags.
class deleteIAMServiceAccountOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&name, "name", "", "", "Name of the service account");
    // Without this flag the deletion looks in the "default" namespace, the same default that
    // creation and update use.
    f.StringVar(&namespace_, "namespace", "", "default", "Namespace in which service account resides");
    AddYesFlag(f, &yes);
    (void)cmd.MarkFlagRequired("name");
  }
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>& args) override {
    // With --yes the question is not asked. A refusal returns success, so the command ends without
    // an error and nothing is deleted.
    if (!yes && !AskToGoOn(factory_)) return {};
    return iamserviceaccount::Delete(factory_.Logger(), factory_.Config(), args[0], name, namespace_,
                                     factory_.Streams().out);
  }

 private:
  std::string name, namespace_;
  bool yes = false;
};

TKCTL_REGISTER_OPTIONS(deleteIAMServiceAccountOptions);

}  // namespace
}  // namespace tkctl::commands
