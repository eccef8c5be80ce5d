// `get iam-service-account`: the IAM service accounts of an EKS cluster, or their status,
// as a table or as JSON or YAML with the output flag.
#include "pkg/commands/clusterparts/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/cluster/views.h"
#include "pkg/infra/iamserviceaccount/iamserviceaccount.h"
#include "pkg/services/printer/view.h"
#include "utils/json/json.h"

namespace tkctl::commands {
namespace {

// The same flag that asks the service for status also picks the table's columns, so the request
// and the view have to change together.
class getIAMServiceAccountOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    // Nothing is marked required and there is no Validate step, so a bare call sends "" for the
    // name and the namespace.
    auto& f = cmd.Flags();
    f.StringVar(&name, "name", "", "", "Name of the service account");
    f.StringVar(&namespace_, "namespace", "", "", "Namespace in which service account resides");
    f.BoolVar(&status, "status", "", false, "Status information of the service account created");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& out = factory_.Call(cmd).Out;
    // The callback captures out by reference and reads status through this, so it has to run
    // before Run returns.
    return PrintReply(cmd, iamserviceaccount::Get(factory_.Logger(), factory_.Config(), args[0], name, namespace_, status),
                      ReplyShape::kListOfObjects, out, [&](const utils::json::Value& list) {
                        printer::PrintTable(
                            status ? cluster::kIAMServiceAccountStatusView : cluster::kIAMServiceAccountView, list, out);
                      });
  }

 private:
  // The trailing underscore is needed because namespace is a C++ keyword and cannot name a member.
  std::string name, namespace_;
  bool status = false;
};

TKCTL_REGISTER_OPTIONS(getIAMServiceAccountOptions);

}  // namespace
}  // namespace tkctl::commands
