/*
 * Creates, updates, deletes and lists the managed add-ons of an EKS cluster, whose name is the
 * first argument of each command. Creation and update share one implementation, with update_
 * choosing the service call at the end. Flags fill the fields, Validate checks the role ARN where
 * one is given, and Run hands the fields to the eksaddon functions. Listing instead parses the
 * service's reply and prints it as JSON, YAML or a table.
 */
#include "pkg/commands/clusterparts/eksaddon_options.h"

#include "pkg/commands/registry.h"
#include "pkg/infra/eksaddon/eksaddon.h"
#include "pkg/infra/cluster/views.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"

namespace tkctl::commands {

TKCTL_REGISTER_OPTIONS(createEKSAddOnOptions);
TKCTL_REGISTER_OPTIONS(updateEKSAddOnOptions);
TKCTL_REGISTER_OPTIONS(deleteEKSAddOnOptions);
TKCTL_REGISTER_OPTIONS(getEKSAddOnOptions);

using utils::gofmt::Sprintf;

// Checks only the outline of an ARN: the "arn:" prefix and at least six sections separated by
// colons. What the sections contain is not examined.
utils::Result<void> CheckARN(const std::string& arn) {
  if (!arn.starts_with("arn:")) return utils::Fail("arn: invalid prefix");
  // Counting starts at one because n colons separate n + 1 sections, and empty sections count.
  // "arn:aws:iam::1:role/x" has five colons, so six sections, and passes; "arn:aws:iam" has three
  // and fails.
  size_t sections = 1;
  for (char c : arn) sections += c == ':' ? 1 : 0;
  if (sections < 6) return utils::Fail("arn: not enough sections");
  return {};
}

void createEKSAddOnOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  f.StringVar(&name, "name", "", "", "Name of the addon");
  f.StringVar(&version, "version", "", "", "Version of Addon");
  f.StringVar(&serviceAccountRoleArn, "service-account-role-arn", "", "", "ARN of service account to be associated with addon");
  f.StringSliceVar(&attachPolicyArn, "attach-policy-arn", "", {}, "ARN of the policies to attach");
  f.BoolVar(&wait, "wait", "", false, "Wait for the addon creation to complete");
  f.BoolVar(&force, "force", "", false, "Force applies the add-on to overwrite an existing add-on");
  (void)cmd.MarkFlagRequired("name");
}

utils::Result<void> createEKSAddOnOptions::Validate(cli::Command&, const std::vector<std::string>&) {
  // The role is optional. Policy ARNs are compared with it here but are not themselves checked for
  // form.
  if (!serviceAccountRoleArn.empty()) {
    if (auto arn = CheckARN(serviceAccountRoleArn); !arn)
      return utils::Fail(Sprintf("service account role arn '%s' is not valid: %s", serviceAccountRoleArn,
                                 arn.error().Text()));
    if (!attachPolicyArn.empty())
      return utils::Fail("only one of service account role arn or attach policy arns needs to be set");
  }
  return {};
}

utils::Result<void> createEKSAddOnOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  // An empty policy list is left out of the body.
  std::optional<std::vector<std::string>> policies;
  if (!attachPolicyArn.empty()) policies = attachPolicyArn;
  auto& out = factory_.Streams().out;
  // Both calls take the same arguments, so a new field has to be added to each.
  return update_ ? eksaddon::Update(factory_.Logger(), factory_.Config(), args[0], name, version,
                                    serviceAccountRoleArn, policies, force, wait, out)
                 : eksaddon::Create(factory_.Logger(), factory_.Config(), args[0], name, version,
                                    serviceAccountRoleArn, policies, force, wait, out);
}

void deleteEKSAddOnOptions::AddFlags(cli::Command& cmd) {
  cmd.Flags().StringVar(&name, "name", "", "", "Name of the addon");
  cmd.Flags().BoolVar(&preserve, "preserve", "", false,
                      "Delete the addon from the API but preserve its Kubernetes resources");
  (void)cmd.MarkFlagRequired("name");
}

utils::Result<void> deleteEKSAddOnOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  return eksaddon::Delete(factory_.Logger(), factory_.Config(), args[0], name, preserve, factory_.Streams().out);
}

void getEKSAddOnOptions::AddFlags(cli::Command& cmd) {
  cmd.Flags().StringVar(&name, "name", "", "", "The name of Addon");
}

utils::Result<void> getEKSAddOnOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  auto reply = eksaddon::Get(factory_.Logger(), factory_.Config(), args[0]);
  if (!reply) return std::unexpected(reply.error());
  auto list = utils::json::Parse(*reply);
  if (!list) return std::unexpected(list.error());
  // The reply can be valid JSON of another kind, such as an object, which the table view below is
  // not meant to receive; the error names the kind found.
  if (!list->is_array()) return utils::Fail(Sprintf("the add-on list is %s, not a list", list->type_name()));
  auto& out = factory_.Streams().out;
  // Looks at whether the user gave the flag, not at its value, so a default output format still
  // leads to the table.
  if (cmd.Flags().Changed("output")) {
    auto format = cmd.Flags().GetString("output").value_or("");
    // An explicit "table" falls through to the same view as no flag at all.
    if (format != "table") {
      // Formats other than json and yaml print nothing.
      (void)printer::PrintOutputJsonOrYaml(format, {.json = *list, .yaml = *list}, out);
      return {};
    }
  }
  printer::PrintView(cluster::kEKSAddonView, *list, out);
  return {};
}

}  // namespace tkctl::commands
