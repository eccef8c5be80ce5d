// Semantic versions as the change logs of blueprints name them; the parser and ordering live
// in utils/semver.h, shared with the other families that compare versions.
#pragma once

#include "utils/semver.h"

namespace tkctl::types::config {

using utils::CompareSemVersions;
using utils::ParseSemVersion;
using utils::SemVersion;
using utils::SemVersionText;

}  // namespace tkctl::types::config
