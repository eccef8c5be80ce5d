// Files the platform generates: the user's kubeconfig (`download kubeconfig`), a cluster's
// support bundle, its cluster configuration (`download clusterconfig`, `get cluster
// config`) and the bootstrap manifest of an imported cluster. Files asked for with
// --to-file hold credentials: they are written owner-only through a temporary file that is
// renamed into place.
#include <map>
#include <string>
#include <vector>

#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/v3/v3.h"
#include "pkg/commands/clusterops/common.h"
#include "pkg/commands/clusterops/kubeconfig_fetch.h"
#include "pkg/commands/project_flag.h"
#include "pkg/commands/registry.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/runtime/record/json.h"
#include "proto/models/replies.rec.h"
#include "utils/gofmt/gofmt.h"
#include "utils/safefile.h"
#include "utils/url.h"

namespace tkctl::commands::clusterops {

using utils::gofmt::Sprintf;

utils::Result<std::string> DownloadData(const std::string& body) {
  models::FileDownload file;
  if (auto read = file.UnmarshalJSON(body); !read) return std::unexpected(read.error());
  return record::json::Unbase64(file.Data);
}

void AddKubeconfigFlags(cli::Command& cmd, std::string* ns, std::string* cluster, std::string* to_file) {
  cmd.Flags().StringVar(ns, "namespace", "n", "", "Set the default namespace for the kubeconfig");
  cmd.Flags().StringVar(cluster, "cluster", "", "", "Set the cluster to get kubeconfig for a specific cluster");
  cmd.Flags().StringVar(to_file, "to-file", "f", "", "File location to download the kubeconfig to");
}

utils::Result<std::string> FetchUserKubeconfig(const config::Config& cfg, const std::string& ns,
                                               const std::string& cluster) {
  std::multimap<std::string, std::string> query;
  if (!ns.empty()) query.emplace("namespace", ns);
  if (!cluster.empty()) query.emplace("opts.selector", Sprintf("corvane/clusterName=%s", cluster));
  auto reply = cfg.GetAppAuthProfile().AuthAndRequestWithHeadersFullResponse(
      "/v2/ostrel/kubeconfig/user?" + utils::EncodeQuery(query), "GET", std::nullopt, {});
  if (!reply) return std::unexpected(reply.error());
  return DownloadData(reply->body);
}

namespace {

// The download written to `to_file` (then "<what> downloaded to file - <file>" said) or,
// without one, printed.
utils::Result<void> SaveOrPrint(std::ostream& out, const std::string& to_file, const std::string& content,
                                const char* what, const char* store_failed) {
  if (to_file.empty()) {
    out << content << "\n";
    return {};
  }
  if (!utils::WriteFileAtomic(to_file, content)) return utils::Fail(store_failed);
  out << what << " downloaded to file - " << to_file << "\n";
  return {};
}

class DownloadKubeconfigOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override { AddKubeconfigFlags(cmd, &namespace_, &cluster_, &to_file_); }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>&) override {
    auto& log = factory_.Logger();
    log.Info(Sprintf("Start [%s]", cmd.CommandPath()));
    auto kubeconfig = FetchUserKubeconfig(factory_.Config(), namespace_, cluster_);
    if (!kubeconfig) return utils::Fail("failed to get kubeconfig");
    if (auto saved = SaveOrPrint(factory_.Call(cmd).Out, to_file_, *kubeconfig, "kubeconfig",
                                 "Failed to store the downloaded kubeconfig file ");
        !saved)
      return saved;
    log.Info(Sprintf("End [%s]", cmd.CommandPath()));
    return {};
  }

 private:
  std::string namespace_, cluster_, to_file_;
};

class DownloadSupportBundleOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&to_file_, "to-file", "f", "", "File location to download the supportbundle to");
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto& log = factory_.Logger();
    log.Info(Sprintf("Start [%s]", cmd.CommandPath()));
    const std::string suffix = ".tar.gz";
    if (!to_file_.empty() &&
        (to_file_.size() < suffix.size() || to_file_.compare(to_file_.size() - suffix.size(), suffix.size(), suffix) != 0))
      return utils::Fail("file extension other than tar.gz not supported");
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto reply = factory_.Config().GetAppAuthProfile().AuthAndRequestWithHeadersFullResponse(
        "/v2/infra/project/" + utils::PathSegment(*project) + "/cluster/" + utils::PathSegment(args[0]) +
            "/downloadsupportbundle",
        "GET", std::nullopt, {});
    if (!reply) return utils::Fail("failed to get supportbundle");
    models::FileDownload file;
    if (!file.UnmarshalJSON(reply->body)) return utils::Fail("failed to get supportbundle data");
    auto bundle = record::json::Unbase64(file.Data);
    if (!bundle) return utils::Fail("failed to decode supportbundle");
    if (auto saved = SaveOrPrint(factory_.Call(cmd).Out, to_file_, *bundle, "supportbundle",
                                 "failed to store the downloaded supportbundle file ");
        !saved)
      return saved;
    log.Info(Sprintf("End [%s]", cmd.CommandPath()));
    return {};
  }

 private:
  std::string to_file_;
};

class DownloadClusterConfigOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  void AddFlags(cli::Command& cmd) override {
    cmd.Flags().StringVar(&to_file_, "to-file", "f", "", "File location to download the cluster config to");
  }
  utils::Result<void> Validate(cli::Command&, const std::vector<std::string>& args) override {
    if (args.size() != 1) return utils::Fail("provide cluster name to download cluster config");
    return {};
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto text = cluster::GetClusterConfig(factory_.Config(), args[0], *project);
    if (!text) return std::unexpected(text.error());
    if (!to_file_.empty()) {
      if (!utils::WriteFileAtomic(to_file_, *text)) return utils::Fail("failed to store the downloaded cluster config file ");
      factory_.Call(cmd).Out << "\ncluster config downloaded to file - " << to_file_;
    } else {
      auto& out = factory_.Call(cmd).Out;
      out << *text;
      if (!out) return utils::Fail("write of the cluster config failed");
    }
    factory_.Logger().Info(Sprintf("End [%s]", cmd.CommandPath()));
    return {};
  }

 private:
  std::string to_file_;
};

class GetClusterConfigOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  // The command refuses the global output flag, so its help does not offer it: the flag is
  // hidden, then the parent's help is shown for this command (and the flag shown again for
  // any help after it).
  void AddFlags(cli::Command& cmd) override {
    cmd.HelpFunc = [](cli::Command& shown, const cli::Args& args) {
      cli::Flag* output = shown.Flags().Lookup("output");
      const bool was_hidden = output != nullptr && output->hidden;
      if (output != nullptr) output->hidden = true;
      if (shown.Parent() != nullptr) {
        shown.Parent()->GetHelpFunc()(shown, args);
      } else {
        cli::DefaultHelp(shown, args);
      }
      if (output != nullptr) output->hidden = was_hidden;
    };
  }
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    if (OutputGiven(cmd)) return utils::Fail("output flag is not supported");
    if (auto n = cli::ExactArgs(1)(cmd, args); !n) return n;
    if (V3Given(cmd)) {
      const std::string project = factory_.Config().ProjectName;
      if (project.empty()) return utils::Fail("project name found empty");
      return cluster::GetV3ClusterConfig(factory_.Call(cmd), project, args[0]);
    }
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto text = cluster::GetClusterConfig(factory_.Config(), args[0], *project);
    if (!text) return std::unexpected(text.error());
    auto& out = factory_.Call(cmd).Out;
    out << *text;
    if (!out) return utils::Fail("write of the cluster config failed");
    return {};
  }
};

class GetClusterBootstrapOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command& cmd, const std::vector<std::string>& args) override {
    auto project = commands::GetProjectIdFromFlagAndConfig(factory_, cmd);
    if (!project) return std::unexpected(project.error());
    auto manifest = cluster::GetBootstrapFile(factory_.Config(), args[0], *project);
    if (!manifest) return std::unexpected(manifest.error());
    factory_.Call(cmd).Out << *manifest << "\n";
    return {};
  }
};

// Only groups the credential downloads of the node-provisioning commands below it.
class DownloadClusterOptions : public FactoryOptions {
 public:
  using FactoryOptions::FactoryOptions;
  utils::Result<void> Run(cli::Command&, const std::vector<std::string>&) override { return {}; }
};

TKCTL_REGISTER_OPTIONS(DownloadKubeconfigOptions);
TKCTL_REGISTER_OPTIONS(DownloadSupportBundleOptions);
TKCTL_REGISTER_OPTIONS(DownloadClusterConfigOptions);
TKCTL_REGISTER_OPTIONS(GetClusterConfigOptions);
TKCTL_REGISTER_OPTIONS(GetClusterBootstrapOptions);
TKCTL_REGISTER_OPTIONS(DownloadClusterOptions);

}  // namespace
}  // namespace tkctl::commands::clusterops
