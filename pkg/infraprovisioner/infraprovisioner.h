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

#include "pkg/hub/hub.h"
#include "proto/models/trigger.rec.h"
#include "utils/error.h"

namespace tkctl::cli {
class Command;
}

namespace tkctl::infraprovisioner {

// Older road.
utils::Result<void> CreateInfraProvisioner(const std::string& project_id, const models::InfraProvisioner& rec);
utils::Result<models::InfraProvisioner> GetInfraProvisioner(const std::string& name, const std::string& project_id);
utils::Result<std::pair<std::vector<models::InfraProvisioner>, int>> ListInfraProvisioners(const std::string& project_id,
                                                                                          int limit, int offset);
utils::Result<void> DeleteInfraProvisioner(const std::string& name, const std::string& project_id);
// Creates or replaces the provisioner named by the record's metadata.
utils::Result<void> UpdateInfraProvisioner(const std::string& project_id, const models::InfraProvisioner& rec);

// Current road. "unable to decode file '%s': <cause>", or "unable to find infra provisioner
// in file '%s'" for a document of another kind (nothing is sent then).
utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3FromBinary(const std::string& file_path,
                                                                            std::string_view document);
utils::Result<std::unique_ptr<hub::Hub>> DecodeInfraProvisionerV3(const std::string& file_path);
// cmd may be null (the multi-document apply): the requests then carry no debug value.
utils::Result<void> InfraProvisionerV3Apply(const cli::Command* cmd, const std::string& file_path);
utils::Result<void> InfraProvisionerV3ApplyDocument(const cli::Command* cmd, const std::string& file_path,
                                                    std::string_view document);
utils::Result<void> InfraProvisionerV3Get(cli::Command& cmd, const std::string& name);
utils::Result<void> InfraProvisionerV3List(cli::Command& cmd);
// project: a project name; empty for the configuration's.
utils::Result<void> InfraProvisionerV3Delete(const cli::Command* cmd, const std::string& name,
                                             const std::string& project);
// Columns "Name", "Type", "Git Repository", "Git Revision", "Directory Path", "Modified At".
void PrintInfraProvisioner(const std::vector<const hub::Hub*>& items, std::ostream& out);

}  // namespace tkctl::infraprovisioner
