#include "pkg/infra/clusterctl/nodes_doc.h"

#include "pkg/infra/clusterctl/readers.h"

namespace tkctl::clusterctl {

utils::Result<NodeDocument> ReadNodeDocument(std::string_view document) {
  auto doc = FirstDocument(document);
  if (!doc) return std::unexpected(doc.error());
  NodeDocument out;
  auto md = Section(doc->value, "metadata");
  if (!md) return std::unexpected(md.error());
  out.name = Text(*doc, *md, "/metadata", "name");
  auto spec = Section(doc->value, "spec");
  if (!spec) return std::unexpected(spec.error());
  out.cloud_credentials = Text(*doc, *spec, "/spec", "cloudCredentials");
  if (*spec == nullptr) return out;
  auto config = Section(**spec, "config");
  if (!config) return std::unexpected(config.error());
  if (*config == nullptr) return out;
  auto proxy = Section(**config, "proxy");
  if (!proxy) return std::unexpected(proxy.error());
  if (*proxy != nullptr) {
    auto enabled = (*proxy)->find("enabled");
    out.proxy_enabled = enabled != (*proxy)->end() && enabled->is_boolean() && enabled->get<bool>();
    out.https_proxy = Text(*doc, *proxy, "/spec/config/proxy", "httpsProxy");
  }
  auto nodes = (*config)->find("nodes");
  if (nodes == (*config)->end() || nodes->is_null()) return out;
  if (!nodes->is_array()) {
    return utils::Fail(utils::Error("cannot read nodes as a list").Wrap("invalid resource: Error parsing config file"));
  }
  for (size_t i = 0; i < nodes->size(); ++i) {
    const Value& n = (*nodes)[i];
    if (!n.is_object()) {
      return utils::Fail(utils::Error("cannot read a node as a mapping").Wrap("invalid resource: Error parsing config file"));
    }
    const std::string at = utils::yaml::PointerTo("/spec/config/nodes", i);
    PELVONode node;
    node.hostname = Text(*doc, &n, at, "hostname");
    node.operatingSystem = Text(*doc, &n, at, "operatingSystem");
    node.arch = Text(*doc, &n, at, "arch");
    node.privateip = Text(*doc, &n, at, "privateip");
    node.interface_name = Text(*doc, &n, at, "interface");
    auto ssh = Section(n, "ssh");
    if (!ssh) return std::unexpected(ssh.error());
    const std::string ssh_at = utils::yaml::PointerTo(at, "ssh");
    node.ssh = {Text(*doc, *ssh, ssh_at, "ipAddress"), Text(*doc, *ssh, ssh_at, "privateKeyPath"),
                Text(*doc, *ssh, ssh_at, "port"), Text(*doc, *ssh, ssh_at, "username")};
    out.nodes.push_back(std::move(node));
  }
  return out;
}

utils::Result<std::vector<PELVONode>> getDiffNodes(std::string_view document, std::string_view current) {
  auto doc = ReadNodeDocument(document);
  if (!doc) return std::unexpected(doc.error());
  if (current.empty()) return doc->nodes;
  auto cur = ReadNodeDocument(current);
  if (!cur) return std::unexpected(cur.error());
  std::set<std::string> known;
  for (const auto& n : cur->nodes) known.insert(n.hostname);
  std::vector<PELVONode> out;
  for (const auto& n : doc->nodes) {
    if (!known.contains(n.hostname)) out.push_back(n);
  }
  return out;
}

std::set<std::string> buildClusterNodeMap(const models::ClusterDetails& cluster) {
  std::set<std::string> out;
  for (const auto& n : cluster.Nodes) {
    if (!n.NodeData.Hostname.empty()) out.insert(n.NodeData.Hostname);
  }
  return out;
}

}  // namespace tkctl::clusterctl
