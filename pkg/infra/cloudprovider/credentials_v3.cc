#include "pkg/infra/cloudprovider/credentials_v3.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "pkg/hub/client/road/rows.h"
#include "pkg/services/config/config.h"
#include "pkg/hub/client/road/decode.h"
#include "pkg/hub/client/road/road.h"
#include "pkg/hub/codec/codec.h"
#include "pkg/hub/conversion/types/schemes.h"
#include "pkg/hub/record_of.h"
#include "pkg/infra/cloudprovider/views.h"
#include "pkg/services/printer/printer.h"
#include "pkg/services/printer/view.h"
#include "pkg/services/share/share.h"
#include "proto/types/hub/infrapb/credentials.rec.h"
#include "pkg/hub/client/typed/facts.h"

// Declared, not read from the groups' client headers: those parse every record and kind class
// of their groups (seconds of this unit's compile) for the address of a constant.
namespace tkctl::hub::client::typed {
extern const KindFacts CredentialsFacts;
}  // namespace tkctl::hub::client::typed

namespace tkctl::cloudprovider {
namespace {

namespace infrapb = types::hub::infrapb;


const infrapb::Credentials* RecordOf(const hub::Hub* h) { return hub::RecordOf<infrapb::Credentials>(h); }

}  // namespace

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3CredentialsFromBinary(const std::string& file_name,
                                                                       std::string_view document) {
  return hub::client::road::DecodeV3(kCredentialsRoad, file_name, document);
}

utils::Result<std::unique_ptr<hub::Hub>> DecodeV3Credentials(const std::string& file_name) {
  return hub::client::road::DecodeV3File(kCredentialsRoad, file_name);
}

utils::Result<void> CredentialsV3Apply(const context::Call& run, const std::string& file_name) {
  return hub::client::road::ApplyFile(run, kCredentialsRoad, file_name);
}

utils::Result<void> CredentialsV3ApplyCTL(const context::Call& run, const std::string& file_name,
                                          std::string_view document) {
  // The multi-document apply sends a plain context.
  return hub::client::road::ApplyDocument(run, kCredentialsRoad, file_name, document, true);
}

namespace {


// Before the table of one credential: whose it is and whom it is shared with, seen from the
// configured project.
void SayOwnership(const context::Call& run, const hub::Hub& object) {
  share::PrintV3Ownership(run.Config.ProjectName, RecordOf(&object), run.Out);
}

utils::Result<void> PrintCredentials(const context::Call& run, const hub::client::road::Objects& items) {
  PrintV3CredentialsList(items, run.Config.ProjectName, run.Out);
  return {};
}

}  // namespace

const hub::client::road::KindRoad kCredentialsRoad{
    .facts = &hub::client::typed::CredentialsFacts,
    .reads = hub::client::road::KindRoad::Reads::kByName,
    .decode = {"credentials"},
    .print = {.call_table = PrintCredentials, .get_banner = SayOwnership},
    .masks = hub::client::road::kUnmasked};

namespace view_cells {

std::string Name(const infrapb::Credentials& r) { return r.metadata ? r.metadata->name : ""; }
std::string Type(const infrapb::Credentials& r) { return r.spec ? r.spec->type : ""; }
std::string Provider(const infrapb::Credentials& r) { return r.spec ? r.spec->provider : ""; }
std::string Description(const infrapb::Credentials& r) { return r.metadata ? r.metadata->description : ""; }

}  // namespace view_cells

void PrintV3CredentialsList(const std::vector<const hub::Hub*>& items, const std::string& current_project,
                            std::ostream& out) {
  // Ownership is seen from the current project, which the cells of the record alone cannot know.
  printer::RecordRows rows;
  for (const hub::Hub* h : items) {
    const infrapb::Credentials* rec = RecordOf(h);
    if (rec == nullptr) continue;
    rows.Add(*rec, {{"ownership", share::V3OwnershipOf(*rec, rec->metadata ? rec->metadata->project : "",
                                                       current_project)}});
  }
  rows.Print(kCredentialsRow, out);
}

utils::Result<void> CredentialsV3Delete(const context::Call& run, const std::string& name, const std::string& project) {
  return hub::client::road::Delete(run, kCredentialsRoad, name, project, true);
}

utils::Result<void> CredentialsV3DeleteWithName(const context::Call& run, const std::string& name,
                                                const std::string& project) {
  return hub::client::road::Delete(run, kCredentialsRoad, name, project, false);
}

const hub::client::road::RowRegistration kCredentialsRows{&kCredentialsRoad};

}  // namespace tkctl::cloudprovider
