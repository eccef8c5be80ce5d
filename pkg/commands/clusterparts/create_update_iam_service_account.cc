// `create iam-service-account` and `update iam-service-account`: an IAM service account of
// an EKS cluster (the one argument) with its policies (ARNs or a JSON or YAML document),
// permissions boundary and tags; creation also takes labels, annotations and a role-only
// switch. One options type serves both: the update leaves those three flags out.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pkg/commands/clusterparts/common.h"
#include "pkg/commands/registry.h"
#include "pkg/infra/iamserviceaccount/iamserviceaccount.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "utils/yaml/yaml.h"

namespace tkctl::commands {
namespace {

using utils::gofmt::Sprintf;
using Json = nlohmann::ordered_json;

// The extension of a file name: from the last "." of its final element ("" when none).
std::string Extension(const std::string& path) {
  // The dot must come after the last separator of either style. "a.b/policy.json" gives ".json",
  // "a.b/policy" gives "", and a file named just ".json" gives ".json".
  const size_t dot = path.rfind('.');
  const size_t sep = path.find_last_of("/\\");
  if (dot == std::string::npos || (sep != std::string::npos && sep > dot)) return "";
  return path.substr(dot);
}

// The policy document of a JSON or YAML file, as an object.
utils::Result<Json> ReadPolicyDocument(const std::string& path) {
  // With an error code the call does not throw; a path whose status cannot be read is reported as
  // not existing.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return utils::Fail(Sprintf("policy document file %s does not exist", path));
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open sets the stream's fail bit without its end-of-file bit, and this test catches
  // that. An empty file passes here and is left to the parser.
  if (!in.good() && !in.eof())
    return utils::Fail(Sprintf("error reading policy document file %s: %s", path, std::strerror(errno)));
  // The extension alone picks the parser, and the comparison is case-sensitive, so ".JSON" is
  // refused.
  const std::string ext = Extension(path);
  // Starts as a failure only because a value is needed; each branch below either replaces it or
  // returns.
  utils::Result<Json> doc = utils::Fail("");
  // Both formats take the path and then the cause, so the two checks after the branches can share
  // them.
  utils::gofmt::CheckedFormat<std::string, std::string> failure;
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
  // Text can parse and still not be a policy object: a JSON file holding [1] is refused here.
  if (!doc->is_object()) return utils::Fail(Sprintf(failure, path, "the document is not a mapping"));
  return doc;
}

// Creates or updates an IAM service account, as update_ decides. Validate reads the policy file
// into policyDocument and Run only passes it on, so Run needs Validate to have gone first.
class createIAMServiceAccountOptions : public FactoryOptions {
 public:
  explicit createIAMServiceAccountOptions(Factory& factory, bool update = false)
      : FactoryOptions(factory), update_(update) {}
  void AddFlags(cli::Command& cmd) override {
    auto& f = cmd.Flags();
    f.StringVar(&name, "name", "", "", "Name of the service account");
    f.StringVar(&namespace_, "namespace", "", "default", "Namespace in which service account would reside");
    f.StringSliceVar(&policyARNs, "policy-arn", "", {}, "Policy ARNs to be associated with the service account");
    f.StringVar(&policyDocumentFileName, "policy-document", "", "", "Policy document to be associated with the service account");
    (void)f.SetAnnotationFileExt("policy-document", {"json", "yml", "yaml"});
    // On update these flags do not exist, so their fields keep their defaults, and Run does not
    // pass them to Update.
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
  // The policy ARNs or document (read here), and every ARN given, are checked.
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>&) override {
    // ARNs and a document may be given together; only the lack of both is refused.
    if (policyARNs.empty() && policyDocumentFileName.empty())
      return utils::Fail(Sprintf("at least one of '%s' or '%s; should be specified", "policy-arn", "policy-document"));
    for (const auto& arn : policyARNs)
      if (auto ok = CheckFlagARN(arn, "policy arn '%s' is not valid: %s"); !ok) return ok;
    if (!policyDocumentFileName.empty()) {
      // Reading the file here makes a missing or malformed document fail before any service call.
      auto doc = ReadPolicyDocument(policyDocumentFileName);
      if (!doc) return std::unexpected(doc.error());
      policyDocument = std::move(*doc);
    }
    // The result of this check is returned directly, so a new check has to be placed above it.
    if (!permissionsBoundary.empty())
      return CheckFlagARN(permissionsBoundary, "permissions boundary arn '%s' is not valid: %s");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& out = factory_.Call(cmd).Out;
    if (update_) {
      return iamserviceaccount::Update(factory_.Logger(), factory_.Config(), args[0], name, namespace_, policyARNs,
                                       policyDocument, permissionsBoundary, tags, out);
    }
    return iamserviceaccount::Create(factory_.Logger(), factory_.Config(), args[0], name, namespace_, policyARNs,
                                     policyDocument, permissionsBoundary, labels, annotations, tags, roleOnly, out);
  }

 private:
  // Fixed at construction, and read by both AddFlags and Run so that the flags offered match the
  // call made.
  bool update_;
  // The trailing underscore is needed because namespace is a C++ keyword.
  std::string name, namespace_, policyDocumentFileName, permissionsBoundary;
  std::vector<std::string> policyARNs;
  // Starts as an empty object because a default JSON value is null; with ARNs alone, Run passes
  // {}.
  nlohmann::ordered_json policyDocument = nlohmann::ordered_json::object();
  std::map<std::string, std::string> labels, annotations, tags;
  bool roleOnly = false;
};

// Gives the registration a type that is built from the factory alone, with the update switch
// already set.
class updateIAMServiceAccountOptions : public createIAMServiceAccountOptions {
 public:
  explicit updateIAMServiceAccountOptions(Factory& factory) : createIAMServiceAccountOptions(factory, true) {}
};

TKCTL_REGISTER_OPTIONS(createIAMServiceAccountOptions);
TKCTL_REGISTER_OPTIONS(updateIAMServiceAccountOptions);

}  // namespace
}  // namespace tkctl::commands
