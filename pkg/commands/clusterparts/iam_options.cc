/*
 * Connects the IAM identity and node-action commands to the infra calls that do the work. AddFlags
 * binds flags to members, Validate checks them where a command has such rules, and Run passes them
 * on with args[0], the cluster or node name. Variants of one command share a class: a constructor
 * argument selects create or update, create or get, or the node action, and so decides both the
 * flags and the call. For service accounts Validate must run before Run, because it also loads the
 * policy document that Run sends. The lookups parse the whole reply before they print any of it as
 * JSON, YAML or tables.
 */
#include "pkg/commands/clusterparts/iam_options.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>

#include "pkg/infra/accessentry/accessentry.h"
#include "pkg/infra/cluster/views.h"
#include "pkg/commands/clusterparts/confirm.h"
#include "pkg/commands/clusterparts/eksaddon_options.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/iamidentitymapping/iamidentitymapping.h"
#include "pkg/infra/iamserviceaccount/iamserviceaccount.h"
#include "pkg/infra/pelvo/node_action.h"
#include "pkg/infra/podidentityassociation/podidentityassociation.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands {

// The macro gets nothing but a type name, so variants such as update, get mappings, drain and
// uncordon are registered through subclasses whose constructors fix the mode argument.
TKCTL_REGISTER_OPTIONS(createIAMServiceAccountOptions);
TKCTL_REGISTER_OPTIONS(updateIAMServiceAccountOptions);
TKCTL_REGISTER_OPTIONS(deleteIAMServiceAccountOptions);
TKCTL_REGISTER_OPTIONS(getIAMServiceAccountOptions);
TKCTL_REGISTER_OPTIONS(createIdentityMappingOptions);
TKCTL_REGISTER_OPTIONS(getIdentityMappingOptions);
TKCTL_REGISTER_OPTIONS(deleteIdentityMappingOptions);
TKCTL_REGISTER_OPTIONS(migrateAEOptions);
TKCTL_REGISTER_OPTIONS(migratePIOptions);
TKCTL_REGISTER_OPTIONS(createCordonOptions);
TKCTL_REGISTER_OPTIONS(createDrainOptions);
TKCTL_REGISTER_OPTIONS(createUnCordonOptions);

namespace {

using utils::gofmt::Sprintf;
using Json = nlohmann::ordered_json;

// The extension of a file name: from the last "." of its final element ("" when none).
std::string Extension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t sep = path.find_last_of("/\\");
  // A dot before the last separator belongs to a directory: "conf.d/policy" has its dot at 4 and
  // its slash at 6 and gives "", while "conf.d/policy.json" gives ".json". The result keeps its
  // dot and its letter case.
  if (dot == std::string::npos || (sep != std::string::npos && sep > dot)) return "";
  return path.substr(dot);
}

// The policy document of a JSON or YAML file, as an object.
utils::Result<Json> ReadPolicyDocument(const std::string& path) {
  // With an error_code, exists does not throw on a file system error but returns false, so a path
  // that cannot be examined is reported as missing too.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return utils::Fail(Sprintf("policy document file %s does not exist", path));
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Copying through rdbuf leaves the state flags of in alone, so they still tell whether the open
  // worked: a file that exists but cannot be opened is caught here.
  if (!in.good() && !in.eof())
    return utils::Fail(Sprintf("error reading policy document file %s: %s", path, std::strerror(errno)));
  const std::string ext = Extension(path);
  // The failure is only a starting value: either parser branch replaces it, and the last branch
  // returns before it is read.
  utils::Result<Json> doc = utils::Fail("");
  // Chosen together with the parser so that both failure returns below can share it. Every format
  // stored here must take exactly two strings, the path and the reason.
  utils::gofmt::CheckedFormat<2> failure;
  // The comparison is case-sensitive, so "policy.JSON" ends in the file type error, as does a name
  // without an extension.
  if (ext == ".json") {
    doc = utils::json::Parse(text.str());
    failure = "error parsing JSON file: %s: %s";
  } else if (ext == ".yml" || ext == ".yaml") {
    doc = utils::yaml::Load(text.str());
    failure = "error parsing YAML file: %s: %s";
  } else {
    return utils::Fail(Sprintf("file must be a yaml/json file, file type is %s", ext));
  }
  if (!doc) return utils::Fail(Sprintf(failure, path, doc.error().Text()));
  // A file can parse and still hold a list or a single value, such as [1, 2]; that is refused
  // here, so callers can rely on getting an object.
  if (!doc->is_object()) return utils::Fail(Sprintf(failure, path, "the document is not a mapping"));
  return doc;
}

// A list reply printed as JSON or YAML with the output flag (other values than table print
// nothing), else as a table of the given columns.
bool PrintedAsJsonOrYaml(cli::Command& cmd, const Json& value, std::ostream& out) {
  // Changed tells a flag that was given from one left at its default, so without the output flag
  // the caller goes on to its table.
  if (!cmd.Flags().Changed("output")) return false;
  auto format = cmd.Flags().GetString("output").value_or("");
  if (format == "table") return false;
  (void)printer::PrintOutputJsonOrYaml(format, {.json = value, .yaml = value}, out);
  // True means that the output is settled, even for a format that printed nothing, so the caller
  // must not add a table.
  return true;
}

}  // namespace


void createIAMServiceAccountOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  f.StringVar(&name, "name", "", "", "Name of the service account");
  f.StringVar(&namespace_, "namespace", "", "default", "Namespace in which service account would reside");
  f.StringSliceVar(&policyARNs, "policy-arn", "", {}, "Policy ARNs to be associated with the service account");
  f.StringVar(&policyDocumentFileName, "policy-document", "", "", "Policy document to be associated with the service account");
  (void)f.SetAnnotationFileExt("policy-document", {"json", "yml", "yaml"});
  // Update offers no label, annotation or role-only flag, since the Update call in Run has no
  // parameters for them.
  if (!update_) {
    f.StringToStringVar(&labels, "label", "", {}, "Labels to be associated with the service account");
    f.StringToStringVar(&annotations, "annotation", "", {}, "Annotations to be associated with the service account");
  }
  f.StringVar(&permissionsBoundary, "permissions-boundary", "", "",
              "ARN of the permissions boundary associated with the service account");
  f.StringToStringVar(&tags, "tag", "", {}, "Tags to be associated with the service account");
  if (!update_) f.BoolVar(&roleOnly, "role-only", "", false, "Specify if only IAM role should be created for the service account");
  (void)cmd.MarkFlagRequired("name");
}

utils::Result<void> createIAMServiceAccountOptions::Validate(cli::Command&, const std::vector<std::string>&) {
  // Either source is enough and both may be given together; only a call with neither is refused.
  if (policyARNs.empty() && policyDocumentFileName.empty())
    return utils::Fail(Sprintf("at least one of '%s' or '%s; should be specified", "policy-arn", "policy-document"));
  // The first bad ARN stops the whole command before the file is read. An ARN such as
  // arn:aws:iam::aws:policy/P just passes: its empty region counts as a part, which makes six.
  for (const auto& arn : policyARNs) {
    if (auto ok = CheckARN(arn); !ok)
      return utils::Fail(Sprintf("policy arn '%s' is not valid: %s", arn, ok.error().Text()));
  }
  if (!policyDocumentFileName.empty()) {
    auto doc = ReadPolicyDocument(policyDocumentFileName);
    if (!doc) return std::unexpected(doc.error());
    // Run sends this member, not the file, so the document has to be stored here. Without a file
    // it stays the empty object set in the header.
    policyDocument = std::move(*doc);
  }
  // The boundary is optional: an empty value skips the check and is passed on as it is.
  if (!permissionsBoundary.empty()) {
    if (auto ok = CheckARN(permissionsBoundary); !ok)
      return utils::Fail(Sprintf("permissions boundary arn '%s' is not valid: %s", permissionsBoundary, ok.error().Text()));
  }
  return {};
}

utils::Result<void> createIAMServiceAccountOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  auto& out = factory_.Streams().out;
  // The mode fixed by the constructor picks the call. With only a document file given the ARN list
  // goes out empty; with only ARNs given the document goes out as {}.
  if (update_) {
    return iamserviceaccount::Update(factory_.Logger(), factory_.Config(), args[0], name, namespace_, policyARNs,
                                     policyDocument, permissionsBoundary, tags, out);
  }
  return iamserviceaccount::Create(factory_.Logger(), factory_.Config(), args[0], name, namespace_, policyARNs,
                                   policyDocument, permissionsBoundary, labels, annotations, tags, roleOnly, out);
}

void deleteIAMServiceAccountOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  f.StringVar(&name, "name", "", "", "Name of the service account");
  f.StringVar(&namespace_, "namespace", "", "default", "Namespace in which service account resides");
  f.BoolVar(&yes, "yes", "y", false, "Answer yes to all questions");
  (void)cmd.MarkFlagRequired("name");
}

utils::Result<void> deleteIAMServiceAccountOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  // With --yes the question is not asked at all. Declining it returns success before anything is
  // deleted, so the result alone does not tell a declined deletion from a finished one.
  if (!yes && !AskToGoOn(factory_)) return {};
  return iamserviceaccount::Delete(factory_.Logger(), factory_.Config(), args[0], name, namespace_,
                                   factory_.Streams().out);
}

void getIAMServiceAccountOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  f.StringVar(&name, "name", "", "", "Name of the service account");
  // The default is empty here, not "default" as in create and delete, so a lookup without the flag
  // does not name a namespace.
  f.StringVar(&namespace_, "namespace", "", "", "Namespace in which service account resides");
  f.BoolVar(&status, "status", "", false, "Status information of the service account created");
}

utils::Result<void> getIAMServiceAccountOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  auto reply = iamserviceaccount::Get(factory_.Logger(), factory_.Config(), args[0], name, namespace_, status);
  if (!reply) return std::unexpected(reply.error());
  // The reply arrives as text and is parsed before anything is written, so a malformed one yields
  // an error and no partial output.
  auto list = utils::json::Parse(*reply);
  if (!list) return std::unexpected(list.error());
  auto& out = factory_.Streams().out;
  // JSON and YAML show the full parsed reply; the choice of columns below affects only the table.
  if (PrintedAsJsonOrYaml(cmd, *list, out)) return {};
  printer::PrintView(status ? cluster::kIAMServiceAccountStatusView : cluster::kIAMServiceAccountView, *list, out);
  return {};
}

void createIdentityMappingOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  f.StringVar(&arn, "arn", "", "", "The ARN of the IAM user/role to add");
  // A lookup sends only the cluster and the ARN, so the flags that describe a new mapping are left
  // out for get.
  if (!get_) {
    f.StringSliceVar(&group, "group", "", {}, "The list of kubenetes groups to map the user/role to");
    f.StringVar(&username, "username", "", "", "The user name within Kubernetes to map to the IAM user");
  }
  f.StringVar(&account, "account", "", "", "The IAM account id to add");
}

utils::Result<void> createIdentityMappingOptions::Validate(cli::Command&, const std::vector<std::string>&) {
  // An empty ARN is accepted, as in a call that gives only --account; the form is checked only
  // when there is a value.
  if (!arn.empty()) {
    if (auto ok = CheckARN(arn); !ok) return utils::Fail(Sprintf("Input arn '%s' is not valid: %s", arn, ok.error().Text()));
  }
  return {};
}

utils::Result<void> createIdentityMappingOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  auto& out = factory_.Streams().out;
  // Create ends here; everything below serves get, whose reply still has to be parsed and printed.
  if (!get_) {
    return iamidentitymapping::Create(factory_.Logger(), factory_.Config(), args[0], arn, username, group, account, out);
  }
  auto reply = iamidentitymapping::Get(factory_.Logger(), factory_.Config(), args[0], arn);
  if (!reply) return std::unexpected(reply.error());
  auto mappings = utils::json::Parse(*reply);
  if (!mappings) return std::unexpected(mappings.error());
  if (PrintedAsJsonOrYaml(cmd, *mappings, out)) return {};
  // A reply without a list of arns or accounts shows empty tables.
  const Json none = Json::array();
  // Returns a reference to the list in the reply or to none, so nothing is copied; both outlive
  // the two prints. The contains test must come first, because indexing a non-const JSON object
  // with a missing key would insert a null under it.
  auto member = [&](const char* key) -> const Json& {
    return mappings->is_object() && mappings->contains(key) ? (*mappings)[key] : none;
  };
  printer::PrintView(cluster::kIdentityMappingView, member("arns"), out);
  printer::PrintView(cluster::kIdentityMappingAccountView, member("accounts"), out);
  return {};
}

void deleteIdentityMappingOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  f.StringVar(&arn, "arn", "", "", "ID of role/user ARN");
  f.StringVar(&account, "account", "", "", "IAM account to be deleted");
  f.BoolVar(&yes, "yes", "y", false, "Answer yes to all questions");
}

utils::Result<void> deleteIdentityMappingOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  // As for service accounts, declining counts as success and no call is made.
  if (!yes && !AskToGoOn(factory_)) return {};
  return iamidentitymapping::Delete(factory_.Logger(), factory_.Config(), args[0], arn, account, factory_.Streams().out);
}

void migrateAEOptions::AddFlags(cli::Command& cmd) {
  // The default is one of the two values that Validate accepts, so the command works without the
  // flag.
  cmd.Flags().StringVar(&targetAuthenticationMode, "target-authentication-mode", "", "API_AND_CONFIG_MAP",
                        "specify target authentication mode");
}

utils::Result<void> migrateAEOptions::Validate(cli::Command&, const std::vector<std::string>&) {
  // The match is exact and case-sensitive: "API" passes and "api" is refused.
  if (targetAuthenticationMode != "API_AND_CONFIG_MAP" && targetAuthenticationMode != "API")
    return utils::Fail(Sprintf("%s must be one of <API_AND_CONFIG_MAP, API>", "target-authentication-mode"));
  return {};
}

utils::Result<void> migrateAEOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  auto migrated = accessentry::MigrateToAccessEntry(ReadGlobalOptions(cmd).Debug, factory_.Logger(), factory_.Config(), args[0],
                                                    targetAuthenticationMode, factory_.Clock(), factory_.Streams().out);
  // Passes the error on in Run's own result type; Run has no value to return, so a success is
  // reduced to "no error".
  if (!migrated) return std::unexpected(migrated.error());
  return {};
}

void migratePIOptions::AddFlags(cli::Command& cmd) {
  // True by default, so the removal is something the user opts out of: only an explicit false for
  // this flag sends false to the migration.
  cmd.Flags().BoolVar(&remove_oidc, "remove-oidc-provider", "", true,
                      "flag to remove existing oidc provider in trust policy");
}

utils::Result<void> migratePIOptions::Run(cli::Command&, const std::vector<std::string>& args) {
  auto migrated = podidentityassociation::Migrate(factory_.Logger(), factory_.Config(), args[0], remove_oidc,
                                                  factory_.Clock(), factory_.Streams().out);
  if (!migrated) return std::unexpected(migrated.error());
  return {};
}

void createCordonOptions::AddFlags(cli::Command& cmd) {
  auto& f = cmd.Flags();
  // The cluster has to come from a flag, because the single positional argument is the node's
  // name.
  f.StringVar(&cluster_name, "cluster", "", "", "Cluster name");
  // Compares with the exact text that createDrainOptions passes to the constructor; if the two
  // differ, drain loses these flags.
  if (action_ == "drain") {
    f.BoolVar(&ignore_daemonsets, "ignore-daemonsets", "", false,
              "By default, this is set to false. Use this option to ignore DaemonSet-managed pods during the drain "
              "operation.");
    f.BoolVar(&delete_emptydir_data, "delete-emptydir-data", "", false,
              "By default, this is set to false. Use this option to continue the drain operation even if there are "
              "pods using emptyDir.");
    f.Int64Var(&grace_period, "grace-period", "", -1,
               "By default, this is set to -1. Use this option to give pods a specific amount of time (e.g., 30 "
               "seconds) to shut down cleanly before they are forcefully killed.");
    f.BoolVar(&force, "force", "", false,
              "By default, this is set to false. Use this option to forcefully evict such pods, which may not be "
              "automatically rescheduled, but are necessary to remove when draining the node.");
  }
  (void)cmd.MarkFlagRequired("cluster");
}

utils::Result<void> createCordonOptions::Run(cli::Command& cmd, const std::vector<std::string>& args) {
  pelvo::NodeActionRequest req;
  req.cluster = cluster_name;
  req.node = args[0];
  req.action = action_;
  // Filled in for all three actions. Cordon and uncordon have no flags for these four fields, so
  // they send the header's defaults: false three times and a grace period of -1.
  req.ignore_daemonsets = ignore_daemonsets;
  req.delete_emptydir_data = delete_emptydir_data;
  req.force = force;
  req.grace_period = grace_period;
  return pelvo::CreateNodeAction(ReadGlobalOptions(cmd).Debug, factory_.Logger(), factory_.Config(), req, factory_.Streams().out);
}

}  // namespace tkctl::commands
