#include "pkg/commands/apply/cluster_v3.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "pkg/clusterctl/reply.h"
#include "pkg/documents/helpers.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/client/typed/infra_cluster_ext.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "utils/gofmt/gofmt.h"

namespace tkctl::commands::apply {
namespace {

using utils::gofmt::Sprintf;

}  // namespace

utils::Result<void> PrintTaskSets(std::ostream& out, std::string_view text, const std::string& cluster) {
  // The typed road shows arrays one element per line.
  auto pretty = clusterctl::PrettyReply(text, /*short_arrays=*/false);
  if (!pretty) return utils::Fail(Sprintf("invalid json output found for generated taskset for cluster: %s", cluster));
  out << *pretty << "\n";
  return {};
}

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
  const auto object = nlohmann::json::parse(*json, nullptr, false);
  const std::string type = object.value("/spec/type"_json_pointer, std::string());
  const auto* md = cluster.GetMetadata();
  const std::string name = md ? md->name : "";
  const std::string project = md ? md->project : "";

  auto made = hub::client::factory::GetV3ClientAndContext(&ctx.cmd);
  if (!made) return std::unexpected(made.error());
  auto& [context, client] = *made;
  const auto& dynamic = client->InfraV3().Dynamic();

  if (ctx.flags.dry_run) {
    hub::client::typed::ClusterExtClient ext(dynamic);
    hub::client::options::ExtOptions request;
    request.Name = name;
    request.Project = project;
    request.Body = *json;
    auto reply = ext.ApplyWithDryRun(context, request);
    if (!reply) return utils::Fail(Sprintf("ApplyWithDryRun returned error.\n Upstream Error details: %s", reply.error().Text()));
    return PrintTaskSets(ctx.Out(), reply->Body, name);
  }
  // Clusters on bare-metal or virtual-machine nodes need their nodes prepared over SSH
  // around the apply; that road is not part of this build.
  if (documents::StringsAreEqualCaseInsensitive(type, "pelvo")) return utils::Fail(Sprintf("Cluster %s: not supported by this build", name));
  if (auto applied = dynamic->Apply(context, cluster, false); !applied)
    return utils::Fail(Sprintf("cluster Apply failed.\nUpstream Error details: %s", applied.error().Text()));

  auto status = dynamic->Status(context, cluster);
  if (!status) return std::unexpected(status.error());
  auto status_json = (*status)->WriteJson();
  if (!status_json) return std::unexpected(status_json.error());
  const auto read_back = nlohmann::json::parse(*status_json, nullptr, false);
  const auto st = read_back.is_object() ? read_back.value("status", nlohmann::json()) : nlohmann::json();
  if (documents::StringsAreEqualCaseInsensitive(type, "gke")) {
    if (st.is_null()) return utils::Fail(Sprintf("no status found for cluster: %s", name));
    return PrintTaskSets(ctx.Out(), st.dump(), name);
  }
  const auto tasksets = st.is_object() ? st.value("lastTasksets", nlohmann::json()) : nlohmann::json();
  if (!tasksets.is_array() || tasksets.empty()) return utils::Fail(Sprintf("no taskset found for cluster: %s", name));
  return PrintTaskSets(ctx.Out(), tasksets.dump(), name);
}

}  // namespace tkctl::commands::apply
