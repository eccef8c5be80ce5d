// The current `Credentials` kind on the typed road: a credentials document applied from a
// file or handed over by the multi-document apply, one credential shown with its ownership,
// the project's credentials listed (table, JSON or YAML), and deletes by name. Each call
// builds its own typed client; secret values travel only in the apply request's body.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/services/context/call.h"
#include "pkg/hub/hub.h"
#include "utils/error.h"

namespace tkctl::hub::client::road {
class RowRegistration;
struct KindRoad;
}

namespace tkctl::cloudprovider {

// "unable to decode file '%s': <cause>", or "unable to find credentials in file '%s'" for a
// document of another kind. The file name is used only in these texts.
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3CredentialsFromBinary(const std::string& file_name,
                                                                       std::string_view document);
// Reads the file first; a read error comes back unchanged.
utils::Result<std::unique_ptr<hub::Hub>> DecodeV3Credentials(const std::string& file_name);

// Create or update (fail-on-exists off) in the document's project. The multi-document
// apply's form (CTL) sends its requests without a debug value.
utils::Result<void> CredentialsV3Apply(const context::Call& run, const std::string& file_name);
utils::Result<void> CredentialsV3ApplyCTL(const context::Call& run, const std::string& file_name,
                                          std::string_view document);

// Get and list on the typed road (hub::client::road::Get, ListAll): one credential of the
// configured project as JSON/YAML with the output flag (not masked), else the ownership block
// and a one-row table; the project's credentials in reply order.
extern const hub::client::road::KindRoad kCredentialsRoad;
// The registration of its row (road/rows.h), which the program's list of registrations names.
extern const hub::client::road::RowRegistration kCredentialsRows;
// Columns "Credentials name", "Type", "Provider", "Description", "Ownership" (seen from the
// current project).
void PrintV3CredentialsList(const std::vector<const hub::Hub*>& items, const std::string& current_project,
                            std::ostream& out);

// Delete by name in the project given, else the configured project name; the first form
// sends its request without a debug value.
utils::Result<void> CredentialsV3Delete(const context::Call& run, const std::string& name, const std::string& project);
utils::Result<void> CredentialsV3DeleteWithName(const context::Call& run, const std::string& name,
                                                const std::string& project);

}  // namespace tkctl::cloudprovider
