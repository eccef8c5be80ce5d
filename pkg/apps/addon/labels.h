// Labels of ordinary add-ons over REST: labels set on, or taken off, each named add-on's
// record, which is then written back whole. An add-on that cannot be read is reported in
// a list of failures (a managed add-on has no labels to change); a write that fails ends
// the operation.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "utils/error.h"

namespace tkctl::config {
struct Config;
}

namespace tkctl::addon {

using Labels = std::map<std::string, std::string>;

// Sets every label (a new key is added, an existing one takes the new value); prints
// "Label updation successful..." or the failure report on `out`.
utils::Result<void> UpdateAddonLabel(const config::Config& cfg, const std::vector<std::string>& names,
                                     const std::string& project_id, const Labels& labels, std::ostream& out);
// Removes each label whose value on the add-on equals the given one; prints
// "Label deletion successful..." or the failure report on `out`.
utils::Result<void> DeleteAddonLabel(const config::Config& cfg, const std::vector<std::string>& names,
                                     const std::string& project_id, const Labels& labels, std::ostream& out);

}  // namespace tkctl::addon
