/*
 * Takes a cluster file from raw bytes to a cluster being provisioned. The bytes are read into a
 * plain struct, which is checked before a cluster record is created, completed from the struct and
 * sent back. The installer then runs on the nodes, and after a pause the record is read again by
 * name, since the later stages work on the nodes the platform reports. Approval and configuration
 * each use one thread per registered node and are joined before the next stage starts. The first
 * failing stage ends the run, and no step here removes a record that was already created.
 */
#include <filesystem>
#include <mutex>
#include <thread>

#include "pkg/apps/blueprint/blueprint.h"
#include "pkg/infra/cluster/lookup.h"
#include "pkg/infra/cluster/register.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/clusterctl/distribute.h"
#include "pkg/infra/clusterctl/readers.h"
#include "pkg/services/config/config.h"
#include "pkg/runtime/log/log.h"
#include "pkg/infra/pelvo/provision.h"
#include "pkg/infra/wait/waits.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::pelvo {
namespace {

using utils::gofmt::Sprintf;
using clusterctl::Section;
using clusterctl::Text;

// The parts of a current-form Pelvo cluster file this flow reads beyond the nodes' SSH
// access (which the node reader gives).
struct FileNode {
  // SSH access, host name and interface name as the node reader gives them; the host name is the
  // key that links this entry to a registered node.
  clusterctl::PELVONode node;
  // Read separately from the raw document; replaces the registered node's roles when it is
  // configured.
  std::vector<std::string> roles;
};
struct PelvoFile {
  std::string kind, name, project, type;
  std::map<std::string, std::string> labels;
  // An empty blueprint name becomes "default" before it is checked or sent.
  std::string blueprint, blueprint_version;
  // Passed to the installer as skip_cert.
  bool self_hosted = false;
  std::string location, kubernetes_version;
  bool ha = false, auto_approve = false, dedicated_masters = false;
  // Either IPv6 subnet, when not empty, switches the cluster's ipv6_support on.
  std::string cni_name, cni_version, pod_subnet, service_subnet, pod_subnet_v6, service_subnet_v6;
  // The proxy texts below reach the cluster record and the installer only when proxy_enabled is
  // true; tls_terminate is sent as AllowInsecureBootstrap.
  bool proxy_enabled = false, tls_terminate = false;
  std::string http_proxy, https_proxy, no_proxy, proxy_root_ca;
  // In file order. Empty also when the file has no spec or no config section.
  std::vector<FileNode> nodes;
};

// True only for a boolean true. A null section, an absent key, a number or the quoted text "true"
// all count as false, without an error.
bool Flag(const clusterctl::Value* section, const char* key) {
  if (section == nullptr) return false;
  auto it = section->find(key);
  return it != section->end() && it->is_boolean() && it->get<bool>();
}

// Walks the document from the top, passing each section's path to Text along with the key. A
// section that cannot be read ends the walk with its error, while an absent spec or config ends it
// early with success and the fields below left at their defaults.
utils::Result<PelvoFile> ReadFile(std::string_view bytes) {
  auto doc = clusterctl::FirstDocument(bytes);
  if (!doc) return std::unexpected(doc.error());
  const clusterctl::Value* top = doc->value.is_object() ? &doc->value : nullptr;
  PelvoFile f;
  f.kind = Text(*doc, top, "", "kind");
  auto md = Section(doc->value, "metadata");
  if (!md) return std::unexpected(md.error());
  f.name = Text(*doc, *md, "/metadata", "name");
  f.project = Text(*doc, *md, "/metadata", "project");
  auto labels = clusterctl::Labels(*doc, *md);
  if (!labels) return std::unexpected(labels.error());
  f.labels = std::move(*labels);
  auto spec = Section(doc->value, "spec");
  if (!spec) return std::unexpected(spec.error());
  f.type = Text(*doc, *spec, "/spec", "type");
  f.self_hosted = Flag(*spec, "selfHosted");
  // The lines below dereference the spec pointer, so an absent spec has to return here.
  if (*spec == nullptr) return f;
  auto bp = Section(**spec, "blueprint");
  if (!bp) return std::unexpected(bp.error());
  f.blueprint = Text(*doc, *bp, "/spec/blueprint", "name");
  f.blueprint_version = Text(*doc, *bp, "/spec/blueprint", "version");
  auto config = Section(**spec, "config");
  if (!config) return std::unexpected(config.error());
  const clusterctl::Value* c = *config;
  f.location = Text(*doc, c, "/spec/config", "location");
  f.kubernetes_version = Text(*doc, c, "/spec/config", "kubernetesVersion");
  f.ha = Flag(c, "highAvailability");
  f.auto_approve = Flag(c, "autoApproveNodes");
  f.dedicated_masters = Flag(c, "dedicatedMastersEnabled");
  // Text and Flag above take the pointer itself, but the nested sections and the node list need a
  // real object.
  if (c == nullptr) return f;
  auto network = Section(*c, "network");
  if (!network) return std::unexpected(network.error());
  // An absent network section is allowed: the CNI and subnet fields stay empty. The guard is
  // needed because the nested cni and ipv6 sections are looked up through the dereferenced
  // pointer.
  if (*network != nullptr) {
    f.pod_subnet = Text(*doc, *network, "/spec/config/network", "podSubnet");
    f.service_subnet = Text(*doc, *network, "/spec/config/network", "serviceSubnet");
    auto cni = Section(**network, "cni");
    if (!cni) return std::unexpected(cni.error());
    f.cni_name = Text(*doc, *cni, "/spec/config/network/cni", "name");
    f.cni_version = Text(*doc, *cni, "/spec/config/network/cni", "version");
    auto v6 = Section(**network, "ipv6");
    if (!v6) return std::unexpected(v6.error());
    f.pod_subnet_v6 = Text(*doc, *v6, "/spec/config/network/ipv6", "podSubnet");
    f.service_subnet_v6 = Text(*doc, *v6, "/spec/config/network/ipv6", "serviceSubnet");
  }
  auto proxy = Section(*c, "proxy");
  if (!proxy) return std::unexpected(proxy.error());
  f.proxy_enabled = Flag(*proxy, "enabled");
  f.tls_terminate = Flag(*proxy, "tlsTerminate");
  f.http_proxy = Text(*doc, *proxy, "/spec/config/proxy", "httpProxy");
  f.https_proxy = Text(*doc, *proxy, "/spec/config/proxy", "httpsProxy");
  f.no_proxy = Text(*doc, *proxy, "/spec/config/proxy", "noProxy");
  f.proxy_root_ca = Text(*doc, *proxy, "/spec/config/proxy", "proxyRootCA");
  // The same bytes are parsed a second time by the node reader, which supplies the SSH fields but
  // not the roles.
  auto nodes = clusterctl::ReadNodeDocument(bytes);
  if (!nodes) return std::unexpected(nodes.error());
  auto list = c->find("nodes");
  // Roles are joined to nodes by position: entry i of the raw list must be the source of node i of
  // the reader. If the reader ever skipped or reordered entries, roles would land on the wrong
  // node.
  for (size_t i = 0; i < nodes->nodes.size(); ++i) {
    FileNode n{nodes->nodes[i], {}};
    const auto& entry = (*list)[i];
    // Roles that are absent or not a list leave the node with none, and items that are not strings
    // are passed over.
    if (auto roles = entry.find("roles"); roles != entry.end() && roles->is_array())
      for (const auto& r : *roles)
        if (r.is_string()) n.roles.push_back(r.get<std::string>());
    f.nodes.push_back(std::move(n));
  }
  return f;
}

// "{name version}", as the blueprint record prints.
std::string BlueprintText(const PelvoFile& f) { return "{" + f.blueprint + " " + f.blueprint_version + "}"; }

// Runs one task per item at once and gives the results in item order.
template <class T, class F>
std::vector<utils::Result<void>> RunAll(const std::vector<T>& items, F task) {
  // Sized before any thread starts, so each thread writes its own element and the vector never
  // reallocates; that is why no lock is needed here.
  std::vector<utils::Result<void>> results(items.size());
  std::vector<std::thread> threads;
  // The index is captured by value because the loop changes it while threads run; the rest is by
  // reference. The task is called from several threads at once, so it must not change shared
  // state, and an exception leaving it would end the process.
  for (size_t i = 0; i < items.size(); ++i) threads.emplace_back([&, i] { results[i] = task(items[i]); });
  // The references captured above stay valid only because every thread is joined before the
  // function returns.
  for (auto& t : threads) t.join();
  return results;
}

// First in item order, not in time: if items 1 and 3 failed, item 1 is reported even when 3 failed
// earlier. An empty list counts as success.
utils::Result<void> FirstFailure(const std::vector<utils::Result<void>>& results) {
  for (const auto& r : results)
    if (!r) return r;
  return {};
}

// Every node the platform registered must be a node of the file.
utils::Result<void> CheckHostNamesV3(const models::ClusterDetails& cluster, const PelvoFile& file) {
  // The check goes one way. With a and b in the file, a registered a alone passes, while a
  // registered c fails; a file node that has not registered yet is not reported here. Names are
  // compared exactly, including case.
  for (const auto& registered : cluster.Nodes) {
    bool found = false;
    for (const auto& n : file.nodes) found = found || n.node.hostname == registered.NodeData.Hostname;
    if (!found)
      return utils::Fail(Sprintf("%s  Hostname does not match. Please update hostname in spec file. ",
                                 registered.NodeData.Hostname));
  }
  return {};
}

// Every node's private-key file must exist here.
utils::Result<void> CheckNodesConfigsV3(const PelvoFile& file) {
  for (const auto& n : file.nodes) {
    std::error_code ec;
    // The error-code overload does not throw; a path that cannot be examined gives false and is
    // reported like an absent file.
    if (!std::filesystem::exists(n.node.ssh.privateKeyPath, ec))
      return utils::Fail(Sprintf("SSHKeyfile %s not exist for Node of %s", n.node.ssh.privateKeyPath, n.node.hostname));
  }
  return {};
}

// Gathers the installer's values from three sources (the file, the created edge record and the
// cluster details) and runs it on the file's nodes. The certificate and passphrase come from the
// edge record, so this can run only after creation.
utils::Result<void> NodesWorkV3(const ProvisionEnv& env, bool force, const models::Edge& edge, const PelvoFile& file) {
  const auto& data = edge.EdgeData;
  auto details = cluster::GetClusterWithEdgeID(*env.config, data.Id, data.ProjectId, "");
  if (!details) return std::unexpected(details.error());
  clusterctl::InstallerValues values;
  values.force = force;
  values.skip_cert = file.self_hosted;  // the installer's "-s"
  values.base_url = "https://" + clusterctl::HostsOfProfile(*env.config).download + "/publish/";
  // The proxy address is left out when the proxy is disabled, even if the file gives one.
  if (file.proxy_enabled) values.https_proxy = file.https_proxy;
  // The home form: the installer is unpacked and run in the SSH user's home directory, so
  // that no node needs a writable system directory.
  values.directory.clear();
  values.cluster_name = data.Name;
  // A component list without this entry is not an error; the version is then passed as an empty
  // text.
  auto minion = details->Platform.Components.find("Salt minion");
  values.minion_version = minion == details->Platform.Components.end() ? "" : minion->second;
  values.cert = data.Cert;
  values.passphrase = data.Passphrase;
  std::vector<clusterctl::PELVONode> nodes;
  for (const auto& n : file.nodes) nodes.push_back(n.node);
  // The result is one verdict for the whole set of nodes, so the error names no single node.
  if (!clusterctl::RunInstallerOnNodes(env.ops.node, nodes, values))
    return utils::Fail("Failed to run quillop on all the nodes");
  return {};
}

// The interface a registered node is configured with: the file node's when the node has it,
// else one of the node's.
void ChooseInterface(models::Node& node, const std::string& wanted) {
  auto& all = node.NodeData.Ipv4InterfacesAll;
  // With one interface or none there is nothing to choose, and the registered values stay even if
  // the file names another interface.
  if (all.size() <= 1) return;
  auto it = all.find(wanted);
  if (it == all.end()) it = std::prev(all.end());
  node.NodeData.Ipv4Interface = {{it->first, it->second}};
  // The private address must follow the chosen interface, so both are set together.
  node.NodeData.PrivateIp = it->second;
}

}  // namespace

// Checks that need no new record come first, so a wrong kind, type, project, blueprint or key path
// fails before anything is created. `force` goes to the installer only, and `wait` matters only
// once provisioning has started.
utils::Result<void> pelvoClusterConfigFileV3(const ProvisionEnv& env, std::string_view bytes,
                                             const std::string& project_in, bool force, bool wait) {
  log::Logger& logger = *env.logger;
  auto read = ReadFile(bytes);
  if (!read) return std::unexpected(read.error());
  PelvoFile& file = *read;
  logger.Debugf("Unmarshalled struct: {%s %s %s %s %d nodes}", file.kind, file.name, file.project, file.type,
                file.nodes.size());
  if (file.kind != "Cluster")
    return utils::Fail(Sprintf("please provide a correct yaml config for resource cluster, kind was %s", file.kind));
  if (file.type != "pelvo") return utils::Fail(Sprintf("cluster types in file is not pelvo, type is %s", file.type));
  // Set before the checks and the creation request so that they all see the same name.
  if (file.blueprint.empty()) file.blueprint = "default";
  std::string project = project_in;
  // A project named in the file wins over the caller's; the name is resolved to an id, which every
  // later request uses.
  if (!file.project.empty()) {
    auto id = config::GetProjectIdByNameInConfig(*env.config, file.project);
    if (!id) return std::unexpected(id.error());
    project = *id;
  }
  logger.Debugf("check if blueprint %s is published and exists", BlueprintText(file));
  auto global = blueprint::IsGlobalBlueprint(*env.config, file.blueprint, project);
  // A global blueprint needs no published check in this project. A failed global lookup is not
  // fatal: it falls through to the published check, which then decides.
  if (!global || !*global) {
    auto published = blueprint::CheckPublished(*env.config, file.blueprint, project);
    if (!published) return std::unexpected(published.error());
    if (!*published) {
      logger.Debugf("blueprint %s is not published", BlueprintText(file));
      return utils::Fail(Sprintf("blueprint %s is not published", BlueprintText(file)));
    }
  }
  if (auto ok = CheckNodesConfigsV3(file); !ok) return ok;

  std::map<std::string, std::string> storage{{"HostPath", "/var/openebs/local/"}};
  std::string default_storage = "HostPath";
  // This blueprint adds a second storage class and makes it the default; HostPath stays in the map
  // beside it.
  if (file.blueprint == "default-upstream") {
    storage["rook-ceph"] = "";
    default_storage = "rook-ceph";
  }
  auto created = cluster::NewImportClusterPELVO(*env.config, file.name, file.blueprint, file.location, project,
                                                {storage, file.kubernetes_version, "", default_storage},
                                                file.blueprint_version);
  if (!created) return std::unexpected(created.error());
  // The reply to the creation is the base for the configuration: the fields below are changed on
  // it and the whole record is sent back, so values not touched here go back as decoded.
  auto decoded = cluster::Decode<models::Edge>(*created);
  if (!decoded) return utils::Fail(Sprintf("there was an error while json unmarshalling: %v", decoded.error().Text()));
  models::Edge& edge = *decoded;
  auto& data = edge.EdgeData;
  // These two are only ever switched on, so a false in the file leaves the reply's value, whereas
  // auto approval is overwritten either way.
  if (file.dedicated_masters) data.IsMasterDedicated = true;
  if (file.ha) data.HaEnabled = true;
  data.AutoApproveNodes = file.auto_approve;
  if (file.proxy_enabled) {
    models::ProxyConfig proxy;
    proxy.Enabled = true;
    proxy.HttpProxy = file.http_proxy;
    proxy.HttpsProxy = file.https_proxy;
    proxy.NoProxy = file.no_proxy;
    proxy.AllowInsecureBootstrap = file.tls_terminate;
    proxy.BootstrapCA = file.proxy_root_ca;
    data.ProxyConfig = std::move(proxy);
  }
  // Name and version are joined by a dash: "calico" with "v3.26" gives "calico-v3.26", and without
  // a version just "calico".
  data.CniProvider = file.cni_name + (file.cni_version.empty() ? "" : "-" + file.cni_version);
  // This assignment replaces the whole map, so the IPv6 entries have to be added after it.
  data.ClusterCidrMap = {{"PodNetworkCidr", file.pod_subnet}, {"ServiceCidr", file.service_subnet}};
  if (!file.pod_subnet_v6.empty()) {
    data.FeatureSwitches["ipv6_support"] = "enabled";
    data.ClusterCidrMap["PodNetworkIPv6Cidr"] = file.pod_subnet_v6;
  }
  if (!file.service_subnet_v6.empty()) {
    data.FeatureSwitches["ipv6_support"] = "enabled";
    data.ClusterCidrMap["ServiceIPv6Cidr"] = file.service_subnet_v6;
  }
  data.ProvisionParams["state"] = "PROVISION";
  if (auto r = cluster::NewImportClusterPELVOConfig(*env.config, edge); !r)
    return utils::Fail(Sprintf("while provision the cluster: %v", r.error().Text()));
  if (!file.labels.empty()) {
    logger.Debug("Adding labels to cluster object");
    if (auto r = AddLebels(*env.config, project, data.Id, file.labels); !r) return r;
  }
  // A file without nodes is complete once the record is configured and labelled; nothing is
  // provisioned or awaited, even when `wait` is set.
  if (file.nodes.empty()) return {};

  if (auto r = NodesWorkV3(env, force, edge, file); !r) return utils::Fail(Sprintf("Error at nodeWork(): %v", r.error().Text()));
  env.ops.node.Time().Sleep(env.settle);
  auto back = cluster::GetCluster(*env.config, file.name, project, "");
  if (!back) return utils::Fail(Sprintf("GetCluster error: %v", back.error().Text()));
  // A node the file does not name must not be approved: the host names are checked before
  // any approval.
  if (auto r = CheckHostNamesV3(*back, file); !r) return r;

  env.ops.node.Print("Waiting for node to get Approved\n");
  // A failed approval does not stop the others: all run to their end, and only then is the first
  // failure returned.
  const auto approvals = RunAll(back->Nodes, [&](const models::Node& node) -> utils::Result<void> {
    auto r = ApproveNode(*env.config, env.ops, back->ProjectID, back->ID, node.NodeData.Id, file.name);
    if (!r) return utils::Fail(Sprintf("error on ApproveNode() %v", r.error().Text()));
    return {};
  });
  if (auto r = FirstFailure(approvals); !r) return r;

  // Approval takes time and changes the nodes, so the record is read afresh; the host names are
  // checked again because this reading may list nodes the first one did not.
  back = cluster::GetCluster(*env.config, file.name, project, "");
  if (!back) return utils::Fail(Sprintf("GetCluster error: %v", back.error().Text()));
  if (auto r = CheckHostNamesV3(*back, file); !r) return r;
  const auto configured = RunAll(back->Nodes, [&](const models::Node& registered) -> utils::Result<void> {
    for (const auto& n : file.nodes) {
      if (n.node.hostname != registered.NodeData.Hostname) continue;
      // The change is made on a copy, since `back` is shared by the threads.
      models::Node node = registered;
      node.NodeData.Roles = n.roles;
      ChooseInterface(node, n.node.interface_name);
      if (auto r = ConfigureNode(*env.config, back->ProjectID, back->ID, node.NodeData.Id, node); !r)
        return utils::Fail(Sprintf("error on configureNode(): %v", r.error().Text()));
    }
    return {};
  });
  // Provisioning covers the whole cluster, so it starts only when no node's configuration failed.
  if (auto r = FirstFailure(configured); !r) return r;

  if (auto r = ProvisionNodes(*env.config, back->ProjectID, back->ID); !r)
    return utils::Fail(Sprintf("Error while provision %v", r.error().Text()));
  env.ops.node.Print("Cluster is being Provisioned, Provisioning might take upto 15-20 Mins\n\n");
  if (!wait) return {};
  wait::Options options;
  // The wait uses the same clock as the pauses above, so a substituted clock governs both.
  options.clock = &env.ops.node.Time();
  options.logger = &logger;
  return wait::WaitForCreateCluster(*env.config, file.name, project, options);
}

}  // namespace tkctl::pelvo
