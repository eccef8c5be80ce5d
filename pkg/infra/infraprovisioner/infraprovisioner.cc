#include "pkg/infra/infraprovisioner/infraprovisioner.h"

#include <ostream>

#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/rest_records.h"
#include "pkg/services/config/config.h"
#include "pkg/apps/delivery/decode.h"
#include "pkg/apps/delivery/get_list.h"
#include "pkg/apps/delivery/v3road.h"
#include "pkg/hub/client/factory/factory.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/shown.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/apps/delivery/tables.h"
#include "pkg/infra/infraprovisioner/views.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "pkg/services/templates/format.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"
#include "utils/gofmt/gofmt.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"

namespace tkctl::infraprovisioner {
namespace {

using utils::gofmt::Sprintf;
namespace gitopspb = types::hub::gitopspb;

const delivery::DecodeSpec kInfraProvisioner{"infra provisioner", {"InfraProvisioner"}, false};

std::string Base(const std::string& project_id) {
  return "/v2/infraProvisioner/project/" + cluster::Seg(project_id) + "/infraProvisioner";
}

// Create and update read the reply as a record (and drop it): an undecodable reply is an
// error even though the platform took the request.
utils::Result<void> Write(const config::Config& cfg, const std::string& path, const std::string& method,
                          const models::InfraProvisioner& rec) {
  auto body = cluster::Body(rec);
  if (!body) return std::unexpected(body.error());
  auto reply = cfg.GetAppAuthProfile().AuthAndRequestFullResponse(path, method, *body);
  if (!reply) return std::unexpected(reply.error());
  if (auto back = cluster::Decode<models::InfraProvisioner>(reply->body); !back) {
    return utils::Fail(Sprintf("could not marshal response: %s", back.error().Text()));
  }
  return {};
}

const hub::codec::Codec& JSONCodec() {
  static const auto codec = hub::codec::NewJSONLCodec(hub::types::AllScheme());
  return *codec;
}

// Date, time with fractional seconds, numeric offset and zone name, as the tables of the
// current kinds show times.
std::string TableTime(const record::Timestamp* t) {
  // No time is the zero time, as the platform's own tables show it.
  if (t == nullptr) return "0001-01-01 00:00:00 +0000 UTC";
  templates::Time time;
  time.unix_nanos = t->seconds * 1000000000LL + t->nanos;
  return templates::FormatTime(time);
}

}  // namespace

utils::Result<void> CreateInfraProvisioner(const config::Config& cfg, const std::string& project_id,
                                           const models::InfraProvisioner& rec) {
  return Write(cfg, Base(project_id), "POST", rec);
}

utils::Result<models::InfraProvisioner> GetInfraProvisioner(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id) {
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Base(project_id) + "/" + cluster::Seg(name), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto rec = cluster::Decode<models::InfraProvisioner>(*reply);
  if (!rec) return utils::Fail(Sprintf("could not marshal response: %s", rec.error().Text()));
  return rec;
}

utils::Result<std::pair<std::vector<models::InfraProvisioner>, int>> ListInfraProvisioners(const config::Config& cfg,
                                                                                           const std::string& project_id,
                                                                                          int limit, int offset) {
  return cluster::records::List<models::InfraProvisionerList>(cfg, Base(project_id), limit, offset,
                                                              "infra provisioner", "infraprovisioner");
}

utils::Result<void> DeleteInfraProvisioner(const config::Config& cfg, const std::string& name,
                                           const std::string& project_id) {
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest(Base(project_id) + "/" + cluster::Seg(name), "DELETE", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<void> UpdateInfraProvisioner(const config::Config& cfg, const std::string& project_id,
                                           const models::InfraProvisioner& rec) {
  return Write(cfg, Base(project_id) + "/" + cluster::Seg(rec.TovikMeta.Name), "PUT", rec);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3FromBinary(const std::string& file_path,
                                                                            std::string_view document) {
  return delivery::DecodeV3(kInfraProvisioner, file_path, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3(const std::string& file_path) {
  return delivery::DecodeV3File(kInfraProvisioner, file_path);
}

utils::Result<void> InfraProvisionerV3Apply(const context::Call& run, const std::string& file_path,
                                            bool plain_context) {
  auto object = DecodeInfraProvisionerV3(file_path);
  if (!object) return std::unexpected(object.error());
  return delivery::ApplyV3(run, **object, plain_context);
}

utils::Result<void> InfraProvisionerV3ApplyDocument(const context::Call& run, const std::string& file_path,
                                                    std::string_view document, bool plain_context) {
  auto object = DecodeInfraProvisionerV3FromBinary(file_path, document);
  if (!object) return std::unexpected(object.error());
  return delivery::ApplyV3(run, **object, plain_context);
}

utils::Result<void> InfraProvisionerV3Get(const context::Call& run, const std::string& name) {
  auto made = hub::client::factory::GetV3ClientAndContext(run.Config, run.Globals.Debug);
  if (!made) return std::unexpected(made.error());
  auto& [ctx, client] = *made;
  auto got = client->GitopsV3().InfraProvisioner().Get(ctx, {.Name = name, .Project = run.Config.ProjectName});
  if (!got) return utils::Fail(Sprintf("failed to get infraprovisioner: %s", name));
  if (auto format = run.Globals.GivenOutput()) {
    if (auto masked = delivery::MaskSecrets<hub::gitops::InfraProvisioner>(**got); !masked) return masked;
    auto encoded = JSONCodec().Encode(**got, {});
    if (!encoded) return std::unexpected(encoded.error());
    hub::Hub* const shown_object = got->get();
    auto shown = hub::ShownJSON(*encoded, {&shown_object, 1}, false);
    if (!shown) return std::unexpected(shown.error());
    // Another format prints nothing and is no failure here.
    (void)printer::PrintOutputV3JsonOrYaml(*format, *shown, run.Out);
    return {};
  }
  PrintInfraProvisioner({got->get()}, run.Out);
  return {};
}

utils::Result<void> InfraProvisionerV3List(const context::Call& run) {
  auto made = hub::client::factory::GetV3ClientAndContext(run.Config, run.Globals.Debug);
  if (!made) return std::unexpected(made.error());
  auto& [ctx, client] = *made;
  const std::string project = run.Config.ProjectName;
  if (project.empty()) return utils::Fail("failed to determine the project name");
  auto list = client->GitopsV3().InfraProvisioner().List(
      ctx, {.Project = project, .Limit = 0, .Offset = 0, .Order = "", .OrderBy = ""});
  if (!list) return utils::Fail(Sprintf("failed to get infraprovisioner list for project: %s", project));
  std::vector<hub::Hub*> items = (*list)->GetHubs();
  if (auto format = run.Globals.GivenOutput()) {
    for (hub::Hub* item : items)
      if (auto masked = delivery::MaskSecrets<hub::gitops::InfraProvisioner>(*item); !masked) return masked;
    auto encoded = JSONCodec().EncodeList(items, {});
    if (!encoded) return std::unexpected(encoded.error());
    auto shown = hub::ShownJSON(*encoded, items, true);
    if (!shown) return std::unexpected(shown.error());
    return printer::PrintV3List(*shown, *format, run.Out);
  }
  PrintInfraProvisioner(std::vector<const hub::Hub*>(items.begin(), items.end()), run.Out);
  return {};
}

utils::Result<void> InfraProvisionerV3Delete(const context::Call& run, const std::string& name,
                                             const std::string& project, bool plain_context) {
  auto call = delivery::ConnectV3(run, "gitops.plexora/v3", plain_context);
  if (!call) return std::unexpected(call.error());
  return call->client->GitopsV3().InfraProvisioner().Delete(
      call->context, {.Name = name, .Project = project.empty() ? run.Config.ProjectName : project});
}

namespace view_cells {

std::string Name(const gitopspb::InfraProvisioner& r) { return r.metadata ? r.metadata->name : ""; }
std::string Type(const gitopspb::InfraProvisioner& r) { return r.spec ? r.spec->type : ""; }
std::string Repository(const gitopspb::InfraProvisioner& r) { return r.spec ? r.spec->repository : ""; }
std::string Revision(const gitopspb::InfraProvisioner& r) { return r.spec ? r.spec->revision : ""; }
std::string DirectoryPath(const gitopspb::InfraProvisioner& r) {
  return r.spec && r.spec->folderPath ? r.spec->folderPath->name : "";
}
std::string ModifiedAt(const gitopspb::InfraProvisioner& r) {
  return TableTime(r.metadata ? r.metadata->modifiedAt.get() : nullptr);
}

}  // namespace view_cells

void PrintInfraProvisioner(const std::vector<const hub::Hub*>& items, std::ostream& out) {
  printer::PrintViewRecords(kInfraProvisionerRow, delivery::RecordItems<gitopspb::InfraProvisioner>(items), out);
}

}  // namespace tkctl::infraprovisioner
