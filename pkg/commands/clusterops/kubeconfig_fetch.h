// The calling user's kubeconfig from the platform, optionally for one cluster and with a
// default namespace: the decoded file text, or the transport's or decoder's error.
#pragma once

#include <string>

#include "pkg/runtime/cli/command.h"
#include "pkg/services/config/config.h"
#include "utils/error.h"

namespace tkctl::commands::clusterops {

// GET /v2/ostrel/kubeconfig/user?<namespace, opts.selector as form values>.
utils::Result<std::string> FetchUserKubeconfig(const config::Config& cfg, const std::string& ns,
                                               const std::string& cluster);
// The flags of `kubeconfig download` and `download kubeconfig`: --namespace (-n), --cluster
// and --to-file (-f).
void AddKubeconfigFlags(cli::Command& cmd, std::string* ns, std::string* cluster, std::string* to_file);
// The base64 "data" member of a download reply, decoded.
utils::Result<std::string> DownloadData(const std::string& body);

}  // namespace tkctl::commands::clusterops
