// Bare-metal (Pelvo) clusters from a cluster file of the older form: the file's reading, the
// creation of the cluster record, the node work from the operator's machine (credential
// files, the installer bundle for each node's architecture from the configured environment's
// publishing location, copy and installer run over SSH, one task per node), the approval,
// host-name check and configuration of the registered nodes, and the provisioning request.
// The update of a running cluster from such a file (update_form.h) shares the file record,
// the host-name check and the node changes.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/runtime/log/log.h"
#include "pkg/services/config/config.h"
#include "pkg/infra/pelvo/node_ops.h"
#include "pkg/infra/wait/ticker.h"
#include "proto/models/cluster.rec.h"
#include "proto/models/edge.rec.h"
#include "utils/error.h"

namespace tkctl::pelvo {

struct PelvoStorageClass {
  std::string name;
  std::string storagePath;
};

struct PelvoNodeConfig {
  std::string hostname{};
  std::string ipAddress{};
  std::string ipv6Address{};
  std::string sshPrivateKeyPath{};
  std::string sshPort{};
  std::string sshUserName{};
  std::string networkInterface{};
  std::string storageDeviceLocation{};
  std::vector<std::string> roles{};
};

// The older cluster file (keys case-sensitive, others ignored; a scalar given for a text key
// is taken as written).
struct ClusterPELVOYamlConfig {
  std::string kind;
  std::string name;     // metadata.name
  std::string project;  // metadata.project (a project name)
  std::map<std::string, std::string> labels;
  std::string type;  // spec.type
  std::string blueprint;
  std::string blueprintversion;
  bool selfHosted = false;
  std::string location;
  std::string k8sVersion;
  std::string operatingSystem;
  bool highAvailability = false;
  std::string defaultStorageClass;
  std::vector<PelvoStorageClass> storageClasses;
  bool dedicatedMastersEnabled = false;
  std::vector<PelvoNodeConfig> nodes;
  bool proxyEnabled = false;
  std::string httpProxy, httpsProxy, noProxy, rootCA;
};

utils::Result<ClusterPELVOYamlConfig> ReadClusterPELVOYaml(std::string_view bytes);
// The same, then kind "Cluster" and type "pelvo" required (exactly).
utils::Result<ClusterPELVOYamlConfig> ReadPelvoClusterFile(std::string_view bytes, log::Logger& logger);

// Everything the flows run on besides the platform: the node operations' settings (SSH,
// clock, output, approval and download bounds), the configuration the requests are signed
// with (set by the caller), where the bundles are published, the pauses and the waits
// (whose logger the flows log on).
struct OlderFormEnv {
  OpsEnv ops{};
  const config::Config* config = nullptr;
  // Base URL of the installer bundles, ending in "/"; empty: the publishing location of
  // the configured profile.
  std::string bundle_base{};
  std::chrono::seconds settle{60};          // after the installer runs
  std::chrono::seconds upgrade_every{30};   // the update's upgrade poll
  int upgrade_polls = 240;                  // two hours at the standard pace
  wait::Options wait{};
};

// The flow of `create cluster` for an older-form file; project: the id chosen by the
// command (a project named in the file replaces it).
utils::Result<void> pelvoClusterConfigFileV2(const OlderFormEnv& env, std::string_view bytes,
                                             const std::string& project, bool force, bool wait);

// Every registered node must be in the file: "%s  Hostname does not match. Please update
// hostname in spec file. ".
utils::Result<void> CheckHostNamesV2(const models::ClusterDetails& cluster, const ClusterPELVOYamlConfig& file);
// Every node's key file must exist: "SSHKeyfile %s not exist for Node of %s".
utils::Result<void> CheckNodesConfigsV2(const ClusterPELVOYamlConfig& file);
// The storage-class map of the file's default class, each path taken from the entry of
// that name; a class the file does not list is refused.
utils::Result<std::map<std::string, std::string>> StorageClassMap(const ClusterPELVOYamlConfig& file);
// The node record changed from its file node: roles, storage device and, for a node that
// reports several interfaces, the one named by the file (else one of them) as its only
// interface and private address.
models::Node ConfigureFromFile(const models::Node& node, const PelvoNodeConfig& file_node);

// The bundle of the node's architecture ("uname -m" over SSH).
utils::Result<std::string> NodeBundle(const OlderFormEnv& env, const PelvoNodeConfig& node);
// Downloads the bundle into the working directory: one more try, announced, after a failed one.
utils::Result<void> DownloadBundle(const OlderFormEnv& env, const std::string& bundle);
// Writes "<name>-credentials.pem" and "<name>-passphrase.txt" (owner-only); returns their names.
utils::Result<std::pair<std::string, std::string>> WriteCredentialFiles(const std::string& name,
                                                                        const std::string& cert,
                                                                        const std::string& passphrase);

}  // namespace tkctl::pelvo
