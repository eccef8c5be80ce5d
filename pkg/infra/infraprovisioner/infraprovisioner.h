// Infrastructure provisioners of a project: the Terraform configurations (a Git repository,
// a revision, a directory and Terraform settings) the platform runs. Two roads: the older
// REST record of "infra.provisioner.corvane/v2" below /v2/infraProvisioner/, addressed by
// project id, and the current kind of "gitops.plexora/v3" through the typed client,
// addressed by project name.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pkg/services/context/call.h"
#include "pkg/hub/hub.h"
#include "proto/models/trigger.rec.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {
class RowRegistration;
struct KindRoad;
}

namespace tkctl::infraprovisioner {

// Older road.
utils::Result<void> CreateInfraProvisioner(const config::Config& cfg, const std::string& project_id,
                                           const models::InfraProvisioner& rec);
utils::Result<models::InfraProvisioner> GetInfraProvisioner(const config::Config& cfg, const std::string& name,
                                                            const std::string& project_id);
utils::Result<std::pair<std::vector<models::InfraProvisioner>, int>> ListInfraProvisioners(const config::Config& cfg,
                                                                                           const std::string& project_id,
                                                                                          int limit, int offset);
utils::Result<void> DeleteInfraProvisioner(const config::Config& cfg, const std::string& name,
                                           const std::string& project_id);
// Creates or replaces the provisioner named by the record's metadata.
utils::Result<void> UpdateInfraProvisioner(const config::Config& cfg, const std::string& project_id,
                                           const models::InfraProvisioner& rec);

// Current road. "unable to decode file '%s': <cause>", or "unable to find infra provisioner
// in file '%s'" for a document of another kind (nothing is sent then).
utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3FromBinary(const std::string& file_path,
                                                                            std::string_view document);
utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3(const std::string& file_path);
// plain_context (the multi-document apply): the requests carry no debug value.
utils::Result<void> InfraProvisionerV3Apply(const context::Call& run, const std::string& file_path,
                                            bool plain_context = false);
utils::Result<void> InfraProvisionerV3ApplyDocument(const context::Call& run, const std::string& file_path,
                                                    std::string_view document, bool plain_context = false);
// Get and list on the typed road (hub::client::road::Get, hub::client::road::ListAll): a failed get reads
// "failed to get infraprovisioner: <name>", a failed list "failed to get infraprovisioner list
// for project: <project>", and the list needs a configured project.
extern const hub::client::road::KindRoad kInfraProvisionerRoad;
// The registration of its row (road/rows.h), which the program's list of registrations names.
extern const hub::client::road::RowRegistration kInfraProvisionerRows;
// project: a project name; empty for the configuration's.
utils::Result<void> InfraProvisionerV3Delete(const context::Call& run, const std::string& name,
                                             const std::string& project, bool plain_context = false);
// Columns "Name", "Type", "Git Repository", "Git Revision", "Directory Path", "Modified At".
void PrintInfraProvisioner(const std::vector<const hub::Hub*>& items, std::ostream& out);

}  // namespace tkctl::infraprovisioner
