#include "pkg/commands/apply/cluster_v3.h"

#include <ostream>

#include "utils/json/nlohmann.h"

#include "pkg/infra/cluster/v3/v3.h"
#include "pkg/infra/pelvo/apply_v3.h"
#include "pkg/services/documents/helpers.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "utils/gofmt/gofmt.h"
#include "utils/json/json.h"
#include "pkg/hub/client/typed/infra.h"

namespace tkctl::commands::apply {
namespace {

using utils::gofmt::Sprintf;

}  // namespace

utils::Result<void> ApplyV3Cluster(WalkContext& ctx, const ApplyRow&, const std::string& document) {
  static const auto codec = hub::codec::NewYAMLCodec(hub::types::AllScheme());
  auto decoded = codec->Decode(document);
  if (!decoded) {
    ctx.Err() << "unable to decode file. hubYAMLCodec decode error ";
    return std::unexpected(decoded.error());
  }
  hub::Hub& cluster = **decoded;
  if (cluster.GetKind() != "Cluster") return utils::Fail(Sprintf("unable to find Cluster in file '%s'", ctx.file_path));
  auto json = cluster.WriteJson();
  if (!json) return std::unexpected(json.error());
  const auto object = utils::json::ParseOrNull<nlohmann::json>(*json);
  const std::string type = object.value("/spec/type"_json_pointer, std::string());
  const auto* md = cluster.GetMetadata();
  const std::string name = md ? md->name : "";
  const std::string project = md ? md->project : "";

  auto made = hub::client::factory::Connect(
      hub::client::factory::ConnectionOf(ctx.factory.Config(), {.debug = ReadGlobalOptions(ctx.cmd).Debug}));
  if (!made) return std::unexpected(made.error());
  auto& context = made->context;
  auto& client = made->client;
  const auto& dynamic = client->InfraV3().Dynamic();

  if (ctx.flags.dry_run) {
    hub::client::typed::ClusterExtClient ext(dynamic);
    hub::client::options::ExtOptions request;
    request.Name = name;
    request.Project = project;
    request.Body = *json;
    auto reply = ext.ApplyWithDryRun(context, request);
    if (!reply) return utils::Fail(Sprintf("ApplyWithDryRun returned error.\n Upstream Error details: %s", reply.error().Text()));
    return tkctl::cluster::printV3Taskset(ctx.Out(), reply->Body, name);
  }
  utils::Result<void> applied;
  if (documents::StringsAreEqualCaseInsensitive(type, "pelvo")) {
    // Bare-metal and virtual-machine nodes are checked over SSH before the apply and get
    // the node installer after it.
    pelvo::ApplyEnv env;
    env.node.out = &ctx.Out();
    env.node.clock = &ctx.factory.Clock();
    env.node.env = &ctx.factory.Env();
    applied = pelvo::ApplyPelvoV3Cluster(env, context, dynamic, cluster);
  } else {
    applied = dynamic->Apply(context, cluster, false);
  }
  if (!applied) return utils::Fail(Sprintf("cluster Apply failed.\nUpstream Error details: %s", applied.error().Text()));
  return tkctl::cluster::PrintAppliedClusterTasksets(ctx.factory.Call(ctx.cmd), ctx.Out(), name, project);
}

}  // namespace tkctl::commands::apply
