// The update of a running bare-metal (Pelvo) cluster from an older-form cluster file: the
// Kubernetes upgrade the file asks for (followed, within a bound, until it ends), the
// configuration (and, on a ready cluster, provisioning) of the file's registered nodes that
// are not ready yet, and the installation of the file's nodes the cluster does not know,
// one after another, by the procedure of cluster creation.
#pragma once

#include <string>

#include "pkg/infra/pelvo/older_form.h"
#include "utils/error.h"

namespace tkctl::pelvo {

// path: the cluster file; project: the id chosen by the command (a project named in the
// file replaces it).
utils::Result<void> UpdatepelvoClusterConfigFile(const OlderFormEnv& env, const std::string& path,
                                                 const std::string& project, bool force);

// One new node: credential files, its bundle, copy, installer run, the pause, approval of
// the nodes without a host name (unless the cluster approves by itself), the host-name
// check, configuration and provisioning.
utils::Result<void> SingleNodeWork(const OlderFormEnv& env, const models::ClusterDetails& cluster,
                                   const std::string& project, bool force, const PelvoNodeConfig& node,
                                   const ClusterPELVOYamlConfig& file);

// The project of the file (metadata.project resolved, else project) after the blueprint
// of the file (empty: "default") passed the published check.
utils::Result<std::string> CheckFileBlueprint(const OlderFormEnv& env, ClusterPELVOYamlConfig& file,
                                              const std::string& project);

}  // namespace tkctl::pelvo
