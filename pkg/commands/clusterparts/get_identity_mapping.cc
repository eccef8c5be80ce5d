// `get identity-mappings`: an EKS cluster's identity mappings (of one ARN with --arn) as two
// tables, role and user mappings then accounts, or as JSON or YAML with the output flag.
#include <string>
#include <vector>

#include "pkg/commands/clusterparts/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/cluster/views.h"
#include "pkg/infra/iamidentitymapping/iamidentitymapping.h"
#include "pkg/services/printer/view.h"
#include "utils/json/json.h"

namespace tkctl::commands {
namespace {

class getIdentityMappingOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&arn, "arn", "", "", "The ARN of the IAM user/role to add");
    f.StringVar(&account, "account", "", "", "The IAM account id to add");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override { return CheckMappingARN(arn); }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& out = factory_.Call(cmd).Out;
    return PrintReply(cmd, iamidentitymapping::Get(factory_.Logger(), factory_.Config(), args[0], arn),
                      ReplyShape::kObject, out,
                      [&](const utils::json::Value& mappings) {
                        // A reply without a list of arns or accounts shows empty tables.
                        const utils::json::Value none = utils::json::Value::array();
                        auto member = [&](const char* key) -> const utils::json::Value& {
                          return mappings.is_object() && mappings.contains(key) ? mappings[key] : none;
                        };
                        printer::PrintTable(cluster::kIdentityMappingView, member("arns"), out);
                        printer::PrintTable(cluster::kIdentityMappingAccountView, member("accounts"), out);
                      });
  }

 private:
  std::string arn, account;
};

TKCTL_REGISTER_OPTIONS(getIdentityMappingOptions);

}  // namespace
}  // namespace tkctl::commands
