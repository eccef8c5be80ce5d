#include "pkg/infra/pelvo/older_form.h"

#include "pkg/infra/pelvo/update_form.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/register.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/clusterctl/distribute.h"
#include "pkg/infra/clusterctl/readers.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/wait/waits.h"
#include "utils/gofmt/gofmt.h"
#include "utils/strings.h"

namespace tkctl::pelvo {
namespace {

using clusterctl::Doc;
using clusterctl::Section;
using clusterctl::Text;
using clusterctl::Value;
using utils::gofmt::Sprintf;

bool Bool(const Value* section, const char* key) {
  if (section == nullptr) return false;
  auto it = section->find(key);
  return it != section->end() && it->is_boolean() && it->get<bool>();
}

const Value* List(const Value* section, const char* key) {
  if (section == nullptr) return nullptr;
  auto it = section->find(key);
  return it != section->end() && it->is_array() ? &*it : nullptr;
}

// Runs one task per item at the same time and waits for all; the errors by position.
template <class T, class F>
std::vector<utils::Result<void>> RunTasks(const std::vector<T>& items, F task) {
  std::vector<utils::Result<void>> results(items.size());
  std::vector<std::thread> threads;
  threads.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    threads.emplace_back([&, i] { results[i] = task(items[i]); });
  }
  for (auto& t : threads) t.join();
  return results;
}

}  // namespace

utils::Result<ClusterPELVOYamlConfig> ReadClusterPELVOYaml(std::string_view bytes) {
  auto doc = clusterctl::FirstDocument(bytes);
  if (!doc) return std::unexpected(doc.error());
  if (!doc->value.is_object() && !doc->value.is_null()) return utils::Fail("yaml: the document is not a mapping");
  ClusterPELVOYamlConfig c;
  const Value* top = doc->value.is_object() ? &doc->value : nullptr;
  c.kind = Text(*doc, top, "", "kind");
  auto md = top ? Section(*top, "metadata") : utils::Result<const Value*>(nullptr);
  if (!md) return std::unexpected(md.error());
  c.name = Text(*doc, *md, "/metadata", "name");
  c.project = Text(*doc, *md, "/metadata", "project");
  if (*md != nullptr) {
    auto labels = Section(**md, "labels");
    if (!labels) return std::unexpected(labels.error());
    if (*labels != nullptr) {
      for (auto it = (*labels)->begin(); it != (*labels)->end(); ++it) {
        c.labels[it.key()] = Text(*doc, *labels, "/metadata/labels", it.key().c_str());
      }
    }
  }
  auto spec = top ? Section(*top, "spec") : utils::Result<const Value*>(nullptr);
  if (!spec) return std::unexpected(spec.error());
  c.type = Text(*doc, *spec, "/spec", "type");
  c.blueprint = Text(*doc, *spec, "/spec", "blueprint");
  c.blueprintversion = Text(*doc, *spec, "/spec", "blueprintversion");
  c.selfHosted = Bool(*spec, "selfHosted");
  if (*spec != nullptr) {
    auto proxy = Section(**spec, "proxySettings");
    if (!proxy) return std::unexpected(proxy.error());
    c.proxyEnabled = Bool(*proxy, "enabled");
    c.httpProxy = Text(*doc, *proxy, "/spec/proxySettings", "httpProxy");
    c.httpsProxy = Text(*doc, *proxy, "/spec/proxySettings", "httpsProxy");
    c.noProxy = Text(*doc, *proxy, "/spec/proxySettings", "noProxy");
    c.rootCA = Text(*doc, *proxy, "/spec/proxySettings", "rootCA");
    auto config = Section(**spec, "config");
    if (!config) return std::unexpected(config.error());
    const Value* cfg = *config;
    c.location = Text(*doc, cfg, "/spec/config", "location");
    c.k8sVersion = Text(*doc, cfg, "/spec/config", "k8sVersion");
    c.operatingSystem = Text(*doc, cfg, "/spec/config", "operatingSystem");
    c.highAvailability = Bool(cfg, "highAvailability");
    c.defaultStorageClass = Text(*doc, cfg, "/spec/config", "defaultStorageClass");
    c.dedicatedMastersEnabled = Bool(cfg, "dedicatedMastersEnabled");
    if (const Value* classes = List(cfg, "storageClasses")) {
      for (size_t i = 0; i < classes->size(); ++i) {
        const std::string at = utils::yaml::PointerTo("/spec/config/storageClasses", i);
        const Value* e = (*classes)[i].is_object() ? &(*classes)[i] : nullptr;
        c.storageClasses.push_back({Text(*doc, e, at, "name"), Text(*doc, e, at, "storagePath")});
      }
    }
    if (const Value* nodes = List(cfg, "nodes")) {
      for (size_t i = 0; i < nodes->size(); ++i) {
        const std::string at = utils::yaml::PointerTo("/spec/config/nodes", i);
        const Value* n = (*nodes)[i].is_object() ? &(*nodes)[i] : nullptr;
        PelvoNodeConfig node{Text(*doc, n, at, "hostname"),          Text(*doc, n, at, "ipAddress"),
                             Text(*doc, n, at, "ipv6Address"),       Text(*doc, n, at, "sshPrivateKeyPath"),
                             Text(*doc, n, at, "sshPort"),           Text(*doc, n, at, "sshUserName"),
                             Text(*doc, n, at, "networkInterface"),  Text(*doc, n, at, "storageDeviceLocation"),
                             {}};
        if (const Value* roles = List(n, "roles")) {
          for (size_t r = 0; r < roles->size(); ++r) {
            node.roles.push_back((*roles)[r].is_string() ? (*roles)[r].get<std::string>() : (*roles)[r].dump());
          }
        }
        c.nodes.push_back(std::move(node));
      }
    }
  }
  return c;
}

utils::Result<void> CheckHostNamesV2(const models::ClusterDetails& cluster, const ClusterPELVOYamlConfig& file) {
  for (const auto& node : cluster.Nodes) {
    bool found = false;
    for (const auto& f : file.nodes) found = found || f.hostname == node.NodeData.Hostname;
    if (!found) {
      return utils::Fail(
          Sprintf("%s  Hostname does not match. Please update hostname in spec file. ", node.NodeData.Hostname));
    }
  }
  return {};
}

utils::Result<void> CheckNodesConfigsV2(const ClusterPELVOYamlConfig& file) {
  for (const auto& n : file.nodes) {
    std::error_code ec;
    if (!std::filesystem::exists(n.sshPrivateKeyPath, ec)) {
      return utils::Fail(Sprintf("SSHKeyfile %s not exist for Node of %s", n.sshPrivateKeyPath, n.hostname));
    }
  }
  return {};
}

utils::Result<std::map<std::string, std::string>> StorageClassMap(const ClusterPELVOYamlConfig& file) {
  std::vector<std::string> wanted;
  if (file.defaultStorageClass == "HostPath") wanted = {"HostPath"};
  else if (file.defaultStorageClass == "GlusterFs") wanted = {"GlusterFs", "HostPath"};
  else if (file.defaultStorageClass == "rook-ceph") wanted = {"rook-ceph"};
  std::map<std::string, std::string> out;
  for (const auto& name : wanted) {
    const PelvoStorageClass* entry = nullptr;
    for (const auto& sc : file.storageClasses) {
      if (sc.name == name && entry == nullptr) entry = &sc;
    }
    if (entry == nullptr) {
      return utils::Fail(Sprintf("storage class %s is needed by defaultStorageClass %s but not listed in storageClasses",
                                 name, file.defaultStorageClass));
    }
    out[name] = entry->storagePath;
  }
  return out;
}

models::Node ConfigureFromFile(const models::Node& node, const PelvoNodeConfig& file_node) {
  models::Node out = node;
  auto& d = out.NodeData;
  d.Roles = file_node.roles;
  d.StorageDeviceLoc = file_node.storageDeviceLocation;
  if (d.Ipv4InterfacesAll.size() > 1) {
    auto it = d.Ipv4InterfacesAll.find(file_node.networkInterface);
    if (it == d.Ipv4InterfacesAll.end()) it = d.Ipv4InterfacesAll.begin();
    d.Ipv4Interface = {{it->first, it->second}};
    d.PrivateIp = it->second;
  }
  return out;
}

utils::Result<std::string> NodeBundle(const OlderFormEnv& env, const PelvoNodeConfig& node) {
  auto conn = clusterctl::DialNode(env.ops.node, node.ipAddress, node.sshPort, node.sshPrivateKeyPath,
                                   node.sshUserName, env.ops.dial, "Failed to dial");
  if (!conn) return std::unexpected(conn.error());
  auto arch = clusterctl::RunNodeStep(env.ops.node, *conn, "uname -m",
                                      {"failed to create session", "error while reading the architecture: ", "\n"});
  if (!arch) return std::unexpected(arch.error());
  while (!arch->empty() && (arch->back() == '\n' || arch->back() == '\r')) arch->pop_back();
  std::string bundle = clusterctl::GetQuillopFileName(*arch, "linux", env.ops.node);
  if (bundle.empty()) return utils::Fail(Sprintf("no installer bundle for the architecture %q of node %s", *arch, node.hostname));
  return bundle;
}

utils::Result<void> DownloadBundle(const OlderFormEnv& env, const std::string& bundle) {
  const std::string base = env.bundle_base.empty()
                               ? "https://" + clusterctl::HostsOfProfile(*env.config).download + "/publish/"
                               : env.bundle_base;
  auto got = DownloadFile(env.ops, base + bundle, bundle);
  if (got) return got;
  env.ops.node.Print("downloading quillop bundle failed, retrying to download quillop bundle again.\n");
  std::error_code ec;
  std::filesystem::remove(bundle, ec);
  got = DownloadFile(env.ops, base + bundle, bundle);
  if (!got) return utils::Fail(got.error().Wrap("downloading quillop bundle failed"));
  return got;
}

utils::Result<std::pair<std::string, std::string>> WriteCredentialFiles(const std::string& name,
                                                                        const std::string& cert,
                                                                        const std::string& passphrase) {
  // The name comes from the platform: only its last path element names the local files.
  const std::string base = std::filesystem::path(name).filename().string();
  const std::string creds = base + "-credentials.pem";
  const std::string phrase = base + "-passphrase.txt";
  if (base.empty() || base == "." || base == "..") return utils::Fail(Sprintf("error while creating file %s", creds));
  if (!createFile(creds, cert)) return utils::Fail(Sprintf("error while creating file %s", creds));
  if (!createFile(phrase, passphrase)) return utils::Fail(Sprintf("error while create file %s", phrase));
  return std::make_pair(creds, phrase);
}

namespace {

// Credential files, bundles of the nodes' architectures, then copy and install on every
// node at once. The failures of the node tasks come back by host name.
utils::Result<std::vector<std::string>> NodesWorkV2(const OlderFormEnv& env, bool force, const models::Edge& edge,
                                                    const ClusterPELVOYamlConfig& file) {
  const auto& out = env.ops.node;
  out.Print("Downloading Installer And Credentials\n");
  auto files = WriteCredentialFiles(edge.EdgeData.Name, edge.EdgeData.Cert, edge.EdgeData.Passphrase);
  if (!files) return std::unexpected(files.error());
  std::vector<utils::Result<std::string>> bundles;
  std::set<std::string> fetched;
  for (const auto& node : file.nodes) {
    auto bundle = NodeBundle(env, node);
    if (bundle && !fetched.contains(*bundle)) {
      if (auto got = DownloadBundle(env, *bundle); !got) return std::unexpected(got.error());
      fetched.insert(*bundle);
    }
    bundles.push_back(std::move(bundle));
  }
  out.Print("Coping Installer, Credentials to each nodes and also running Installer\n");
  std::vector<size_t> order(file.nodes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto results = RunTasks(order, [&](size_t i) -> utils::Result<void> {
    const auto& n = file.nodes[i];
    if (!bundles[i]) return utils::Fail(bundles[i].error());
    for (const auto& path : {*bundles[i], files->first, files->second}) {
      if (auto r = SCPFileToRemote(env.ops, n.ipAddress, n.sshPort, n.sshPrivateKeyPath, n.sshUserName, path); !r) {
        return utils::Fail(r.error().Wrap("scpFileToRemote()"));
      }
    }
    if (auto r = RunQuillop(env.ops, n.ipAddress, n.sshPort, n.sshPrivateKeyPath, n.sshUserName, file.selfHosted,
                            *bundles[i], files->first, files->second, edge.EdgeData.Name, force);
        !r) {
      return utils::Fail(r.error().Wrap("runquillop()"));
    }
    return {};
  });
  std::vector<std::string> failed;
  for (size_t i = 0; i < results.size(); ++i) {
    if (!results[i]) {
      out.Print(Sprintf("node %s: %s\n", file.nodes[i].hostname, results[i].error().Text()));
      failed.push_back(file.nodes[i].hostname);
    }
  }
  return failed;
}

}  // namespace

utils::Result<ClusterPELVOYamlConfig> ReadPelvoClusterFile(std::string_view bytes, log::Logger& logger) {
  auto file = ReadClusterPELVOYaml(bytes);
  if (!file) return file;
  // The file holds paths and names but no secret; its size stands in for its text.
  logger.Debugf("Unmarshalled struct: cluster %s with %d node(s)", file->name, static_cast<int>(file->nodes.size()));
  if (file->kind != "Cluster") {
    return utils::Fail(Sprintf("please provide a correct yaml config for resource cluster, kind was %s", file->kind));
  }
  if (file->type != "pelvo") return utils::Fail(Sprintf("cluster types in file is not pelvo, type is %s", file->type));
  return file;
}

utils::Result<std::string> CheckFileBlueprint(const OlderFormEnv& env, ClusterPELVOYamlConfig& file,
                                              const std::string& project_in) {
  if (file.blueprint.empty()) file.blueprint = "default";
  const config::Config& cfg = *env.config;
  std::string project = project_in;
  if (!file.project.empty()) {
    auto id = config::GetProjectIdByNameInConfig(cfg, file.project);
    if (!id) return std::unexpected(id.error());
    project = *id;
  }
  auto& logger = env.wait.Logger();
  logger.Debugf("check if blueprint %s is published and exists", file.blueprint);
  // A failed look-up of the global blueprints counts as a blueprint that is not global.
  auto global = blueprint::IsGlobalBlueprint(cfg, file.blueprint, project);
  if (!global || !*global) {
    auto published = blueprint::CheckPublished(cfg, file.blueprint, project);
    if (!published) return std::unexpected(published.error());
    if (!*published) {
      logger.Debugf("blueprint %s is not published", file.blueprint);
      return utils::Fail(Sprintf("blueprint %s is not published", file.blueprint));
    }
  }
  return project;
}

utils::Result<void> pelvoClusterConfigFileV2(const OlderFormEnv& env, std::string_view bytes,
                                             const std::string& project_in, bool force, bool wait) {
  auto& logger = env.wait.Logger();
  auto parsed = ReadPelvoClusterFile(bytes, logger);
  if (!parsed) return std::unexpected(parsed.error());
  ClusterPELVOYamlConfig file = std::move(*parsed);
  auto project = CheckFileBlueprint(env, file, project_in);
  if (!project) return std::unexpected(project.error());
  if (file.location.empty()) return utils::Fail("location is required");
  if (auto r = CheckNodesConfigsV2(file); !r) return r;
  auto classes = StorageClassMap(file);
  if (!classes) return std::unexpected(classes.error());

  auto reply = cluster::NewImportClusterPELVO(
      *env.config, file.name, file.blueprint, file.location, *project,
      {*classes, file.k8sVersion, file.operatingSystem, file.defaultStorageClass}, file.blueprintversion);
  if (!reply) return std::unexpected(reply.error());
  auto edge = cluster::Decode<models::Edge>(*reply);
  if (!edge) return utils::Fail(Sprintf("there was an error while json unmarshalling: %s", edge.error().Text()));
  auto& data = edge->EdgeData;
  if (file.dedicatedMastersEnabled) data.IsMasterDedicated = true;
  if (file.highAvailability) data.HaEnabled = true;
  if (file.proxyEnabled) {
    data.ProxyConfig.reset();
    auto& proxy = data.ProxyConfig.emplace();
    proxy.Enabled = true;
    proxy.HttpProxy = file.httpProxy;
    proxy.HttpsProxy = file.httpsProxy;
    proxy.NoProxy = file.noProxy;
    proxy.BootstrapCA = file.rootCA;
  }
  data.ProvisionParams["state"] = "PROVISION";
  if (auto r = cluster::NewImportClusterPELVOConfig(*env.config, *edge); !r) {
    return utils::Fail(Sprintf("while provision the cluster: %s", r.error().Text()));
  }
  if (!file.labels.empty()) {
    logger.Debug("Adding labels to cluster object");
    if (auto r = AddLebels(*env.config, *project, data.Id, file.labels); !r) return r;
  }
  auto failed = NodesWorkV2(env, force, *edge, file);
  if (!failed) return utils::Fail(Sprintf("Error at nodeWork(): %s", failed.error().Text()));
  env.ops.node.Time().Sleep(env.settle);

  auto listed = cluster::GetCluster(*env.config, file.name, *project, "");
  if (!listed) return utils::Fail(Sprintf("GetCluster error: %s", listed.error().Text()));
  env.ops.node.Print("Waiting for node to get Approved\n");
  auto approvals = RunTasks(listed->Nodes, [&](const models::Node& n) -> utils::Result<void> {
    if (auto r = ApproveNode(*env.config, env.ops, listed->ProjectID, listed->ID, n.NodeData.Id, file.name); !r) {
      env.ops.node.Print(Sprintf("error on ApproveNode() %s\n", r.error().Text()));
      return r;
    }
    return {};
  });
  auto registered = cluster::GetCluster(*env.config, file.name, *project, "");
  if (!registered) return utils::Fail(Sprintf("GetCluster error: %s", registered.error().Text()));
  if (auto r = CheckHostNamesV2(*registered, file); !r) return r;
  auto configured = RunTasks(registered->Nodes, [&](const models::Node& n) -> utils::Result<void> {
    for (const auto& f : file.nodes) {
      if (f.hostname != n.NodeData.Hostname) continue;
      if (auto r = ConfigureNode(*env.config, registered->ProjectID, registered->ID, n.NodeData.Id, ConfigureFromFile(n, f)); !r) {
        env.ops.node.Print(Sprintf("error on configureNode(): %s\n", r.error().Text()));
        return r;
      }
    }
    return {};
  });
  if (auto r = ProvisionNodes(*env.config, registered->ProjectID, registered->ID); !r) {
    return utils::Fail(Sprintf("Error while provision %s", r.error().Text()));
  }
  env.ops.node.Print("Cluster is being Provisioned, Provisioning might take upto 15-20 Mins\n\n");
  // A node whose installation, approval or configuration failed takes no part in the
  // cluster: the command says so and fails, after the other nodes went on.
  for (size_t i = 0; i < approvals.size(); ++i) {
    if (!approvals[i]) failed->push_back(listed->Nodes[i].NodeData.Hostname);
  }
  for (size_t i = 0; i < configured.size(); ++i) {
    if (!configured[i]) failed->push_back(registered->Nodes[i].NodeData.Hostname);
  }
  if (!failed->empty()) return utils::Fail(Sprintf("node work failed on node(s): %s", utils::JoinFromFirstText(*failed, ", ")));
  if (wait) return wait::WaitForCreateCluster(*env.config, file.name, *project, env.wait);
  return {};
}

}  // namespace tkctl::pelvo
