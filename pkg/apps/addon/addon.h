// The add-on client on the signed REST transport: deleting an add-on, ordinary or the
// managed alert-manager one, by name. The typed road's add-on delete ends here too: the
// platform deletes add-ons only through this road.
#pragma once

#include <string>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}
namespace tkctl::log {
class Logger;
}

namespace tkctl::hub::client::road {
class RowRegistration;
}

namespace tkctl::addon {

// DELETE /v2/config/project/<project id>/addon/<name> of an add-on that can be read (the
// read's error otherwise, noted on the logger). A refused delete fails with the platform's
// "error" text.
utils::Result<void> DeleteAddon(log::Logger& logger, const config::Config& cfg, const std::string& name, const std::string& project_id);
// DELETE /v2/config/project/<project id>/managedAddon/<name>.
utils::Result<void> DeleteManagedAddon(const config::Config& cfg, const std::string& name,
                                       const std::string& project_id);

// Resolves the project name as given (an empty one included, with no fall-back to the
// configuration's) to its id, deletes the add-on and, only when no ordinary add-on of that
// name exists, the managed add-on of that name, whose error is then the result. Any other
// failure of the ordinary delete is the result.
utils::Result<void> AddonV3DeleteWithName(log::Logger& logger, const config::Config& cfg, const std::string& name,
                                          const std::string& project_name);

// The add-on a resource file describes, deleted as above in the project it names as written:
// a file that names none deletes nothing.
utils::Result<void> AddonV3Delete(log::Logger& logger, const config::Config& cfg, const std::string& path);

// The registration of the add-on's row (road/rows.h): the delivery row with the delete above,
// registered here, where the delete is. The program's list of registrations names it.
extern const hub::client::road::RowRegistration kAddonRow;

}  // namespace tkctl::addon
