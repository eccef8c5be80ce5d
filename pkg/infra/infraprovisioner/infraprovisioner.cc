/*
 * Serves infrastructure provisioners over two separate sets of calls. The older ones build a path
 * from the project id with Base, add the escaped name where one provisioner is meant, and send or
 * decode a REST record. The current ones hand their arguments to the shared road functions
 * together with kInfraProvisionerRoad, which supplies the kind's facts, error texts and table
 * printer. That printer, PrintInfraProvisioner, takes its cells from the view_cells functions,
 * which the row in views.h names. No call here leaves state behind for another.
 */
#include "pkg/infra/infraprovisioner/infraprovisioner.h"

#include <ostream>

#include "pkg/hub/client/road/rows.h"
#include "pkg/infra/cluster/rest.h"
#include "pkg/infra/cluster/rest_records.h"
#include "pkg/services/config/config.h"
#include "pkg/services/documents/older.h"
#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/hub/gitops/gitops.h"
#include "pkg/hub/shown.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/infra/infraprovisioner/views.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "pkg/services/templates/format.h"
#include "proto/types/hub/gitopspb/infra_provisioner.rec.h"
#include "utils/gofmt/gofmt.h"
#include "proto/types/hub/gitopspb/gitops.clients.h"

namespace tkctl::infraprovisioner {
namespace {

namespace gitopspb = types::hub::gitopspb;



// The result has no trailing slash: project "p1" gives
// "/v2/infraProvisioner/project/p1/infraProvisioner". Calls on the whole collection use it as it
// stands, and calls on one provisioner must add "/" and the escaped name.
std::string Base(const std::string& project_id) {
  return "/v2/infraProvisioner/project/" + cluster::Seg(project_id) + "/infraProvisioner";
}

// Date, time with fractional seconds, numeric offset and zone name, as the tables of the
// current kinds show times.
std::string TableTime(const record::Timestamp* t) {
  // No time is the zero time, as the platform's own tables show it.
  if (t == nullptr) return "0001-01-01 00:00:00 +0000 UTC";
  templates::Time time;
  // The LL factor makes this a 64-bit product. 2024-01-31T12:00:00.5Z has seconds 1706702400 and
  // nanos 500000000, which gives 1706702400500000000.
  time.unix_nanos = t->seconds * 1000000000LL + t->nanos;
  return templates::FormatTime(time);
}

}  // namespace

utils::Result<void> CreateInfraProvisioner(const config::Config& cfg, const std::string& project_id,
                                           const models::InfraProvisioner& rec) {
  // The POST goes to the collection, so the name travels only inside the record. The reply is read
  // as well: a successful status with a body that is not JSON still makes the call fail.
  return documents::SendReadBack(cfg, Base(project_id), "POST", rec);
}

utils::Result<models::InfraProvisioner> GetInfraProvisioner(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id) {
  // The name is escaped as one path segment, so "tf one" is requested as "tf%20one" and callers
  // pass it unescaped. The GET carries no body.
  auto reply = cfg.GetAppAuthProfile().AuthAndRequest(Base(project_id) + "/" + cluster::Seg(name), "GET", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  auto rec = documents::ReadReply<models::InfraProvisioner>(*reply);
  return rec;
}

utils::Result<std::pair<std::vector<models::InfraProvisioner>, int>> ListInfraProvisioners(const config::Config& cfg,
                                                                                           const std::string& project_id,
                                                                                          int limit, int offset) {
  // The two texts at the end serve different failures: "infra provisioner" appears when the
  // request fails, "infraprovisioner" when the reply cannot be decoded. A negative limit or offset
  // is refused before a request goes out.
  return cluster::records::List<models::InfraProvisionerList>(cfg, Base(project_id), limit, offset,
                                                              "infra provisioner", "infraprovisioner");
}

utils::Result<void> DeleteInfraProvisioner(const config::Config& cfg, const std::string& name,
                                           const std::string& project_id) {
  // Only the success of the request counts; the body of the reply is not looked at.
  auto reply =
      cfg.GetAppAuthProfile().AuthAndRequest(Base(project_id) + "/" + cluster::Seg(name), "DELETE", std::nullopt);
  if (!reply) return std::unexpected(reply.error());
  return {};
}

utils::Result<void> UpdateInfraProvisioner(const config::Config& cfg, const std::string& project_id,
                                           const models::InfraProvisioner& rec) {
  // The path takes its name from the record itself, so a record whose name was changed addresses a
  // different provisioner from the one it was read from.
  return documents::SendReadBack(cfg, Base(project_id) + "/" + cluster::Seg(rec.TovikMeta.Name), "PUT", rec);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3FromBinary(const std::string& file_path,
                                                                            std::string_view document) {
  // The content comes from document; file_path serves to name the source in error texts.
  return hub::client::road::DecodeV3(kInfraProvisionerRoad, file_path, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3(const std::string& file_path) {
  return hub::client::road::DecodeV3File(kInfraProvisionerRoad, file_path);
}

utils::Result<void> InfraProvisionerV3Apply(const context::Call& run, const std::string& file_path,
                                            bool plain_context) {
  return hub::client::road::ApplyFile(run, kInfraProvisionerRoad, file_path, plain_context);
}

utils::Result<void> InfraProvisionerV3ApplyDocument(const context::Call& run, const std::string& file_path,
                                                    std::string_view document, bool plain_context) {
  return hub::client::road::ApplyDocument(run, kInfraProvisionerRoad, file_path, document, plain_context);
}

// Another output format than JSON or YAML prints nothing and is no failure here.
const hub::client::road::KindRoad kInfraProvisionerRoad{
    .facts = &hub::client::typed::InfraProvisionerFacts,
    .reads = hub::client::road::KindRoad::Reads::kByName,
    .decode = {"infra provisioner"},
    .texts = {.get_error = "failed to get infraprovisioner: %s",
              .list_error = "failed to get infraprovisioner list for project: %s"},
    .print = {.table = PrintInfraProvisioner, .get_any_format = true},
    .masks = hub::client::road::kMasked,
    .project = hub::client::road::kListNeedsProject};

utils::Result<void> InfraProvisionerV3Delete(const context::Call& run, const std::string& name,
                                             const std::string& project, bool plain_context) {
  return hub::client::road::Delete(run, kInfraProvisionerRoad, name, project, plain_context);
}

namespace view_cells {

// Metadata and spec are optional parts of the record. Each cell function checks the part it reads,
// so a record without it yields an empty cell instead of a null dereference.
std::string Name(const gitopspb::InfraProvisioner& r) { return r.metadata ? r.metadata->name : ""; }
std::string Type(const gitopspb::InfraProvisioner& r) { return r.spec ? r.spec->type : ""; }
std::string Repository(const gitopspb::InfraProvisioner& r) { return r.spec ? r.spec->repository : ""; }
std::string Revision(const gitopspb::InfraProvisioner& r) { return r.spec ? r.spec->revision : ""; }
std::string DirectoryPath(const gitopspb::InfraProvisioner& r) {
  // Two levels can be absent here: a provisioner may have a spec and still have no folder, and
  // both cases give an empty cell.
  return r.spec && r.spec->folderPath ? r.spec->folderPath->name : "";
}
std::string ModifiedAt(const gitopspb::InfraProvisioner& r) {
  // Missing metadata and a missing modifiedAt both arrive in TableTime as null, so both show the
  // zero time rather than an empty cell.
  return TableTime(r.metadata ? r.metadata->modifiedAt.get() : nullptr);
}

}  // namespace view_cells

void PrintInfraProvisioner(const std::vector<const hub::Hub*>& items, std::ostream& out) {
  // The items come in as general hub::Hub pointers; RecordItems turns them into the typed records
  // that the cell functions of the row accept.
  printer::PrintTable(kInfraProvisionerRow, hub::client::road::RecordItems<gitopspb::InfraProvisioner>(items),
                            out);
}

// Must stay below kInfraProvisionerRoad: objects of one source file are initialised in the order
// of their definitions, so the road is ready when its registration is built.
const hub::client::road::RowRegistration kInfraProvisionerRows{&kInfraProvisionerRoad};

}  // namespace tkctl::infraprovisioner
