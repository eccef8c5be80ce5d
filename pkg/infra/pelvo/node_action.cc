#include "pkg/infra/pelvo/node_action.h"

#include <fmt/format.h>

#include "pkg/infra/cluster/rest.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/runtime/rerror/rerror.h"
#include "proto/types/hub/infrapb/cluster.rec.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "proto/models/replies.rec.h"

namespace tkctl::pelvo {
namespace {

namespace infrapb = types::hub::infrapb;

// The type of the named cluster ("manual" for bare-metal); an empty name is not looked up
// and has the empty type.
utils::Result<std::string> ClusterType(const config::Config& cfg, const std::string& name) {
  if (name.empty()) return std::string();
  auto edges = GetEdge(cfg, name);
  if (!edges) return std::unexpected(edges.error());
  for (const auto& e : *edges) {
    if (e.Name == name) return e.ClusterType;
  }
  return utils::Failf("clustername {} does not exist", name);
}

// The look-up shared by both operations: the cluster must be bare-metal and a project name
// must be configured. Returns the project name.
utils::Result<std::string> CheckCluster(const config::Config& cfg, const std::string& name, const char* what) {
  auto type = ClusterType(cfg, name);
  if (!type) return std::unexpected(type.error());
  if (*type != "manual") return utils::Failf("{} does not support for {} cluster type", what, *type);
  if (cfg.ProjectName.empty()) return utils::Fail("failed to get the project name");
  return cfg.ProjectName;
}

// A sub-endpoint call of a bare-metal cluster that passed CheckCluster: the typed client and
// the options that name the cluster in the configured project.
struct BareMetalCall {
  hub::client::factory::TypedCall typed;
  hub::client::options::ExtOptions opts;
};

utils::Result<BareMetalCall> ConnectBareMetal(bool debug, const config::Config& cfg, const std::string& cluster,
                                              const char* what) {
  auto project = CheckCluster(cfg, cluster, what);
  if (!project) return std::unexpected(project.error());
  auto made = hub::client::factory::Connect(hub::client::factory::ConnectionOf(cfg, {.debug = debug}));
  if (!made) return std::unexpected(made.error());
  BareMetalCall call{std::move(*made), {}};
  call.opts.Project = *project;
  call.opts.Name = cluster;
  return call;
}

template <class Rec>
utils::Result<std::string> Encode(const Rec& rec) {
  auto text = rec.MarshalJSON();
  if (!text) return std::unexpected(text.error());
  return *text;
}

}  // namespace

utils::Result<std::vector<models::EdgeData>> GetEdge(const config::Config& cfg, const std::string& search) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(
      "/edge/v1/projects/" + cluster::Seg(cfg.ProjectID) + "/edges/?q=" + cluster::Q(search), "GET", std::nullopt);
  if (!reply) return utils::Fail(reply.error().Wrap("there was an error while fetching edges"));
  if (reply->empty()) return std::vector<models::EdgeData>();
  auto found = cluster::Decode<models::EdgeSearch>(*reply);
  if (!found) return utils::Fail(rerror::CrudErr{.Type = "EdgeData", .Name = "", .Op = "list", .Reason = ""});
  return std::move(found->Results);
}

utils::Result<void> CreateNodeAction(bool debug, log::Logger& logger, const config::Config& cfg,
                                     const NodeActionRequest& req, std::ostream& out) {
  logger.Debugf("name: %s, node_name: %s, action_name: %s", req.cluster, req.node, req.action);
  auto call = ConnectBareMetal(debug, cfg, req.cluster, "node action");
  if (!call) return std::unexpected(call.error());

  infrapb::NodeAction action;
  auto& drain = action.drain.emplace();
  drain.ignoreDaemonsets = req.ignore_daemonsets;
  drain.deleteEmptydirData = req.delete_emptydir_data;
  drain.force = req.force;
  drain.gracePeriod = req.grace_period;
  auto body = Encode(action);
  if (!body) return std::unexpected(body.error());

  call->opts.UrlParams = {{"node_name", req.node}, {"action_name", req.action}};
  call->opts.Body = *body;
  auto reply =
      hub::client::typed::ClusterExtOf(*call->typed.client).PELVOClusterNodeManagement(call->typed.context, call->opts);
  if (!reply) return std::unexpected(reply.error());

  if (req.action == "cordon" || req.action == "uncordon") {
    auto message = cluster::Decode<models::NodeActionReply>(reply->Body);
    if (!message) {
      out << "Error unmarshalling JSON: " << message.error().Text() << "\n";
      return std::unexpected(message.error());
    }
    out << message->Message << "\n";
  } else if (req.action == "drain" && req.grace_period >= 0) {
    out << fmt::format("Request is submitted, and it will take {} seconds to terminate gracefully.\n",
                       req.grace_period);
  } else {
    out << "Action/Operation submitted and this will take 3 to 5 minutes.\n";
  }
  return {};
}

utils::Result<void> CreateQuillopCertConfiguration(bool debug, log::Logger& /*logger*/,
                                                   const config::Config& cfg, const std::string& cluster,
                                                   int64_t ttl_days, std::ostream& out) {
  auto call = ConnectBareMetal(debug, cfg, cluster, "quillop certificate configure");
  if (!call) return std::unexpected(call.error());

  infrapb::QuillopCertConfigure cert;
  cert.installer_ttl = ttl_days;
  auto body = Encode(cert);
  if (!body) return std::unexpected(body.error());
  out << "projectName " << call->opts.Project << "\n";

  call->opts.Body = *body;
  auto reply = hub::client::typed::ClusterExtOf(*call->typed.client)
                   .PELVOClusterQuillopCertConfigure(call->typed.context, call->opts);
  if (!reply) return std::unexpected(reply.error());
  out << "Request submitted successfully to configure quillop certificate(s).\n";
  return {};
}

}  // namespace tkctl::pelvo
