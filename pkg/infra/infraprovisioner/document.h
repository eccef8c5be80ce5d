// Older infrastructure provisioner documents ("infra.provisioner.corvane/v2"): read, turned
// into the REST record (a Terraform provisioner must carry its Terraform settings) and sent
// in the project the document names or the caller's.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "proto/models/trigger.rec.h"
#include "utils/error.h"
#include "utils/json/json.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::infraprovisioner {

// The REST record of a loaded document; "terraform config is empty" for a Terraform
// provisioner without its settings.
utils::Result<models::InfraProvisioner> ConvertInfraProvisionerYAMLToModel(const utils::json::Value& document);

// Create sends the record and prints nothing; update creates or replaces it and prints
// "Successfully created/updated InfraProvisioner: %s" or "Failed to update InfraProvisioner:
// %s" on messages.
utils::Result<void> SendInfraProvisionerDocument(const config::Config& cfg, const std::string& project_id,
                                                 std::string_view document, bool create, std::ostream& messages);

}  // namespace tkctl::infraprovisioner
